/*
 * Opens the game's screens, popups and item widgets by instantiating a named template and handing
 * it its data. Full screens go through CreateUiByName, straight under the Canvas object; widgets
 * go through CreateUiToFather, under a parent the caller gives. A top-level switch either clears
 * the canvas with ClearScene or, for a fight, hides what is there with HideScreens and brings it
 * back with RestoreHiddenScreens. The shared state is static: the handle of the single detail
 * popup, and the arguments kept between a permission request and its Callback. ConnectRunViews
 * gives the run logic its way back to these screens.
 */
#include "core/hub/SceneMgr.h"

#include <utility>

#include "battle/FightScene.h"
#include "battle/RoleMgr.h"
#include "core/config/JsonDataMgr.h"
#include "core/state/Battle.h"
#include "core/state/FileMgr.h"
#include "core/state/RunViews.h"
#include "core/startup/GameMgr.h"
#include "core/state/SceneGameData.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/ui/Text.h"
#include "core/state/EquipProperty.h"
#include "core/state/MedicProperty.h"
#include "screens/Card1UI.h"
#include "screens/CardSellUI.h"
#include "screens/CardDesUI.h"
#include "screens/ChooseCardUI.h"
#include "screens/ChooseCardUnlockUI.h"
#include "screens/ChooseWeaponUI.h"
#include "screens/EndUI.h"
#include "screens/ExpUI.h"
#include "screens/EquipDesUI.h"
#include "screens/EquipSellUI.h"
#include "screens/EventSceneUI.h"
#include "screens/GetRewardUI.h"
#include "screens/AchieveSceneUI.h"
#include "screens/AchieveUI.h"
#include "screens/BookScene.h"
#include "screens/CardTagUI.h"
#include "screens/GiftCardUI.h"
#include "screens/GiftTypeUI.h"
#include "screens/GiftUI.h"
#include "screens/MainScene.h"
#include "screens/SceneUI.h"
#include "screens/Shop1UI.h"
#include "screens/PlayerUI.h"
#include "screens/PraySceneUI.h"
#include "screens/RestSceneUI.h"
#include "screens/SkillDropUI.h"
#include "screens/TrainSceneUI.h"
#include "screens/MakerUI.h"
#include "screens/MedicDesUI.h"
#include "screens/SkillBuffDesUI.h"
#include "screens/SkillDesUI.h"
#include "screens/SkillIconUI.h"
#include "screens/Weapon1UI.h"
#include "screens/WeaponDesUI.h"
#include "screens/MessageBox3UI.h"
#include "screens/MessageBoxUI.h"
#include "screens/BattleUI.h"
#include "screens/Exp2UI.h"
#include "screens/ImagePickerUI.h"
#include "screens/RongyuUI.h"
#include "screens/erweimaUI.h"
#include "screens/saomiaoUI.h"
#include "engine/platform/HostBridge.h"
#include "services/AndroidCall.h"
#include "services/MusicMgr.h"

using engine::GameObject;

// The one detail popup that may be open at a time. SingleDes sets and clears it; scene switches
// clear it through ForgetDetailPopup.
engine::Handle<GameObject> SceneMgr::SingleDesUi;

namespace {
constexpr const char* kProfabs = "Profabs/";
}

// Looks the canvas up by name on each call and caches nothing. Returns null after logging when
// there is none, so callers must test the result.
GameObject* SceneMgr::Canvas() {
    GameObject* canvas = GameObject::Find("Canvas");
    if (!canvas) engine::Log::Error("no Canvas object to open screens under");
    return canvas;
}

// Returns null when there is no canvas or the template cannot be instantiated. The new screen is
// active and a direct child of the canvas, which HideScreens, RestoreHiddenScreens and ClearScene
// rely on: they walk direct children only.
GameObject* SceneMgr::CreateUiByName(const std::string& scene) {
    GameObject* canvas = Canvas();
    if (!canvas) return nullptr;
    GameObject* ui = engine::Instantiate(kProfabs + scene, canvas);
    if (!ui) return nullptr;
    ui->transform()->SetLocalPosition({0, 0, 0});
    ui->transform()->SetLocalScale({1, 1, 1});
    // With stretched anchors a zero sizeDelta gives the screen exactly the size of its parent.
    if (engine::RectTransform* rect = ui->rectTransform()) rect->sizeDelta = {0, 0};
    return ui;
}

