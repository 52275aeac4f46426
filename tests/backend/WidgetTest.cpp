#include <gtest/gtest.h>

#include "Pixels.h"
#include "TestAssets.h"
#include "engine/App.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using engine::sdl::Rgba;

namespace {

// The bare scene drawn at the reference size (canvas factor 1): canvas
// units are pixels, y measured up from the bottom.
class WidgetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        App::BuildBareScene();
        canvas = GameObject::Find("Canvas");
        Screen::SetSize(1920, 1080);
    }
    void TearDown() override {
        if (shot) SDL_FreeSurface(shot);
    }
    // A widget with its lower left corner at (x, y) from the canvas's lower left.
    GameObject* At(const char* name, GameObject* parent, float x, float y, float w, float h) {
        GameObject* o = GameObject::CreateUI(name, parent);
        RectTransform* rt = o->rectTransform();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        return o;
    }
    SDL_Surface* Render() {
        if (shot) SDL_FreeSurface(shot);
        std::string error;
        shot = renderer.Render(scene, 1920, 1080, error);
        EXPECT_TRUE(shot) << error;
        return shot;
    }
    // The pixel at canvas point (x, y).
    Rgba At(float x, float y) { return PixelAt(shot, static_cast<int>(x), static_cast<int>(1080 - 1 - y)); }
    Scene scene;
    TestAssets assets;
    GameObject* canvas = nullptr;
    sdl::SdlOffscreenRenderer renderer;
    SDL_Surface* shot = nullptr;
};

const Rgba kBlack{0, 0, 0, 255};

}  // namespace

TEST_F(WidgetFixture, RawImageShowsItsPixelsAndTheirChanges) {
    GameObject* o = At("raw", canvas, 100, 100, 200, 100);
    auto* raw = o->AddComponent<RawImage>();
    auto tex = std::make_shared<Texture>();
    tex->width = 2;
    tex->height = 1;
    tex->rgba = {255, 0, 0, 255, 0, 0, 255, 255};  // red, blue
    raw->texture = tex;
    Render();
    EXPECT_TRUE(Near(At(150, 150), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(250, 150), {0, 0, 255, 255}));
    // New pixels show once the revision says they changed.
    tex->rgba = {0, 255, 0, 255, 0, 255, 0, 255};
    tex->revision++;
    Render();
    EXPECT_TRUE(Near(At(150, 150), {0, 255, 0, 255}));
    // The uv rectangle picks the right half only.
    tex->rgba = {255, 0, 0, 255, 0, 0, 255, 255};
    tex->revision++;
    raw->uvRect = {0.5f, 0, 0.5f, 1};
    Render();
    EXPECT_TRUE(Near(At(150, 150), {0, 0, 255, 255}));
}

TEST_F(WidgetFixture, PreserveAspectAndRadialFill) {
    assets.Picture("BackendTest/wide", 40, 20, 255, 255, 255);
    GameObject* a = At("aspect", canvas, 100, 100, 200, 200);
    auto* img = a->AddComponent<Image>();
    img->sprite = "BackendTest/wide";
    img->preserveAspect = true;
    GameObject* r = At("radial", canvas, 500, 100, 200, 200);
    auto* dial = r->AddComponent<Image>();
    dial->sprite = "BackendTest/wide";
    dial->type = engine::Image::Type::Filled;
    dial->fillMethod = engine::Image::FillMethod::Radial360;
    dial->fillOrigin = 2;  // from the top
    dial->fillAmount = 0.5f;
    dial->fillClockwise = true;
    Render();
    // 2:1 inside a square: a 200 x 100 band in the middle.
    EXPECT_TRUE(Near(At(200, 200), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At(200, 120), kBlack));
    EXPECT_TRUE(Near(At(200, 280), kBlack));
    // Half a turn clockwise from the top: the right half.
    EXPECT_TRUE(Near(At(650, 200), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At(550, 200), kBlack));
}

TEST_F(WidgetFixture, ScrollViewClipsItsContentToTheViewport) {
    GameObject* view = At("view", canvas, 100, 100, 300, 300);
    GameObject* viewport = GameObject::CreateUI("Viewport", view);
    viewport->rectTransform()->Stretch();
    GameObject* content = At("Content", viewport, 0, -200, 300, 700);
    content->AddComponent<Image>()->color = {0, 1, 0, 1};
    auto* sr = view->AddComponent<ScrollRect>();
    sr->viewport = viewport;
    sr->content = content;
    At("after", canvas, 450, 100, 50, 50)->AddComponent<Image>()->color = {1, 0, 0, 1};
    Render();
    EXPECT_TRUE(Near(At(250, 250), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(250, 90), kBlack));   // content below the viewport is cut
    EXPECT_TRUE(Near(At(250, 420), kBlack));  // and above it
    EXPECT_TRUE(Near(At(475, 125), {255, 0, 0, 255}));  // the clip ends with the scroll view
}

TEST_F(WidgetFixture, RectMaskClipsItsSubtree) {
    GameObject* mask = At("mask", canvas, 100, 100, 200, 200);
    mask->AddComponent<RectMask2D>();
    GameObject* inner = At("inner", mask, -50, -50, 300, 300);
    inner->AddComponent<Image>()->color = {0, 0, 1, 1};
    Render();
    EXPECT_TRUE(Near(At(200, 200), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(80, 200), kBlack));
    EXPECT_TRUE(Near(At(200, 320), kBlack));
    mask->GetComponent<RectMask2D>()->SetEnabled(false);
    Render();
    EXPECT_TRUE(Near(At(80, 200), {0, 0, 255, 255}));
}
