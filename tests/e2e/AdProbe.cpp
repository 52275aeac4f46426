// A component for the ad gate's driver script: asks the gate for the secret
// hero's video and shows in its label how many rewards arrived.
#include <string>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "services/AdMgr.h"

class AdProbe : public engine::Component {
public:
    engine::Handle<engine::Text> status;
    int rewards = 0;

    void Fields(engine::FieldReader& f) override { f("status", status); }
    void Start() override {
        // A screen opened alone has no start-up: the gate is made here.
        if (!AdMgr::GetMe()) engine::GameObject::Create("AdMgr")->AddComponent<AdMgr>();
        AdMgr::SetRewardHandler(AdScene::Choose, this, [this] { ++rewards; });
    }
    void Watch() {
        if (AdMgr* ads = AdMgr::GetMe()) ads->ShowAd(AdScene::Choose);
    }
    void Update() override {
        if (status) status->text = "奖励" + std::to_string(rewards);
    }
};

ENGINE_REGISTER_COMPONENT(AdProbe);
ENGINE_REGISTER_METHOD(AdProbe, Watch);
