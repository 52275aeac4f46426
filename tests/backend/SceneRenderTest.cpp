/*
 * Renders whole scenes offscreen and probes the pixels, so that templates, canvas scaling, the
 * camera and the drawing order are tested together. A test builds objects under the bare canvas or
 * in the world, calls Render with a window size, and compares chosen points with colours worked
 * out from the layout. World positions turn into pixels through the camera's size, canvas
 * positions through the scaler's factor. Some tests then change the scene and render again, to
 * show that the picture follows.
 */
#include <gtest/gtest.h>

#include "Pixels.h"
#include "TestAssets.h"
#include "engine/App.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/sdl/Graphics.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/world/SpriteRenderer.h"

using namespace engine;
using engine::sdl::Rgba;

namespace {

// A scene with the bare camera and canvas, pictures made for the test and
// the test templates of this folder.
class SceneFixture : public ::testing::Test {
protected:
    // The resource cache and search folders outlive a test, so the cache is emptied before the
    // folder is added. The scene is a fixture member and thus already exists when the bare camera
    // and canvas are built.
    void SetUp() override {
        Resources::ClearCache();
        Resources::AddSearchDir(std::string(QUORBANT_TEST_DIR) + "/backend/Resources");
        assets.Picture("BackendTest/red", 8, 8, 255, 0, 0);
        assets.Picture("BackendTest/white", 8, 8, 255, 255, 255);
        App::BuildBareScene();
    }
    // Undoes the shared resource settings, so the next test finds neither this folder nor pictures
    // cached from it.
    void TearDown() override {
        if (shot) SDL_FreeSurface(shot);
        Resources::ClearSearchDirs();
        Resources::ClearCache();
    }
    // Screen gets the same size as the picture, so code that asks for the screen size agrees with
    // the renderer. The fixture owns the returned surface and frees it on the next call. On
    // failure the result is null and the error text is reported.
    SDL_Surface* Render(int w, int h) {
        Screen::SetSize(w, h);
        if (shot) SDL_FreeSurface(shot);
        std::string error;
        shot = renderer.Render(scene, w, h, error);
        EXPECT_TRUE(shot) << error;
        return shot;
    }
    // The sprite is plain white, so the tint c is the colour that appears on screen. The size is
    // in world units and is multiplied by the scale.
    GameObject* WorldBox(const char* name, Vector2 size, Vector2 pivot, Vector3 pos, Vector3 scale, Color c) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetLocalPosition(pos);
        o->transform()->SetLocalScale(scale);
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = "BackendTest/white";
        sr->size = size;
        sr->pivot = pivot;
        sr->color = c;
        return o;
    }
    Scene scene;
    TestAssets assets;
    sdl::SdlOffscreenRenderer renderer;
    SDL_Surface* shot = nullptr;
};

// The colour read where nothing was drawn.
const Rgba kBlack{0, 0, 0, 255};

}  // namespace

