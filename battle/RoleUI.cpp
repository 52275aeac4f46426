#include "battle/RoleUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "combat/StateData.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/TextMesh.h"

namespace {

constexpr float kTrailSpeed = 0.8f;   // share per second the trailing bars catch up
constexpr float kNumberLife = 0.8f;   // seconds a number floats
constexpr float kNumberRise = 0.9f;   // world units it rises in that time
constexpr float kNameLife = 1.0f;

float Share(float cur, float max) {
    if (!(max > 0) || !std::isfinite(cur)) return 0.0f;
    return std::clamp(cur / max, 0.0f, 1.0f);
}

void SetShare(engine::SpriteRenderer* bar, float share) {
    if (!bar) return;
    engine::Transform* t = bar->gameObject()->transform();
    engine::Vector3 s = t->localScale();
    s.x = share;
    t->SetLocalScale(s);
}

// Catches `trail` up with `target`: at once when the bar grew, slowly when it shrank.
float Follow(float trail, float target, float dt) {
    if (trail <= target) return target;
    return std::max(target, trail - kTrailSpeed * dt);
}

engine::Color ColourOf(int kind, int colour) {
    if (kind == static_cast<int>(DropHpType::miss)) return {0.85f, 0.85f, 0.85f, 1};
    if (kind == static_cast<int>(DropHpType::add) || colour == static_cast<int>(DamageColour::heal))
        return {0.35f, 0.95f, 0.4f, 1};
    if (colour == static_cast<int>(DamageColour::magic)) return {0.45f, 0.65f, 1, 1};
    if (colour == static_cast<int>(DamageColour::pure)) return {1, 1, 1, 1};
    if (kind == static_cast<int>(DropHpType::crit)) return {1, 0.75f, 0.15f, 1};
    return {1, 0.3f, 0.25f, 1};
}

class View : public IRoleView {
public:
    View(RoleUI* ui, std::function<float()> speed) : ui_(ui), speed_(std::move(speed)) {}
    bool Alive() const override { return ui_.alive(); }
    float GetGaugeTime() const override { return ui_ ? ui_->Gauge() : 0.0f; }
    void SetGaugeTime(float t) override {
        if (ui_) ui_->SetGauge(t, GaugeShare(t, speed_ ? speed_() : 0.0f));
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
    void UpdateBuff(const std::vector<std::shared_ptr<BaseBuff>>&) override {}
    ViewPosition NumberAnchor() const override {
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

private:
    engine::Handle<RoleUI> ui_;
    std::function<float()> speed_;
};

}  // namespace

BarShares BarShares::Of(float curHp, float maxHp, float sheild) {
    if (!std::isfinite(sheild) || sheild < 0) sheild = 0;
    const float whole = maxHp + sheild;
    BarShares s;
    s.hp = Share(curHp, whole);
    s.sheild = Share(std::max(curHp, 0.0f) + sheild, whole);
    return s;
}

float GaugeShare(float gaugeTime, float speed) {
    if (!std::isfinite(gaugeTime) || !std::isfinite(speed) || speed <= 0 || gaugeTime <= 0) return 0.0f;
    return std::min(1.0f, gaugeTime * speed / 100.0f);
}

void RoleUI::Fields(engine::FieldReader& f) {
    f("body", body);
    f("hpBar", hpBar);
    f("hpTrail", hpTrail);
    f("sheildBar", sheildBar);
    f("mpBar", mpBar);
    f("mpTrail", mpTrail);
    f("gaugeBar", gaugeBar);
    f("channel", channel);
    f("channelBar", channelBar);
    f("channelName", channelName);
    f("anchor", anchor);
    f("bars", bars);
    f("number", number);
    f("skillName", skillName);
}

void RoleUI::SetBody(const std::string& picture, float scale, int facing) {
    if (!body) return;
    body->sprite = "Image/" + picture;
    body->flipX = facing < 0;
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
    body->gameObject()->transform()->SetLocalScale({scale, scale, 1});
    // The bars sit just over the head, whatever the body's size.
    if (bars) bars->transform()->SetLocalPosition({0, body->size.y * scale + 0.15f, 0});
}

void RoleUI::SetHp(float cur, float max) {
    hp_ = cur;
    hpMax_ = max;
    dirty_ = true;
}

void RoleUI::SetSheild(float cur, float /*max*/) {
    sheild_ = cur;
    dirty_ = true;
}

void RoleUI::SetMp(float cur, float max) {
    mp_ = cur;
    mpMax_ = max;
    dirty_ = true;
}

void RoleUI::SetGauge(float time, float share) {
    gauge_ = time;
    SetShare(gaugeBar.get(), share);
}

std::string RoleUI::NumberText(int kind, float amount) {
    if (kind == static_cast<int>(DropHpType::miss)) return "miss";
    if (kind == static_cast<int>(DropHpType::none)) return "";
    char text[32];
    const long whole = std::isfinite(amount) ? std::lround(std::fabs(amount)) : 0;
    std::snprintf(text, sizeof text, "%s%ld", kind == static_cast<int>(DropHpType::add) ? "+" : "-", whole);
    return text;
}

void RoleUI::ShowNumber(int kind, float amount, int colour) {
    if (!number) return;
    const std::string text = NumberText(kind, amount);
    if (text.empty()) return;
    number->text = text;
    number->color = ColourOf(kind, colour);
    number->bold = kind == static_cast<int>(DropHpType::crit);
    number->gameObject()->SetActive(true);
    numberTime_ = kNumberLife;
}

void RoleUI::ShowSkill(const std::string& name) {
    if (!skillName) return;
    skillName->text = name;
    skillName->gameObject()->SetActive(true);
    nameTime_ = kNameLife;
}

void RoleUI::ShowChannel(bool show, const std::string& name) {
    if (!channel) return;
    channel->SetActive(show);
    if (channelName) channelName->text = name;
    SetShare(channelBar.get(), 0);
}

void RoleUI::SetChannel(float share) { SetShare(channelBar.get(), Share(share, 1)); }

void RoleUI::Shutdown() { engine::Destroy(gameObject()); }

void RoleUI::Bars() {
    const BarShares s = BarShares::Of(hp_, hpMax_, sheild_);
    SetShare(hpBar.get(), s.hp);
    SetShare(sheildBar.get(), s.sheild);
    SetShare(mpBar.get(), Share(mp_, mpMax_));
}

void RoleUI::Update() {
    const float dt = engine::Time::deltaTime();
    if (dirty_) {
        Bars();
        dirty_ = false;
    }
    const BarShares s = BarShares::Of(hp_, hpMax_, sheild_);
    const float hpFollow = Follow(hpTrailShare_, s.sheild, dt);
    if (hpFollow != hpTrailShare_) SetShare(hpTrail.get(), hpTrailShare_ = hpFollow);
    const float mpFollow = Follow(mpTrailShare_, Share(mp_, mpMax_), dt);
    if (mpFollow != mpTrailShare_) SetShare(mpTrail.get(), mpTrailShare_ = mpFollow);
    if (numberTime_ > 0 && number) {
        numberTime_ -= dt;
        const float t = 1 - std::max(numberTime_, 0.0f) / kNumberLife;
        number->gameObject()->transform()->SetLocalPosition({0, kNumberRise * t, 0});
        number->color.a = 1 - t * t;
        if (numberTime_ <= 0) number->gameObject()->SetActive(false);
    }
    if (nameTime_ > 0 && skillName) {
        nameTime_ -= dt;
        if (nameTime_ <= 0) skillName->gameObject()->SetActive(false);
    }
}

std::shared_ptr<IRoleView> RoleUI::MakeView(RoleUI* ui, std::function<float()> speed) {
    return std::make_shared<View>(ui, std::move(speed));
}

ENGINE_REGISTER_COMPONENT(RoleUI);
