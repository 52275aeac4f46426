/*
 * Opens and closes the game's screens, popups and list widgets by instantiating templates under
 * the Canvas or a given parent and passing data to their components. The top-level switches either
 * clear the canvas or, for a fight, hide its screens so that they can be shown again afterwards.
 * One handle tracks the open detail popup, and two static values carry a share or scan request
 * across the permission question to Callback. The run code is also given functions here through
 * which it reaches the player, toast, map, fight state and sound.
 */
#include "core/hub/SceneMgr.h"

#include <utility>

#include "battle/AutoFightUI.h"
#include "battle/FightScene.h"
#include "battle/PointUI.h"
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
#include "screens/Backpack1UI.h"
#include "screens/ChoiceScene.h"
#include "screens/LoginScene.h"
#include "screens/PropertyDesUI.h"
#include "screens/SettingUI.h"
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

// Empty while no detail popup is open; SingleDes refuses to open another one while it is set.
engine::Handle<GameObject> SceneMgr::SingleDesUi;

namespace {
constexpr const char* kProfabs = "Profabs/";

void NotOpened(const std::string& scene) { engine::Log::Error("cannot open the template " + scene); }
}  // namespace

// Uses the component T that the template already carries, and adds one only if there is none, so a
// screen never gets two. Null passes through, which lets Open and OpenUnder hand on a failed
// instantiation unchecked.
template <class T>
T* SceneMgr::Adopt(GameObject* ui) {
    if (!ui) return nullptr;
    if (T* own = ui->GetComponent<T>()) return own;
    return ui->AddComponent<T>();
}

// Null means that the Canvas or the template was not found, which has been logged by then. That is
// why callers test the result before they fill the screen.
template <class T>
T* SceneMgr::Open(const std::string& scene) {
    return Adopt<T>(CreateUiByName(scene));
}

template <class T>
T* SceneMgr::OpenUnder(GameObject* father, const std::string& scene) {
    return Adopt<T>(CreateUiToFather(father, scene));
}

// Looked up by name on each call and not cached, so no stale pointer can be kept here.
GameObject* SceneMgr::Canvas() {
    GameObject* canvas = GameObject::Find("Canvas");
    if (!canvas) engine::Log::Error("no Canvas object to open screens under");
    return canvas;
}

// Opens a full screen: the name is joined to the template folder, so "exp" loads "Profabs/exp".
// The new object becomes a child of the canvas, where ClearScene, HideScreens and
// RestoreHiddenScreens will find it.
GameObject* SceneMgr::CreateUiByName(const std::string& scene) {
    GameObject* canvas = Canvas();
    if (!canvas) return nullptr;
    GameObject* ui = engine::Instantiate(kProfabs + scene, canvas);
    if (!ui) {
        NotOpened(scene);
        return nullptr;
    }
    ui->transform()->SetLocalPosition({0, 0, 0});
    ui->transform()->SetLocalScale({1, 1, 1});
    // With anchors stretched to the parent's edges, a zero sizeDelta makes the screen exactly as
    // large as the canvas.
    if (engine::RectTransform* rect = ui->rectTransform()) rect->sizeDelta = {0, 0};
    return ui;
}

GameObject* SceneMgr::CreateUiToFather(GameObject* ui, const std::string& scene) {
    if (!engine::IsAlive(ui)) {
        engine::Log::Error("no parent to open " + scene + " under");
        return nullptr;
    }
    GameObject* child = engine::Instantiate(kProfabs + scene, ui);
    if (!child) {
        NotOpened(scene);
        return nullptr;
    }
    // Position and scale are reset as for a screen, but the size is left alone, so a row or icon
    // keeps the size of its template.
    child->transform()->SetLocalPosition({0, 0, 0});
    child->transform()->SetLocalScale({1, 1, 1});
    return child;
}

// Drops the reference without destroying the popup. The switches that call it go on to clear or
// restore the canvas, and the next popup must not be refused because of the old one.
void SceneMgr::ForgetDetailPopup() { SingleDesUi.reset(); }

void SceneMgr::FitScreen() {
    if (GameMgr* game = GameMgr::GetMe(); engine::IsAlive(game)) game->Shipei();
}

