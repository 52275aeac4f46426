/*
 * Runs the map screen between fights: it wires the buttons, draws the chapter's state and applies
 * the prayer and the boss swap. Awake does the setup for the object's lifetime, while OnInit
 * saves, rebuilds the player's combatant and redraws through UpdateUi, which goes on to
 * UpdateScene and UpdateHp. The run's data lives in FileMgr::GameData; the prayer and the swap
 * change it first and redraw afterwards. Stat texts take a detour: UpdateUi calls the combatant's
 * getters, and these write back through MapStatTexts into SetStatText.
 */
#include "screens/MainScene.h"

#include <algorithm>
#include <cmath>

#include "battle/RoleMgr.h"
#include "combat/CombatViews.h"
#include "core/config/CommonConfig.h"
#include "core/config/JsonDataMgr.h"
#include "core/hub/BackKey.h"
#include "core/hub/SceneMgr.h"
#include "core/state/DropMgr.h"
#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "screens/SceneUI.h"
#include "screens/SkillIconUI.h"
#include "screens/UiFind.h"
#include "services/AdMgr.h"
#include "services/MusicMgr.h"

using engine::GameObject;

engine::Handle<MainScene> MainScene::instance;

// The stat texts as the player combatant's getters write them.
class MapStatTexts : public IMapPresenter {
public:
    explicit MapStatTexts(MainScene* map) : map_(map) {}
    void SetStatText(const std::string& field, const std::string& text) override {
        if (map_) map_->SetStatText(field, text);
    }
    // The presenter is handed to CombatViews as well, so the map is tested before each write.
    engine::Handle<MainScene> map_;
};

namespace {

GameData* Game() { return FileMgr::GameData ? &*FileMgr::GameData : nullptr; }

// Null unless both the save and a chapter in it exist, so callers test the result.
SceneLevelData* Chapter() {
    GameData* g = Game();
    return g && g->SceneData ? &*g->SceneData : nullptr;
}

::Player* RosterPlayer() {
    RoleMgr* roster = RoleMgr::GetMe();
    return roster && roster->Player ? roster->Player.get() : nullptr;
}

// The player's combatant from the worn equipment and the hero record.
void RebuildPlayer() {
    GameData* g = Game();
    if (!g || !g->HeroData) return;
    EquipList worn;
    // An empty equipment slot goes in as a null entry, which keeps the positions in worn equal to
    // those in curEquips.
    if (g->BackpackData)
        for (const auto& e : g->BackpackData->curEquips) worn.push_back(e ? &*e : nullptr);
    RoleMgr::GetMe()->CreatePlayer(worn, &*g->HeroData, nullptr);
}

// Whole numbers as the panels write them (the dot-free invariant form).
std::string Whole(float v) { return std::to_string(static_cast<long long>(std::floor(v))); }

}  // namespace

void MainScene::Fields(engine::FieldReader& f) {
    f("att", att);
    f("armor", armor);
    f("strength", strength);
    f("agility", agility);
    f("intellect", intellect);
    f("lucky", lucky);
    f("skillPanel", skillPanel);
    f("tili", tili);
    f("_animaTili", _animaTili);
    f("sceneUI", sceneUI);
}

void MainScene::Awake() {
    instance = this;
    GameObject* root = gameObject();
    icon = ui::Find<engine::Image>(root, "leftup/touxiang/mask/Image");
    hp = root->FindChild("leftup/bloodbar/blood");
    mp = root->FindChild("leftup/bloodbar/mana");
    btn4 = ui::Wire(root, "right down/Pack", [this] { Beibao(); });
    btn5 = ui::Wire(root, "right up/Button", [this] { Tuichu(); });
    ui::Wire(root, "leftup/Pray", [this] { OnPray(); });
    ui::Wire(root, "left down/wenhao", [] { SceneMgr::PropertyDesUi(); });
    stats_ = std::make_shared<MapStatTexts>(this);
    // Has to happen before the first UpdateUi, whose stat getters write their texts through this
    // presenter.
    CombatViews::SetMap(stats_);

    StartGift();
    // Button n4 opens des4, and so on; each close button passes 0, which hides all three notes.
    for (int n = 4; n <= 6; ++n) {
        ui::Wire(root, "right up/n" + std::to_string(n), [this, n] { ShowDes(n); });
        ui::Wire(root, "right up/des" + std::to_string(n) + "/close", [this] { ShowDes(0); });
    }
    AdMgr::PreLoad();
    Tutorial();
}

