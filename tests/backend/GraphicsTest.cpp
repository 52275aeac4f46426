/*
 * Draws through Graphics onto a small software target, then checks single pixels, counts of
 * differing pixels and the counters in Stats(). The fixture clears its target to kBack, the test
 * draws, and Read() fetches the result as a surface that the fixture owns. Tests of caching draw
 * the same things on several frames and look at the counters, and some also compare the pixels
 * with the first frame's. The last test does without the fixture and sets DrawImage against a
 * plain blended SDL_RenderCopyF on targets of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Pixels.h"
#include "TestAssets.h"
#include "engine/Log.h"
#include "engine/sdl/Graphics.h"
#include "engine/sdl/Offscreen.h"

using namespace engine::sdl;

namespace {
const Rgba kBack{20, 30, 40, 255};
}

class GraphicsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string err;
        target = Offscreen::Create(200, 120, Offscreen::Kind::Software, &err);
        // A failure here ends SetUp, and googletest then skips the test body but still runs
        // TearDown, which copes with the members left null.
        ASSERT_TRUE(target) << err;
        g = std::make_unique<Graphics>(target->Renderer());
        g->BeginFrame();
        g->Clear(kBack);
    }
    // Each call frees the surface of the call before, so a test that compares frames must copy the
    // pixels or colours it needs before it reads again.
    SDL_Surface* Read() {
        if (shot) SDL_FreeSurface(shot);
        shot = g->ReadPixels();
        return shot;
    }
    // Graphics draws with the renderer that the Offscreen holds, so it is dropped first.
    void TearDown() override {
        if (shot) SDL_FreeSurface(shot);
        g.reset();
        target.reset();
    }
    TestAssets assets;
    std::unique_ptr<Offscreen> target;
    std::unique_ptr<Graphics> g;
    SDL_Surface* shot = nullptr;
};

TEST_F(GraphicsFixture, PicturesLoadByNameAndTakeTheirTint) {
    assets.Picture("Icon/white", 8, 8, 255, 255, 255);
    const Picture& img = g->GetImage("Icon/white");
    ASSERT_FALSE(img.missing);
    EXPECT_EQ(img.width, 8);
    // The picture is plain white, so multiplying it by the tint leaves exactly the tint to check
    // for.
    g->DrawImage(img, {10, 10, 40, 40}, {255, 128, 0, 255});
    g->DrawImage(img, {60, 10, 40, 40}, {0, 0, 255, 128});  // half alpha over the background
    SDL_Surface* s = Read();
    EXPECT_TRUE(Near(PixelAt(s, 30, 30), {255, 128, 0, 255})) << Show(PixelAt(s, 30, 30));
    // Alpha 128 keeps about half of the background and adds half of the blue tint: red 20 / 2 =
    // 10, blue 40 / 2 + 128 = 148.
    Rgba half{static_cast<std::uint8_t>(kBack.r / 2), static_cast<std::uint8_t>(kBack.g / 2),
              static_cast<std::uint8_t>(kBack.b / 2 + 128), 255};
    EXPECT_TRUE(Near(PixelAt(s, 80, 30), half)) << Show(PixelAt(s, 80, 30));
    EXPECT_TRUE(Near(PixelAt(s, 150, 100), kBack));
    // Loaded once.
    g->GetImage("Icon/white");
    EXPECT_EQ(g->Stats().imageLoads, 1);
}

TEST_F(GraphicsFixture, MissingPictureDrawsANamedPanelAndLogsOnce) {
    engine::LogCapture log;
    const Picture& img = g->GetImage("Icon/无此图");
    EXPECT_TRUE(img.missing);
    g->GetImage("Icon/无此图");
    const std::string& text = log.Text();
    auto at = text.find("Icon/无此图");
    ASSERT_NE(at, std::string::npos);
    // The name was asked for twice but must stand in the log once, so the search goes on just past
    // the first hit and has to find nothing.
    EXPECT_EQ(text.find("Icon/无此图", at + 1), std::string::npos);

    g->DrawImage(img, {20, 20, 160, 80}, {255, 255, 255, 255});
    SDL_Surface* s = Read();
    Rgba panel = Graphics::PlaceholderColor("Icon/无此图");
    // The panel's colour just inside its edge, the background outside its
    // rounded corner, and letters (white) in the middle.
    EXPECT_TRUE(Near(PixelAt(s, 30, 60), panel)) << Show(PixelAt(s, 30, 60));
    EXPECT_TRUE(Near(PixelAt(s, 20, 20), kBack, 12)) << Show(PixelAt(s, 20, 20));
    // More than 30 of the 80 x 40 pixels around the middle must be far from the panel colour,
    // which proves lettering without depending on the shapes of the glyphs.
    EXPECT_GT(CountDiffering(s, 60, 40, 80, 40, panel, 40), 30);
    // Different names differ in colour.
    EXPECT_FALSE(Near(Graphics::PlaceholderColor("Icon/a"), Graphics::PlaceholderColor("Icon/b"), 2));
}

TEST_F(GraphicsFixture, HorizontalAndRadialFills) {
    assets.Picture("bar", 10, 10, 255, 255, 255);
    const Picture& img = g->GetImage("bar");
    // Origin 0 fills from the left and origin 1 from the right: 0.3 of 100 pixels covers x 0 to 30
    // here and 70 to 100 in the next call. The probes at 20 and 90 are therefore filled, those at
    // 40 and 60 are background.
    g->DrawImageFilled(img, {0, 0, 100, 20}, {255, 0, 0, 255}, FillMethod::Horizontal, 0, 0.3f);
    g->DrawImageFilled(img, {0, 30, 100, 20}, {0, 255, 0, 255}, FillMethod::Horizontal, 1, 0.3f);
    // A quarter of a radial fill from the top, clockwise: the top-right quarter.
    g->DrawImageFilled(img, {120, 20, 60, 60}, {0, 0, 255, 255}, FillMethod::Radial360, 2, 0.25f, true);
    SDL_Surface* s = Read();
    EXPECT_TRUE(Near(PixelAt(s, 20, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(s, 40, 10), kBack));
    EXPECT_TRUE(Near(PixelAt(s, 90, 40), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(s, 60, 40), kBack));
    // The fill is centred on 150,50, so this probe lies in the top-right quarter. The next two lie
    // top left, where a counter-clockwise fill would land, and bottom right, where a clockwise
    // fill starting from the right would land.
    EXPECT_TRUE(Near(PixelAt(s, 165, 35), {0, 0, 255, 255})) << Show(PixelAt(s, 165, 35));
    EXPECT_TRUE(Near(PixelAt(s, 135, 35), kBack)) << Show(PixelAt(s, 135, 35));
    EXPECT_TRUE(Near(PixelAt(s, 165, 65), kBack)) << Show(PixelAt(s, 165, 65));
}

TEST_F(GraphicsFixture, ChineseTextDrawsAndIsCached) {
    TextStyle style;
    style.size = 32;
    style.color = {255, 255, 0, 255};
    LayoutOptions o;
    o.width = 200;
    o.height = 60;
    o.h = HAlign::Center;
    o.v = VAlign::Middle;
    g->DrawText("<b>攻击</b>力", style, o, 0, 0);
    SDL_Surface* s = Read();
    EXPECT_GT(CountDiffering(s, 40, 10, 120, 40, kBack), 40);
    // Yellow strokes are there.
    bool yellow = false;
    // Glyph edges are blended with the background, so the scan needs only one pixel within 30 of
    // pure yellow and stops at the first.
    for (int x = 40; x < 160 && !yellow; ++x)
        for (int y = 10; y < 50 && !yellow; ++y) yellow = Near(PixelAt(s, x, y), {255, 255, 0, 255}, 30);
    EXPECT_TRUE(yellow);
    // The layout box ends at y 60, so from y 80 down the background must be untouched.
    EXPECT_EQ(CountDiffering(s, 0, 80, 200, 40, kBack), 0);
    // The counters are taken after the first drawing, so any rise in the five frames that follow
    // means the text was laid out or rendered again.
    const int renders = g->Stats().textRenders;
    const int layouts = g->Stats().layouts;
    for (int frame = 0; frame < 5; ++frame) {
        g->BeginFrame();
        g->DrawText("<b>攻击</b>力", style, o, 0, 0);
    }
    EXPECT_EQ(g->Stats().textRenders, renders);
    EXPECT_EQ(g->Stats().layouts, layouts);
    // A colour change reuses the rendered runs.
    style.color = {255, 0, 0, 255};
    g->DrawText("<b>攻击</b>力", style, o, 0, 0);
    EXPECT_EQ(g->Stats().textRenders, renders);
}

// A coloured text drawn again on later frames is drawn from a copy in its
// own colour on the software renderer: the pixels of the tinted white run of
// the first frame, translucent or not, but for SDL's plain blended blit
// rounding a blend differently from its tinted one (a level or two).
TEST_F(GraphicsFixture, RepeatedColouredTextKeepsItsPixels) {
    TextStyle style;
    style.size = 30;
    LayoutOptions o;
    o.width = 200;
    o.height = 120;
    o.wrap = false;
    auto frame = [&] {
        g->BeginFrame();
        g->Clear(kBack);
        style.color = {230, 120, 40, 255};
        g->DrawText("<b>暴击</b>伤害 30%", style, o, 3, 5);
        style.color = {40, 200, 255, 140};
        g->DrawText("生命 120/300", style, o, 7, 60, 0.8f);
        SDL_Surface* s = Read();
        const auto* p = static_cast<const std::uint8_t*>(s->pixels);
        // The bytes are copied out because the next frame's Read() frees this surface.
        return std::vector<std::uint8_t>(p, p + s->pitch * s->h);
    };
    const std::vector<std::uint8_t> first = frame();
    // Read after the first frame, so the rise checked at the end can only come from the repeated
    // ones.
    const int prepared = g->Stats().prepared;
    for (int i = 0; i < 3; ++i) {
        const std::vector<std::uint8_t> again = frame();
        ASSERT_EQ(again.size(), first.size());
        int most = 0;
        // Keeps the largest difference of any single channel byte, so one wrong pixel fails the
        // test however well the rest agree.
        for (size_t k = 0; k < first.size(); ++k) most = std::max(most, std::abs(int(again[k]) - int(first[k])));
        EXPECT_LE(most, 2) << "frame " << i + 2;
    }
    EXPECT_GT(g->Stats().prepared, prepared);  // the copies were made and used
}

// At 1280 x 800 panels land on fractions of a pixel: the pieces of a
// rounded panel still meet without a gap or a doubled (darker) line, also
// when the panel is see-through.
TEST_F(GraphicsFixture, RoundedPanelsOnFractionalPixelsHaveNoSeams) {
    // Half alpha makes both faults visible: over green 30 one layer gives about 115, a doubled
    // line about 158, and a gap leaves 30.
    const Rgba half{0, 200, 0, 128};
    const SDL_FRect rects[] = {{10.333f, 10.667f, 106.667f, 53.333f}, {120.5f, 60.25f, 66.6f, 47.9f}};
    for (const SDL_FRect& r : rects) g->FillRoundedRect(r, std::min(r.w, r.h) * 0.18f, half);
    SDL_Surface* s = Read();
    for (const SDL_FRect& r : rects) {
        SCOPED_TRACE(std::to_string(r.x) + "," + std::to_string(r.y));
        // The scanned range stays off the partly covered edge pixels. For the second panel, x from
        // 120.5 to 187.1 gives 122 to 185, and y from 60.25 to 108.15 gives 62 to 106.
        const int x0 = int(std::ceil(r.x)) + 1, x1 = int(std::floor(r.x + r.w)) - 2;
        const int y0 = int(std::ceil(r.y)) + 1, y1 = int(std::floor(r.y + r.h)) - 2;
        const int midY = int(r.y + r.h / 2), midX = int(r.x + r.w / 2);
        const Rgba inside = PixelAt(s, midX, midY);
        // Without this check a panel that was not drawn at all would pass, since the scans below
        // compare only with the panel's own centre.
        EXPECT_FALSE(Near(inside, kBack, 10));
        EXPECT_EQ(CountDiffering(s, x0, midY, x1 - x0 + 1, 1, inside, 2), 0) << "across the middle";
        EXPECT_EQ(CountDiffering(s, midX, y0, 1, y1 - y0 + 1, inside, 2), 0) << "down the middle";
    }
}

TEST_F(GraphicsFixture, PolylineAndRoundedPanel) {
    g->DrawPolyline({{10, 100}, {100, 100}, {100, 60}}, 6, {255, 255, 255, 255});
    g->FillRoundedRect({120, 10, 60, 40}, 10, {0, 200, 0, 255});
    SDL_Surface* s = Read();
    EXPECT_TRUE(Near(PixelAt(s, 50, 100), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(s, 100, 80), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(s, 50, 90), kBack));
    EXPECT_TRUE(Near(PixelAt(s, 150, 30), {0, 200, 0, 255}));
    // This is the corner of the panel's box, which the radius of 10 cuts away.
    EXPECT_TRUE(Near(PixelAt(s, 120, 10), kBack, 10));
}

TEST_F(GraphicsFixture, LinesGoFromStartToEndWidthAndColour) {
    g->DrawPolyline({{10, 60}, {190, 60}}, 2, 40, {255, 0, 0, 255}, {0, 0, 255, 255});
    SDL_Surface* s = Read();
    Rgba start = PixelAt(s, 14, 60), end = PixelAt(s, 186, 60);
    EXPECT_GT(start.r, 200);
    EXPECT_LT(start.b, 40);
    EXPECT_GT(end.b, 200);
    EXPECT_LT(end.r, 40);
    // Thin at the start, wide at the end.
    EXPECT_TRUE(Near(PixelAt(s, 14, 50), kBack));
    EXPECT_FALSE(Near(PixelAt(s, 186, 50), kBack));
}

TEST_F(GraphicsFixture, ScreenshotWritesAPng) {
    g->FillRect({0, 0, 100, 120}, {200, 10, 10, 255});
    SDL_Surface* s = Read();
    std::string path = assets.Resources() + "shot.png";
    ASSERT_TRUE(Graphics::SavePng(s, path));
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_TRUE(back);
    // IMG_Load picks the surface format from the file, so the picture is brought to one known
    // 32-bit layout before its pixels are read.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(conv->w, 200);
    EXPECT_EQ(conv->h, 120);
    EXPECT_TRUE(Near(PixelAt(conv, 50, 50), {200, 10, 10, 255}));
    EXPECT_TRUE(Near(PixelAt(conv, 150, 50), kBack));
    SDL_FreeSurface(conv);
    SDL_FreeSurface(back);
}

TEST_F(GraphicsFixture, RepeatedDrawingsUsePreparedCopiesThatLookTheSame) {
    assets.Picture("Icon/half", 16, 16, 255, 255, 255, 255);
    const Picture& img = g->GetImage("Icon/half");
    auto frame = [&] {
        g->BeginFrame();
        g->Clear(kBack);
        g->DrawImage(img, {10.3f, 10, 50, 30}, {200, 100, 50, 255});                 // scaled and tinted
        DrawOptions turned;
        turned.angle = 45;
        g->DrawImage(img, {120, 40, 40, 40}, {255, 255, 255, 255}, turned);         // turned about its centre
        DrawOptions flipped;
        flipped.flipX = true;
        g->DrawImage(img, {70, 80, 30, 30}, {0, 255, 0, 128}, flipped);              // flipped, half alpha
    };
    struct Probe {
        int x, y;
    };
    // The probes take in the insides of the three drawings, points close to their edges and plain
    // background, so a prepared copy that is shifted or of another size shows up.
    const Probe probes[] = {{35, 25}, {11, 11}, {58, 38}, {5, 5}, {140, 60}, {140, 36}, {121, 41}, {85, 95}, {105, 95}};
    frame();
    std::vector<Rgba> first;
    SDL_Surface* s = Read();
    // The colours are stored by value, as the surface they come from is gone after the next
    // Read().
    for (auto p : probes) first.push_back(PixelAt(s, p.x, p.y));
    EXPECT_EQ(g->Stats().prepared, 0);
    frame();
    frame();
    // Two more frames make six further draws, yet the count stops at three, one for each distinct
    // drawing.
    EXPECT_EQ(g->Stats().prepared, 3);
    s = Read();
    for (size_t i = 0; i < std::size(probes); ++i)
        EXPECT_TRUE(Near(PixelAt(s, probes[i].x, probes[i].y), first[i], 6))
            << "at " << probes[i].x << "," << probes[i].y << ": " << Show(PixelAt(s, probes[i].x, probes[i].y))
            << " was " << Show(first[i]);
    // The corner of the turned square's box stays empty, its tip is drawn.
    EXPECT_TRUE(Near(PixelAt(s, 121, 41), kBack));
    // The square is 40 wide and centred on 140,60, so turned by 45 degrees its tip reaches up
    // about 28 pixels, to y 32. Unturned it would begin at y 40 and leave this probe empty.
    EXPECT_TRUE(Near(PixelAt(s, 140, 36), {255, 255, 255, 255}, 10));
}

// An opaque picture drawn untinted is copied rather than blended: the pixels
// must be the ones a blended drawing gives, scaled up or down, on fractions,
// clipped, onto a target with or without an alpha channel.
TEST(GraphicsOpaque, OpaquePicturesCopiedGiveTheBlendedPixels) {
    TestAssets assets;
    // Seeded noise, once without an alpha channel and once as a palette.
    auto noise = [](SDL_Surface* s) {
        // The generator restarts from the same value on each call, so equal surfaces get equal
        // noise. Bits 16 to 23 are used because the low bits of such a generator repeat after a
        // short cycle.
        std::uint32_t v = 12345;
        auto* p = static_cast<std::uint8_t*>(s->pixels);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->pitch; ++x) p[y * s->pitch + x] = static_cast<std::uint8_t>((v = v * 1103515245 + 12345) >> 16);
    };
    // Takes over the surface: it is overwritten with noise, written as a PNG and freed, so the
    // caller must not use it afterwards.
    auto save = [&](const char* name, SDL_Surface* s) {
        noise(s);
        std::filesystem::create_directories(assets.Resources() + "Ui");
        ASSERT_EQ(IMG_SavePNG(s, (assets.Resources() + "Ui/" + name + ".png").c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    };
    // At 301 x 203 this picture is larger than the 200 x 120 target and mostly gets scaled down,
    // while the 37 x 23 palette picture below is scaled up.
    save("rgb", SDL_CreateRGBSurfaceWithFormat(0, 301, 203, 24, SDL_PIXELFORMAT_RGB24));
    SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 8, SDL_PIXELFORMAT_INDEX8);
    SDL_Color colours[256];
    // The products wrap at 256, so entry 40 has red 280 - 256 = 24. Every entry has alpha 255,
    // which keeps the palette picture opaque.
    for (int i = 0; i < 256; ++i)
        colours[i] = {static_cast<Uint8>(i * 7), static_cast<Uint8>(255 - i), static_cast<Uint8>(i * 13), 255};
    SDL_SetPaletteColors(indexed->format->palette, colours, 0, 256);
    save("palette", indexed);

    struct Case {
        const char* picture;
        SDL_FRect dst;
    } cases[] = {
        {"Ui/rgb", {0, 0, 200, 120}},          // down to the whole target
        {"Ui/rgb", {13.5f, 7.25f, 187, 91}},   // on fractions
        {"Ui/rgb", {-30, -20, 260, 170}},      // past every edge
        {"Ui/palette", {5, 5, 190, 110}},      // up
        {"Ui/palette", {150.5f, 90, 80, 50}},  // past two edges
    };
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 200, 120, 32, format);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        Graphics g(renderer);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.picture) + " on " + SDL_GetPixelFormatName(format) + " at " +
                         std::to_string(c.dst.x) + "," + std::to_string(c.dst.y));
            const Picture& img = g.GetImage(c.picture);
            ASSERT_FALSE(img.missing);
            EXPECT_TRUE(img.opaque);
            auto draw = [&](bool blended) {
                // Each drawing starts over the same noise, so a pixel that wrongly let the
                // background through, or was left undrawn, would differ between the two results.
                noise(target);
                g.BeginFrame();
                if (blended) {
                    // The reference sets blending and neutral tints itself and goes past
                    // DrawImage. It runs first, so DrawImage then meets a texture left in blend
                    // mode.
                    SDL_SetTextureBlendMode(img.texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureColorMod(img.texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(img.texture, 255);
                    SDL_RenderCopyF(renderer, img.texture, nullptr, &c.dst);
                } else {
                    g.DrawImage(img, c.dst, {255, 255, 255, 255});
                }
                // The pixels are read straight from the surface, so queued drawing has to be
                // carried out first.
                SDL_RenderFlush(renderer);
                // What shows: a target without an alpha channel ignores its fourth byte.
                const SDL_PixelFormat* f = target->format;
                // For RGB888 the alpha mask is 0 and the result is 0x00FFFFFF, which drops the
                // unused byte; for ARGB8888 all 32 bits are compared.
                const Uint32 shown = f->Rmask | f->Gmask | f->Bmask | f->Amask;
                std::vector<Uint32> px;
                for (int y = 0; y < target->h; ++y)
                    for (int x = 0; x < target->w; ++x)
                        px.push_back(static_cast<const Uint32*>(target->pixels)[y * (target->pitch / 4) + x] & shown);
                return px;
            };
            const std::vector<Uint32> blended = draw(true), copied = draw(false);
            // Counting the differences makes a failure print one number instead of two lists of
            // 24000 pixels.
            size_t differ = 0;
            for (size_t i = 0; i < blended.size(); ++i) differ += blended[i] != copied[i];
            EXPECT_EQ(differ, 0u);
            // The Graphics object is shared by all cases of a format, but no picture is drawn
            // through it twice at the same place and size.
            EXPECT_EQ(g.Stats().prepared, 0) << "the first drawing of each is not prepared";
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
}
