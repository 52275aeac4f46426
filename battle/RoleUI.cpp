/*
 * Turns the rules' calls on a combatant's view into bar scales, sprite changes and text in the
 * world, and mirrors the bars into the fight screen's panel when the combatant has one. The rules
 * hold a View, which forwards to the RoleUI component through a handle. The setters cache health
 * and shield and set the main bars at once through Bars; Update then moves the trailing bars
 * towards the same shares frame by frame. MakeView must tie the component to its combatant first,
 * since the panel is found through it.
 */
#include "battle/RoleUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/DropHpMgr.h"
#include "battle/BuffStrip.h"
#include "battle/FightScene.h"
#include "battle/PanelBars.h"
#include "combat/BaseRole.h"
#include "combat/StateData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/TextMesh.h"

namespace {

constexpr float kBloodLowChange = 0.05f;  // a trailing bar this close to its target snaps onto it

// The negated test also catches a NaN maximum, so the result stays within 0 to 1: 30 of 120 gives
// 0.25, 150 of 120 gives 1, and a maximum of 0 gives 0.
float Share(float cur, float max) {
    if (!(max > 0) || !std::isfinite(cur)) return 0.0f;
    return std::clamp(cur / max, 0.0f, 1.0f);
}

// Changes x alone, so the bar keeps its height. The share is written unclamped; callers pass one
// already within 0 to 1.
void SetShare(engine::SpriteRenderer* bar, float share) {
    if (!bar) return;
    engine::Transform* t = bar->gameObject()->transform();
    engine::Vector3 s = t->localScale();
    s.x = share;
    t->SetLocalScale(s);
}

// May outlive the component: the handle then tests false, setters do nothing and getters return
// neutral values such as gauge 0 or facing 1.
class View : public IRoleView {
public:
    View(RoleUI* ui, BaseRole* role) : ui_(ui), role_(role) {}
    bool Alive() const override { return ui_.alive(); }
    float GetGaugeTime() const override { return ui_ ? ui_->Gauge() : 0.0f; }
    void SetGaugeTime(float t) override {
        if (ui_) ui_->SetGauge(t, role_ ? role_->GetCurSpeed() : 0.0f);
    }
    void SetHpBar(float cur, float max) override {
        if (ui_) ui_->SetHp(cur, max);
    }
    void SetMpBar(float cur, float max) override {
        if (ui_) ui_->SetMp(cur, max);
    }
    void SetSheildBar(float cur, float max) override {
        if (ui_) ui_->SetSheild(cur, max);
    }
    // Only the combatant shown in a panel of the fight screen draws its icons,
    // into that panel's strip.
    void UpdateBuff(const std::vector<std::shared_ptr<BaseBuff>>& buffs) override {
        if (!ui_ || !role_) return;
        if (FightScene* fight = FightScene::GetMe())
            if (BuffStrip* strip = fight->StripOf(*role_)) strip->Show(buffs);
    }
    void ShowChoose(bool show) override {
        if (ui_) ui_->ShowChoose(show);
    }
    void ShowChoose2(bool show) override {
        if (ui_) ui_->ShowChoose2(show);
    }
    ViewPosition NumberAnchor() const override {
        // Without an anchor this is a default position, whereas RoleUI::NumberAnchor falls back to
        // the component's own object.
        if (!ui_ || !ui_->anchor) return {};
        engine::Vector3 p = ui_->anchor->transform()->position();
        return {p.x, p.y, p.z};
    }
    void DropHp(int kind, float amount, int colour) override {
        if (ui_) ui_->ShowNumber(kind, amount, colour);
    }
    void ShowSkillName(const std::string& name) override {
        if (ui_) ui_->ShowSkill(name);
    }
    void ShowChannel(bool show, const std::string& name) override {
        if (ui_) ui_->ShowChannel(show, name);
    }
    void SetChannelBar(float share) override {
        if (ui_) ui_->SetChannel(share);
    }
    void Shutdown() override {
        if (ui_) ui_->Shutdown();
    }
    RoleUI* ui() const { return ui_.get(); }
    void ResetMarker(const ViewPosition& home) override {
        if (ui_) ui_->SetSlotPosition(home);
    }
    ViewPosition SlotPosition() const override { return ui_ ? ui_->SlotPosition() : ViewPosition{}; }
    void SetSlotPosition(const ViewPosition& p) override {
        if (ui_) ui_->SetSlotPosition(p);
    }
    int Direct() const override { return ui_ ? ui_->Direct : 1; }
    void TintBody(float r, float g, float b, float a, float scale, bool undo) override {
        if (ui_) ui_->TintBody(r, g, b, a, scale, undo);
    }
    void SetRoleAlpha(float alpha) override {
        if (ui_) ui_->SetRoleAlpha(alpha);
    }
    std::string RolePicture() const override { return ui_ ? ui_->RolePicture() : ""; }
    bool SetRolePicture(const std::string& picture) override { return ui_ && ui_->SetRolePicture(picture); }

private:
    engine::Handle<RoleUI> ui_;
    BaseRole* role_;  // the view lives no longer than its combatant; none in bare tests
};

}  // namespace

