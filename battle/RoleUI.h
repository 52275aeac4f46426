#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/CombatViews.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace engine
class BaseRole;
class BaseBuff;

// The shares the health bar and the shield bar show: health over health plus
// shield, and health with the shield over the same whole, so a shield reads as
// the stretch of the bar past the health.
struct BarShares {
    float hp = 0, sheild = 0;
    static BarShares Of(float curHp, float maxHp, float sheild);
};

// The share of the action-gauge dial: gauge time times speed over 100, at most 1.
float GaugeShare(float gaugeTime, float speed);
// The dial's angle in degrees: speed x gauge time x 3.6 (360 at a full gauge).
float DialAngle(float gaugeTime, float speed);
// One frame of a trailing bar: it moves one whole bar a second toward its
// target and snaps onto it once closer than 0.05.
float TrailStep(float trail, float target, float dt);

// One combatant on the board, component of "Profabs/Role": the body picture,
// the health and shield bars with their trailing bars (shown only once the
// combatant is hurt or shielded), the action-gauge dial, the channel bar and
// the numbers that float up over the number anchor.  It has no mana bar: the
// information panel of the fight screen that shows the combatant mirrors its
// bars and numbers, mana included.
class RoleUI : public engine::Component {
public:
    engine::Handle<engine::SpriteRenderer> body, hpBar, hpTrail, sheildBar, sheildTrail, dial, channelBar;
    engine::Handle<engine::GameObject> channel, anchor, bars;
    engine::Handle<engine::TextMesh> channelName;
    // Facing: 1 for a combatant looking right (the hero side), -1 looking left.
    int Direct = 1;

    // The view of a combatant, or nullptr when it has none (or it is gone).
    static RoleUI* Of(const BaseRole& role);
    // The body that effects tint and grow (its sprite and its transform).
    engine::SpriteRenderer* RoleSprite() const { return body.get(); }
    engine::Transform* RoleBody() const;
    // The world point projectiles fly to: the body's child "texiao", else
    // the middle of the body.
    engine::Vector3 ImpactPoint() const;
    // Where floating numbers and names appear (the view itself without an anchor).
    engine::GameObject* NumberAnchor() const;
    // Target markers shown while a card is aimed: `choose` on the card's
    // default target, `choose2` on every combatant it would hit.
    engine::Handle<engine::GameObject> choose, choose2;

    void Fields(engine::FieldReader& f) override;
    void Awake() override;
    void Update() override;

    // The body picture ("Image/" + name) and facing (1 right, -1 left); when
    // the picture exists the whole view (bars, number anchor, effect points)
    // takes the combatant's size `scale`, else it stays unscaled.
    void SetBody(const std::string& picture, float scale, int facing);
    // The combatant whose shield and health the bars read (none in bare tests).
    void SetRole(BaseRole* role) { role_ = role; }
    void SetHp(float cur, float max);
    void SetSheild(float cur, float max);
    void SetMp(float cur, float max);
    void SetGauge(float time, float speed);
    float Gauge() const { return gauge_; }
    float Angle() const { return angle_; }
    // Target shares of the health and shield bars, and where the trailing
    // bars stand now.
    float HpShare() const { return num1_; }
    float SheildShare() const { return num2_; }
    float HpTrail() const { return trail1_; }
    float SheildTrail() const { return trail2_; }
    // The picture of the body, as a token SetRolePicture takes back.
    std::string RolePicture() const;
    // A texture path ("Image/x") that exists or a token RolePicture gave;
    // false and no change otherwise.
    bool SetRolePicture(const std::string& picture);
    void ShowNumber(int kind, float amount, int colour);
    void ShowSkill(const std::string& name);
    void ShowChannel(bool show, const std::string& name);
    void SetChannel(float share);
    void Shutdown();
    // The board slot the view stands on (its parent): what the animations move.
    ViewPosition SlotPosition() const;
    void SetSlotPosition(const ViewPosition& p);
    // A hit's tint on the body (colour and scale), or its undoing.
    void TintBody(float r, float g, float b, float a, float scale, bool undo);
    void SetRoleAlpha(float alpha);

    void ShowChoose(bool show);
    void ShowChoose2(bool show);

    // The remaining time of a buff on its icon: tenths rounded down, one
    // decimal at most (2.37 -> "2.3", 3 -> "3").
    static std::string BuffTimeText(float time);

    // What the combat rules hold: forwards to the component while it lives.
    static std::shared_ptr<IRoleView> MakeView(RoleUI* ui, BaseRole* role);

private:
    void Bars();
    class PanelBars* Panel() const;
    BaseRole* role_ = nullptr;
    float hp_ = 0, hpMax_ = 0, sheild_ = 0, mp_ = 0, mpMax_ = 0, gauge_ = 0, angle_ = 0;
    // Targets (_num1, _num2) and trailing bars; all full until the first bars come.
    float num1_ = 1, num2_ = 1, trail1_ = 1, trail2_ = 1;
    mutable std::vector<std::string> pictures_;  // tokens RolePicture handed out
};
