/*
 * Checks which of several stacked screens hears the Back key, and when a screen counts as covered
 * by another. A small component counts the presses it hears, and the fixture wraps it in a
 * template so that any number of copies can be opened, nested, hidden or destroyed. The tests send
 * key events through the scene's input and run frames, since the counts change only in Update().
 */
#include <gtest/gtest.h>

#include "engine/ComponentRegistry.h"
#include "engine/InputRouter.h"
#include "tests/screens/HubScene.h"

using engine::GameObject;

namespace {

// A screen that leaves on Back, as the map and the node screens do.
class BackScreen : public engine::Component {
public:
    int backs = 0;
    void OnEnable() override { BackKey::Listen(this); }
    void Update() override {
        if (BackKey::Released(this)) ++backs;
        // Asking twice in one frame does not make a second press.
        if (BackKey::Released(this)) ++backs;
    }
};
// The template in SetUp names this component by its type string, which the registry has to know.
ENGINE_REGISTER_COMPONENT(BackScreen);

class Back : public HubScene {
protected:
    void SetUp() override {
        HubScene::SetUp();
        Template("back screen", R"({"rect": "stretch", "components": [{"type": "BackScreen"}]})");
    }
    BackScreen* Open() { return SceneMgr::CreateUiByName("back screen")->GetComponent<BackScreen>(); }
    // The release is what counts. The frame after it gives Update() the chance to see it; the
    // frame before keeps down and up apart.
    void Press() {
        scene_.input().KeyDown(engine::kBackKey);
        Frames(1);
        scene_.input().KeyUp(engine::kBackKey);
        Frames(1);
    }
};

}  // namespace

TEST_F(Back, OnePressReachesOnlyTheTopmostListeningScreen) {
    BackScreen* map = Open();
    BackScreen* node = Open();
    Frames(1);
    Press();
    EXPECT_EQ(node->backs, 1);
    EXPECT_EQ(map->backs, 0);

    engine::Destroy(node->gameObject());
    Press();
    EXPECT_EQ(map->backs, 1);

    // A screen nested inside another is above it; a hidden one hears nothing.
    BackScreen* inner = SceneMgr::CreateUiToFather(map->gameObject(), "back screen")->GetComponent<BackScreen>();
    // Opened last, so it would be the topmost if it were shown; the press must pass it by and
    // reach inner. The map stays at 1 from the press before.
    BackScreen* hidden = Open();
    hidden->gameObject()->SetActive(false);
    Frames(1);
    Press();
    EXPECT_EQ(inner->backs, 1);
    EXPECT_EQ(map->backs, 1);
    EXPECT_EQ(hidden->backs, 0);
}

TEST_F(Back, AScreenIsUncoveredUntilAnotherLiesOverIt) {
    BackScreen* title = Open();
    BackScreen* nested = SceneMgr::CreateUiToFather(title->gameObject(), "back screen")->GetComponent<BackScreen>();
    SceneMgr::MessageBox3Ui("提示");  // the toast does not cover
    EXPECT_TRUE(BackKey::Uncovered(title));
    EXPECT_TRUE(BackKey::Uncovered(nested)) << "judged by the screen it is nested in";
    GameObject* panel = SceneMgr::CreateUiByName("back screen");
    // The panel lies beside title and not inside it, so it covers title and with it the nested
    // screen.
    EXPECT_FALSE(BackKey::Uncovered(title));
    EXPECT_FALSE(BackKey::Uncovered(nested));
    panel->SetActive(false);
    EXPECT_TRUE(BackKey::Uncovered(title)) << "a hidden screen covers nothing";
}

TEST_F(Back, NothingHappensWithoutARelease) {
    BackScreen* map = Open();
    scene_.input().KeyDown(engine::kBackKey);
    Frames(5);
    EXPECT_EQ(map->backs, 0);
}