// Both bars are measured against health plus shield, and the shield's share includes the health so
// that it reaches past the health bar. With 60 of 100 health and 20 shield the whole is 120: hp is
// 0.5 and sheild is 80/120, about 0.67. Without a shield the two are equal.
BarShares BarShares::Of(float curHp, float maxHp, float sheild) {
    if (!std::isfinite(sheild) || sheild < 0) sheild = 0;
    const float whole = maxHp + sheild;
    BarShares s;
    s.hp = Share(curHp, whole);
    s.sheild = Share(std::max(curHp, 0.0f) + sheild, whole);
    return s;
}

// The gauge is full when time times speed reaches 100: at speed 50, a time of 1 gives 0.5 and 2 or
// more gives 1.
float GaugeShare(float gaugeTime, float speed) {
    if (!std::isfinite(gaugeTime) || !std::isfinite(speed) || speed <= 0 || gaugeTime <= 0) return 0.0f;
    return std::min(1.0f, gaugeTime * speed / 100.0f);
}

// 3.6 degrees for each hundredth of the gauge, so speed 50 at time 1 gives 180. The angle may pass
// 360; testing the product catches an overflow as well as bad input.
float DialAngle(float gaugeTime, float speed) {
    const float a = speed * gaugeTime * 3.6f;
    return std::isfinite(a) ? a : 0.0f;
}

float TrailStep(float trail, float target, float dt) {
    if (!std::isfinite(trail)) return target;
    // Tested before the time step, so a close trail settles even in a frame where no time passes.
    if (std::fabs(trail - target) < kBloodLowChange) return target;
    if (!(dt > 0)) return trail;
    // The trail moves one whole bar per second; min and max stop a long frame from overshooting
    // the target.
    return trail < target ? std::min(target, trail + dt) : std::max(target, trail - dt);
}

void RoleUI::Fields(engine::FieldReader& f) {
    f("body", body);
    f("hpBar", hpBar);
    f("hpTrail", hpTrail);
    f("sheildBar", sheildBar);
    f("sheildTrail", sheildTrail);
    f("dial", dial);
    f("channel", channel);
    f("channelBar", channelBar);
    f("channelName", channelName);
    f("anchor", anchor);
    f("bars", bars);
    f("choose", choose);
    f("choose2", choose2);
}

void RoleUI::Awake() {
    ShowChoose(false);
    ShowChoose2(false);
    SetShare(hpBar.get(), 1);
    // Full health and no shield: no bars until the combatant is hurt.
    if (hpBar && hpBar->gameObject()->parent()) hpBar->gameObject()->parent()->SetActive(false);
}

void RoleUI::ShowChoose(bool show) {
    if (choose && choose->activeSelf() != show) choose->SetActive(show);
}

void RoleUI::ShowChoose2(bool show) {
    if (choose2 && choose2->activeSelf() != show) choose2->SetActive(show);
}

