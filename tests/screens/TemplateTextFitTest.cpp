#include <gtest/gtest.h>

#include <functional>

#include "engine/sdl/Fonts.h"
#include "engine/sdl/TextMeasure.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "tests/screens/HubScene.h"

using engine::GameObject;

namespace {

// Every text of the hub's templates, with the longest messages the game puts
// into them, fits its box on a 16:9 and on a 16:10 screen.
class TextFit : public HubScene {};

struct Screen {
    int w, h;
};

void ExpectTextsFit(GameObject* root, Screen s) {
    engine::Screen::SetSize(s.w, s.h);
    // The screen fit: match the width below 16:9, else the height.
    auto* scaler = engine::GameObject::Find("Canvas")->GetComponent<engine::CanvasScaler>();
    scaler->matchWidthOrHeight = float(s.w) / float(s.h) < 1.7777778f ? 0.0f : 1.0f;
    engine::RectLayout layout;
    layout.Compute({float(s.w), float(s.h)});
    int checked = 0;
    for (engine::Text* t : root->GetComponentsInChildren<engine::Text>()) {
        if (t->text.empty()) continue;
        const engine::RectLayout::Node* node = layout.Get(t->gameObject());
        ASSERT_NE(node, nullptr);
        engine::Vector2 size = engine::sdl::MeasureText(*t, node->local.width, t->wrap);
        ASSERT_GT(size.y, 0) << "no font to measure with";
        EXPECT_LE(size.x, node->local.width + 0.5f) << t->gameObject()->Path();
        EXPECT_LE(size.y, node->local.height + 0.5f)
            << t->gameObject()->Path() << " at " << s.w << "x" << s.h << ": " << size.y << " > " << node->local.height;
        // The box itself stays on the canvas.
        engine::Vector2 canvas = {float(s.w) / node->scaleFactor, float(s.h) / node->scaleFactor};
        EXPECT_GE(node->canvas.x, -0.5f) << t->gameObject()->Path();
        EXPECT_LE(node->canvas.x + node->canvas.width, canvas.x + 0.5f) << t->gameObject()->Path();
        EXPECT_GE(node->canvas.y, -0.5f) << t->gameObject()->Path();
        EXPECT_LE(node->canvas.y + node->canvas.height, canvas.y + 0.5f) << t->gameObject()->Path();
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace

TEST_F(TextFit, EveryTemplateTextFitsAt1920x1080And1280x800) {
    const std::string longest = "是否向未知的神明祈祷（恢复状态，下场战斗提升25%全属性，每层限一次）";
    struct Case {
        const char* name;
        std::function<GameObject*()> open;
    } cases[] = {
        {"message1 scene",
         [&] {
             SceneMgr::MessageBoxUi(longest, nullptr, nullptr);
             return OnCanvas("message1 scene");
         }},
        {"message2 scene",
         [] {
             SceneMgr::MessageBox2Ui("状态恢复\n下次战斗全属性提升25%", nullptr);
             return OnCanvas("message2 scene");
         }},
        {"message3 scene",
         [] {
             SceneMgr::MessageBox3Ui("体力耗尽，挑战首领或进行新游戏");
             return OnCanvas("Message3");
         }},
        {"message4 scene", [] { return SceneMgr::MessageBox4Ui("视频加载中，请稍候..."); }},
        {"question scene",
         [] {
             SceneMgr::QuestionUi();
             return OnCanvas("question scene");
         }},
        {"quality scene",
         [] {
             SceneMgr::PropertyDesUi();
             return OnCanvas("quality scene");
         }},
        {"key scene",
         [] {
             SceneMgr::KeyWordUi();
             return OnCanvas("key scene");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = c.open();
        ASSERT_NE(root, nullptr);
        for (Screen s : {Screen{1920, 1080}, Screen{1280, 800}}) ExpectTextsFit(root, s);
        engine::Destroy(root);
        Frames(1);
    }
    engine::Screen::SetSize(1920, 1080);
}
