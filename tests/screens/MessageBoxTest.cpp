/*
 * Checks the confirm boxes: which action a button runs, that it runs once, and that the box closes
 * whatever the action does. A press marks the box as dead at once, but the object stays in memory
 * until the next frame, and the tests use that gap to press again. Actions that open another box
 * or clear the whole canvas are run from inside the closing box.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/MessageBoxUI.h"
#include "tests/screens/HubScene.h"

using engine::GameObject;

namespace {

class Boxes : public HubScene {
protected:
    static MessageBoxUI* Box(const char* name = "message1 scene") {
        GameObject* obj = OnCanvas(name);
        return obj ? obj->GetComponent<MessageBoxUI>() : nullptr;
    }
    // "queding" is the confirm button and "quxiao" the cancel button. Gives null if the box has no
    // such button, but box itself must not be null.
    static engine::Button* ButtonOf(MessageBoxUI* box, const char* which) {
        GameObject* b = box->gameObject()->FindChild(std::string("center/Image/") + which);
        return b ? b->GetComponent<engine::Button>() : nullptr;
    }
};

}  // namespace

// The first press settles the box: later presses on either button, and direct calls to Click_OK
// and Click_No, must leave both counters alone. box, button and other are raw pointers, so they
// are used only before the frame that frees them.
TEST_F(Boxes, EachButtonRunsItsOwnActionOnceAndClosesTheBox) {
    for (const char* pressed : {"queding", "quxiao"}) {
        SCOPED_TRACE(pressed);
        int ok = 0, no = 0;
        SceneMgr::MessageBoxUi("是否退出当前游戏?", [&] { ++ok; }, [&] { ++no; });
        MessageBoxUI* box = Box();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text->text, "是否退出当前游戏?");
        bool confirm = std::string(pressed) == "queding";
        engine::Button* button = ButtonOf(box, pressed);
        engine::Button* other = ButtonOf(box, confirm ? "quxiao" : "queding");
        ASSERT_NE(button, nullptr);
        ASSERT_NE(other, nullptr);
        button->Press();
        // Pressed again, and the other button too, before the box is freed.
        button->Press();
        other->Press();
        box->Click_OK();
        box->Click_No();
        EXPECT_EQ(ok, confirm ? 1 : 0);
        EXPECT_EQ(no, confirm ? 0 : 1);
        EXPECT_FALSE(box->gameObject()->IsAlive());
        Frames(1);
        EXPECT_EQ(CanvasChildren(), "");
    }
}

TEST_F(Boxes, ABoxWithoutActionsClosesOnEitherButton) {
    for (const char* pressed : {"queding", "quxiao"}) {
        // Both actions may be null; the buttons then just close the box.
        SceneMgr::MessageBoxUi("确定吗", nullptr, nullptr);
        MessageBoxUI* box = Box();
        ASSERT_NE(box, nullptr);
        ButtonOf(box, pressed)->Press();
        EXPECT_FALSE(box->gameObject()->IsAlive());
    }
}

TEST_F(Boxes, TheOneButtonBoxWorksWithOnlyItsConfirmAction) {
    int ok = 0;
    SceneMgr::MessageBox2Ui("状态恢复\n下次战斗全属性提升25%", [&] { ++ok; });
    MessageBoxUI* box = Box("message2 scene");
    ASSERT_NE(box, nullptr);
    // This layout has no cancel button, so btn2 stays unset and code shared by the two boxes has
    // to cope with that.
    EXPECT_FALSE(box->btn2);
    EXPECT_EQ(box->gameObject()->FindChild("center/Image/quxiao"), nullptr);
    EXPECT_EQ(box->text->text, "状态恢复\n下次战斗全属性提升25%");
    box->btn1->Press();
    EXPECT_EQ(ok, 1);
    EXPECT_FALSE(box->gameObject()->IsAlive());
}

TEST_F(Boxes, AnActionThatOpensAnotherBoxLeavesTheNewBoxOpen) {
    int second = 0;
    // The second box is created while the first is still handling its press. Closing the first
    // must remove that box alone, not whatever is on the canvas by then.
    SceneMgr::MessageBoxUi("是否祈祷", [&] { SceneMgr::MessageBox2Ui("状态恢复", [&] { ++second; }); }, nullptr);
    MessageBoxUI* first = Box();
    first->btn1->Press();
    Frames(1);
    EXPECT_EQ(CanvasChildren(), "message2 scene");
    Box("message2 scene")->btn1->Press();
    EXPECT_EQ(second, 1);
}

TEST_F(Boxes, AnActionThatClearsTheCanvasWhileItsBoxCloses) {
    // LoginScene builds its screen from a template of this name, so one is registered here.
    Template("start scene", R"({"rect": "stretch"})");
    int runs = 0;
    SceneMgr::CreateUiByName("message1 scene");  // another box behind it
    SceneMgr::MessageBoxUi("是否退出当前游戏?", [&] {
        ++runs;
        SceneMgr::LoginScene();
    }, nullptr);
    // Two boxes now share a name and a lookup finds the first, so the one with the action is
    // reached as the second child of their parent.
    MessageBoxUI* box = OnCanvas("message1 scene")->parent()->GetChild(1)->GetComponent<MessageBoxUI>();
    ASSERT_NE(box, nullptr);
    // The raw pointer is taken before the press, because the action destroys the box while its own
    // button is still running. It is valid until the next frame.
    engine::Button* ok = box->btn1.get();
    ok->Press();
    ok->Press();
    box->Click_OK();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(CanvasChildren(), "start scene");
    // The extra frames show that the old box's delayed removal does not take the new title screen
    // with it.
    Frames(2);
    EXPECT_EQ(CanvasChildren(), "start scene");
}
