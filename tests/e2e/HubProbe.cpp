// A component for the hub's driver script: opens a confirmation box and a
// toast through the hub, and shows in its label how many boxes and toasts
// are on the canvas and how often each box action ran.
#include <string>

#include "core/SceneMgr.h"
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
