#pragma once
// The parameter-map readers live with the configuration store.
#include "core/config/ConfigRead.h"
