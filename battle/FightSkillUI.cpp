/*
 * Ties one hand card on screen to its skill and redraws its cooldown fill and glows every frame.
 * Init leaves a CardWidget with the skill, through which other code can ask whether the card's
 * object still lives, and OnDestroy takes it back. Update draws from the skill's current state,
 * while the pointer handlers switch markers on the views of combatants.
 */
#include "battle/FightSkillUI.h"

#include <cmath>

#include "battle/FightScene.h"
#include "battle/RoleMgr.h"
#include "combat/BaseSkill.h"
#include "core/startup/GameMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"

namespace {
void Show(const engine::Handle<engine::GameObject>& o, bool show) {
    if (o && o->activeSelf() != show) o->SetActive(show);
}
bool IsSwitch(const BaseSkill& s) { return dynamic_cast<const ChangeSkill*>(&s) != nullptr; }

class CardWidget : public ICardWidget {
public:
    explicit CardWidget(engine::GameObject* o) : o_(o) {}
    bool Alive() const override { return o_.alive(); }

private:
    engine::Handle<engine::GameObject> o_;
};
}  // namespace

float FightSkillUI::CooldownFill(float timer, float max) {
    // Writing the test as !(max > 0) also refuses a NaN maximum, which max <= 0 would let through.
    if (!(max > 0) || !std::isfinite(max) || !std::isfinite(timer)) return 0;
    // A timer of 1 with a maximum of 3 gives 0.33. The coarse steps let Update skip frames in
    // which the fill has not moved.
    const float f = std::floor(timer / max * 100) / 100;
    return std::isfinite(f) ? f : 0.0f;
}

void FightSkillUI::Init(const std::shared_ptr<BaseSkill>& data) {
    skill = data;
    engine::GameObject* root = gameObject();
    if (skill) skill->CardUi = widget_ = std::make_shared<CardWidget>(root);
    if (engine::GameObject* fill = root->FindChild("Button/cd")) {
        fill->SetActive(true);
        cd = fill->GetComponent<engine::Image>();
        if (cd) cd->SetFillAmount(0);
    }
    texiao = root->FindChild("light");
    // For type 2 the handle stays empty, so every later Show on it does nothing.
    if (skill && skill->SkillData && skill->SkillData->Skill_type != 2) texiao2 = root->FindChild("Texiao2");
    Show(texiao, skill && IsSwitch(*skill));
    Show(texiao2, false);
}

void FightSkillUI::OnDestroy() {
    // Another widget may have taken over the skill since Init; its entry must stay.
    if (skill && widget_ && skill->CardUi == widget_) skill->CardUi.reset();
    widget_.reset();
}

void FightSkillUI::Update() {
    if (!FightScene::Exists() || !skill) return;
    const bool isSwitch = IsSwitch(*skill);
    if (isSwitch) Show(texiao, skill->IsOpen);
    const float max = skill->GetMaxTimer();
    // A negative or NaN maximum leaves the fill as last drawn; zero goes on and gives 0.
    if (!(max >= 0)) return;
    float fill = 0;
    if (!skill->GetCanCast()) {
        Show(texiao2, false);
        fill = CooldownFill(skill->GetCurTimer(), max);
    } else {
        GameMgr* game = GameMgr::GetMe();
        // A switch card glows here while it is off, the opposite of texiao.
        Show(texiao2, isSwitch ? !skill->IsOpen : game && game->canEnter);
    }
    if (cd && cd->fillAmount != fill) cd->SetFillAmount(fill);
}

void FightSkillUI::OnPointerEnter(engine::PointerEventData&) {
    RoleMgr* roster = RoleMgr::GetMe();
    if (!roster->Player || !skill || !skill->SkillData) return;
    ::Player& hero = *roster->Player;
    const SkillData& data = *skill->SkillData;
    std::shared_ptr<BaseRole> t = hero.GetAttTarget(data.Target);
    const std::string& scope = data.Target.Target_scope;
    if (scope == "single" || scope == "random") {
        if (!t) return;
        if (auto v = t->View()) v->ShowChoose2(true);
    } else {
        for (const auto& r : hero.OnAttackingTargets(data.Target, data, t, false))
            if (r)
                if (auto v = r->View()) v->ShowChoose2(true);
    }
    if (t)
        if (auto v = t->View()) v->ShowChoose(true);
}

void FightSkillUI::OnPointerExit(engine::PointerEventData&) {
    // Clears the whole roster, since the targets may have changed since the pointer entered.
    for (const auto& r : RoleMgr::GetMe()->Roles.Values())
        if (r)
            if (auto v = r->View()) {
                v->ShowChoose(false);
                v->ShowChoose2(false);
            }
}

ENGINE_REGISTER_COMPONENT(FightSkillUI);