// Gives the starting cards once: CanRound must be at least 1 and taked still 0. Both flags are
// used up before the cards are added, so a second Awake on the same data gives nothing.
void MainScene::StartGift() {
    GameData* g = Game();
    if (!g || !g->PlayerData) return;
    PlayerData& player = *g->PlayerData;
    if (player.CanRound < 1 || player.taked != 0) return;
    player.CanRound = 0;
    player.taked = 1;
    const std::vector<SkillData> cards = DropMgr::GetCardList("cr17", player.difficulty + 1, true);
    for (const SkillData& c : cards) FileMgr::AddCard(c);
    SceneMgr::GetRewardUi("card", "", nullptr, "", cards, {}, {}, "礼物");
}

// One visit opens the question popup at most once. The first branch runs once per player record;
// after that, a round at difficulty 0 opens it once, tracked by the round's own IsGuide flag.
void MainScene::Tutorial() {
    GameData* g = Game();
    if (!g || !g->PlayerData) return;
    if (g->PlayerData->IsGuide == 0) {
        g->PlayerData->IsGuide = 1;
        SceneMgr::QuestionUi();
    } else if (g->PlayerData->difficulty == 0 && g->CurGameRoundData && g->CurGameRoundData->IsGuide == 0) {
        SceneMgr::QuestionUi();
        g->CurGameRoundData->IsGuide = 1;
    }
}

void MainScene::OnEnable() { BackKey::Listen(this); }

void MainScene::Update() {
    if (BackKey::Released(this)) Tuichu();
}

// The test matters when a new map has run Awake before the old one is destroyed: the old one must
// not clear the new instance.
void MainScene::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void MainScene::OnInit() {
    FileMgr::SaveGame();
    // Comes before UpdateUi, which stops early when there is no combatant.
    RebuildPlayer();
    UpdateUi();
    GameObject* root = gameObject();
    if (skillPanel) {
        for (GameObject* child : skillPanel->Children()) engine::Destroy(child);
        GameData* g = Game();
        if (g && g->BackpackData) {
            const auto& deck = g->BackpackData->curSkills;
            // Icons start at deck slot 7 and empty slots are skipped: in a deck of nine, only
            // slots 7 and 8 can give an icon.
            for (std::size_t i = 7; i < deck.size(); ++i) {
                if (!deck[i]) continue;
                GameObject* obj = SceneMgr::CreateUiToFather(skillPanel.get(), "skillicon");
                if (!obj) continue;
                SkillIconUI* iconUi = obj->GetComponent<SkillIconUI>();
                if (!iconUi) iconUi = obj->AddComponent<SkillIconUI>();
                iconUi->UpdateUi(*deck[i]);
            }
        }
    }
    const SceneLevelData* chapter = Chapter();
    // The number picks both the music and the title row: chapter 2 plays "scene2" and reads
    // "scene_2". Without a chapter it is 0.
    const int number = chapter ? chapter->scene : 0;
    if (MusicMgr* music = MusicMgr::GetMe()) music->PlayMusicByEntry("scene" + std::to_string(number), true);
    ui::SetText(root, "down/num", std::to_string(chapter ? chapter->scenes.size() : 0));
    if (const SceneData* row = JsonDataMgr::GetSceneConfigByName("scene_" + std::to_string(number)))
        ui::SetText(root, "down/Text", row->DesName);
    const GameData* g = Game();
    const int difficulty = g && g->PlayerData ? g->PlayerData->difficulty : 0;
    // The note buttons appear one by one with rising difficulty: at 5, n4 and n5 show while n6
    // stays hidden.
    ui::SetShown(root, "right up/n4", difficulty > 3);
    ui::SetShown(root, "right up/n5", difficulty > 4);
    ui::SetShown(root, "right up/n6", difficulty > 5);
}

