/*
 * Builds a private asset tree for one test under the system's temporary directory, points
 * engine::Files at it, and writes small PNG and WAV files into its Resources folder on request.
 * The setting is global: the destructor clears it and deletes the tree, so keep one object alive
 * at a time and load assets before it goes.
 */
#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Files.h"

// A throw-away assets folder (Resources/ with pictures and clips made by
// the test), installed as the game's assets folder while it lives.
class TestAssets {
public:
    TestAssets() {
        // The process id separates test programs running side by side, the counter separates
        // objects within one process.
        root_ = std::filesystem::temp_directory_path() /
                ("quorbant-backend-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(root_ / "Resources" / "Music");
        std::filesystem::create_directories(root_ / "StreamingAssets");
        engine::Files::SetAssetsDir(root_.string());
    }
    ~TestAssets() {
        engine::Files::SetAssetsDir("");
        // With an error_code a failed delete is reported in ec; a filesystem_error thrown from a
        // destructor would terminate the program.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    std::string Resources() const { return (root_ / "Resources").string() + "/"; }

    // A solid picture of one colour, w x h, at Resources/<name>.png.
    void Picture(const std::string& name, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                 std::uint8_t a = 255) {
        // A name may hold folders: "BackendTest/wide" needs Resources/BackendTest to exist before
        // the PNG is saved.
        std::filesystem::create_directories(std::filesystem::path(Resources() + name).parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, a));
        IMG_SavePNG(s, (Resources() + name + ".png").c_str());
        SDL_FreeSurface(s);
    }

    // A short 16-bit mono WAV (a quiet square wave) at Resources/<name>.wav.
    void Clip(const std::string& name, int milliseconds = 100) {
        const int rate = 22050;
        // 100 ms give 22050 * 100 / 1000 = 2205 samples, or 4410 bytes.
        const int n = rate * milliseconds / 1000;
        std::vector<std::int16_t> samples(n);
        for (int i = 0; i < n; ++i) samples[i] = (i / 50) % 2 ? 2000 : -2000;
        // No folder is made here, so the name must lie in an existing one, such as Music.
        std::ofstream f(Resources() + name + ".wav", std::ios::binary);
        // Both helpers write the bytes as they lie in memory, which matches WAV's little-endian
        // fields on a little-endian host.
        auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        f.write("RIFF", 4);
        // The RIFF size counts what follows it: 36 header bytes plus the samples, 4446 for 100 ms.
        u32(36 + n * 2);
        f.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(1);
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        f.write("data", 4);
        u32(n * 2);
        f.write(reinterpret_cast<const char*>(samples.data()), n * 2);
    }

private:
    std::filesystem::path root_;
    static inline int counter_ = 0;
};