// Cuts to tenths instead of rounding and drops a zero tenth: 2.57 gives "2.5", 3.04 gives "3" and
// 0.05 gives "0".
std::string RoleUI::BuffTimeText(float time) {
    if (!std::isfinite(time) || time <= 0) return "0";
    const long tenths = static_cast<long>(std::floor(time * 10));
    if (tenths % 10 == 0) return std::to_string(tenths / 10);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// Null when the combatant has no view, a view of another type, or one whose component is gone.
RoleUI* RoleUI::Of(const BaseRole& role) {
    auto* view = dynamic_cast<View*>(role.View().get());
    return view ? view->ui() : nullptr;
}

engine::Transform* RoleUI::RoleBody() const { return body ? body->gameObject()->transform() : nullptr; }

// Prefers the body's "texiao" child, then a point half the drawn height above the body's position:
// height 2 at scale 1.5 gives 1.5 up. The absolute value keeps a vertically mirrored body from
// putting the point below.
engine::Vector3 RoleUI::ImpactPoint() const {
    if (!body) return gameObject()->transform()->position();
    if (engine::GameObject* point = body->gameObject()->FindChild("texiao")) return point->transform()->position();
    const engine::Transform* t = body->gameObject()->transform();
    return t->position() + engine::Vector3{0, body->size.y * 0.5f * std::fabs(t->lossyScale().y), 0};
}

engine::GameObject* RoleUI::NumberAnchor() const { return anchor ? anchor.get() : gameObject(); }

// Facing is done by flipping the sprite, so the scale stays free of mirroring. The scale
// multiplies what the object already has, so a second call compounds: 2 and then 2 gives 4.
void RoleUI::SetBody(const std::string& picture, float scale, int facing) {
    if (!body) return;
    Direct = facing < 0 ? -1 : 1;
    body->flipX = facing < 0;
    const std::string path = "Image/" + picture;
    body->sprite = path;
    if (!engine::Resources::Exists(path)) return;  // no picture: the view keeps its own size
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
    engine::Transform* t = gameObject()->transform();
    const engine::Vector3 s = t->localScale();
    t->SetLocalScale({s.x * scale, s.y * scale, s.z});
}

// Looked up anew at each use and null when there is no role, no fight scene or no panel, so
// callers must test it.
PanelBars* RoleUI::Panel() const {
    if (!role_) return nullptr;
    FightScene* fight = FightScene::GetMe();
    return fight ? fight->BarsOf(*role_) : nullptr;
}

void RoleUI::SetHp(float cur, float max) {
    hp_ = cur;
    hpMax_ = max;
    // Read before Bars, because the health share depends on the shield; Bars in turn must run
    // before the panel is given num1_.
    if (role_) sheild_ = role_->GetCurSheild();
    Bars();
    if (PanelBars* p = Panel()) p->SetHp(num1_, cur, max);
}

// Health is read again from the combatant so that Bars works on a matching set; without a role the
// last values stand.
void RoleUI::SetSheild(float cur, float /*max*/) {
    sheild_ = cur;
    if (role_) {
        hp_ = role_->GetCurHp();
        hpMax_ = role_->GetMaxHp();
    }
    Bars();
    if (PanelBars* p = Panel()) {
        // The health bar's share depends on the shield too.
        p->SetHp(num1_, hp_, hpMax_);
        p->SetSheild(num2_, cur);
    }
}

// No bar in the world shows this value; only the panel does.
void RoleUI::SetMp(float cur, float max) {
    mp_ = cur;
    mpMax_ = max;
    if (PanelBars* p = Panel()) {
        p->SetMp(Share(cur, max), cur, max);
        p->SetSheild(num2_, sheild_);
    }
}

void RoleUI::SetGauge(float time, float speed) {
    gauge_ = time;
    angle_ = DialAngle(time, speed);
    // The disc takes a fraction of a full turn, so an angle of 180 fills half and one beyond 360
    // stays full.
    if (dial) dial->disc = std::clamp(angle_ / 360.0f, 0.0f, 1.0f);
}

// Remembers each picture handed out, so that SetRolePicture can later restore it even if it is no
// resource path that can be looked up.
std::string RoleUI::RolePicture() const {
    if (!body) return "";
    const std::string token = body->sprite;
    if (std::find(pictures_.begin(), pictures_.end(), token) == pictures_.end()) pictures_.push_back(token);
    return token;
}

// Takes the full path, without the "Image/" prefix that SetBody adds. A name not handed out by
// RolePicture must pass both resource checks; on refusal the sprite stays as it was.
bool RoleUI::SetRolePicture(const std::string& picture) {
    if (!body) return false;
    const bool given = std::find(pictures_.begin(), pictures_.end(), picture) != pictures_.end();
    if (!given && !(engine::Resources::IsSafePath(picture) && engine::Resources::Exists(picture))) return false;
    body->sprite = picture;
    return true;
}

// The kind is cast unchecked, so callers must pass a value of DropHpType.
void RoleUI::ShowNumber(int kind, float amount, int colour) {
    DropHpMgr::DropHp(NumberAnchor(), amount, static_cast<DropHpType>(kind), colour);
}

void RoleUI::ShowSkill(const std::string& name) { DropHpMgr::GetSkillNameUi(NumberAnchor(), name); }

// The bar is emptied on hiding as well as showing, so a new channel never starts with the last
// one's progress.
void RoleUI::ShowChannel(bool show, const std::string& name) {
    if (!channel) return;
    channel->SetActive(show);
    if (channelName) channelName->text = name;
    SetShare(channelBar.get(), 0);
}

void RoleUI::SetChannel(float share) { SetShare(channelBar.get(), Share(share, 1)); }

// Destroys the whole object, not just this component.
void RoleUI::Shutdown() { engine::Destroy(gameObject()); }

ViewPosition RoleUI::SlotPosition() const {
    const engine::GameObject* slot = gameObject()->parent();
    if (!slot) return {};
    const engine::Vector3 p = slot->transform()->localPosition();
    return {p.x, p.y, p.z};
}

// Moves the parent, which is the slot, and so carries this object along; an unchanged position is
// not written again.
void RoleUI::SetSlotPosition(const ViewPosition& p) {
    engine::GameObject* slot = gameObject()->parent();
    if (!slot) return;
    const engine::Vector3 now = slot->transform()->localPosition();
    if (now.x == p.x && now.y == p.y && now.z == p.z) return;
    slot->transform()->SetLocalPosition({p.x, p.y, p.z});
}

void RoleUI::TintBody(float r, float g, float b, float a, float scale, bool undo) {
    if (!body) return;
    engine::Color& c = body->color;
    engine::Transform* t = body->gameObject()->transform();
    engine::Vector3 s = t->localScale();
    if (undo) {
        c = {c.r / r, c.g / g, c.b / b, c.a / a};
        s = {s.x / scale, s.y / scale, s.z};
    } else {
        c = {c.r * r, c.g * g, c.b * b, c.a * a};
        s = {s.x * scale, s.y * scale, s.z};
    }
    t->SetLocalScale(s);
}

// Overwrites the alpha instead of multiplying it, so an alpha factor from a tint still in force is
// replaced too.
void RoleUI::SetRoleAlpha(float alpha) {
    if (body) body->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

// Leaves the trailing bars alone; the gap until Update closes it shows the recent change.
void RoleUI::Bars() {
    const BarShares s = BarShares::Of(hp_, hpMax_, sheild_);
    num1_ = s.hp;
    num2_ = s.sheild;
    SetShare(hpBar.get(), num1_);
    SetShare(sheildBar.get(), num2_);
}

// Scales are written only when a trail moved. A shield alone also brings up the bars: full health
// of 100 with 25 shield is a share of 0.8, below full.
void RoleUI::Update() {
    const float dt = engine::Time::deltaTime();
    const float t1 = TrailStep(trail1_, num1_, dt), t2 = TrailStep(trail2_, num2_, dt);
    if (t1 != trail1_) SetShare(hpTrail.get(), trail1_ = t1);
    if (t2 != trail2_) SetShare(sheildTrail.get(), trail2_ = t2);
    // The bars show exactly while the trailing health bar is short of full.
    if (hpBar)
        if (engine::GameObject* group = hpBar->gameObject()->parent(); group && group->activeSelf() != (trail1_ < 1))
            group->SetActive(trail1_ < 1);
    if (PanelBars* p = Panel()) p->SetTrails(trail1_, trail2_);
}

// A null component is allowed and gives a view that does nothing. The role is kept as a plain
// pointer, so the combatant must outlive the view's use.
std::shared_ptr<IRoleView> RoleUI::MakeView(RoleUI* ui, BaseRole* role) {
    if (ui) ui->SetRole(role);
    return std::make_shared<View>(ui, role);
}

ENGINE_REGISTER_COMPONENT(RoleUI);