TEST_F(SceneFixture, TestTemplateDrawsItsWidgetsAndAWorldSprite) {
    ASSERT_TRUE(App::OpenTemplate("backend test"));
    // A left-pivot bar in the world, scaled to half: 2 of its 4 units show.
    WorldBox("hero", {4, 1}, {0, 0.5f}, {0, -3, 0}, {0.5f, 1, 1}, {0, 0, 1, 1});
    // 960 x 540: the canvas factor is 1/2, the camera (size 5) shows 54 px per unit.
    SDL_Surface* s = Render(960, 540);
    ASSERT_TRUE(s);
    struct Probe {
        const char* what;
        int x, y;
        Rgba color;
        int tolerance;
    };
    const Rgba placeholder = sdl::Graphics::PlaceholderColor("BackendTest/无图");
    // The world bar starts at the middle, x = 480, and is 4 * 0.5 = 2 units or 108 pixels long,
    // ending at 588. Its row is 270 + 3 * 54 = 432, as pixel rows count downwards. Hence 500 is
    // blue while 470 and 600 are black.
    const Probe probes[] = {
        {"picture", 70, 70, {255, 0, 0, 255}, 4},
        {"outside the picture", 130, 70, kBlack, 4},
        {"placeholder panel", 160, 70, placeholder, 6},
        {"filled quarter", 40, 160, {0, 255, 0, 255}, 4},
        {"unfilled rest", 180, 160, kBlack, 4},
        {"layout child a", 55, 315, {255, 0, 0, 255}, 4},
        {"layout child b", 125, 315, {0, 255, 0, 255}, 4},
        {"layout child c", 195, 315, {0, 0, 255, 255}, 4},
        {"gap between a and b", 90, 315, kBlack, 4},
        {"fitted group's gap", 890, 72, {128, 128, 128, 255}, 4},
        {"fitted group's first child", 890, 45, {0xC0, 0x40, 0x40, 255}, 4},
        {"fitted group's second child", 890, 122, {0xC0, 0x40, 0x40, 255}, 4},
        {"below the fitted group", 890, 130, kBlack, 4},
        {"half-faded panel", 890, 495, {128, 128, 128, 255}, 4},
        {"world bar", 500, 432, {0, 0, 255, 255}, 4},
        {"world bar's hidden half", 600, 432, kBlack, 4},
        {"left of the world bar", 470, 432, kBlack, 4},
    };
    // EXPECT lets the loop go on after a miss, so one run reports each wrong probe by its label.
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(PixelAt(s, p.x, p.y), p.color, p.tolerance))
            << p.what << " at " << p.x << "," << p.y << ": " << Show(PixelAt(s, p.x, p.y)) << " wanted " << Show(p.color);
    // The title: yellow bold strokes first, then white ones, inside its rect only.
    int yellow = 0, white = 0;
    for (int y = 200; y < 250; ++y)
        for (int x = 20; x < 420; ++x) {
            Rgba c = PixelAt(s, x, y);
            // Yellow and white differ by 255 in blue, so no pixel can count as both even with the
            // wide tolerance for blended edges.
            if (Near(c, {255, 255, 0, 255}, 24)) ++yellow;
            if (Near(c, {255, 255, 255, 255}, 24)) ++white;
        }
    EXPECT_GT(yellow, 40);
    EXPECT_GT(white, 40);
    // The strip to the right of the title, x from 430 to 629, must be empty: the text may not run
    // out of its rectangle.
    EXPECT_EQ(CountDiffering(s, 430, 200, 200, 50, kBlack), 0);
}