// Each switch that calls this does so before it destroys, hides or restores canvas children, so
// the roster is shut down and paused while the screens of the fight still exist.
void SceneMgr::ShutdownRoster() {
    RoleMgr* roster = RoleMgr::GetMe();
    roster->Shutdown();
    roster->_isPause = true;
}

// Empties the canvas for a switch that builds its screen anew. It must run before the new screen
// is opened, or that screen would be destroyed with the rest.
void SceneMgr::ClearScene() {
    ForgetDetailPopup();
    ShutdownRoster();
    if (GameObject* canvas = Canvas()) {
        // A toast still fading stays.  One that a fight hid is not fading: it
        // would otherwise linger hidden and come back after a later fight.
        for (GameObject* child : canvas->Children())
            if (child->name != kToastName || !child->activeSelf()) engine::Destroy(child);
    }
    // Searching by tag also reaches objects that are not direct children of the canvas, which the
    // loop above does not visit.
    for (GameObject* obj : GameObject::FindGameObjectsWithTag("skill")) engine::Destroy(obj);
}

// Leaves every live child of the canvas inactive. Call it before opening the fight, since
// RestoreHiddenScreens tells hidden screens from the fight's own by the active flag alone.
void SceneMgr::HideScreens() {
    if (GameObject* canvas = Canvas())
        for (GameObject* child : canvas->Children())
            if (child->IsAlive()) child->SetActive(false);
}

// Undoes HideScreens by swapping the two groups: what is active belongs to the fight and goes,
// what is inactive comes back. With a hidden map and an active fight screen on the canvas, the
// fight is destroyed and the map is shown with its state intact.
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
    Open<::LoginScene>("start scene");
}

void SceneMgr::ChoiceScene() {
    ClearScene();
    Open<::ChoiceScene>("choose scene");
}

void SceneMgr::MakerScene() {
    ClearScene();
    Open<MakerUI>("game maker");
}

namespace {

// The roster's player combatant as the run operations see it.
class RosterPlayer : public IRunPlayer {
public:
    // One shared object without state serves every query, and null stands for "no player combatant
    // now". The roster is asked again on each call, so callers should query afresh rather than
    // keep the pointer.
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
    // Dereferences without a test, so the methods above may be called only while the roster still
    // has its Player, as Query has just checked.
    static ::Player& P() { return *RoleMgr::GetMe()->Player; }
};

}  // namespace

// Hooks the run code up to the screens, so that it can work through plain functions and
// interfaces. Each function looks its target up when it is called, so screens may come and go
// after this registration.
void SceneMgr::ConnectRunViews() {
    RunViews::SetPlayer(&RosterPlayer::Query);
    RunViews::SetToast([](const std::string& text) { MessageBox3Ui(text); });
    // The return type is spelled out because the lambda has to yield the interface pointer, not a
    // pointer to the map class.
    RunViews::SetMap([]() -> IRunMap* { return ::MainScene::GetMe(); });
    RunViews::SetChallengeFight([] {
        ::FightScene* fight = ::FightScene::GetMe();
        return fight && fight->isBattle;
    });
    RunViews::SetSound([](const std::string& clip) {
        if (MusicMgr* music = MusicMgr::GetMe()) music->PlayAudioByName(clip);
    });
}

// Returning from a fight shows the map that was hidden for it; otherwise the canvas is cleared and
// a new map is opened. Both ways end in OnInit, so the node row is rebuilt in either case.
void SceneMgr::MainScene(bool isFight) {
    FitScreen();
    if (isFight) {
        ForgetDetailPopup();
        ShutdownRoster();
        RestoreHiddenScreens();
    } else {
        ClearScene();
        Open<::MainScene>("main scene");
    }
    if (engine::Handle<::MainScene> map = ::MainScene::GetMe()) {
        // OnInit rebuilds the node row; the slot of the node being played
        // must survive it.
        int curSceneId = map->curSceneId;
        map->OnInit();
        // Tested a second time through the handle, in case the map was destroyed during OnInit; a
        // raw pointer could not show that.
        if (map) map->curSceneId = curSceneId;
    }
}

