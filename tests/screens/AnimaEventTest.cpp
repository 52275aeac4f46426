/*
 * Plays a popup's clip over scene time and checks the two events the clip fires: Stop holds it
 * where it is, and End removes the object two parents above the component. The second test calls
 * End directly, at a depth where that object would be the canvas.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiAnimator.h"
#include "screens/AnimaEvent.h"
#include "tests/screens/HubScene.h"

using engine::GameObject;

namespace {

class Anima : public HubScene {};

}  // namespace

TEST_F(Anima, StopFreezesTheClipAndEndRemovesThePopupTwoLevelsUp) {
    Template("pulse", R"({"rect": "stretch", "children": [{"name": "center", "children": [
        {"name": "label", "components": [
          {"type": "CanvasGroup"},
          {"type": "UiAnimator", "duration": 2, "alpha": [[0, 1], [2, 0]],
           "events": [{"time": 0.5, "method": "Stop"}, {"time": 1.5, "method": "End"}]},
          {"type": "AnimaEvent"}]}]}]})");
    GameObject* popup = SceneMgr::CreateUiByName("pulse");
    ASSERT_NE(popup, nullptr);
    engine::Handle<GameObject> held(popup);
    auto* animator = popup->FindChild("center/label")->GetComponent<engine::UiAnimator>();
    Seconds(1.0f);
    // Stop fires at 0.5 of the 1.0 seconds run, so alpha is held at 1 - 0.5 / 2 = 0.75.
    EXPECT_NEAR(animator->playTime(), 0.5f, 0.02f);
    float alpha = popup->FindChild("center/label")->GetComponent<engine::CanvasGroup>()->alpha;
    EXPECT_NEAR(alpha, 0.75f, 0.02f);

    // Restarted (as the map restarts its stamina text), it plays on to End.
    animator->speed = 1;
    // From 0.5 the End event at 1.5 is 1.0 seconds away; the extra 0.1 carries the clip past it.
    Seconds(1.1f);
    EXPECT_FALSE(held);
}

TEST_F(Anima, EndNeverRemovesTheCanvas) {
    // Two levels above element is the canvas, so End has to leave the tree alone and log the
    // element's name.
    GameObject* holder = GameObject::CreateUI("holder", Canvas());
    GameObject* element = GameObject::CreateUI("element", holder);
    auto* anima = element->AddComponent<AnimaEvent>();
    engine::LogCapture log;
    anima->End();
    EXPECT_TRUE(Canvas()->IsAlive());
    EXPECT_TRUE(holder->IsAlive());
    EXPECT_TRUE(log.Contains("element"));
}