// Opens a template as a part of another object. Position and scale are reset as in CreateUiByName,
// but sizeDelta is left alone, so a widget keeps the size its template gives it.
GameObject* SceneMgr::CreateUiToFather(GameObject* ui, const std::string& scene) {
    if (!engine::IsAlive(ui)) {
        engine::Log::Error("no parent to open " + scene + " under");
        return nullptr;
    }
    GameObject* child = engine::Instantiate(kProfabs + scene, ui);
    if (!child) return nullptr;
    child->transform()->SetLocalPosition({0, 0, 0});
    child->transform()->SetLocalScale({1, 1, 1});
    return child;
}

// Drops the handle only; the popup object is not destroyed here. The callers go on to clear or
// restore the canvas, and that removes an open popup with the other active screens.
void SceneMgr::ForgetDetailPopup() { SingleDesUi.reset(); }

void SceneMgr::FitScreen() {
    if (GameMgr* game = GameMgr::GetMe(); engine::IsAlive(game)) game->Shipei();
}

void SceneMgr::ShutdownRoster() {
    RoleMgr* roster = RoleMgr::GetMe();
    roster->Shutdown();
    // Set after Shutdown, so the roster ends up paused whatever Shutdown does to the flag.
    roster->_isPause = true;
}

void SceneMgr::ClearScene() {
    ForgetDetailPopup();
    ShutdownRoster();
    if (GameObject* canvas = Canvas()) {
        // A toast still fading stays.  One that a fight hid is not fading: it
        // would otherwise linger hidden and come back after a later fight.
        for (GameObject* child : canvas->Children())
            if (child->name != kToastName || !child->activeSelf()) engine::Destroy(child);
    }
    // Objects tagged "skill" may hang somewhere other than under the canvas, where the loop above
    // does not reach them.
    for (GameObject* obj : GameObject::FindGameObjectsWithTag("skill")) engine::Destroy(obj);
}

// Puts the current screens aside for a fight without destroying them, so that their state
// survives. The inactive flag is the only record of what was put aside; RestoreHiddenScreens reads
// it back.
void SceneMgr::HideScreens() {
    if (GameObject* canvas = Canvas())
        for (GameObject* child : canvas->Children())
            if (child->IsAlive()) child->SetActive(false);
}

// Undoes HideScreens by telling the two groups apart by their active flag. Say the map and a node
// screen were hidden and the battle screen was opened after them: the battle screen is active and
// is destroyed, the other two are inactive and are shown again. Whatever else was opened during
// the fight and is still active, a toast included, goes too.
void SceneMgr::RestoreHiddenScreens() {
    GameObject* canvas = Canvas();
    if (!canvas) return;
    for (GameObject* child : canvas->Children()) {
        if (!child->IsAlive()) continue;  // destroyed this frame, freed at its end
        if (child->activeSelf())
            engine::Destroy(child);
        else
            child->SetActive(true);
    }
}

// ---- top-level switches ---------------------------------------------------

void SceneMgr::LoginScene() {
    FitScreen();
    ClearScene();
    CreateUiByName("start scene");
}

void SceneMgr::ChoiceScene() {
    // Clearing has to come first: done after the new screen is created, it would destroy that one
    // along with the old.
    ClearScene();
    CreateUiByName("choose scene");
}

void SceneMgr::MakerScene() {
    ClearScene();
    if (GameObject* ui = CreateUiByName("game maker")) ui->AddComponent<MakerUI>();
}

namespace {

// The roster's player combatant as the run operations see it.
class RosterPlayer : public IRunPlayer {
public:
    // Returns null while the roster has no player, which tells the run operations that there is no
    // combatant to ask. The link object is static and holds no pointer, so the same one serves
    // each later fight.
    static IRunPlayer* Query() {
        static RosterPlayer link;
        RoleMgr* roster = RoleMgr::GetMe();
        return roster && roster->Player ? &link : nullptr;
    }
    float GetCurHp() override { return P().GetCurHp(); }
    float GetCurMp() override { return P().GetCurMp(); }
    float GetMaxHp() override { return P().GetMaxHp(); }
    float GetMaxMp() override { return P().GetMaxMp(); }
    float GetLucky() override { return P().GetLucky(); }
    void SetCurHp(float hp) override { P().SetCurHp(hp); }
    void SetCurMp(float mp) override { P().SetCurMp(mp); }
    void SetHealth(float add) override { P().SetHealth(add); }
    void SetMana(float add) override { P().SetMana(add); }

private:
    // Looks the player up again on each call and does not test it. A link may therefore be used
    // only while Query would return non-null, and should not be kept beyond the player's life.
    static ::Player& P() { return *RoleMgr::GetMe()->Player; }
};

}  // namespace