// The run is moved on first, so that the map opened next is built from the changed state.
void SceneMgr::NextLevelScene() {
    FileMgr::NextLevel(false);
    MainScene(false);
}

// The order matters: the older screens are hidden before the fight is opened. Hiding them
// afterwards would hide the fight too, and RestoreHiddenScreens could no longer tell the two
// apart.
void SceneMgr::FightScene(const SceneGameData& data, bool isTrain, bool isBoss, bool isSpecial, bool isElite) {
    FitScreen();
    ShutdownRoster();
    HideScreens();
    if (auto* fight = Open<::FightScene>(kFightTemplate)) fight->OnInit(data, isTrain, isBoss, isSpecial, isElite);
}

// Keeps the hide-then-open order of FightScene, but sets the fight up from an id and a Battle.
// BattleEndScene is its counterpart and brings the hidden screens back.
void SceneMgr::BattleScene(int id, const Battle& battle) {
    FitScreen();
    HideScreens();
    if (auto* fight = Open<::FightScene>(kFightTemplate)) fight->OnintBattle(id, battle);
}

// The hall is refreshed only after the restore, when it is active again, and only if it exists;
// the scene music then replaces that of the fight.
void SceneMgr::BattleEndScene() {
    ForgetDetailPopup();
    ShutdownRoster();
    RestoreHiddenScreens();
    if (RongyuUI* hall = RongyuUI::GetMe()) hall->UpdateScene();
    if (MusicMgr* music = MusicMgr::GetMe()) music->PlayMusicByName("scene", true);
}

// ---- hall of fame, permissions, sharing and scanning ------------------------

std::optional<Battle> SceneMgr::_battle6;
// The id of the last scan request, kept until Callback passes it to the scan screen; -1 until the
// first request.
int SceneMgr::_key3 = -1;

void SceneMgr::BattleSceneUi() {
    if (auto* hall = Open<RongyuUI>("winner scene")) hall->UpdateScene();
}

void SceneMgr::BattleUi(GameObject* father, int index) {
    if (auto* row = OpenUnder<::BattleUI>(father, "winner")) row->UpdateUi(index);
}

void SceneMgr::Exp2Ui(bool isWin, int id, const Battle& battle) {
    if (auto* settlement = Open<Exp2UI>("exp2")) settlement->UpdateUi(isWin, id, battle);
}

void SceneMgr::erweimaUi(const Battle& battle) {
    // Stored as a copy because Callback uses it later, when the caller's battle may be gone.
    _battle6 = battle;
    OnDeal(kShareKey);
}

void SceneMgr::saomiaoUi(int id) {
    _key3 = id;
    OnDeal(kScanKey);
}

// Asks the host for the permission behind a share or scan. Nothing is opened here: the screen
// appears when the host's answer reaches Callback with the same key. While AndroidCall::isOpen is
// set, a further request is dropped.
void SceneMgr::OnDeal(int key) {
    engine::Log::Info("aaaaaaaaaaa Permission:" + std::to_string(key));
    if (AndroidCall::isOpen) return;
    AndroidCall::GetMe();  // the object the host answers to
    AndroidCall::Opened();
    engine::HostActivity::Device().Call("checkAndRequestPermission", key);
}

// The answer arrives as text, so it is compared with the decimal form of each key; any other text
// is ignored. A share answer with no stored battle opens nothing.
void SceneMgr::Callback(const std::string& key) {
    if (key == std::to_string(kScanKey)) {
        if (auto* scan = Open<saomiaoUI>("saomiao")) scan->Init(_key3);
    } else if (key == std::to_string(kShareKey)) {
        if (!_battle6) return;
        if (auto* share = Open<erweimaUI>("erweima")) share->Init(*_battle6);
    }
}

void SceneMgr::ImagePickerUi(const std::vector<std::string>& paths, std::function<void(const std::string&)> picked) {
    ImagePickerUI* picker = Open<ImagePickerUI>("image picker");
    if (!picker) {
        // Without a picker the callback still runs, so the caller is not left waiting for a choice
        // that cannot come.
        if (picked) picked("");
        return;
    }
    picker->Init(paths, std::move(picked));
}

