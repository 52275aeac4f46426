#pragma once
#include <string>

#include "core/config/RoleRecords.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One hero tile of the choice screen (template "hero").
class PlayerUI : public engine::Component {
public:
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> text;
    engine::Handle<engine::Text> cost;
    engine::Handle<engine::GameObject> jiesuo;  // the lock overlay
    RoleData roleData;

    void Fields(engine::FieldReader& f) override;
    void UpdateUi(const RoleData& data);
    // The secret hero's tile after a video: uses, lock and video button.
    void UpdateUi2();
    void click();

    // The tile's condition text and whether the hero is available now.
    static std::string CostText(const RoleData& data, bool& available);

private:
    bool wired_ = false;
};