// Hands the run logic functions for reaching the player, toasts, map, fight and sounds. They look
// their object up when called instead of holding it, so screens and managers that come and go
// later need no new registration.
void SceneMgr::ConnectRunViews() {
    RunViews::SetPlayer(&RosterPlayer::Query);
    RunViews::SetToast([](const std::string& text) { MessageBox3Ui(text); });
    // The leading :: names the screen class; inside SceneMgr a plain MainScene would mean the
    // method. The same goes for FightScene, BattleUI, ExpUI and others below.
    RunViews::SetMap([]() -> IRunMap* { return ::MainScene::GetMe(); });
    RunViews::SetChallengeFight([] {
        ::FightScene* fight = ::FightScene::GetMe();
        return fight && fight->isBattle;
    });
    RunViews::SetSound([](const std::string& clip) {
        if (MusicMgr* music = MusicMgr::GetMe()) music->PlayAudioByName(clip);
    });
}

// Shows the map. With isFight the map was only hidden under the fight, so the hidden screens are
// brought back and the fight's are destroyed; otherwise the canvas is cleared and a new map is
// created. Either way the map found afterwards is set up through OnInit.
void SceneMgr::MainScene(bool isFight) {
    FitScreen();
    if (isFight) {
        ForgetDetailPopup();
        ShutdownRoster();
        RestoreHiddenScreens();
    } else {
        ClearScene();
        CreateUiByName("main scene");
    }
    if (engine::Handle<::MainScene> map = ::MainScene::GetMe()) {
        // OnInit rebuilds the node row; the slot of the node being played
        // must survive it.
        int curSceneId = map->curSceneId;
        map->OnInit();
        // The map is held by a handle and tested again, because OnInit may destroy the screen it
        // runs on.
        if (map) map->curSceneId = curSceneId;
    }
}

void SceneMgr::NextLevelScene() {
    // The level changes before the map is cleared and created, so the new map is set up with the
    // change already made.
    FileMgr::NextLevel(false);
    MainScene(false);
}

void SceneMgr::FightScene(const SceneGameData& data, bool isTrain, bool isBoss, bool isSpecial, bool isElite) {
    FitScreen();
    ShutdownRoster();
    // Must run before the battle screen is created. Otherwise that screen would be hidden as well,
    // and RestoreHiddenScreens would later show it instead of destroying it.
    HideScreens();
    GameObject* ui = CreateUiByName("Battle scene");
    if (!ui) return;
    if (auto* fight = ui->GetComponent<::FightScene>()) fight->OnInit(data, isTrain, isBoss, isSpecial, isElite);
}

// Opens the same template as FightScene but starts it through OnintBattle, with an id and a
// Battle. The roster is not shut down here; BattleEndScene does that on the way back.
void SceneMgr::BattleScene(int id, const Battle& battle) {
    FitScreen();
    HideScreens();
    GameObject* ui = CreateUiByName("Battle scene");
    if (!ui) return;
    if (auto* fight = ui->GetComponent<::FightScene>()) fight->OnintBattle(id, battle);
}

// The way back from BattleScene: the fight's screens are destroyed and the ones below return. The
// hall is refreshed only if it is open, and after the restore, so it is updated when it is visible
// again.
void SceneMgr::BattleEndScene() {
    ForgetDetailPopup();
    ShutdownRoster();
    RestoreHiddenScreens();
    if (RongyuUI* hall = RongyuUI::GetMe()) hall->UpdateScene();
    if (MusicMgr* music = MusicMgr::GetMe()) music->PlayMusicByName("scene", true);
}

// ---- hall of fame, permissions, sharing and scanning ------------------------

std::optional<Battle> SceneMgr::_battle6;
// The id given to saomiaoUi, kept until Callback needs it; -1 before the first call. _battle6
// above does the same for erweimaUi.
int SceneMgr::_key3 = -1;

