/*
 * Draws one map node and carries out entering or skipping it. UpdateUi must run first: it copies
 * the node and its queue index, and GetEventByType derives the kind, the look, the skip cost and,
 * for fights, the monster level, which is also written back to the chapter's queue. OnEnter
 * charges the node's own stamina cost and then branches on the opener listed for the kind.
 * Fishing, post and grave nodes hand their rewards to FileMgr here and show them in popups, while
 * OnClose asks for confirmation before it charges and removes the card.
 */
#include "screens/SceneUI.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/RoleMgr.h"
#include "core/config/JsonDataMgr.h"
#include "core/hub/SceneMgr.h"
#include "core/state/DropMgr.h"
#include "core/state/FileMgr.h"
#include "core/state/NodeKinds.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/MainScene.h"
#include "screens/UiFind.h"
#include "services/AdMgr.h"

namespace {

// Gives 0 when no run is loaded, which MonsterLevel treats the same as difficulty 1.
int Difficulty() {
    const auto& g = FileMgr::GameData;
    return g && g->PlayerData ? g->PlayerData->difficulty : 0;
}

// The hero on the battle roster takes precedence; the saved hero data is the fallback, and 0 means
// neither exists.
int HeroLevel() {
    RoleMgr* roster = RoleMgr::GetMe();
    if (roster && roster->Player && roster->Player->Config) return roster->Player->Config->level;
    const auto& g = FileMgr::GameData;
    return g && g->HeroData ? g->HeroData->level : 0;
}

// Points into the run's own data, not a copy, so a write through it changes the chapter itself;
// nullptr without a run or a chapter.
SceneLevelData* Chapter() {
    auto& g = FileMgr::GameData;
    return g && g->SceneData ? &*g->SceneData : nullptr;
}

void RefreshMap() {
    if (MainScene* map = MainScene::GetMe()) map->UpdateUi();
}

}  // namespace

void SceneUI::Fields(engine::FieldReader& f) {
    f("des", des);
    f("enter", enter);
}

void SceneUI::Awake() {
    icon = ui::Find<engine::Image>(gameObject(), "bg/Image/Image");
    close = ui::Find<engine::Button>(gameObject(), "close");
    levelUi = ui::Find<engine::Text>(gameObject(), "rolebg/level/Text");
    if (enter) enter->onClick.AddListener([this] { OnEnter(); });
    // The whole card acts as an enter button too when its object carries a Button of its own.
    if (auto* own = gameObject()->GetComponent<engine::Button>()) own->onClick.AddListener([this] { OnEnter(); });
    if (close) close->onClick.AddListener([this] { OnClose(); });
    ui::Wire(gameObject(), "change", [] {
        if (MainScene* map = MainScene::GetMe()) map->AdBoss();
    });
    ui::ShowPicture(gameObject(), "change/Image", "Ui/Replay");
    AdMgr::PreLoad();
}

// When no kind word matches, kind is left untouched. GetEventByType ignores the result, so such a
// node keeps the card's previous kind, which is common on a new card.
bool SceneUI::KindOfCard(const std::string& type, SceneType& kind) {
    const NodeKind* row = FindNodeKind(type, NodeWordOrder::card);
    if (row) kind = row->kind;
    return row != nullptr;
}

bool SceneUI::IsFight(SceneType kind) { return NodeKindRow(kind).isFight; }

// For hero level 5, a group whose highest MIn_level is 7 and difficulty 3, the base is 7 and the
// level 7 + 2 = 9; an elite gets 10, a boss or special fight 11. An unknown group leaves the
// hero's level as the base.
int SceneUI::MonsterLevel(const std::string& group, int heroLevel, int difficulty, SceneType kind) {
    int base = heroLevel;
    if (const MonsterGroupData* g = JsonDataMgr::GetMonsterGroupConfigByName(group)) {
        for (const auto& [pos, role] : g->Enemy) {
            if (const RoleData* r = JsonDataMgr::GetRoleDataByName(role)) base = std::max(base, r->MIn_level);
        }
    }
    // The max keeps difficulty 0 from lowering the level by one.
    const int level = base + std::max(difficulty - 1, 0);
    switch (kind) {
        case SceneType::elite: return level + 1;
        case SceneType::boss:
        case SceneType::special: return level + 2;
        default: return level;
    }
}

