#include "combat/Player.h"

#include <charconv>
#include <optional>
#include <string>

#include "core/startup/GameMgr.h"
#include "engine/FloatToInt.h"
#include "engine/Log.h"

namespace {

// The whole number below the value, into the fight screen's text and, when the
// map screen exists, into its text of the same name.
void WriteWhole(const char* field, float value, bool alsoMap) {
    if (!CombatViews::Fight() && !(alsoMap && CombatViews::Map())) return;  // no text to build without a screen
    const std::string text = std::to_string(FloorToInt(value));
    if (auto fight = CombatViews::Fight()) fight->SetStatText(field, text);
    if (alsoMap)
        if (auto map = CombatViews::Map()) map->SetStatText(field, text);
}

void WritePercent(const char* field, float value) {
    if (auto fight = CombatViews::Fight()) fight->SetStatText(field, std::to_string(FloorToInt(value * 100)) + "%");
}

// A whole number in decimal, or nothing (no blanks, no trailing text).
std::optional<int> ParseWhole(const std::string& text) {
    int v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
    return v;
}

}  // namespace

float Player::GetCurSpeed() {
    const float v = BaseRole::GetCurSpeed();
    WriteWhole("speed", v, false);
    return v;
}

float Player::GetCurAtt() {
    const float v = BaseRole::GetCurAtt();
    WriteWhole("att", v, true);
    return v;
}

float Player::GetCurArmor() {
    const float v = BaseRole::GetCurArmor();
    WriteWhole("armor", v, true);
    return v;
}

float Player::GetStrength() {
    const float v = BaseRole::GetStrength();
    WriteWhole("strength", v, true);
    return v;
}

float Player::GetAgility() {
    const float v = BaseRole::GetAgility();
    WriteWhole("agility", v, true);
    return v;
}

float Player::GetIntellect() {
    const float v = BaseRole::GetIntellect();
    WriteWhole("intellect", v, true);
    return v;
}

float Player::GetLucky() {
    const float v = BaseRole::GetLucky();
    WriteWhole("lucky", v, true);
    return v;
}

float Player::GetDamage_res() {
    const float v = BaseRole::GetDamage_res();
    WritePercent("damageRes", v);
    return v;
}

float Player::GetCurPhysical_res() {
    const float v = BaseRole::GetCurPhysical_res();
    WritePercent("physicalRes", v);
    return v;
}

float Player::GetCurMagic_res() {
    const float v = BaseRole::GetCurMagic_res();
    WritePercent("magicRes", v);
    return v;
}

float Player::GetHealth() {
    float v = BaseRole::GetHealth();
    if (const auto* c = OptPtr(Config->CurChangeValue)) v += c->maxHp;
    return v;
}

float Player::GetMana() {
    float v = BaseRole::GetMana();
    if (const auto* c = OptPtr(Config->CurChangeValue)) v += c->maxMp;
    return v;
}

std::shared_ptr<BaseSkill> Player::CardAt(int index) const {
    const auto& hand = SkillControl->Skills;
    if (index < 0 || static_cast<size_t>(index) >= hand.size()) return nullptr;
    return hand[static_cast<size_t>(index)];
}

bool Player::OnSkill(int index) {
    auto card = CardAt(index);
    if (!card) return false;
    return card->OnSkill(nullptr, 0, false);
}

bool Player::OnSkill(const std::string& camp, const std::string& pos, const std::string& index) {
    const auto p = ParseWhole(pos);
    const auto i = ParseWhole(index);
    if (!p || !i) return false;
    return OnSkill(camp, *p, *i);
}

bool Player::OnSkill(const std::string& camp, int pos, int index) {
    auto card = CardAt(index);
    if (!card) return false;
    const bool isHeroPos = camp == "Hero group";
    RoleSet* set = isHeroPos ? GetFriends() : GetEnemys();
    std::shared_ptr<BaseRole> chosen;
    if (set)
        set->ForEach([&](int, const std::shared_ptr<BaseRole>& r) {
            if (!chosen && r && r->Pos == pos) chosen = r;
        });
    return card->OnSkill(chosen.get(), pos, isHeroPos);
}

namespace {
void SetCanEnter(bool v) {
    if (GameMgr* g = GameMgr::GetMe()) g->canEnter = v;
}
}  // namespace

void Player::Action() {
    RosterSets* r = RosterSets::Current();
    if (!r || r->Enemys.Empty()) return;
    BaseRole::Action();
    r->_isPause = true;
    SetCanEnter(true);
    auto fight = CombatViews::Fight();
    if (fight) fight->ShowEndTurn(true);
    if (fight && fight->AutoFight()) {
        DealAi();
        OnAttack();
    }
}

void Player::OnAttack() {
    engine::Log::Info(std::to_string(RoleIndex) + "结束回合");
    if (auto fight = CombatViews::Fight()) fight->ShowEndTurn(false);
    SetCanEnter(false);
    RoleEquip->OnAttack(nullptr, false);
    if (RosterSets* r = RosterSets::Current()) r->_isPause = false;
    OnRound2(nullptr, nullptr, 0);
}

void Player::OnAttackEx(BaseRole* target) {
    RoleEquip->OnAttack(target ? target->shared_from_this() : nullptr, false);
}

void Player::OnDead(BaseRole*, int, float) {
    // The loss is reported once, however many hits land on the fallen hero.
    if (lost_) return;
    lost_ = true;
    engine::Log::Info("Game Over!!!");
    if (auto fight = CombatViews::Fight()) fight->OnLose();
}

void Player::ShowEnemyDes() {
    const ::Target* t = RoleEquip->GetTarget();
    if (!t) return;
    auto target = GetAttTarget(*t);
    if (!target) return;
    if (auto fight = CombatViews::Fight()) fight->ShowEnemyPanel(target->Pos);
}