void SceneMgr::BattleSceneUi() {
    GameObject* ui = CreateUiByName("winner scene");
    if (!ui) return;
    ui->AddComponent<RongyuUI>()->UpdateScene();
}

void SceneMgr::BattleUi(GameObject* father, int index) {
    GameObject* ui = CreateUiToFather(father, "winner");
    if (!ui) return;
    ui->AddComponent<::BattleUI>()->UpdateUi(index);
}

void SceneMgr::Exp2Ui(bool isWin, int id, const Battle& battle) {
    GameObject* ui = CreateUiByName("exp2");
    if (!ui) return;
    ui->AddComponent<Exp2UI>()->UpdateUi(isWin, id, battle);
}

void SceneMgr::erweimaUi(const Battle& battle) {
    // A copy is stored because Callback uses it later, when the caller's object may be gone.
    _battle6 = battle;
    OnDeal(kShareKey);
}

void SceneMgr::saomiaoUi(int id) {
    _key3 = id;
    OnDeal(kScanKey);
}

// Asks the host for the permission that belongs to the key and returns without opening a screen. A
// request made while AndroidCall::isOpen is set is dropped.
void SceneMgr::OnDeal(int key) {
    engine::Log::Info("aaaaaaaaaaa Permission:" + std::to_string(key));
    if (AndroidCall::isOpen) return;
    AndroidCall::GetMe();  // the object the host answers to
    AndroidCall::Opened();
    engine::HostActivity::Device().Call("checkAndRequestPermission", key);
}

// Second half of saomiaoUi and erweimaUi: opens the screen that matches the key, with the argument
// stored earlier. The key arrives as text, so it is compared with the constants turned into text.
// Other keys do nothing, nor does a share key when no Battle was stored.
void SceneMgr::Callback(const std::string& key) {
    if (key == std::to_string(kScanKey)) {
        if (GameObject* ui = CreateUiByName("saomiao")) ui->AddComponent<saomiaoUI>()->Init(_key3);
    } else if (key == std::to_string(kShareKey)) {
        if (!_battle6) return;
        if (GameObject* ui = CreateUiByName("erweima")) ui->AddComponent<erweimaUI>()->Init(*_battle6);
    }
}

void SceneMgr::ImagePickerUi(const std::vector<std::string>& paths, std::function<void(const std::string&)> picked) {
    GameObject* ui = CreateUiByName("image picker");
    if (!ui) {
        // The caller still gets its answer when the picker cannot open: an empty path instead of a
        // chosen one.
        if (picked) picked("");
        return;
    }
    ui->AddComponent<ImagePickerUI>()->Init(paths, std::move(picked));
}

// ---- help pages -----------------------------------------------------------

void SceneMgr::QuestionUi() {
    CreateUiByName("question scene");  // the page closes itself (PropertyDesUI in its template)
}

void SceneMgr::PropertyDesUi() {
    CreateUiByName("quality scene");  // the page closes itself (PropertyDesUI in its template)
}

void SceneMgr::KeyWordUi() {
    CreateUiByName("key scene");  // the page closes itself (PropertyDesUI in its template)
}

// ---- boxes and toasts -----------------------------------------------------

void SceneMgr::MessageBoxUi(const std::string& str, std::function<void()> ok, std::function<void()> no) {
    GameObject* ui = CreateUiByName("message1 scene");
    if (!ui) return;
    if (MessageBoxUI* box = ui->GetComponent<MessageBoxUI>()) box->Init(str, std::move(ok), std::move(no));
}

// Uses the same MessageBoxUI as MessageBoxUi but another template, and passes null for the second
// callback.
void SceneMgr::MessageBox2Ui(const std::string& str, std::function<void()> ok) {
    GameObject* ui = CreateUiByName("message2 scene");
    if (!ui) return;
    if (MessageBoxUI* box = ui->GetComponent<MessageBoxUI>()) box->Init(str, std::move(ok), nullptr);
}

void SceneMgr::MessageBox3Ui(const std::string& str) {
    // Auto fight mutes toasts. The flag counts only while a fight screen exists, so leaving it on
    // does not silence the map.
    if (::FightScene::Exists() && ::FightScene::AutoFight) return;
    GameObject* ui = CreateUiByName("message3 scene");
    if (!ui) return;
    // ClearScene recognises toasts by this name and lets the active ones finish across a scene
    // switch.
    ui->name = kToastName;
    ui->AddComponent<MessageBox3UI>()->Init(str);
}

