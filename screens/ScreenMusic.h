#pragma once
#include <string_view>

// Starts a looping music track for a screen (nothing without a scene).
void PlayScreenMusic(std::string_view name);
