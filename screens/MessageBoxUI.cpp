#include "screens/MessageBoxUI.h"

#include <utility>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void MessageBoxUI::Awake() {
    engine::GameObject* panel = gameObject()->FindChild("center/Image");
    if (!panel) {
        engine::Log::Error("message box without center/Image: " + gameObject()->name);
        return;
    }
    if (engine::GameObject* t = panel->FindChild("Text")) text = t->GetComponent<engine::Text>();
    if (engine::GameObject* b = panel->FindChild("queding")) btn1 = b->GetComponent<engine::Button>();
    if (engine::GameObject* b = panel->FindChild("quxiao")) btn2 = b->GetComponent<engine::Button>();
    if (btn1) btn1->onClick.AddListener([this] { Click_OK(); });
    if (btn2) btn2->onClick.AddListener([this] { Click_No(); });
}

void MessageBoxUI::Init(const std::string& str, std::function<void()> ok, std::function<void()> no) {
    if (text) text->SetText(str);
    func_ok = std::move(ok);
    func_no = std::move(no);
}

void MessageBoxUI::Click_OK() { Close(func_ok); }

void MessageBoxUI::Click_No() { Close(func_no); }

void MessageBoxUI::Close(std::function<void()>& action) {
    if (closed_) return;
    closed_ = true;
    // Taken out before it runs: an action that opens a box or clears the
    // canvas never sees it again, and it can run only once.
    std::function<void()> run = std::move(action);
    action = nullptr;
    if (run) run();
    // Destroying an object that the action already destroyed does nothing;
    // the object stays in memory until the end of the frame.
    engine::Destroy(gameObject());
}

ENGINE_REGISTER_COMPONENT(MessageBoxUI);
