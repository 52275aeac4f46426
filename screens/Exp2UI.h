#pragma once
#include <optional>

#include "core/state/Battle.h"
#include "engine/Component.h"
#include "engine/Object.h"

// The result of a challenge (template "exp2"): won or lost, back to the hall
// of fame ("center/button") or the same challenge again ("center/rebattle").
class Exp2UI : public engine::Component {
public:
    static engine::Handle<Exp2UI> _instance;
    static Exp2UI* GetMe() { return _instance.get(); }

    int _id = -1;
    std::optional<Battle> _battle;

    void Awake() override;
    void UpdateUi(bool isWin, int id, const Battle& battle);
    void OnRebattle();
};
