#pragma once
#include <SDL.h>

#include <cstdint>

namespace engine::sdl {

// Blended rectangle fills straight into a software renderer's pixels.
// SDL's own blended fill goes pixel by pixel through its generic blender;
// this one does two colour channels per multiply and gives the same bytes
// (the same rounding: d * (255 - a) / 255 + c * a / 255, channel by channel);
// an opaque fill (which SDL blends as well) just sets the colour.

// The surface a software renderer made on a surface draws into, so fills can
// reach it (a window's renderer draws into the window's surface instead).
void SetSoftwareTarget(SDL_Renderer* renderer, SDL_Surface* surface);
void ForgetSoftwareTarget(SDL_Renderer* renderer);

// Fills the rect (screen pixels, as SDL_RenderFillRectF would place it,
// inside the renderer's viewport and clip) with r, g, b blended at alpha a.
// False when the renderer's target is not a 32-bit xRGB surface it can
// reach, or the renderer is scaled: the caller draws through SDL then.
bool BlendFillSoftware(SDL_Renderer* renderer, const SDL_FRect& rect, std::uint8_t r, std::uint8_t g,
                       std::uint8_t b, std::uint8_t a);

// The pixel loop: `count` pixels of 0xAARRGGBB from `row` on, each result
// and-ed with `kept` (0x00FFFFFF clears the unused byte of xRGB pixels).
void BlendFillRow(std::uint32_t* row, int count, std::uint32_t premultipliedRb, std::uint32_t premultipliedAg,
                  std::uint32_t inverseAlpha, std::uint32_t kept = 0xFFFFFFFFu);

}  // namespace engine::sdl
