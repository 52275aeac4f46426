#include "combat/Player.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "core/startup/GameMgr.h"
#include "engine/FloatToInt.h"
#include "engine/Log.h"
#include <string_view>

using namespace std::string_view_literals;

namespace {

enum Field { kSpeed, kAtt, kArmor, kStrength, kAgility, kIntellect, kLucky, kDamageRes, kPhysicalRes, kMagicRes, kFields };
const char* const kFieldNames[kFields] = {"speed",    "att",     "armor",     "strength",    "agility",
                                          "intellect", "lucky",  "damageRes", "physicalRes", "magicRes"};

// The numbers last written into one screen's stat texts.  The getters run many
// times a frame; a text is built and written only when its number changed, or
// when the screen is another one than the one written last.  Nothing else
// writes these texts.
template <class Screen>
struct Shown {
    uint64_t screen = 0;       // the slot's count of screen changes when last written (CombatViews)
    float read[kFields] = {};  // the value the number was last taken from
    int value[kFields] = {};
    bool written[kFields] = {};

    // Whether the text `f` of the screen that `turn` counts was written from
    // this very value: nothing is to be written, whether the screen is still
    // there or not.
    bool Fresh(uint64_t turn, Field f, float v) const {
        return screen == turn && written[f] && std::memcmp(&read[f], &v, sizeof v) == 0;
    }

    // True when the number of `v` x `scale` is to be written into the text `f`
    // of the screen that `turn` counts (it then counts as written); `whole` is
    // that number.
    bool Due(uint64_t turn, Field f, float v, float scale, int& whole) {
        if (screen != turn) {
            screen = turn;
            std::fill(std::begin(written), std::end(written), false);
        }
        if (written[f] && std::memcmp(&read[f], &v, sizeof v) == 0) return false;  // the same value, the same number
        read[f] = v;
        whole = FloorToInt(v * scale);
        if (written[f] && value[f] == whole) return false;
        written[f] = true;
        value[f] = whole;
        return true;
    }
};

Shown<IFightPresenter> fightShown;
Shown<IMapPresenter> mapShown;

// The whole number below the value, into the fight screen's text and, when the
// map screen exists, into its text of the same name: the part after the check
// below, out of line so that the check costs its caller no frame.
[[gnu::noinline]] void WriteWholeDue(Field field, float value, bool alsoMap) {
    const auto& fightSlot = CombatViews::FightSlot();
    const auto& mapSlot = CombatViews::MapSlot();
    const bool fight = !fightSlot.expired();
    const bool map = alsoMap && !mapSlot.expired();
    if (!fight && !map) return;  // no text to build without a screen
    int whole = 0;
    const bool toFight = fight && fightShown.Due(CombatViews::FightTurn(), field, value, 1, whole);
    const bool toMap = map && mapShown.Due(CombatViews::MapTurn(), field, value, 1, whole);
    if (!toFight && !toMap) return;
    const std::string text = std::to_string(whole);
    if (toFight)
        if (auto s = fightSlot.lock()) s->SetStatText(kFieldNames[field], text);
    if (toMap)
        if (auto s = mapSlot.lock()) s->SetStatText(kFieldNames[field], text);
}

inline void WriteWhole(Field field, float value, bool alsoMap) {
    // The getters run many times a frame, mostly with the value written last
    // (and mostly without a map screen).
    if (fightShown.Fresh(CombatViews::FightTurn(), field, value) &&
        (!alsoMap || mapShown.Fresh(CombatViews::MapTurn(), field, value) || CombatViews::MapSlot().expired()))
        return;
    WriteWholeDue(field, value, alsoMap);
}

void WritePercent(Field field, float value) {
    const auto& fightSlot = CombatViews::FightSlot();
    if (fightSlot.expired()) return;
    int whole = 0;
    if (fightShown.Due(CombatViews::FightTurn(), field, value, 100, whole))
        if (auto s = fightSlot.lock()) s->SetStatText(kFieldNames[field], std::to_string(whole) + "%");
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
    WriteWhole(kSpeed, v, false);
    return v;
}

float Player::GetCurAtt() {
    const float v = BaseRole::GetCurAtt();
    WriteWhole(kAtt, v, true);
    return v;
}

float Player::GetCurArmor() {
    const float v = BaseRole::GetCurArmor();
    WriteWhole(kArmor, v, true);
    return v;
}

float Player::GetStrength() {
    const float v = BaseRole::GetStrength();
    WriteWhole(kStrength, v, true);
    return v;
}

float Player::GetAgility() {
    const float v = BaseRole::GetAgility();
    WriteWhole(kAgility, v, true);
    return v;
}

float Player::GetIntellect() {
    const float v = BaseRole::GetIntellect();
    WriteWhole(kIntellect, v, true);
    return v;
}

float Player::GetLucky() {
    const float v = BaseRole::GetLucky();
    WriteWhole(kLucky, v, true);
    return v;
}

float Player::GetDamage_res() {
    const float v = BaseRole::GetDamage_res();
    WritePercent(kDamageRes, v);
    return v;
}

float Player::GetCurPhysical_res() {
    const float v = BaseRole::GetCurPhysical_res();
    WritePercent(kPhysicalRes, v);
    return v;
}

float Player::GetCurMagic_res() {
    const float v = BaseRole::GetCurMagic_res();
    WritePercent(kMagicRes, v);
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
    const bool isHeroPos = camp == "Hero group"sv;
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
    if (engine::Log::Wanted(engine::LogLevel::Debug)) engine::Log::Debug(std::to_string(RoleIndex) + "结束回合");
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
