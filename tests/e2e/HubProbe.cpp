// A component for the hub's driver script: opens a confirmation box and a
// toast through the hub, and shows in its label how many boxes and toasts
// are on the canvas and how often each box action ran.
#include <string>

#include "core/hub/SceneMgr.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

class HubProbe : public engine::Component {
public:
    engine::Handle<engine::Text> status;
    int ok = 0;
    int no = 0;

    void Fields(engine::FieldReader& f) override { f("status", status); }
    void OpenBox() {
        SceneMgr::MessageBoxUi("是否删除这位英雄?", [this] { ++ok; }, [this] { ++no; });
    }
    void OpenToast() { SceneMgr::MessageBox3Ui("金币不足"); }

    // The hub's popups with the longest messages the game gives them, for
    // the screenshots.
    void ShowBox() {
        SceneMgr::MessageBoxUi("是否向未知的神明祈祷（恢复状态，下场战斗提升25%全属性，每层限一次）", nullptr, nullptr);
    }
    void ShowNotice() { SceneMgr::MessageBox2Ui("状态恢复\n下次战斗全属性提升25%", nullptr); }
    void ShowToast() { SceneMgr::MessageBox3Ui("体力耗尽，挑战首领或进行新游戏"); }
    void ShowWait() { SceneMgr::MessageBox4Ui("视频加载中，请稍候..."); }
    void ShowQuestion() { SceneMgr::QuestionUi(); }
    void ShowQuality() { SceneMgr::PropertyDesUi(); }
    void ShowKeyWords() { SceneMgr::KeyWordUi(); }
    // Everything but this probe goes.
    void CloseAll() {
        if (engine::GameObject* canvas = engine::GameObject::Find("Canvas"))
            for (engine::GameObject* c : canvas->Children())
                if (c != gameObject()) engine::Destroy(c);
    }
    void Update() override {
        int boxes = 0, toasts = 0;
        if (engine::GameObject* canvas = engine::GameObject::Find("Canvas"))
            for (engine::GameObject* c : canvas->Children()) {
                if (!c->IsAlive()) continue;
                boxes += c->name == "message1 scene";
                toasts += c->name == "Message3";
            }
        if (status)
            status->text = "盒子" + std::to_string(boxes) + " 确定" + std::to_string(ok) + " 取消" +
                           std::to_string(no) + " 提示" + std::to_string(toasts);
    }
};

ENGINE_REGISTER_COMPONENT(HubProbe);
ENGINE_REGISTER_METHOD(HubProbe, OpenBox);
ENGINE_REGISTER_METHOD(HubProbe, OpenToast);
ENGINE_REGISTER_METHOD(HubProbe, ShowBox);
ENGINE_REGISTER_METHOD(HubProbe, ShowNotice);
ENGINE_REGISTER_METHOD(HubProbe, ShowToast);
ENGINE_REGISTER_METHOD(HubProbe, ShowWait);
ENGINE_REGISTER_METHOD(HubProbe, ShowQuestion);
ENGINE_REGISTER_METHOD(HubProbe, ShowQuality);
ENGINE_REGISTER_METHOD(HubProbe, ShowKeyWords);
ENGINE_REGISTER_METHOD(HubProbe, CloseAll);
