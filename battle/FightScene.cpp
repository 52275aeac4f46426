/*
 * Runs the fight screen from set-up to settlement. Awake wires the buttons and hands the combat
 * rules a presenter and an effect spawner; OnInit then fills the roster and starts the fight, and
 * Update steps the roster every frame until the screen is paused. The rules answer through the
 * presenter, which redraws the panels and the hand and reports a win or a loss. TargetHero and
 * TargetEnemy are weak references that decide whom the two panels show. The flag settled_ lets a
 * fight be settled once, whether by win, loss or escape.
 */
#include "battle/FightScene.h"

#include <charconv>
#include <cmath>

#include "battle/EffectSpawner.h"
#include <algorithm>

#include "battle/DragUI2.h"
#include "battle/FightSkillUI.h"
#include "battle/RoleMgr.h"
#include "combat/BuffControl.h"
#include "combat/SkillControl.h"
#include "battle/RoleUI.h"
#include "combat/Player.h"
#include "core/config/JsonDataMgr.h"
#include "core/hub/SceneMgr.h"
#include "core/startup/GameMgr.h"
#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "screens/ExpUI.h"
#include "screens/SkillIconUI.h"

engine::Handle<FightScene> FightScene::_instance;
// Static, so the choice carries over from one fight screen to the next; Awake restores its overlay
// and label.
bool FightScene::AutoFight = false;

// The hub is built on first use, so callbacks can be installed before any fight screen exists. A
// callback may be empty, and each use in this code tests it before calling.
FightScene::Hub& FightScene::Hooks() {
    static Hub hub;
    return hub;
}