SceneGameData* SceneUI::QueuedNode() {
    SceneLevelData* chapter = Chapter();
    if (!chapter || _index < 0 || _index >= static_cast<int>(chapter->scenes.size())) return nullptr;
    SceneGameData& node = chapter->scenes[_index];
    // The index alone could point at a different node once the queue has shifted, so the type has
    // to agree as well. The returned pointer goes into the scenes vector and is good only until
    // that vector changes.
    return node.type == _sceneGameData.type ? &node : nullptr;
}

void SceneUI::UpdateUi(int id, const SceneGameData& scene) {
    _index = id;
    _sceneGameData = scene;
    if (icon) ui::ShowPicture(icon.get(), "Image/" + scene.icon);
    if (des) des->SetText(scene.des);
    if (enter) {
        ui::SetText(enter->gameObject(), "tili", "x" + ui::NumberText(scene.cost));
        ui::SetText(enter->gameObject(), "Text", scene.Button_text);
    }
    GetEventByType(scene);
    if (scene.canClose == 0 && close) close->gameObject()->SetActive(false);
}

// Relies on _sceneGameData being set already, because the monster level is read from and stored in
// that copy, not in the argument. The fight parts are hidden first, so each kind only has to
// switch on what it needs.
void SceneUI::GetEventByType(const SceneGameData& scene) {
    engine::GameObject* root = gameObject();
    ui::SetShown(root, "rolebg", false);
    ui::SetShown(root, "rolebg/tag1", false);
    ui::SetShown(root, "rolebg/tag2", false);
    KindOfCard(scene.type, _type);
    if (!IsFight(_type)) {
        cost = 0;
        ui::SetShown(root, "bg", true);
        return;
    }
    ui::SetShown(root, "rolebg", true);
    ui::ShowPicture(root, "rolebg/Image/Image", "Image/" + scene.icon);
    if (_type == SceneType::elite) ui::SetShown(root, "rolebg/tag1", true);
    if (_type == SceneType::boss || _type == SceneType::special) ui::SetShown(root, "rolebg/tag2", true);
    if (_type == SceneType::boss) {
        const SceneLevelData* chapter = Chapter();
        // The button that calls AdBoss is offered only on a boss card, and only while the
        // chapter's boss field is still 0.
        ui::SetShown(root, "change", chapter && chapter->boss == 0);
    }
    ui::SetShown(root, "bg", false);
    // Zero means no level has been fixed yet. Once set, the level stays as it is even if the hero
    // gains levels before entering, and a card rebuilt from the queue finds it there instead of
    // computing a new one.
    if (_sceneGameData.monsterLevel == 0) {
        _sceneGameData.monsterLevel = MonsterLevel(scene.scene, HeroLevel(), Difficulty(), _type);
        // The level travels with the node in the saved queue.
        if (SceneGameData* queued = QueuedNode()) queued->monsterLevel = _sceneGameData.monsterLevel;
    }
    if (levelUi) levelUi->SetText(std::to_string(_sceneGameData.monsterLevel));
    // This is the price of skipping; entering charges the node's own cost instead.
    cost = 1;
}