// Reached from the combatant's getters by way of MapStatTexts. A field name outside the six, or a
// label the template lacks, is ignored.
void MainScene::SetStatText(const std::string& field, const std::string& text) {
    engine::Handle<engine::Text>* slot = field == "att"         ? &att
                                         : field == "armor"     ? &armor
                                         : field == "strength"  ? &strength
                                         : field == "agility"   ? &agility
                                         : field == "intellect" ? &intellect
                                         : field == "lucky"     ? &lucky
                                                                : nullptr;
    if (!slot || !*slot) return;
    engine::Text* label = slot->get();
    // Compared before SetText, after which both sides would be equal and the pulse would never
    // restart.
    const bool changed = label->text != text;
    label->SetText(text);
    // The text's pulse plays again when its number changes.
    if (auto* pulse = label->gameObject()->GetComponent<engine::UiAnimator>()) {
        if (changed) pulse->Restart();
        pulse->speed = 1;
    }
}

// Redraws the map from the run's data. Without a combatant it stops after the background pictures,
// so cards, gold and bars keep their last state.
void MainScene::UpdateUi() {
    GameObject* root = gameObject();
    GameData* g = Game();
    SceneLevelData* chapter = Chapter();
    if (chapter) {
        const std::string bg = "Image/" + chapter->bg;
        // The first picture decides: the second one and the battle's background follow only when
        // ShowPicture reports success here.
        if (ui::ShowPicture(root, "bg/bg1", bg)) {
            ui::ShowPicture(root, "bg/bg2", bg);
            if (GameObject* battle = GameObject::Find("Battle ")) ui::ShowPicture(battle, "Bg", bg);
        }
    }
    ::Player* player = RosterPlayer();
    if (!player) return;
    // The return values are not used; the calls matter because the getters write the stat texts.
    player->GetCurAtt();
    player->GetCurArmor();
    player->GetCurPhysical_res();
    player->GetCurMagic_res();
    player->GetDamage_res();
    player->GetStrength();
    player->GetAgility();
    player->GetIntellect();
    player->GetLucky();
    if (tili) tili->SetText(ui::NumberText(FileMgr::GetTili()));
    if (g && g->HeroData) {
        if (icon) ui::ShowPicture(icon.get(), "Image/" + g->HeroData->Pic1);
        const int level = g->HeroData->level;
        ui::SetText(root, "leftup/touxiang/Level/Text", std::to_string(level));
        // The bar measures progress against the next level's Exp: 30 of 120 fills a quarter. With
        // no row for the next level, or an Exp of 0 in it, the bar is full.
        const LvData* next = JsonDataMgr::GetLvDataByLevel(level + 1);
        const float exp = g->CurGameRoundData ? g->CurGameRoundData->Exp : 0.0f;
        if (auto* bar = ui::Find<engine::Image>(root, "leftup/touxiang/Level/LvPer"))
            bar->fillAmount = next && next->Exp > 0 ? std::clamp(exp / next->Exp, 0.0f, 1.0f) : 1.0f;
    }
    // The price label hangs beside the button, not under it, so the search starts at the button's
    // parent.
    if (btn4 && btn4->gameObject()->parent())
        ui::SetText(btn4->gameObject()->parent(), "price/Text", FileMgr::GetGoldStr());
    UpdateScene();
    UpdateHp();
    // Prayer is limited to one per chapter, so its button goes once pray is above 0.
    ui::SetShown(root, "leftup/Pray", !(chapter && chapter->pray > 0));
}