// ---- help pages -----------------------------------------------------------

void SceneMgr::QuestionUi() {
    Open<PropertyDesUI>("question scene");  // the page closes itself
}

void SceneMgr::PropertyDesUi() {
    Open<PropertyDesUI>("quality scene");  // the page closes itself
}

void SceneMgr::KeyWordUi() {
    Open<PropertyDesUI>("key scene");  // the page closes itself
}

// ---- boxes and toasts -----------------------------------------------------

void SceneMgr::MessageBoxUi(const std::string& str, std::function<void()> ok, std::function<void()> no) {
    if (MessageBoxUI* box = Open<MessageBoxUI>("message1 scene")) box->Init(str, std::move(ok), std::move(no));
}

// Has no refusal callback, so null is passed in its place; the box class is the one MessageBoxUi
// uses, with another template.
void SceneMgr::MessageBox2Ui(const std::string& str, std::function<void()> ok) {
    if (MessageBoxUI* box = Open<MessageBoxUI>("message2 scene")) box->Init(str, std::move(ok), nullptr);
}

void SceneMgr::MessageBox3Ui(const std::string& str) {
    // While a fight runs on automatic, toasts are dropped altogether, not queued for later.
    if (::FightScene::Exists() && ::FightScene::AutoFight) return;
    MessageBox3UI* toast = Open<MessageBox3UI>("message3 scene");
    if (!toast) return;
    // The name is what marks a toast: ClearScene spares an active child with this name, and
    // BackKey::Uncovered does not count it as a cover.
    toast->gameObject()->name = kToastName;
    toast->Init(str);
}

// Adopts no component, so the caller gets the object itself and decides when to destroy it. If the
// template has no "center/Text" with a Text component, the box opens with its text unchanged.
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
    // Hiding ignores the scene name and closes whichever detail popup is open; with none open it
    // does nothing. The handle is emptied at once, although destruction waits for the end of the
    // frame, so another popup can open in the same frame.
    if (!isShow) {
        if (GameObject* open = SingleDesUi.get()) engine::Destroy(open);
        SingleDesUi.reset();
        return nullptr;
    }
    // A second request to show is ignored: it returns null and its set-up is not run, so the first
    // popup keeps its content.
    if (SingleDesUi) return nullptr;
    GameObject* ui = CreateUiByName(scene);
    if (!ui) return nullptr;
    // Remembered before its set-up, so that a set-up asking for another
    // popup finds this one open.
    SingleDesUi = ui;
    if (init) init(ui);
    return ui;
}

// Capturing by reference is fine here because SingleDes runs the set-up before it returns and does
// not keep it. The popup it passes is never null, so the adopted component is used without a test.
void SceneMgr::CardDesUi(const SkillData& cardData, bool isShow, Card1UI* ui, SkillIconUI* iconUi) {
    SingleDes("card des", isShow, [&](GameObject* popup) {
        Adopt<CardDesUI>(popup)->UpdateUi(cardData, ui, iconUi);
    });
}

void SceneMgr::EquipDesUi(const EquipProperty& equipProperty, bool isShow, Weapon1UI* ui) {
    SingleDes("weapon compare", isShow, [&](GameObject* popup) {
        Adopt<EquipDesUI>(popup)->UpdateUi(equipProperty, ui);
    });
}

void SceneMgr::MedicDesUi(const MedicProperty& medic, bool isShow, MedicUI* ui) {
    SingleDes("medic des", isShow, [&](GameObject* popup) { Adopt<MedicDesUI>(popup)->UpdateUi(medic, ui); });
}

// ---- item widgets and their blocks -----------------------------------------

GameObject* SceneMgr::CardUI(GameObject* father, const BackCard& c) {
    Card1UI* face = OpenUnder<Card1UI>(father, "skill");
    if (!face) return nullptr;
    face->UpdateUi(c);
    return face->gameObject();
}

GameObject* SceneMgr::EquipUI(GameObject* father, const EquipProperty& c) {
    Weapon1UI* icon = OpenUnder<Weapon1UI>(father, "weapon");
    if (!icon) return nullptr;
    icon->UpdateUi(c);
    return icon->gameObject();
}