void SceneUI::OnEnter() {
    // Set before the stamina test, so a refused entry also leaves the map's current index on this
    // card.
    if (MainScene* map = MainScene::GetMe()) map->curSceneId = _index;
    const float s = FileMgr::GetTili();
    if (s < _sceneGameData.cost) {
        SceneMgr::MessageBox3Ui(s == 0 ? "体力耗尽，挑战首领或进行新游戏" : "体力不足!");
        return;
    }
    FileMgr::SetTili(s - _sceneGameData.cost);
    // The hub's openers may rebuild the map and so destroy this card: work on a copy.
    const SceneGameData node = _sceneGameData;
    switch (NodeKindRow(_type).open) {
        // The three fight openers differ only in their flags: the third argument is true for a
        // boss, the fourth for a special fight.
        case NodeOpen::fight: SceneMgr::FightScene(node, false, false, false, false); break;
        case NodeOpen::specialFight: SceneMgr::FightScene(node, false, false, true, false); break;
        case NodeOpen::bossFight: SceneMgr::FightScene(node, false, true, false, false); break;
        case NodeOpen::eventScreen: SceneMgr::EventSceneUi(node); break;
        case NodeOpen::shopScreen: SceneMgr::ShopUi(node); break;
        case NodeOpen::trainScreen: SceneMgr::TrainSceneUi(node); break;
        case NodeOpen::restScreen: SceneMgr::RestSceneUi(node); break;
        case NodeOpen::prayScreen: SceneMgr::PraySceneUi(node); break;
        case NodeOpen::fishing: OnFish(); break;
        case NodeOpen::post: OnPost(); break;
        case NodeOpen::grave: OnGrave111(); break;
        case NodeOpen::nextChapter:
            // A true result from NextScene leads to the end screen, a false one to the map.
            if (FileMgr::NextScene())
                SceneMgr::EndUi();
            else
                SceneMgr::MainScene(false);
            break;
        case NodeOpen::runEnd: SceneMgr::EndUi(); break;
    }
}

void SceneUI::OnFish() {
    const FishRollData* r = JsonDataMgr::GetFishRollDataByName(_sceneGameData.type);
    if (!r) return;
    // Two steps: a random key picks the rank, then the same key looks up the roll that supplies
    // the reward. Rank "1" is an empty catch and needs no roll; the other ranks do nothing when
    // theirs is absent.
    const std::string k = DropMgr::GetRandomStrByMap(r->Reward_rank);
    const std::string* roll = r->Reward_roll.Get(k);
    if (k == "1") {
        SceneMgr::MessageBoxUi("没有钓到东西", nullptr, nullptr);
    } else if (k == "2" && roll) {
        const RewardGoldData* g = JsonDataMgr::GetRewardGoldDataByNumber(*roll);
        if (!g) return;
        RoleMgr* roster = RoleMgr::GetMe();
        const float luck = roster && roster->Player ? roster->Player->GetLucky() : 0.0f;
        // Each point of luck adds one percent to both bounds: luck 50 gives f = 1.5, so a range of
        // 10 to 20 becomes 15 to 30. A bound absent from the row counts as 0.
        const float f = 1 + 0.01f * luck;
        const int* lo = g->Num.Get("Min");
        const int* hi = g->Num.Get("Max");
        float amount = engine::Random::Range(f * (lo ? *lo : 0), f * (hi ? *hi : 0));
        FileMgr::AddGold(amount);
        // Only the text is rounded down; AddGold has received the amount with its fraction.
        SceneMgr::GetRewardUi("gold", "金币" + std::to_string(static_cast<int>(std::floor(amount))), nullptr, "", {},
                              {}, {}, "");
        RefreshMap();
    } else if (k == "3" && roll) {
        const std::vector<MedicProperty> medics = DropMgr::GetMedicList(*roll, 1);
        // A roll that yields nothing ends the catch without an item or a popup, here and in the
        // branches below.
        if (medics.empty()) return;
        FileMgr::AddMedic(medics[0]);
        SceneMgr::GetRewardUi("medic", medics[0].des, nullptr, medics[0].pic, {}, {}, medics, "");
        RefreshMap();
    } else if (k == "4" && roll) {
        const std::vector<EquipProperty> pieces = DropMgr::GetWeaponList(*roll, 1, 0);
        if (pieces.empty()) return;
        FileMgr::AddEquip(pieces[0]);
        SceneMgr::GetRewardUi("weapon", pieces[0].name, nullptr, pieces[0].icon, {}, pieces, {}, "");
    } else if (k == "5" && roll) {
        const std::vector<SkillData> cards = DropMgr::GetCardList(*roll, 1, true);
        if (cards.empty()) return;
        FileMgr::AddCard(cards[0]);
        SceneMgr::GetRewardUi("card", cards[0].Des_name, nullptr, cards[0].Pic1, cards, {}, {}, "");
    }
}

