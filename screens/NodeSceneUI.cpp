/*
 * Drives a screen with a picture, a text and up to four choices. A derived screen calls
 * WireChoices, which finds the children and attaches its handlers, and then fills the choices by
 * number through the protected helpers. These do nothing when the child they need was not found.
 * The close button and the Back key both end in the virtual Tuichu, so an override covers both.
 */
#include "screens/NodeSceneUI.h"

#include "core/hub/BackKey.h"
#include "core/hub/SceneMgr.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/UiFind.h"

namespace {
constexpr const char* kPanel = "center/Image";
}

void NodeSceneUI::OnEnable() { BackKey::Listen(this); }

void NodeSceneUI::Update() {
    if (BackKey::Released(this)) Tuichu();
}

void NodeSceneUI::Tuichu() { SceneMgr::NextLevelScene(); }

void NodeSceneUI::FindChildren() {
    engine::GameObject* panel = gameObject()->FindChild(kPanel);
    image = ui::Find<engine::Image>(panel, "Pic");
    text = ui::Find<engine::Text>(panel, "Text");
    btn1 = ui::Find<engine::Button>(panel, "choose1");
    btn2 = ui::Find<engine::Button>(panel, "choose2");
    btn3 = ui::Find<engine::Button>(panel, "choose3");
    btn4 = ui::Find<engine::Button>(panel, "choose4");
    exit = ui::Wire(panel, "close", [this] { Tuichu(); });
}

// Handlers are matched by position, and a missing button still uses up its number: without
// choose1, the second handler stays on choose2. Listeners are added, not replaced, so a second
// call on the same buttons would make one press run its handler twice.
void NodeSceneUI::WireChoices(std::initializer_list<std::function<void()>> handlers) {
    FindChildren();
    int n = 0;
    for (const std::function<void()>& handler : handlers)
        if (engine::Button* b = Choice(++n)) b->onClick.AddListener(handler);
}

engine::Button* NodeSceneUI::Choice(int n) const {
    switch (n) {
        case 1: return btn1.get();
        case 2: return btn2.get();
        case 3: return btn3.get();
        case 4: return btn4.get();
        default: return nullptr;
    }
}

void NodeSceneUI::SetChoiceText(int n, const std::string& des) {
    if (engine::Button* b = Choice(n)) ui::SetText(b->gameObject(), "Text", des);
}

void NodeSceneUI::SetChoiceCost(int n, const std::string& label) {
    if (engine::Button* b = Choice(n)) ui::SetText(b->gameObject(), "cost", label);
}

void NodeSceneUI::ShowChoice(int n, bool shown) {
    if (engine::Button* b = Choice(n)) b->gameObject()->SetActive(shown);
}

void NodeSceneUI::ShowPicture(const std::string& name) {
    if (image) ui::ShowPicture(image.get(), "Image/" + name);
}

void NodeSceneUI::SetText(const std::string& des) {
    if (text) text->SetText(des);
}