// The leading :: on the type is needed, because inside SceneMgr the plain name means this method
// and not the widget class.
GameObject* SceneMgr::SkillDesUI(GameObject* father, const SkillData& c) {
    ::SkillDesUI* des = OpenUnder<::SkillDesUI>(father, "skill des");
    if (!des) return nullptr;
    des->UpdateUi(c);
    return des->gameObject();
}

GameObject* SceneMgr::SkillBuffDesUI(GameObject* father, const BuffData& c) {
    ::SkillBuffDesUI* des = OpenUnder<::SkillBuffDesUI>(father, "buffdes2");
    if (!des) return nullptr;
    des->UpdateUi(c);
    return des->gameObject();
}

GameObject* SceneMgr::EquipDesUi2(GameObject* father, const EquipProperty& equipProperty, bool weared,
                                  bool isSelect) {
    WeaponDesUI* des = OpenUnder<WeaponDesUI>(father, "weapon des2");
    if (!des) return nullptr;
    des->UpdateUi(equipProperty, weared, isSelect);
    return des->gameObject();
}

void SceneMgr::GetRewardUi(const std::string& type, const std::string& text, std::function<void()> ok,
                           const std::string& icon, const std::vector<SkillData>& c,
                           const std::vector<EquipProperty>& w, const std::vector<MedicProperty>& m,
                           const std::string& title) {
    if (GetRewardUI* reward = Open<GetRewardUI>("reward scene"))
        reward->Init(type, text, icon, std::move(ok), c, w, m, title);
}

// ---- menus outside a run ----------------------------------------------------

void SceneMgr::SettingUi() { Open<::SettingUI>("setting scene"); }

void SceneMgr::AchieveSceneUi() {
    if (AchieveSceneUI* list = Open<AchieveSceneUI>("achieve scene")) list->UpdateScene();
}

void SceneMgr::AchieveUi(GameObject* father, const std::string& key) {
    if (::AchieveUI* row = OpenUnder<::AchieveUI>(father, "achieve")) row->UpdateUi(key);
}

void SceneMgr::BookScene() {
    if (::BookScene* book = Open<::BookScene>("tujian scene")) book->UpdateCards();
}

// ---- hero choice and talents -------------------------------------------------

void SceneMgr::PlayerUI(GameObject* father, const RoleData& hero) {
    if (::PlayerUI* tile = OpenUnder<::PlayerUI>(father, "hero")) tile->UpdateUi(hero);
}

void SceneMgr::TianfuUi() { Open<GiftUI>("Gift scene"); }

void SceneMgr::GiftCardUi(int index) {
    if (GiftCardUI* picker = Open<GiftCardUI>("card xuanze")) picker->UpdateUi(index);
}

void SceneMgr::GiftTypeUi(int index) {
    if (GiftTypeUI* picker = Open<GiftTypeUI>("card type")) picker->UpdateUi(index);
}

// One tile per call: a caller that fills a list calls this once for each tag, and the tiles line
// up under father in that order.
void SceneMgr::CardTagUi(GameObject* father, const CardTagData& data) {
    if (CardTagUI* tag = OpenUnder<CardTagUI>(father, "card tag")) tag->UpdateUi(data);
}

// ---- the map's node cards and node screens ----------------------------------

void SceneMgr::SceneUI(GameObject* father, int index, const SceneGameData& scene) {
    if (::SceneUI* card = OpenUnder<::SceneUI>(father, "xuanxiang")) card->UpdateUi(index, scene);
}

// The node screens of events, prayer, rest and training share one template.
void SceneMgr::EventSceneUi(const SceneGameData& data) {
    // As the template is shared, the component type given to Open is what makes the screen an
    // event, rest, prayer or training node.
    if (auto* screen = Open<EventSceneUI>(NodeSceneUI::kTemplate)) screen->UpdateUi(data);
}

void SceneMgr::RestSceneUi(const SceneGameData& data) {
    if (auto* screen = Open<RestSceneUI>(NodeSceneUI::kTemplate)) screen->UpdateUi(data);
}