TEST_F(SceneFixture, DrawOrderFollowsTheTreeAndSortingOrder) {
    GameObject* canvas = GameObject::Find("Canvas");
    auto box = [&](const char* name, Color c, Vector2 pos) {
        GameObject* o = GameObject::CreateUI(name, canvas);
        o->rectTransform()->sizeDelta = {400, 400};
        o->rectTransform()->anchoredPosition = pos;
        o->AddComponent<Image>()->color = c;
        return o;
    };
    // At factor 1/2 a box is 200 pixels wide and the offsets are 50. This one covers x = 330 to
    // 530 and the next 430 to 630, so 480 lies in both and 400 in the first alone.
    box("under", {1, 0, 0, 1}, {-100, 0});
    GameObject* over = box("over", {0, 1, 0, 1}, {100, 0});
    // World boxes below every canvas, sorted by their order, not by tree order.
    GameObject* w1 = WorldBox("w1", {4, 4}, {0.5f, 0.5f}, {-6, 0, 0}, {1, 1, 1}, {0, 0, 1, 1});
    GameObject* w2 = WorldBox("w2", {4, 4}, {0.5f, 0.5f}, {-5, 0, 0}, {1, 1, 1}, {1, 1, 0, 1});
    // The box that comes first in the tree gets the higher order, so drawing in tree order would
    // give the wrong colour.
    w1->GetComponent<SpriteRenderer>()->sortingOrder = 2;
    w2->GetComponent<SpriteRenderer>()->sortingOrder = 1;
    SDL_Surface* s = Render(960, 540);
    ASSERT_TRUE(s);
    EXPECT_TRUE(Near(PixelAt(s, 480, 270), {0, 255, 0, 255})) << Show(PixelAt(s, 480, 270));  // later sibling on top
    EXPECT_TRUE(Near(PixelAt(s, 400, 270), {255, 0, 0, 255}));
    // The boxes span -8 to -4 and -7 to -3 units, so -5.5 is in both. That is 480 - 297 = 183
    // pixels, well left of the canvas boxes.
    const int wx = 480 - static_cast<int>(5.5f * 54);  // between the two world boxes' centres
    EXPECT_TRUE(Near(PixelAt(s, wx, 270), {0, 0, 255, 255})) << Show(PixelAt(s, wx, 270));
    // As first sibling the green box is drawn before the red one, so the overlap turns red.
    over->SetAsFirstSibling();
    s = Render(960, 540);
    EXPECT_TRUE(Near(PixelAt(s, 480, 270), {255, 0, 0, 255}));
    // Inactive objects draw nothing.
    GameObject::Find("Canvas/under")->SetActive(false);
    // With the red box switched off, the green one beneath it shows again.
    s = Render(960, 540);
    EXPECT_TRUE(Near(PixelAt(s, 480, 270), {0, 255, 0, 255}));
}

// The screen fit's worked values, through the camera and the canvas scaler:
// the camera size the fit picks shows 2 x size world units over the height,
// and the match it picks scales the 1920 x 1080 reference canvas.
TEST_F(SceneFixture, ScreenFitValuesHoldThroughCameraAndScaler) {
    struct Case {
        int w, h;
        float size, match;
        float pixelsPerUnit, scaleFactor;
    };
    // Pixels per unit are height / (2 * size): 1080 / 12 = 90 and 800 / 14 = 57.1. Match 1 scales
    // by height, 1080 / 1080 = 1, and match 0 by width, 1280 / 1920 = 0.667.
    const Case cases[] = {
        {1920, 1080, 6, 1, 90.0f, 1.0f},
        {1280, 800, 7, 0, 800.0f / 14, 1280.0f / 1920},
    };
    GameObject* canvas = GameObject::Find("Canvas");
    GameObject* corner = GameObject::CreateUI("corner", canvas);
    // Anchors and pivot at the upper right keep the square in that corner at either window size.
    corner->rectTransform()->anchorMin = corner->rectTransform()->anchorMax = {1, 1};
    corner->rectTransform()->pivot = {1, 1};
    corner->rectTransform()->sizeDelta = {100, 100};
    corner->AddComponent<Image>()->color = {1, 0, 0, 1};
    // The lower half of the canvas (540 units at match 1, 600 at match 0 where
    // the canvas is 1920 x 1200), 120 units wide in the middle.
    GameObject* half = GameObject::CreateUI("half", canvas);
    half->rectTransform()->anchorMin = {0, 0};
    half->rectTransform()->anchorMax = {1, 0.5f};
    // With stretched anchors sizeDelta is added to the parent's width: 1920 - 1800 = 120 units.
    // The height follows the anchors alone.
    half->rectTransform()->sizeDelta = {-1800, 0};
    half->AddComponent<Image>()->color = {0, 1, 0, 1};
    WorldBox("unit", {2, 2}, {0.5f, 0.5f}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Camera* cam = Camera::main();
        ASSERT_TRUE(cam);
        // Camera and canvas are shared by the cases, so each pass sets both values before anything
        // is measured.
        cam->orthographicSize = c.size;
        canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
        Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(RectLayout::ScaleFactor(canvas->GetComponent<CanvasScaler>(), Vector2(c.w, c.h)), c.scaleFactor, 1e-4);
        Vector3 right = cam->WorldToScreenPoint({1, 0, 0});
        EXPECT_NEAR(right.x - c.w / 2.0f, c.pixelsPerUnit, 0.01f);
        // Screen points have y growing upwards, so three units above the middle must come back as
        // y = 3. Pixel rows below count downwards, which is why cy - reach is the upper edge.
        Vector3 back = cam->ScreenToWorldPoint({c.w / 2.0f, c.h / 2.0f + c.pixelsPerUnit * 3, 0});
        EXPECT_NEAR(back.y, 3.0f, 1e-3f);

        SDL_Surface* s = Render(c.w, c.h);
        ASSERT_TRUE(s);
        const int cx = c.w / 2, cy = c.h / 2;
        // Truncated to whole pixels, 90 or 57. The probes stay 4 pixels to either side of an edge,
        // so rounding and blending there do not matter.
        const int reach = static_cast<int>(c.pixelsPerUnit);  // the 2-unit box reaches one unit each way
        EXPECT_TRUE(Near(PixelAt(s, cx + reach - 4, cy), {255, 255, 255, 255}));
        EXPECT_TRUE(Near(PixelAt(s, cx + reach + 4, cy), kBlack));
        // The upper edge alone is probed, since the green panel covers the box below the middle.
        EXPECT_TRUE(Near(PixelAt(s, cx, cy - reach + 4), {255, 255, 255, 255}));
        EXPECT_TRUE(Near(PixelAt(s, cx, cy - reach - 4), kBlack));
        // Inside the loop this hides the GameObject of the same name. For the second case it is
        // 66, so x = 1218 is red and x = 1210 is black.
        const int corner = static_cast<int>(100 * c.scaleFactor);
        EXPECT_TRUE(Near(PixelAt(s, c.w - corner + 4, corner - 4), {255, 0, 0, 255}));
        EXPECT_TRUE(Near(PixelAt(s, c.w - corner - 4, corner - 4), kBlack));
        // The lower half of the canvas is green, over the world box.
        EXPECT_TRUE(Near(PixelAt(s, cx, cy + 6), {0, 255, 0, 255}));
        // Just above the middle the green panel has ended and the white world box is seen, so the
        // panel's top edge lies within 6 pixels of the centre.
        EXPECT_TRUE(Near(PixelAt(s, cx, cy - 6), {255, 255, 255, 255}));
    }
}