void MainScene::UpdateScene() {
    if (!sceneUI) return;
    for (GameObject* child : sceneUI->Children()) engine::Destroy(child);
    SceneLevelData* chapter = Chapter();
    if (!chapter) return;
    // The queue's length caps the count: a limit of 3 with 2 nodes left gives 2 cards. Card i
    // shows scenes[i].
    const int shown = std::min(FileMgr::GetSceneCountEx(), static_cast<int>(chapter->scenes.size()));
    for (int i = 0; i < shown; ++i) {
        SceneMgr::SceneUI(sceneUI.get(), i, chapter->scenes[i]);
        // Cards after the first are told apart by their slot ("xuanxiang (1)"),
        // so that a driver script can reach each of them by path.
        if (i > 0 && sceneUI->childCount() > 0)
            if (GameObject* card = sceneUI->GetChild(sceneUI->childCount() - 1); card->name == "xuanxiang")
                card->name = "xuanxiang (" + std::to_string(i) + ")";
    }
}

void MainScene::UpdateHp() {
    ::Player* c = RosterPlayer();
    if (!c) return;
    const float maxHp = c->GetMaxHp(), maxMp = c->GetMaxMp();
    // Current values are capped at the maximum, so 130 HP with a maximum of 120 is shown as 120.
    const float h = std::min(c->GetCurHp(), maxHp), m = std::min(c->GetCurMp(), maxMp);
    // All four values were read above, and c is not touched after this call, which makes the
    // combatant anew.
    RebuildPlayer();
    GameObject* root = gameObject();
    if (GameObject* blood = root->FindChild("leftup/bloodbar/blood_num")) {
        ui::SetText(blood, "shield", "");
        ui::SetShown(blood, "Text (1)", false);
        ui::SetText(blood, "hp", Whole(h));
        ui::SetText(blood, "maxhp", Whole(maxHp));
    }
    if (GameObject* mana = root->FindChild("leftup/bloodbar/mana_num")) {
        ui::SetText(mana, "mp", Whole(m));
        ui::SetText(mana, "maxmpp", Whole(maxMp));
    }
    // Only the x scale follows the value; 0.1 is the full length. With 30 of 120 HP, x becomes
    // 0.025 while y and z stay at 0.1. A maximum of 0 leaves the bar alone, which avoids a
    // division by zero.
    if (hp && maxHp > 0) hp->transform()->SetLocalScale({h / maxHp * 0.1f, 0.1f, 0.1f});
    if (mp && maxMp > 0) mp->transform()->SetLocalScale({m / maxMp * 0.07f, 0.07f, 0.07f});
}

void MainScene::ShowTili(float value) {
    if (tili) tili->SetText(ui::NumberText(value));
    if (_animaTili) _animaTili->speed = 1;
}

// Hides all three notes before showing one, so two are never open together; 0 only hides.
void MainScene::ShowDes(int num) {
    GameObject* root = gameObject();
    for (int n = 4; n <= 6; ++n) ui::SetShown(root, "right up/des" + std::to_string(n), false);
    if (num != 0) ui::SetShown(root, "right up/des" + std::to_string(num), true);
}

void MainScene::DeleteSceneUI(int index) {
    // Runs before the switch, since arriving at the map saves the run and redraws the cards.
    FileMgr::CurLevel1Change(index, false);
    SceneMgr::MainScene(false);
}

void MainScene::OnPray() {
    const SceneLevelData* chapter = Chapter();
    if (chapter && chapter->pray > 0) {
        SceneMgr::MessageBox3Ui("已经祈祷过了");
        return;
    }
    SceneMgr::MessageBoxUi("是否向未知的神明祈祷（恢复状态，下场战斗提升25%全属性，每层限一次）",
                           [] {
                               // The map is looked up when the button is pressed, so nothing
                               // happens if it has gone by then.
                               if (MainScene* map = GetMe()) map->AdCallback();
                           },
                           nullptr);
}