void SceneUI::OnPost() {
    const auto& g = FileMgr::GameData;
    const SceneLevelData* chapter = Chapter();
    // Chapters count from 1 and the chosen cards from 0, so chapter 3 takes the card at index 2.
    // Without a chapter the index is -1, which the range test below turns into the no-reward
    // message.
    const int i = chapter ? chapter->scene - 1 : -1;
    const std::vector<std::string>* chosen = g && g->GameGiftData ? &g->GameGiftData->cards : nullptr;
    const CardData* row = nullptr;
    if (chosen && i >= 0 && i < static_cast<int>(chosen->size()) && !(*chosen)[i].empty())
        row = JsonDataMgr::GetCardDataBySkillName((*chosen)[i]);
    if (!row) {
        SceneMgr::MessageBox3Ui("没有奖励");
        return;
    }
    std::vector<SkillData> list;
    // A card row whose skill is unknown adds nothing, but the popup still opens with an empty
    // list, and its callback is what moves on from the node.
    if (const SkillData* skill = JsonDataMgr::GetSkillDataByName(row->Skill)) {
        list.push_back(*skill);
        FileMgr::AddCard(*skill);
    }
    SceneMgr::GetRewardUi("card", "", [] { SceneMgr::NextLevelScene(); }, "", list, {}, {}, "");
}

// Everything found is added to the run before the first popup opens, so the popups only display
// it. They follow one another as cards, pieces, potion, each one's callback opening the next.
void SceneUI::OnGrave111() {
    const GraveData* g = JsonDataMgr::GetGraveDataByName(_sceneGameData.type);
    if (!g) return;
    const std::vector<SkillData> cards = FileMgr::GetDeadDateCardByNum(g->Card_num);
    const std::vector<EquipProperty> equips = FileMgr::GetDeadDateEquipByNum(g->Weapon_num);
    const std::vector<MedicProperty> medics = DropMgr::GetMedicList(g->Medic_roll, 1);
    if (!medics.empty()) FileMgr::AddMedic(medics[0]);
    for (const SkillData& c : cards) FileMgr::AddCard(c);
    for (const EquipProperty& e : equips) FileMgr::AddEquip(e);

    // The chain ends with the potion popup, whose OK leaves the node.  A roll
    // that yields no potion ends the chain at once.
    auto potion = [medics] {
        if (medics.empty()) {
            SceneMgr::NextLevelScene();
            return;
        }
        SceneMgr::GetRewardUi("medic", medics[0].des, [] { SceneMgr::NextLevelScene(); }, medics[0].pic, {}, {},
                              medics, "");
    };
    // The lists and the potion step are captured by value because the popups call back after this
    // method has returned, when its locals no longer exist.
    auto weapons = [equips, potion] {
        if (equips.empty()) {
            potion();
            return;
        }
        SceneMgr::GetRewardUi("weapon", "", potion, "", {}, equips, {}, "");
    };
    // Stages with nothing to show are skipped: without cards the chain starts at the pieces, and
    // with no finds at all it goes straight on to NextLevelScene.
    if (!cards.empty())
        SceneMgr::GetRewardUi("card", "", weapons, "", cards, {}, {}, "");
    else
        weapons();
}

void SceneUI::OnClose() {
    // A node without a closing text cannot be skipped either, even if canClose allows it.
    if (_sceneGameData.canClose == 0 || _sceneGameData.closeTip.empty()) return;
    const float s = FileMgr::GetTili();
    if (s < cost) {
        SceneMgr::MessageBox3Ui("体力不足");
        return;
    }
    // Copied into locals so that the confirmation captures plain values and not the card, which
    // may be gone by the time the box is answered.
    const int index = _index;
    const int skipCost = cost;
    SceneMgr::MessageBoxUi(
        _sceneGameData.closeTip,
        [s, skipCost, index] {
            FileMgr::SetTili(s - skipCost);
            if (MainScene* map = MainScene::GetMe()) map->DeleteSceneUI(index);
        },
        nullptr);
}

ENGINE_REGISTER_COMPONENT(SceneUI);
