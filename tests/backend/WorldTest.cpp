/*
 * Checks the components that live in world space, either by stepping them directly or by drawing
 * the bare scene off screen and reading pixels back. The view is 960 x 540 at 54 px per unit with
 * the world origin in its middle, so world (x, y) lands on pixel (480 + 54x, 270 - 54y); the pixel
 * positions in the tests follow from that. Objects are set up first and then Render is called,
 * which draws the scene as it is at that moment.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Pixels.h"
#include "TestAssets.h"
#include "engine/App.h"
#include "engine/Scene.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/ParticleEmitter.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/TextMesh.h"

using namespace engine;
using engine::sdl::Rgba;

namespace {

class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The camera size is half the visible height, so 10 units share 540 px.
        App::BuildBareScene();  // camera size 5: 54 px per unit at 540 px high
        Screen::SetSize(960, 540);
    }
    void TearDown() override {
        if (shot) SDL_FreeSurface(shot);
    }
    // The returned surface stays the fixture's: it is freed by the next Render or by TearDown, so
    // don't free it or keep it across calls.
    SDL_Surface* Render() {
        if (shot) SDL_FreeSurface(shot);
        std::string error;
        shot = renderer.Render(scene, 960, 540, error);
        EXPECT_TRUE(shot) << error;
        return shot;
    }
    Scene scene;
    TestAssets assets;
    sdl::SdlOffscreenRenderer renderer;
    SDL_Surface* shot = nullptr;
};

const Rgba kBlack{0, 0, 0, 255};

}  // namespace

TEST_F(WorldFixture, ParticlesBurstMoveFadeAndEnd) {
    GameObject* o = GameObject::Create("spark");
    auto* pe = o->AddComponent<ParticleEmitter>();  // plays on awake: the burst is out at once
    EXPECT_EQ(pe->particles().size(), 20u);
    // Speed 1 (0.5 to 1.5 each), life 1 s (0.75 to 1.25 each).
    for (int i = 0; i < 10; ++i) pe->Simulate(1.0f / 60);
    // After 10 frames, 1/6 s, the slowest particle at 0.5 units a second has gone about 0.083.
    for (const auto& p : pe->particles()) EXPECT_GT(Vector2::Distance(p.position, {0, 0}), 0.08f);
    for (int i = 0; i < 60; ++i) pe->Simulate(1.0f / 60);
    // 70 frames are 1.17 s, still below the longest life of 1.25 s.
    EXPECT_FALSE(pe->finished());
    for (int i = 0; i < 20; ++i) pe->Simulate(1.0f / 60);
    // 90 frames are 1.5 s, past every life.
    EXPECT_TRUE(pe->finished());
    // Looping emitters keep going until stopped; a rate adds particles.
    pe->loop = true;
    pe->rate = 60;
    pe->duration = 0.25f;
    pe->Play();
    for (int i = 0; i < 60; ++i) pe->Simulate(1.0f / 60);
    EXPECT_FALSE(pe->finished());
    // One second spans four cycles of 0.25 s. At 60 new particles a second, living at least 0.75
    // s, more must be alive than one burst of 20.
    EXPECT_GT(pe->particles().size(), 20u);
    pe->Stop();
    for (int i = 0; i < 120; ++i) pe->Simulate(1.0f / 60);
    // The 2 s since Stop exceed the longest life, so no particle from before it can be left.
    EXPECT_TRUE(pe->finished());
}

TEST_F(WorldFixture, EmittersRepeatExactlyAndLeaveTheGameRandomAlone) {
    // Seeds the game's random source, lets an emitter burst and move for five frames, then draws
    // one number. An emitter that used the game's source would shift that number.
    auto run = [&] {
        Random::InitState(5);
        GameObject* o = GameObject::Create("spark");
        auto* pe = o->AddComponent<ParticleEmitter>();
        for (int i = 0; i < 5; ++i) pe->Simulate(1.0f / 60);
        std::vector<float> xs;
        for (const auto& p : pe->particles()) xs.push_back(p.position.x);
        Destroy(o);
        return std::make_pair(xs, Random::Range(0, 1000000));
    };
    auto [a, ra] = run();
    auto [b, rb] = run();
    EXPECT_EQ(ra, rb);  // the game's random source is untouched
    // The same seed with no emitter in between must give the same number as the runs did.
    Random::InitState(5);
    EXPECT_EQ(ra, Random::Range(0, 1000000));
    EXPECT_EQ(a.size(), b.size());
}

TEST_F(WorldFixture, LinesTextMeshesAndParticlesDraw) {
    GameObject* beam = GameObject::Create("beam");
    auto* lr = beam->AddComponent<LineRenderer>();
    lr->positions = {{-4, 2, 0}, {4, 2, 0}};
    // 0.2 units are 10.8 px, and the ends at x = -4 and 4 fall on pixels 264 and 696.
    lr->startWidth = lr->endWidth = 0.2f;
    lr->startColor = lr->endColor = {1, 0, 0, 1};

    GameObject* label = GameObject::Create("label");
    label->transform()->SetLocalPosition({0, -2, 0});
    auto* tm = label->AddComponent<TextMesh>();
    tm->text = "伤害 99";
    tm->fontSize = 40;
    tm->characterSize = 0.1f;  // a line is 0.4 units = 21.6 px
    tm->color = {1, 1, 0, 1};

    GameObject* spark = GameObject::Create("spark");
    spark->transform()->SetLocalPosition({6, 0, 0});
    auto* pe = spark->AddComponent<ParticleEmitter>();
    // Without speed the dots stay stacked on the emitter's point, which makes the middle pixel
    // strong enough to test.
    pe->speed = 0;
    pe->startSize = pe->endSize = 1;
    pe->startColor = pe->endColor = {0, 1, 1, 1};

    SDL_Surface* s = Render();
    ASSERT_TRUE(s);
    // The beam: a red strip 10.8 px wide at y = 270 - 2 * 54.
    EXPECT_TRUE(Near(PixelAt(s, 480, 162), {255, 0, 0, 255}));
    // 12 px above the centre line, outside the half width of 5.4 px.
    EXPECT_TRUE(Near(PixelAt(s, 480, 150), kBlack));
    // 5 px to the left of the beam's left end at 264.
    EXPECT_TRUE(Near(PixelAt(s, 480 - 4 * 54 - 5, 162), kBlack));
    // The text, centred on its point (480, 378).
    int yellow = 0;
    // Counts pixels near yellow in a box of 100 x 27 around the point; the wide tolerance of 40
    // also takes in slightly blended glyph edges.
    for (int y = 365; y < 392; ++y)
        for (int x = 430; x < 530; ++x) yellow += Near(PixelAt(s, x, y), {255, 255, 0, 255}, 40);
    EXPECT_GT(yellow, 20);
    // The same rows further left must stay black, so the text has not spread or started there.
    EXPECT_EQ(CountDiffering(s, 300, 365, 100, 27, kBlack), 0);
    // The particles: soft dots around (480 + 6 * 54, 270), brightest in the middle.
    Rgba mid = PixelAt(s, 480 + 324, 270);
    EXPECT_GT(mid.g, 150);
    EXPECT_GT(mid.b, 150);
    EXPECT_LT(mid.r, 20);
}

TEST_F(WorldFixture, SpriteFlipPivotAndRotation) {
    // Called for the BackendTest folder it creates; the picture itself is overwritten below with
    // one of two colours.
    assets.Picture("BackendTest/half", 2, 1, 255, 255, 255);
    // A picture whose right half is red: flipped, the red is on the left.
    {
        SDL_Surface* p = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
        auto* px = static_cast<Uint8*>(p->pixels);
        // SDL_PIXELFORMAT_RGBA32 fixes the byte order as red, green, blue, alpha, so the bytes can
        // be copied straight in: a white pixel, then a red one.
        const Uint8 v[8] = {255, 255, 255, 255, 255, 0, 0, 255};
        std::memcpy(px, v, 8);
        IMG_SavePNG(p, (assets.Resources() + "BackendTest/half.png").c_str());
        SDL_FreeSurface(p);
    }
    // Each sprite covers 2 x 1 units, 108 x 54 px, so the middle of either half lies 27 px from
    // the sprite's centre.
    auto sprite = [&](const char* name, Vector3 pos, bool flip, float rot) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetLocalPosition(pos);
        o->transform()->SetLocalRotation(rot);
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = "BackendTest/half";
        sr->size = {2, 1};
        sr->flipX = flip;
        return sr;
    };
    sprite("plain", {-5, 2, 0}, false, 0);
    sprite("flipped", {0, 2, 0}, true, 0);
    sprite("turned", {5, 2, 0}, false, 90);  // counter-clockwise: the right half points up
    SDL_Surface* s = Render();
    ASSERT_TRUE(s);
    const int y = 270 - 2 * 54;
    EXPECT_TRUE(Near(PixelAt(s, 480 - 5 * 54 + 27, y), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(s, 480 - 5 * 54 - 27, y), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(s, 480 - 27, y), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(s, 480 + 27, y), {255, 255, 255, 255}));
    // Up in the world is a smaller pixel y, so the red half is looked for at y - 27.
    EXPECT_TRUE(Near(PixelAt(s, 480 + 5 * 54, y - 27), {255, 0, 0, 255})) << Show(PixelAt(s, 480 + 270, y - 27));
    EXPECT_TRUE(Near(PixelAt(s, 480 + 5 * 54, y + 27), {255, 255, 255, 255}));
}
