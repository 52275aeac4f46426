/*
 * Checks how UI objects are placed: the scaler turns the screen size into a scale factor, the
 * canvas measures the screen size divided by it, and anchors, pivots, offsets and scales place
 * children inside their parents. RectLayout answers from a full Compute pass read with Get, or for
 * one object through Of. In the expected rectangles x and y are the corner with the smallest
 * coordinates, in canvas units or in screen pixels.
 */
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"

using namespace engine;

namespace {
class Layout : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        scaler = canvas->AddComponent<CanvasScaler>();
    }
    Scene scene;
    GameObject* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
};
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3);
    EXPECT_NEAR(r.y, y, 1e-3);
    EXPECT_NEAR(r.width, w, 1e-3);
    EXPECT_NEAR(r.height, h, 1e-3);
}
}  // namespace

TEST_F(Layout, ScaleFactorBlendsWidthAndHeight) {
    struct Case {
        // A match of 0 takes the width over 1920, 1 takes the height over 1080, and values between
        // blend the two as powers: 3840x1080 at 0.5 gives 2^0.5 * 1^0.5 = 1.414, not the mean 1.5.
        float w, h, match, scale;
    } cases[] = {
        {1920, 1080, 0, 1},          {1920, 1080, 1, 1},       {1280, 800, 0, 1280 / 1920.0f},
        {1280, 800, 1, 800 / 1080.0f}, {3840, 1080, 0.5f, 1.4142135f},
    };
    for (const Case& c : cases) {
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(RectLayout::ScaleFactor(scaler, {c.w, c.h}), c.scale, 1e-5) << c.w << "x" << c.h;
    }
    EXPECT_EQ(RectLayout::ScaleFactor(nullptr, {100, 100}), 1);
}

TEST_F(Layout, StretchedZeroSizeFillsParentAndAnchorsPlaceChildren) {
    GameObject* screen = GameObject::CreateUI("screen", canvas);
    screen->rectTransform()->Stretch();
    GameObject* box = GameObject::CreateUI("box", screen);
    box->rectTransform()->sizeDelta = {200, 100};
    box->rectTransform()->anchoredPosition = {50, -20};
    GameObject* corner = GameObject::CreateUI("corner", screen);
    RectTransform* c = corner->rectTransform();
    // Anchors and pivot both sit at the far corner, so the 100x50 rect ends at 1920, 1080 and
    // starts at 1820, 1030.
    c->anchorMin = c->anchorMax = {1, 1};
    c->pivot = {1, 1};
    c->sizeDelta = {100, 50};
    GameObject* inset = GameObject::CreateUI("inset", box);
    RectTransform* in = inset->rectTransform();
    in->anchorMin = {0, 0};
    in->anchorMax = {1, 1};
    // With stretched anchors sizeDelta is added to the parent's size: 200x100 becomes 180x80.
    in->sizeDelta = {-20, -20};

    scaler->matchWidthOrHeight = 0;
    RectLayout layout;
    layout.Compute({1280, 720});  // scale 2/3
    ExpectRect(layout.Get(screen)->canvas, 0, 0, 1920, 1080);
    ExpectRect(layout.Get(screen)->screen, 0, 0, 1280, 720);
    // An unset anchor is the parent's centre: 960 + 50 and 540 - 20 give the middle of the box,
    // and half its size is taken off.
    ExpectRect(layout.Get(box)->canvas, 960 + 50 - 100, 540 - 20 - 50, 200, 100);
    ExpectRect(layout.Get(corner)->canvas, 1820, 1030, 100, 50);
    ExpectRect(layout.Get(inset)->canvas, 960 + 50 - 90, 540 - 20 - 40, 180, 80);
    // The local rect is measured from the object's own pivot, here its middle.
    ExpectRect(layout.Get(inset)->local, -90, -40, 180, 80);
    // The one-object query agrees with the full pass.
    auto one = RectLayout::Of(inset, {1280, 720});
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->screen, layout.Get(inset)->screen);
}

TEST_F(Layout, WiderScreenMatchedByHeightWidensTheCanvas) {
    scaler->matchWidthOrHeight = 1;
    GameObject* screen = GameObject::CreateUI("screen", canvas);
    screen->rectTransform()->Stretch();
    // Height alone decides the scale, 1080 / 1080 = 1, so the extra width turns into canvas units.
    auto n = RectLayout::Of(screen, {2340, 1080});
    ASSERT_TRUE(n);
    ExpectRect(n->canvas, 0, 0, 2340, 1080);
    EXPECT_FLOAT_EQ(n->scaleFactor, 1);
}

TEST_F(Layout, LocalScaleAndPlainObjectsPassThrough) {
    GameObject* holder = GameObject::Create("holder", canvas);  // no rect
    holder->transform()->SetLocalPosition({100, 0, 0});
    GameObject* box = GameObject::CreateUI("box", holder);
    box->rectTransform()->sizeDelta = {100, 100};
    box->transform()->SetLocalScale({2, 0.5f, 1});
    GameObject* child = GameObject::CreateUI("child", box);
    child->rectTransform()->sizeDelta = {10, 10};
    child->rectTransform()->anchoredPosition = {20, 0};
    RectLayout layout;
    layout.Compute({1920, 1080});
    // The holder has no rect but still shifts what is below it: 960 + 100 = 1060. The local scale
    // then makes the box 200x50 around that centre.
    ExpectRect(layout.Get(box)->canvas, 1060 - 100, 540 - 25, 200, 50);
    // The parent's scale applies to the child's offset and size alike: 20 becomes 40, and 10x10
    // becomes 20x5.
    ExpectRect(layout.Get(child)->canvas, 1060 + 40 - 10, 540 - 2.5f, 20, 5);
    EXPECT_EQ(RectLayout::Of(GameObject::Create("world")), std::nullopt);
}

// Several passes over the same objects each keep their own answers: a pass at
// another screen size made later, or a scratch pass of one object, does not
// change what an earlier pass answers; an object made after a pass, or a pass
// cleared, answers nothing.
TEST_F(Layout, EachPassKeepsItsOwnAnswers) {
    scaler->matchWidthOrHeight = 0;
    GameObject* box = GameObject::CreateUI("box", canvas);
    box->rectTransform()->sizeDelta = {200, 100};
    RectLayout big, small;
    big.Compute({1920, 1080});
    small.Compute({960, 540});
    ExpectRect(big.Get(box)->screen, 860, 490, 200, 100);
    // At 960x540 the scale is 0.5, so the same canvas rect covers half the numbers on the screen.
    ExpectRect(small.Get(box)->screen, 430, 245, 100, 50);
    ASSERT_TRUE(RectLayout::Of(box, {480, 270}));
    ExpectRect(big.Get(box)->screen, 860, 490, 200, 100);
    big.Compute({1920, 1080});
    ExpectRect(small.Get(box)->screen, 430, 245, 100, 50);
    ExpectRect(big.Get(box)->screen, 860, 490, 200, 100);
    GameObject* later = GameObject::CreateUI("later", canvas);
    EXPECT_EQ(big.Get(later), nullptr);
    EXPECT_EQ(big.Get(nullptr), nullptr);
    small.Clear();
    EXPECT_EQ(small.Get(box), nullptr);
    EXPECT_NE(big.Get(box), nullptr);
}