namespace {

// The trailing space is part of the object's name; ShowBackground spells it the same way.
const char* kBoard = "Battle ";
const char* kRoleTemplate = "Profabs/Role";

// The fight screen as the combat rules see it; forwards while the screen lives.
class Presenter : public IFightPresenter {
public:
    // Calls made after the screen is gone draw nothing: Gold then reads 0 and IsChallenge false.
    // AutoFight still answers, as it reads the static flag.
    explicit Presenter(FightScene* s) : s_(s) {}
    void SetStatText(const std::string& field, const std::string& text) override {
        if (s_) s_->SetStatText(field, text);
    }
    void UpdateRoleDesHero() override {
        if (s_) s_->UpdateRoleDesHero();
    }
    void UpdateRoleDesEnemy() override {
        if (s_) s_->UpdateRoleDesEnemy();
    }
    // Gains collect apart from the starting amounts, in goldEx for the player and goldBEx for the
    // other side, and Gold adds the two parts: 50 at the start and 20 gained read as 70.
    void AddGold(bool playerSide, float amount) override {
        if (!s_) return;
        (playerSide ? s_->goldEx : s_->goldBEx) += amount;
    }
    float Gold(bool playerSide) const override {
        if (!s_) return 0.0f;
        return playerSide ? s_->gold + s_->goldEx : s_->goldB + s_->goldBEx;
    }
    bool AutoFight() const override { return FightScene::AutoFight; }
    // A refused card says why, except while auto fight plays the turns.
    void Toast(const std::string& text) override {
        if (s_ && !FightScene::AutoFight && FightScene::Hooks().toast) FightScene::Hooks().toast(text);
    }
    void UpdateCurSkills() override {
        if (s_) s_->UpdateCurSkills();
    }
    void UpdateRoleIconHero() override {
        if (s_) s_->UpdateRoleIconHero();
    }
    void UpdateRoleIconEnemy() override {
        if (s_) s_->UpdateRoleIconEnemy();
    }
    bool IsChallenge() const override { return s_ && s_->isBattle; }
    void ShowSkillIcons(const BaseRole& role, const std::vector<const SkillData*>& cards) override {
        if (s_) s_->ShowSkillIcons(role, cards);
    }
    void ShowEndTurn(bool show) override {
        if (s_ && s_->enterBtn) s_->enterBtn->SetActive(show);
    }
    void ShowEnemyPanel(int pos) override {
        if (s_) s_->ShowEnemyInfo(pos);
    }
    void OnWin() override {
        if (s_) s_->OnWin();
    }
    void OnLose() override {
        if (s_) s_->OnLose();
    }

private:
    engine::Handle<FightScene> s_;
};

// Puts a "Profabs/Role" view under the board slot of each new combatant.
class BoardViews : public IRoleViewFactory {
public:
    // Returns nullptr when the slot, the template or its RoleUI is missing. In the last case the
    // object has already been placed, so it is destroyed first and no ownerless body stays on the
    // board.
    std::shared_ptr<IRoleView> CreateView(BaseRole& role, const std::string& group, int pos, int facing) override {
        engine::GameObject* slot = Slot(group, std::to_string(pos));
        if (!slot) {
            engine::Log::Error("no board slot " + group + "/" + std::to_string(pos));
            return nullptr;
        }
        engine::GameObject* obj = engine::Instantiate(kRoleTemplate, slot);
        if (!obj) return nullptr;
        obj->transform()->SetLocalPosition({0, 0, 0});
        RoleUI* ui = obj->GetComponent<RoleUI>();
        if (!ui) {
            engine::Log::Error(std::string(kRoleTemplate) + " has no RoleUI");
            engine::Destroy(obj);
            return nullptr;
        }
        // The view lives no longer than its combatant: the roster shuts both down together.
        auto view = RoleUI::MakeView(ui, &role);
        if (role.Config) ui->SetBody(role.Config->Pic, role.Config->scale, facing);
        return view;
    }
    // Reads the "shadow" marker that belongs to the position, so position 5 uses "shadow5". The
    // result is local to the marker's parent, not a world position, and a missing marker gives a
    // default point.
    ViewPosition HomePoint(const std::string& group, int pos) override {
        engine::GameObject* marker = Slot(group, "shadow" + std::to_string(pos));
        if (!marker) return {};
        engine::Vector3 p = marker->transform()->localPosition();
        return {p.x, p.y, p.z};
    }

private:
    static engine::GameObject* Slot(const std::string& group, const std::string& name) {
        engine::GameObject* board = engine::GameObject::Find(kBoard);
        return board ? board->FindChild(group + "/" + name) : nullptr;
    }
};

// Accepts a string only when all of it is one integer that fits an int: "5" gives 5, while "",
// "5a" and "+5" are refused. On a refusal `v` must not be used, since "5a" has already written 5
// into it.
bool ParsePos(const std::string& s, int& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

// Writes only when the text differs, so the frequent refreshes leave unchanged labels untouched.
void SetText(const engine::Handle<engine::Text>& t, const std::string& text) {
    if (t && t->text != text) t->text = text;
}

// A missing child is passed over silently, unlike in Wire, because panels may lack some of the
// labels.
void SetChildText(engine::GameObject* root, const std::string& path, const std::string& text) {
    if (!root) return;
    if (engine::GameObject* o = root->FindChild(path))
        if (auto* t = o->GetComponent<engine::Text>(); t && t->text != text) t->text = text;
}

// A missing button is logged and skipped, so the rest of the screen still gets wired.
void Wire(engine::GameObject* root, const char* path, std::function<void()> action) {
    engine::GameObject* o = root->FindChild(path);
    auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
    if (!b) {
        engine::Log::Error(std::string("Battle scene: no button ") + path);
        return;
    }
    b->onClick.AddListener(std::move(action));
}

// Rounds down rather than to the nearest: 12.9 shows as 12 and -0.5 as -1. Infinity and NaN show
// as 0, since converting them to an integer is undefined.
std::string Whole(float v) { return std::to_string(static_cast<long>(std::floor(std::isfinite(v) ? v : 0))); }
// Takes a fraction, not a percentage: 0.25 gives "25%".
std::string Percent(float v) { return Whole(v * 100) + "%"; }

}  // namespace

// Awake uses autoText, enterBtn, heroInfo and enemyInfo, so they must be bound before it runs. It
// passes over those that are empty.
void FightScene::Fields(engine::FieldReader& f) {
    f("att", att);
    f("speed", speed);
    f("armor", armor);
    f("physicalRes", physicalRes);
    f("magicRes", magicRes);
    f("damageRes", damageRes);
    f("strength", strength);
    f("agility", agility);
    f("intellect", intellect);
    f("lucky", lucky);
    f("autoText", autoText);
    f("enterBtn", enterBtn);
    f("heroInfo", heroInfo);
    f("enemyInfo", enemyInfo);
    f("curEquips", curEquips);
    f("skillpack", skillpack);
}

void FightScene::Awake() {
    engine::GameObject* root = gameObject();
    Wire(root, "up/run", [this] { OnEscape(); });
    Wire(root, "up/auto fight", [this] { OnAutoFight(); });
    // OnAutoFight is a toggle, so the flag is cleared first and the call turns it on again. That
    // way a new screen gets the overlay and the label along with the flag.
    if (AutoFight) {
        AutoFight = false;
        OnAutoFight();
    }
    SetText(autoText, AutoFight ? "自动战斗中" : "自动战斗");
    Wire(root, "down/end turn", [this] { OnEndTurn(); });
    if (enterBtn) enterBtn->SetActive(false);
    if (heroInfo) heroBuffs_ = BuffStrip(heroInfo->FindChild("touxiang/buff"));
    if (enemyInfo) enemyBuffs_ = BuffStrip(enemyInfo->FindChild("touxiang/buff"));
    // Set after the strip is assigned: the assignment replaces the whole object and would put the
    // flag back to false.
    enemyBuffs_.opensLeft = true;
    if (heroInfo) heroBars_ = PanelBars(heroInfo->FindChild("bloodbar"));
    if (enemyInfo) enemyBars_ = PanelBars(enemyInfo->FindChild("bloodbar"));
    _instance = this;
    // The presenter and the spawner are also kept as members, so OnDestroy can recognise its own
    // registrations.
    presenter_ = std::make_shared<Presenter>(this);
    CombatViews::SetFight(presenter_);
    effects_ = std::make_shared<BoardEffects>();
    CombatViews::SetEffects(effects_);
}

// Takes back only what is still this screen's own. If a new screen has registered before the old
// one is destroyed, the comparisons fail and the new registrations stay.
void FightScene::OnDestroy() {
    if (CombatViews::Fight() == presenter_) CombatViews::SetFight(nullptr);
    if (CombatViews::Effects() == effects_) CombatViews::SetEffects(nullptr);
    RoleMgr* roster = RoleMgr::GetMe();
    if (roster->ViewFactory == views_) roster->ViewFactory.reset();
}

// The member SceneGameData hides the type of that name, hence the leading :: in the parameter. The
// node is stored because the settlement later needs its scene and cost.
void FightScene::OnInit(const ::SceneGameData& data, bool train, bool boss, bool special, bool elite) {
    gold = FileMgr::GetGold();
    // Boss outranks elite: a fight flagged as both plays "battle3".
    if (Hooks().music) Hooks().music(boss ? "battle3" : elite ? "battle2" : "battle1", true);
    isTrain = train;
    isBoss = boss;
    isSpecial = special;
    SceneGameData = data;
    ShowBackground();
    RoleMgr* roster = RoleMgr::GetMe();
    // The factory has to be in place before the roster is filled, because combatants get their
    // board views from it as they are created.
    UseBoardViews();
    roster->Init();
    MonsterGroupData = JsonDataMgr::GetMonsterGroupConfigByName(data.scene);
    if (MonsterGroupData) {
        // The key is the board position and the value the monster's name. A key that is no number
        // costs only that monster; the others still appear.
        for (const auto& [key, name] : MonsterGroupData->Enemy) {
            int pos = 0;
            if (!ParsePos(key, pos)) {
                engine::Log::Error("monster group " + data.scene + ": position " + key + " is not a number");
                continue;
            }
            roster->CreateRole(Camp::enemy, name, pos, {}, nullptr, data.monsterLevel, false);
        }
    } else {
        engine::Log::Error("no monster group " + data.scene + ": the hero fights alone");
    }
    OnInit2();
}

// Second half of the set-up, run once the enemies stand on the board. The stats and panels are
// filled after StartFight, so they already include what the start triggers and auras changed.
void FightScene::OnInit2() {
    RoleMgr* roster = RoleMgr::GetMe();
    UpdateCurWeapons();
    // The start triggers and the auras of the cards and the pieces.
    roster->StartFight();
    UpdateUi();
    InitShowInfo();
    UpdateCurSkills();
    roster->UpdateRings();
    // Both flags are cleared: this one holds back Update, the other belongs to the roster. They
    // come after the set-up so that no frame steps a half-built fight.
    _isPause = false;
    roster->_isPause = false;
    if (roster->Player) roster->Player->ShowEnemyDes();
    // Opens the hero panel on position 5; if nobody stands there, the panel stays as it is.
    ShowHeroInfo(5);
}

void FightScene::ShowBackground() {
    // The board shows the chapter's background.
    if (engine::GameObject* bg = engine::GameObject::Find("Battle /Bg"))
        if (auto* picture = bg->GetComponent<engine::SpriteRenderer>()) {
            const auto& g = FileMgr::GameData;
            // Falls back to "bg_forest" when there is no game data, no scene data or an empty
            // name.
            const std::string name = g && g->SceneData && !g->SceneData->bg.empty() ? g->SceneData->bg : "bg_forest";
            picture->sprite = "Image/" + name;
        }
}

// Kept as a member too, so that OnDestroy removes the factory only while the roster still uses
// this one.
void FightScene::UseBoardViews() {
    views_ = std::make_shared<BoardViews>();
    RoleMgr::GetMe()->ViewFactory = views_;
}

// While the screen is paused, neither the combatants nor the effects advance. Otherwise both get
// the same frame time, combatants first.
void FightScene::Update() {
    if (_isPause) return;
    const float dt = engine::Time::deltaTime();
    RoleMgr* roster = RoleMgr::GetMe();
    roster->Update_1f(dt);
    roster->Update_texiao(dt);
}

// True once a result has been taken or while a settlement screen exists. OnWin, OnLose and
// OnEscape test it first, so a second result in the same fight changes nothing.
bool FightScene::Ended() const { return settled_ || ExpUI::Exists(); }

void FightScene::OnWin() {
    if (Ended()) return;
    settled_ = true;
    auto& g = FileMgr::GameData;
    // Comes before the HasBattle exit, so state 1 becomes 2 whichever way the win is settled.
    if (g && g->SceneData && g->SceneData->prayState == 1) g->SceneData->prayState = 2;
    _isPause = true;
    if (enterBtn) enterBtn->SetActive(false);
    // When HasBattle returns true the settlement stops here: no hp is saved, no level advances and
    // no reward is offered.
    if (HasBattle(true)) return;
    RoleMgr* roster = RoleMgr::GetMe();
    // Ends the fight before hp and mp are read, so the values saved are the ones EndFight leaves
    // behind.
    roster->EndFight();
    if (g && g->HeroData && roster->Player) {
        if (!g->HeroData->CurChangeValue) g->HeroData->CurChangeValue.emplace();
        ::Player& p = *roster->Player;
        // Capped at the maximum: 120 hp with a maximum of 100 is saved as 100.
        g->HeroData->CurChangeValue->curHp = std::min(p.GetCurHp(), p.GetMaxHp());
        g->HeroData->CurChangeValue->curMp = std::min(p.GetCurMp(), p.GetMaxMp());
    }
    // A training fight does not move the run on, but it still goes through the reward steps below.
    if (!isTrain) FileMgr::NextLevel(isBoss);
    OnCardUI();
    if (isSpecial && g) {
        if (g->AchieveData) g->AchieveData->achieve["a_5"] = 1;
        if (g->CurGameRoundData) g->CurGameRoundData->pass = 3;
    }
    if (Hooks().track) Hooks().track("win", false);
}

// First link of the reward chain: a card choice, else a weapon choice, else the experience screen.
// With Card_per at 0.3 a roll of 0.2 offers cards, and 0.5 passes on to OnWeaponUI. Without a
// monster group both choices are skipped.
void FightScene::OnCardUI() {
    const float r = engine::Random::Range(0.0f, 1.0f);
    if (MonsterGroupData && r < MonsterGroupData->Card_per) {
        SceneMgr::ChooseCardUi(SceneGameData.scene);
        return;
    }
    OnWeaponUI();
}

// Makes a fresh roll, and each point of luck adds 0.01 to the chance. With Weapon_per 0.2 and luck
// 10 the chance is 0.3, so a roll of 0.25 offers a weapon where it would not without luck.
void FightScene::OnWeaponUI() {
    const double r = engine::Random::Range(0.0f, 1.0f);
    RoleMgr* roster = RoleMgr::GetMe();
    const double luck = roster->Player ? roster->Player->GetLucky() : 0.0;
    if (MonsterGroupData && luck * 0.01 + MonsterGroupData->Weapon_per > r) {
        SceneMgr::ChooseWeaponUi(SceneGameData.scene);
        return;
    }
    OnExpUI();
}

void FightScene::OnExpUI() { SceneMgr::ExpUi(true, SceneGameData, false); }

// Unlike an escape, a loss pauses the board and calls SetDeadData. Both add the node's cost to
// tili, unless HasBattle returns true and ends the settlement first.
void FightScene::OnLose() {
    if (Ended()) return;
    settled_ = true;
    _isPause = true;
    if (enterBtn) enterBtn->SetActive(false);
    if (HasBattle(false)) return;
    FileMgr::SetTili(FileMgr::GetTili() + SceneGameData.cost);
    FileMgr::SetDeadData();
    SceneMgr::ExpUi(false, SceneGameData, true);
    if (Hooks().track) Hooks().track("die", false);
}

// Sets settled_ without pausing. A win or loss that the running fight reaches later finds Ended()
// true and is ignored, and the end-turn button no longer acts.
void FightScene::OnEscape() {
    if (Ended()) return;
    settled_ = true;
    if (HasBattle(false)) return;
    FileMgr::SetTili(FileMgr::GetTili() + SceneGameData.cost);
    // The fight goes on behind the settlement.
    SceneMgr::ExpUi(false, SceneGameData, false);
    if (Hooks().track) Hooks().track("die", false);
}

namespace {
const char* kAutoOverlay = "Canvas/auto fight";
}

// Clears the flag and the label only; the overlay is left to the caller, whereas OnAutoFight
// destroys it when switching off.
void FightScene::AutoFightOff() {
    AutoFight = false;
    SetText(autoText, "自动战斗");
}

void FightScene::OnAutoFight() {
    engine::Log::Info("自动战斗!!!");
    AutoFight = !AutoFight;
    SetText(autoText, AutoFight ? "自动战斗中" : "自动战斗");
    if (!AutoFight) {
        if (engine::GameObject* overlay = engine::GameObject::Find(kAutoOverlay, true)) engine::Destroy(overlay);
        return;
    }
    // Opens the overlay only when none is there, so switching on again cannot stack a second one.
    if (Hooks().autoFightUi && !engine::GameObject::Find(kAutoOverlay, true)) Hooks().autoFightUi();
    GameMgr* game = GameMgr::GetMe();
    RoleMgr* roster = RoleMgr::GetMe();
    // Switched on during the player's turn, auto fight acts at once. Outside that turn, or after
    // the fight is settled, nothing is started here.
    if (game && game->canEnter && roster->Player && !settled_) roster->Player->Action();
}

// Ignored unless the player may act and the fight is still open, so a late click cannot end a turn
// twice or after the result.
void FightScene::OnEndTurn() {
    GameMgr* game = GameMgr::GetMe();
    if (!game || !game->canEnter || settled_) return;
    if (RoleMgr::GetMe()->Player) RoleMgr::GetMe()->Player->OnAttack();
}

// The returned values are dropped, so the calls matter only for what the getters do besides
// returning. The labels themselves are written by SetStatText, which the rules reach through the
// presenter.
void FightScene::UpdateUi() {
    RoleMgr* roster = RoleMgr::GetMe();
    if (!roster->Player) return;
    ::Player& p = *roster->Player;
    p.GetCurAtt();
    p.GetCurArmor();
    p.GetCurPhysical_res();
    p.GetCurMagic_res();
    p.GetDamage_res();
    p.GetStrength();
    p.GetAgility();
    p.GetIntellect();
    p.GetLucky();
    p.GetCurSpeed();
}

void FightScene::SetStatText(const std::string& field, const std::string& text) {
    // Maps the rules' stat names to the labels. A name that is not in the table changes nothing.
    const std::pair<const char*, engine::Handle<engine::Text>*> fields[] = {
        {"att", &att},         {"armor", &armor},         {"strength", &strength},       {"agility", &agility},
        {"intellect", &intellect}, {"lucky", &lucky},     {"speed", &speed},             {"damageRes", &damageRes},
        {"physicalRes", &physicalRes}, {"magicRes", &magicRes}};
    for (const auto& [name, t] : fields)
        if (field == name) SetText(*t, text);
}

// Refreshes a panel's numbers, then the combatant's bars and buffs. Without a Config the level is
// blanked but the name keeps its last text. Resistances are fractions shown as percentages, so
// 0.25 appears as ":25%".
void FightScene::UpdateRoleDes(engine::GameObject* panel, BaseRole* role) {
    if (!panel || !role) return;
    engine::GameObject* root = panel->FindChild("touxiang");
    if (!root) return;
    SetChildText(root, "Level/Text", role->Config ? std::to_string(role->Config->level) : "");
    if (role->Config) SetChildText(root, "name", role->Config->des);
    SetChildText(root, "quality/Att/Text", ":" + Whole(role->GetCurAtt()));
    SetChildText(root, "quality/Speed/Text", ":" + Whole(role->GetCurSpeed()));
    SetChildText(root, "quality/Armor/Text", ":" + Whole(role->GetCurArmor()));
    SetChildText(root, "quality/Physical_res/Text", ":" + Percent(role->GetCurPhysical_res()));
    SetChildText(root, "quality/Magic_res/Text", ":" + Percent(role->GetCurMagic_res()));
    // The space before the slash belongs to the child's name, here and in "Strength /Text";
    // trimming it would look up a different object.
    SetChildText(root, "quality/Damage_res /Text", ":" + Percent(role->GetDamage_res()));
    SetChildText(root, "quality/Strength /Text", ":" + Whole(role->GetStrength()));
    SetChildText(root, "quality/Agility/Text", ":" + Whole(role->GetAgility()));
    SetChildText(root, "quality/Intellect/Text", ":" + Whole(role->GetIntellect()));
    SetChildText(root, "quality/Lucky/Text", ":" + Whole(role->GetLucky()));
    if (auto view = role->View()) {
        view->SetHpBar(role->GetCurHp(), role->GetMaxHp());
        view->SetMpBar(role->GetCurMp(), role->GetMaxMp());
        view->SetSheildBar(role->GetCurSheild(), role->GetShield());
    }
    role->BuffControl->UpdateActiveBuffs();
}

void FightScene::UpdateRoleIcon(engine::GameObject* panel, BaseRole* role) {
    if (!panel || !role) return;
    engine::GameObject* root = panel->FindChild("touxiang");
    if (!root) return;
    if (role->Config) {
        const std::string picture = "Image/" + role->Config->Pic1;
        // A picture that does not exist leaves the previous portrait in place instead of an empty
        // frame.
        if (engine::Resources::Exists(picture))
            if (engine::GameObject* portrait = root->FindChild("mask/Image"))
                if (auto* image = portrait->GetComponent<engine::Image>()) {
                    image->sprite = picture;
                    image->color = engine::Color::white();
                }
    }
    if (role->SkillControl) role->SkillControl->UpdateShowSkills();
}

// Refreshes only while the shown combatant is alive. After its death the panel keeps its last
// contents until another one is chosen.
void FightScene::UpdateRoleIconHero() {
    if (auto role = TargetHero.lock(); role && !role->IsDead) UpdateRoleIcon(heroInfo.get(), role.get());
}

void FightScene::UpdateRoleIconEnemy() {
    if (auto role = TargetEnemy.lock(); role && !role->IsDead) UpdateRoleIcon(enemyInfo.get(), role.get());
}

void FightScene::ShowSkillIcons(const BaseRole& role, const std::vector<const SkillData*>& cards) {
    // The enemy panel wins when one combatant is shown in both.
    engine::GameObject* panel = TargetEnemy.lock().get() == &role  ? enemyInfo.get()
                                : TargetHero.lock().get() == &role ? heroInfo.get()
                                                                    : nullptr;
    engine::GameObject* strip = panel ? panel->FindChild("touxiang/skill") : nullptr;
    if (!strip) return;
    // The strip is rebuilt from nothing on each call, so the old icons go first.
    for (engine::GameObject* child : strip->Children()) engine::Destroy(child);
    // Every icon fits the strip: as high as the strip, narrower when many.
    float side = 0;
    if (engine::RectTransform* r = strip->transform()->rect(); r && !cards.empty()) {
        const float n = static_cast<float>(cards.size()), gap = 6;
        // The gaps are taken off the width before it is shared out. A strip of 200 by 40 with 5
        // cards gives (200 - 24) / 5 = 35.2; with 2 cards the height limits it to 40; with 20
        // cards the share of 4.3 is raised to the minimum of 8.
        side = std::max(8.0f, std::min(r->sizeDelta.y, (r->sizeDelta.x - gap * (n - 1)) / n));
    }
    for (const SkillData* card : cards) {
        if (!card) continue;
        engine::GameObject* icon = engine::Instantiate("Profabs/skillicon", strip);
        if (!icon) return;
        icon->transform()->SetLocalPosition({0, 0, 0});
        // A side of 0 means the strip has no rect to measure, and the icon then keeps its template
        // size.
        if (engine::RectTransform* r = icon->transform()->rect(); r && side > 0) r->sizeDelta = {side, side};
        auto* ui = icon->GetComponent<SkillIconUI>();
        if (!ui) ui = icon->AddComponent<SkillIconUI>();
        ui->UpdateUi(*card);
    }
}

void FightScene::UpdateRoleDesHero() {
    if (auto role = TargetHero.lock(); role && !role->IsDead) UpdateRoleDes(heroInfo.get(), role.get());
}

// The target is set before the panel is filled, because ShowSkillIcons, BarsOf and StripOf find
// the panel by comparing with it. The buff strip is cleared only when the combatant changes, so
// showing the same one again keeps its icons. An empty position changes nothing.
void FightScene::ShowHeroInfo(int pos) {
    if (auto role = RoleMgr::GetMe()->GetRoleByPosAndCamp(pos, Camp::hero)) {
        if (TargetHero.lock() != role) heroBuffs_.Clear();
        TargetHero = role;
        UpdateRoleIcon(heroInfo.get(), role.get());
        UpdateRoleDes(heroInfo.get(), role.get());
    }
}

// Same order as ShowHeroInfo: clear the strip on a change, set the target, then fill the panel.
void FightScene::ShowEnemyInfo(int pos) {
    if (auto role = RoleMgr::GetMe()->GetRoleByPosAndCamp(pos, Camp::enemy)) {
        if (TargetEnemy.lock() != role) enemyBuffs_.Clear();
        TargetEnemy = role;
        UpdateRoleIcon(enemyInfo.get(), role.get());
        UpdateRoleDes(enemyInfo.get(), role.get());
    }
}

// Gives the panel bars that mirror this combatant, or nullptr when no panel shows it or the panel
// has no bars. An expired target locks to null and so matches nobody. The hero panel is tested
// first here, the reverse of ShowSkillIcons.
PanelBars* FightScene::BarsOf(const BaseRole& role) {
    if (TargetHero.lock().get() == &role) return heroBars_.Empty() ? nullptr : &heroBars_;
    if (TargetEnemy.lock().get() == &role) return enemyBars_.Empty() ? nullptr : &enemyBars_;
    return nullptr;
}

BuffStrip* FightScene::StripOf(const BaseRole& role) {
    if (TargetHero.lock().get() == &role) return &heroBuffs_;
    if (TargetEnemy.lock().get() == &role) return &enemyBuffs_;
    return nullptr;
}

// Must run once per screen: a second listener on the same button would undo each click of the
// first.
void FightScene::InitShowInfo() {
    for (engine::GameObject* panel : {heroInfo.get(), enemyInfo.get()}) {
        engine::GameObject* root = panel ? panel->FindChild("touxiang") : nullptr;
        if (!root) continue;
        engine::GameObject* open = root->FindChild("open");
        auto* button = open ? open->GetComponent<engine::Button>() : nullptr;
        if (!button) continue;
        // Held as handles rather than plain pointers, so the listener can test whether each part
        // still exists when it is clicked.
        engine::Handle<engine::GameObject> quality = root->FindChild("quality"), skill = root->FindChild("skill");
        button->onClick.AddListener([quality, skill] {
            // Each part flips from its own state, so if one starts shown and the other hidden, a
            // click swaps them.
            for (const auto& o : {quality, skill})
                if (o) o->SetActive(!o->activeSelf());
        });
    }
}

namespace {
// Scales a widget down (never up) to fit its slot, keeping its proportions.
void FitInto(engine::GameObject* widget, engine::GameObject* slot) {
    engine::RectTransform* w = widget->transform()->rect();
    engine::RectTransform* s = slot->transform()->rect();
    // Written as "not greater than zero" so that NaN is refused along with zero and negative
    // sizes, which would spoil the division below.
    if (!w || !s || !(w->sizeDelta.x > 0) || !(w->sizeDelta.y > 0)) return;
    // The tighter side decides: a widget of 200 by 300 in a slot of 100 by 120 gets min(1, 0.5,
    // 0.4) = 0.4 and shows as 80 by 120. One that is already smaller keeps scale 1.
    const float k = std::min({1.0f, s->sizeDelta.x / w->sizeDelta.x, s->sizeDelta.y / w->sizeDelta.y});
    widget->transform()->SetLocalScale({k, k, 1});
    w->anchorMin = w->anchorMax = {0.5f, 0.5f};
    w->anchoredPosition = {0, 0};
}
// Resizes a child's rect (size and position, card units) when it exists.
void Place(engine::GameObject* card, const char* path, engine::Vector2 size, engine::Vector2 pos) {
    engine::GameObject* o = card->FindChild(path);
    engine::RectTransform* r = o ? o->transform()->rect() : nullptr;
    if (!r) return;
    r->sizeDelta = size;
    r->anchoredPosition = pos;
}

void FontSize(engine::GameObject* card, const char* path, int size) {
    engine::GameObject* o = card->FindChild(path);
    if (auto* t = o ? o->GetComponent<engine::Text>() : nullptr) t->fontSize = size;
}

}  // namespace

void FightScene::HandFace(engine::GameObject* card) {
    if (engine::GameObject* picture = card->FindChild("Image")) picture->SetActive(false);
    Place(card, "Button/Typebg", {160, 36}, {8, 246});
    // Same rectangle as "Typebg", so the word stays on its backing; change the two together.
    Place(card, "Button/Type", {160, 36}, {8, 246});
    FontSize(card, "Button/Type", 29);
    Place(card, "Button/carddes", {-12, 244}, {0, 0});
    Place(card, "Button/Des", {-14, 240}, {0, 3});
    FontSize(card, "Button/Des", 29);
    Place(card, "Texiao2", {24, 24}, {0, 0});
    Place(card, "light", {24, 24}, {0, 0});
}

// Rebuilds the whole hand: "skill bg1" shows the first card and "skill bg7" the seventh, and cards
// beyond that have no slot.
void FightScene::UpdateCurSkills() {
    RoleMgr* roster = RoleMgr::GetMe();
    engine::GameObject* pack = skillpack.get();
    if (!pack) return;
    for (int n = 1; n <= 7; ++n) {
        engine::GameObject* slot = pack->FindChild("skill bg" + std::to_string(n));
        if (!slot) continue;
        // Emptied before any test of the player or the hand, so a slot whose card was played or
        // lost ends up bare.
        for (engine::GameObject* child : slot->Children()) engine::Destroy(child);
        if (!roster->Player) continue;
        const auto& hand = roster->Player->SkillControl->Skills;
        if (static_cast<size_t>(n - 1) >= hand.size()) continue;
        const auto& skill = hand[static_cast<size_t>(n - 1)];
        if (!skill || !skill->SkillData || !Hooks().cardUi) continue;
        engine::GameObject* card = Hooks().cardUi(slot, *skill->SkillData);
        if (!card) continue;
        FitInto(card, slot);
        HandFace(card);
        // Passive cards (kind 2) stay in the hand; the others are dragged.
        if (skill->SkillData->Skill_type != 2) card->AddComponent<DragUI2>();
        card->AddComponent<FightSkillUI>()->Init(skill);
    }
}

// Puts the worn pieces into "weapon bg1" to "weapon bg5" in list order, leaving a slot bare for an
// empty entry. Old icons are not removed, so this is meant for the single call during set-up.
void FightScene::UpdateCurWeapons() {
    RoleMgr* roster = RoleMgr::GetMe();
    engine::GameObject* slots = curEquips.get();
    if (!slots || !roster->Player || !Hooks().equipUi) return;
    const EquipList& worn = roster->Player->EquipProperties;
    for (int n = 1; n <= 5; ++n) {
        engine::GameObject* slot = slots->FindChild("weapon bg" + std::to_string(n));
        // A missing slot ends the loop here, while UpdateCurSkills goes on to the next one.
        if (!slot) return;
        if (static_cast<size_t>(n - 1) >= worn.size() || !worn[static_cast<size_t>(n - 1)]) continue;
        if (engine::GameObject* icon = Hooks().equipUi(slot, *worn[static_cast<size_t>(n - 1)])) FitInto(icon, slot);
    }
}

void FightScene::UpdateRoleDesEnemy() {
    if (auto role = TargetEnemy.lock(); role && !role->IsDead) UpdateRoleDes(enemyInfo.get(), role.get());
}

ENGINE_REGISTER_COMPONENT(FightScene);