TEST_F(SceneFixture, WorldObjectsInACanvasSortAmongTheirNeighbours) {
    GameObject* canvas = GameObject::Find("Canvas");
    GameObject* view = GameObject::CreateUI("view", canvas);
    // The view has no Image, so only the parts placed in it give colour.
    view->rectTransform()->sizeDelta = {10, 10};
    auto part = [&](const char* name, Color c, int order) {
        // The parts are plain objects, not UI ones, and share one place and size. The centre pixel
        // therefore shows whichever was drawn last.
        GameObject* o = GameObject::Create(name, view);
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = "BackendTest/white";
        sr->size = {2, 2};
        sr->color = c;
        sr->sortingOrder = order;
        return o;
    };
    part("bar", {1, 0, 0, 1}, 2);   // first in the tree, drawn last
    part("body", {0, 1, 0, 1}, 0);
    part("frame", {0, 0, 1, 1}, 1);
    SDL_Surface* s = Render(960, 540);
    ASSERT_TRUE(s);
    // The orders 0, 1, 2 draw body, frame, bar, so red wins. Tree order would have left the blue
    // frame on top.
    EXPECT_TRUE(Near(PixelAt(s, 480, 270), {255, 0, 0, 255})) << Show(PixelAt(s, 480, 270));
    view->FindChild("bar")->GetComponent<SpriteRenderer>()->sortingOrder = -1;
    s = Render(960, 540);
    // At -1 the bar is drawn first, and the frame, now the highest at 1, covers the others.
    EXPECT_TRUE(Near(PixelAt(s, 480, 270), {0, 0, 255, 255})) << Show(PixelAt(s, 480, 270));
}
