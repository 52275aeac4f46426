#pragma once
#include <memory>
#include <vector>

#include "engine/Object.h"

class BaseBuff;
struct BuffData;
namespace engine {
class GameObject;
}

// The buff icons of an information panel ("touxiang/buff"): one
// "Profabs/bufficon" per active buff with its remaining time, each carrying
// its "Profabs/buffdes" description behind a long press.  When the same buffs
// come again only their times are rewritten, so an icon being held keeps its
// press and nothing is laid out anew.
class BuffStrip {
public:
    explicit BuffStrip(engine::GameObject* strip = nullptr) : strip_(strip) {}
    void Show(const std::vector<std::shared_ptr<BaseBuff>>& buffs);
    // Empties the strip (another combatant is shown in the panel).
    void Clear();
    engine::GameObject* Root() const { return strip_.get(); }
    // Which way the descriptions open: to the right of the icon (hero panel)
    // or to its left (enemy panel), so they stay on the screen.
    bool opensLeft = false;

private:
    struct Icon {
        const BuffData* data;
        engine::Handle<engine::GameObject> icon;
        engine::Handle<engine::GameObject> time;
    };
    engine::Handle<engine::GameObject> strip_;
    std::vector<Icon> icons_;
};