// Fills the text directly, with no screen component attached here, and returns the box so that the
// caller can hold on to it. A template without center/Text still opens, with its own text
// unchanged.
GameObject* SceneMgr::MessageBox4Ui(const std::string& str) {
    GameObject* ui = CreateUiByName("message4 scene");
    if (!ui) return nullptr;
    GameObject* t = ui->FindChild("center/Text");
    if (engine::Text* text = t ? t->GetComponent<engine::Text>() : nullptr) text->SetText(str);
    return ui;
}

// ---- detail popups --------------------------------------------------------

GameObject* SceneMgr::SingleDes(const std::string& scene, bool isShow,
                                const std::function<void(GameObject*)>& init) {
    // Closing ignores the scene name: whichever detail popup is open is destroyed.
    if (!isShow) {
        if (GameObject* open = SingleDesUi.get()) engine::Destroy(open);
        // Emptied at once, so another popup may open in the same frame.
        SingleDesUi.reset();
        return nullptr;
    }
    // While one popup is open a second is refused: null is returned and init does not run. The
    // caller has to close the first with isShow false.
    if (SingleDesUi) return nullptr;
    GameObject* ui = CreateUiByName(scene);
    if (!ui) return nullptr;
    // Remembered before its set-up, so that a set-up asking for another
    // popup finds this one open.
    SingleDesUi = ui;
    if (init) init(ui);
    return ui;
}

// Opens or closes the card popup through SingleDes. The lambda may capture the arguments by
// reference because SingleDes runs it before returning and does not store it; the equipment and
// medicine popups below depend on the same rule.
void SceneMgr::CardDesUi(const SkillData& cardData, bool isShow, Card1UI* ui, SkillIconUI* iconUi) {
    SingleDes("card des", isShow, [&](GameObject* popup) {
        if (CardDesUI* des = popup->GetComponent<CardDesUI>()) des->UpdateUi(cardData, ui, iconUi);
    });
}

void SceneMgr::EquipDesUi(const EquipProperty& equipProperty, bool isShow, Weapon1UI* ui) {
    SingleDes("weapon compare", isShow, [&](GameObject* popup) {
        if (EquipDesUI* des = popup->GetComponent<EquipDesUI>()) des->UpdateUi(equipProperty, ui);
    });
}

void SceneMgr::MedicDesUi(const MedicProperty& medic, bool isShow, MedicUI* ui) {
    SingleDes("medic des", isShow,
              [&](GameObject* popup) { popup->AddComponent<MedicDesUI>()->UpdateUi(medic, ui); });
}

// ---- item widgets and their blocks -----------------------------------------

GameObject* SceneMgr::CardUI(GameObject* father, const BackCard& c) {
    GameObject* ui = CreateUiToFather(father, "skill");
    if (!ui) return nullptr;
    if (Card1UI* face = ui->GetComponent<Card1UI>()) face->UpdateUi(c);
    return ui;
}

GameObject* SceneMgr::EquipUI(GameObject* father, const EquipProperty& c) {
    GameObject* ui = CreateUiToFather(father, "weapon");
    if (!ui) return nullptr;
    if (Weapon1UI* icon = ui->GetComponent<Weapon1UI>()) icon->UpdateUi(c);
    return ui;
}

GameObject* SceneMgr::SkillDesUI(GameObject* father, const SkillData& c) {
    GameObject* ui = CreateUiToFather(father, "skill des");
    if (!ui) return nullptr;
    if (::SkillDesUI* des = ui->GetComponent<::SkillDesUI>()) des->UpdateUi(c);
    return ui;
}

GameObject* SceneMgr::SkillBuffDesUI(GameObject* father, const BuffData& c) {
    GameObject* ui = CreateUiToFather(father, "buffdes2");
    if (!ui) return nullptr;
    ui->AddComponent<::SkillBuffDesUI>()->UpdateUi(c);
    return ui;
}

GameObject* SceneMgr::EquipDesUi2(GameObject* father, const EquipProperty& equipProperty, bool weared,
                                  bool isSelect) {
    GameObject* ui = CreateUiToFather(father, "weapon des2");
    if (!ui) return nullptr;
    if (WeaponDesUI* des = ui->GetComponent<WeaponDesUI>()) des->UpdateUi(equipProperty, weared, isSelect);
    return ui;
}