// Marks the prayer in the chapter, then restores a share of each maximum: if pray_recoverPer were
// 0.5, a maximum of 80 HP would add 40. UpdateUi comes last so that the new bars appear and the
// prayer button disappears.
void MainScene::AdCallback() {
    SceneLevelData* chapter = Chapter();
    if (!chapter) return;
    chapter->prayState = 1;
    chapter->pray = 1;
    chapter->prayNum += 1;
    if (::Player* p = RosterPlayer()) {
        FileMgr::AddCurHp(p->GetMaxHp() * CommonConfig::pray_recoverPer);
        FileMgr::AddCurMp(p->GetMaxMp() * CommonConfig::pray_recoverPer);
        SceneMgr::MessageBox2Ui("状态恢复\n下次战斗全属性提升25%", nullptr);
    }
    UpdateUi();
}

// Offers the swap only while the chapter's boss flag is not above 0. The flag is set on
// confirmation, so cancelling keeps the offer open.
void MainScene::AdBoss() {
    const SceneLevelData* chapter = Chapter();
    if (!chapter || chapter->boss > 0) return;
    SceneMgr::MessageBoxUi("是否更换首领（每层限一次）",
                           [] {
                               if (MainScene* map = GetMe()) map->AdBossCallback();
                           },
                           nullptr);
}

void MainScene::AdBossCallback() {
    SceneLevelData* chapter = Chapter();
    if (!chapter) return;
    chapter->boss = 1;
    // Works on the whole queue, including boss nodes that have no card on screen yet.
    for (SceneGameData& node : chapter->scenes)
        if (node.type.find("boss_") != std::string::npos) GetSceneData(node, 0);
    // The cards stay; each shows its node anew (the boss its new group, and
    // no swap button any more).
    if (!sceneUI) return;
    for (GameObject* child : sceneUI->Children()) {
        SceneUI* card = child->GetComponent<SceneUI>();
        // Passes over children that are not cards and cards whose slot lies outside the queue,
        // because _index is used as a subscript below.
        if (!card || card->_index < 0 || card->_index >= static_cast<int>(chapter->scenes.size())) continue;
        card->UpdateUi(card->_index, chapter->scenes[card->_index]);
    }
}

// Draws a different monster group for the node from the row of its type. A draw equal to the
// current group is repeated by recursion; from count 0 that makes at most 11 draws, after which
// the node stays as it was. The limit also ends the case where the only group is the current one.
void MainScene::GetSceneData(SceneGameData& scene, int count) {
    if (count > 10) return;
    const EnemyListData* row = JsonDataMgr::GetEnemyListDataConfigByName(scene.type);
    if (!row) return;
    // Entries of "none" are left out; a group listed twice takes two places in the draw.
    std::vector<std::string> groups;
    for (const auto& [key, group] : row->Enemy_group)
        if (group != "none") groups.push_back(group);
    if (groups.empty()) return;
    // The upper end must be exclusive, as size() is not a valid index; an empty list has already
    // returned.
    const std::string& pick = groups[engine::Random::Range(0, static_cast<int>(groups.size()))];
    if (pick == scene.scene) {
        GetSceneData(scene, count + 1);
        return;
    }
    scene.scene = pick;
    scene.cost = row->Tili_cost;
    scene.closeTip = row->Close_tip;
    scene.Button_text = row->Button_text;
    if (const MonsterGroupData* g = JsonDataMgr::GetMonsterGroupConfigByName(pick)) {
        scene.des = g->des;
        scene.icon = g->pic;
    }
}

void MainScene::Beibao() { SceneMgr::BeibaoUi(); }

void MainScene::Tuichu() {
    // The cancel action is empty, so that button just closes the box.
    SceneMgr::MessageBoxUi("是否退出当前游戏?", [] { SceneMgr::LoginScene(); }, nullptr);
}

ENGINE_REGISTER_COMPONENT(MainScene);