void SceneMgr::PraySceneUi(const SceneGameData& data) {
    if (auto* screen = Open<PraySceneUI>(NodeSceneUI::kTemplate)) screen->UpdateUi(data);
}

void SceneMgr::TrainSceneUi(const SceneGameData& data) {
    if (auto* screen = Open<TrainSceneUI>(NodeSceneUI::kTemplate)) screen->UpdateUi(data);
}

void SceneMgr::SkillDropUi(const SceneGameData& data) {
    if (auto* dialog = Open<SkillDropUI>("skilldrop scene")) dialog->UpdateUi(data);
}

// ---- after a fight and at the run end ---------------------------------------

void SceneMgr::ChooseCardUi(const std::string& str) {
    const MonsterGroupData* group = JsonDataMgr::GetMonsterGroupConfigByName(str);
    // An unknown group is caught before Open, so no empty chooser is left on the canvas.
    ChooseCardUI* chooser = group ? Open<ChooseCardUI>("card choose") : nullptr;
    if (!chooser) {
        engine::Log::Error("no card chooser for the monster group " + str);
        if (::FightScene* fight = ::FightScene::GetMe()) fight->OnWeaponUI();
        return;
    }
    chooser->Init(*group);
}

void SceneMgr::ChooseWeaponUi(const std::string& str) {
    const MonsterGroupData* group = JsonDataMgr::GetMonsterGroupConfigByName(str);
    ChooseWeaponUI* chooser = group ? Open<ChooseWeaponUI>("weapon get") : nullptr;
    if (!chooser) {
        engine::Log::Error("no equipment chooser for the monster group " + str);
        // The same fall-through one step later: without an equipment chooser the fight goes
        // straight on to its settlement.
        if (::FightScene* fight = ::FightScene::GetMe()) fight->OnExpUI();
        return;
    }
    chooser->Init(*group);
}

// Borrows the template of ChooseCardUi with a different component. If it cannot open, func runs at
// once so that whatever follows the unlock still happens; otherwise func is handed over to the
// screen.
void SceneMgr::ChooseCardUnlockUi(const std::vector<SkillData>& list, std::function<void()> func) {
    ChooseCardUnlockUI* unlock = Open<ChooseCardUnlockUI>("card choose");
    if (!unlock) {
        if (func) func();
        return;
    }
    unlock->InitCards(list, std::move(func));
}

void SceneMgr::ExpUi(bool isWin, const SceneGameData& data, bool isLogin) {
    // A fight may be settled only once, so a further call while the settlement exists is ignored.
    if (::ExpUI::Exists()) return;
    ::ExpUI* settlement = Open<::ExpUI>("exp");
    if (!settlement) {
        engine::Log::Error("no settlement screen: the fight ends without it");
        // With no settlement screen to lead the player out, the switch is made here: isLogin goes
        // to the start screen, otherwise the map hidden for the fight is brought back.
        if (isLogin)
            LoginScene();
        else
            MainScene(true);
        return;
    }
    settlement->UpdateUi(isWin, data, isLogin);
}

void SceneMgr::EndUi() {
    if (::EndUI::GetMe()) return;  // the run end is open already
    Open<::EndUI>("end");
}

// ---- the shop, its sell screens and the backpack ------------------------------

void SceneMgr::ShopUi(const SceneGameData& data) {
    if (Shop1UI* shop = Open<Shop1UI>(Shop1UI::kTemplate)) shop->Init(data);
}

void SceneMgr::CardSellUi() {
    Open<CardSellUI>("card sell");
}

void SceneMgr::EquipSellUi() {
    Open<EquipSellUI>("weapon sell");
}

void SceneMgr::BeibaoUi() { Open<Backpack1UI>("Pack scene"); }

// ---- the fight's widgets -------------------------------------------------------

void SceneMgr::AutoFightUi() { Open<AutoFightUI>("auto fight"); }

// Returns the root object so that the fight can move or remove the pointer, or null if it could
// not be created.
GameObject* SceneMgr::PointUI(GameObject* father) {
    ::PointUI* pointer = OpenUnder<::PointUI>(father, "pointer");
    return pointer ? pointer->gameObject() : nullptr;
}