// Opens the reward screen and passes everything to its Init, including the callback and the lists
// of cards, equipment and medicines.
void SceneMgr::GetRewardUi(const std::string& type, const std::string& text, std::function<void()> ok,
                           const std::string& icon, const std::vector<SkillData>& c,
                           const std::vector<EquipProperty>& w, const std::vector<MedicProperty>& m,
                           const std::string& title) {
    GameObject* ui = CreateUiByName("reward scene");
    if (!ui) return;
    // Init takes the icon before the callback, the reverse of this method's own order.
    ui->AddComponent<GetRewardUI>()->Init(type, text, icon, std::move(ok), c, w, m, title);
}

// ---- menus outside a run ----------------------------------------------------

void SceneMgr::SettingUi() { CreateUiByName("setting scene"); }

void SceneMgr::AchieveSceneUi() {
    GameObject* ui = CreateUiByName("achieve scene");
    if (!ui) return;
    if (AchieveSceneUI* list = ui->GetComponent<AchieveSceneUI>()) list->UpdateScene();
}

void SceneMgr::AchieveUi(GameObject* father, const std::string& key) {
    GameObject* ui = CreateUiToFather(father, "achieve");
    if (!ui) return;
    if (::AchieveUI* row = ui->GetComponent<::AchieveUI>()) row->UpdateUi(key);
}

void SceneMgr::BookScene() {
    GameObject* ui = CreateUiByName("tujian scene");
    if (!ui) return;
    if (::BookScene* book = ui->GetComponent<::BookScene>()) book->UpdateCards();
}

// ---- hero choice and talents -------------------------------------------------

void SceneMgr::PlayerUI(GameObject* father, const RoleData& hero) {
    GameObject* ui = CreateUiToFather(father, "hero");
    if (!ui) return;
    if (::PlayerUI* tile = ui->GetComponent<::PlayerUI>()) tile->UpdateUi(hero);
}

void SceneMgr::TianfuUi() { CreateUiByName("Gift scene"); }

void SceneMgr::GiftCardUi(int index) {
    GameObject* ui = CreateUiByName("card xuanze");
    if (!ui) return;
    if (GiftCardUI* picker = ui->GetComponent<GiftCardUI>()) picker->UpdateUi(index);
}

void SceneMgr::GiftTypeUi(int index) {
    GameObject* ui = CreateUiByName("card type");
    if (!ui) return;
    if (GiftTypeUI* picker = ui->GetComponent<GiftTypeUI>()) picker->UpdateUi(index);
}

void SceneMgr::CardTagUi(GameObject* father, const CardTagData& data) {
    GameObject* ui = CreateUiToFather(father, "card tag");
    if (!ui) return;
    if (CardTagUI* tag = ui->GetComponent<CardTagUI>()) tag->UpdateUi(data);
}

// ---- the map's node cards and node screens ----------------------------------

void SceneMgr::SceneUI(GameObject* father, int index, const SceneGameData& scene) {
    GameObject* ui = CreateUiToFather(father, "xuanxiang");
    if (!ui) return;
    if (::SceneUI* card = ui->GetComponent<::SceneUI>()) card->UpdateUi(index, scene);
}

// The node screens of events, prayer, rest and training share "event scene".
void SceneMgr::EventSceneUi(const SceneGameData& data) {
    // Four node screens share this template, so the component added here is what makes it an
    // event, rest, prayer or training screen.
    if (GameObject* ui = CreateUiByName("event scene")) ui->AddComponent<EventSceneUI>()->UpdateUi(data);
}

void SceneMgr::RestSceneUi(const SceneGameData& data) {
    if (GameObject* ui = CreateUiByName("event scene")) ui->AddComponent<RestSceneUI>()->UpdateUi(data);
}

void SceneMgr::PraySceneUi(const SceneGameData& data) {
    if (GameObject* ui = CreateUiByName("event scene")) ui->AddComponent<PraySceneUI>()->UpdateUi(data);
}

void SceneMgr::TrainSceneUi(const SceneGameData& data) {
    if (GameObject* ui = CreateUiByName("event scene")) ui->AddComponent<TrainSceneUI>()->UpdateUi(data);
}

void SceneMgr::SkillDropUi(const SceneGameData& data) {
    if (GameObject* ui = CreateUiByName("skilldrop scene")) ui->AddComponent<SkillDropUI>()->UpdateUi(data);
}

// ---- after a fight and at the run end ---------------------------------------

void SceneMgr::ChooseCardUi(const std::string& str) {
    // An unknown group name gives null, and then no screen is created at all.
    const MonsterGroupData* group = JsonDataMgr::GetMonsterGroupConfigByName(str);
    GameObject* ui = group ? CreateUiByName("card choose") : nullptr;
    if (!ui) {
        engine::Log::Error("no card chooser for the monster group " + str);
        // Without a chooser nobody would move the fight on, so it is told to go to its equipment
        // step directly.
        if (::FightScene* fight = ::FightScene::GetMe()) fight->OnWeaponUI();
        return;
    }
    ui->AddComponent<ChooseCardUI>()->Init(*group);
}

void SceneMgr::ChooseWeaponUi(const std::string& str) {
    const MonsterGroupData* group = JsonDataMgr::GetMonsterGroupConfigByName(str);
    GameObject* ui = group ? CreateUiByName("weapon get") : nullptr;
    // Stays null in three cases: the group is unknown, the template did not open, or it lacks the
    // component. All three end in the fallback below.
    ChooseWeaponUI* chooser = ui ? ui->GetComponent<ChooseWeaponUI>() : nullptr;
    if (!chooser) {
        engine::Log::Error("no equipment chooser for the monster group " + str);
        // A screen without its chooser component has nothing to drive it, so it is removed before
        // the fight goes on to OnExpUI.
        if (ui) engine::Destroy(ui);
        if (::FightScene* fight = ::FightScene::GetMe()) fight->OnExpUI();
        return;
    }
    chooser->Init(*group);
}

void SceneMgr::ChooseCardUnlockUi(const std::vector<SkillData>& list, std::function<void()> func) {
    GameObject* ui = CreateUiByName("card choose");
    if (!ui) {
        // The callback carries the caller's next step, so it runs straight away when there is no
        // screen to run it later.
        if (func) func();
        return;
    }
    ui->AddComponent<ChooseCardUnlockUI>()->InitCards(list, std::move(func));
}

// Opens the settlement of a fight. A call while one exists is ignored, so two are not stacked. If
// it cannot open, the player is taken where isLogin points: the start screen when true, otherwise
// back to the map under the fight.
void SceneMgr::ExpUi(bool isWin, const SceneGameData& data, bool isLogin) {
    if (::ExpUI::Exists()) return;
    GameObject* ui = CreateUiByName("exp");
    ::ExpUI* settlement = ui ? ui->GetComponent<::ExpUI>() : nullptr;
    // A screen that opened without its component needs no Destroy here. LoginScene clears the
    // canvas, and MainScene(true) destroys the children that are active, this one among them.
    if (!settlement) {
        engine::Log::Error("no settlement screen: the fight ends without it");
        if (isLogin)
            LoginScene();
        else
            MainScene(true);
        return;
    }
    settlement->UpdateUi(isWin, data, isLogin);
}

void SceneMgr::EndUi() {
    // The open screen is kept as it is; a second one would be stacked on top of it.
    if (::EndUI::GetMe()) return;  // the run end is open already
    CreateUiByName("end");
}

// ---- the shop, its sell screens and the backpack ------------------------------

void SceneMgr::ShopUi(const SceneGameData& data) {
    GameObject* ui = CreateUiByName("shop");
    if (!ui) return;
    ui->AddComponent<Shop1UI>()->Init(data);
}

void SceneMgr::CardSellUi() {
    // The sell screen gets no data from here; the component is only attached. EquipSellUi works
    // the same way.
    if (GameObject* ui = CreateUiByName("card sell")) ui->AddComponent<CardSellUI>();
}

void SceneMgr::EquipSellUi() {
    if (GameObject* ui = CreateUiByName("weapon sell")) ui->AddComponent<EquipSellUI>();
}

void SceneMgr::BeibaoUi() { CreateUiByName("Pack scene"); }  // Backpack1UI is in the template

// ---- the fight's widgets -------------------------------------------------------

void SceneMgr::AutoFightUi() { CreateUiByName("auto fight"); }

// Returns the pointer for the caller to keep, or null when father is gone or the template does not
// open.
GameObject* SceneMgr::PointUI(GameObject* father) { return CreateUiToFather(father, "pointer"); }
