#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"

#include "core/state/Battle.h"

struct BackCard;
class Card1UI;
class MedicUI;
class SkillIconUI;
class Weapon1UI;
struct BuffData;
struct CardData;
struct CardTagData;
struct EquipProperty;
struct MedicProperty;
struct RoleData;
struct SceneGameData;
struct SkillData;

// The navigation hub: the only place that turns a template name into a
// screen.  Every screen, popup and list widget is opened by one operation
// here, placed under "Canvas" (or under a given parent), given its component
// and handed its data.  The hub also switches between the title, the hero
// choice, the credits and the map, and into and out of fights.
//
// An opener whose template cannot be instantiated logs one line ("cannot
// open the template <name>", after the template loader's own) and stops
// there: no component, nothing handed over, unless its comment below says
// where it goes on instead.  A screen's component is the one its template
// holds, else a new one (Adopt).
class SceneMgr {
public:
    // The one open card, equipment or potion detail popup (empty when none).
    static engine::Handle<engine::GameObject> SingleDesUi;

    // The name the toast's object takes, so that clearing the canvas spares it.
    static constexpr const char* kToastName = "Message3";
    // The fight screen's template (node fights and challenges).
    static constexpr const char* kFightTemplate = "Battle scene";

    // "Profabs/" + scene under "Canvas", at the origin, unit scale, stretched
    // over the canvas.  nullptr, with the one log line, when it cannot be made.
    static engine::GameObject* CreateUiByName(const std::string& scene);
    // The same under ui (the size is left as the template has it).
    static engine::GameObject* CreateUiToFather(engine::GameObject* ui, const std::string& scene);
    // Forgets the detail popup, shuts the roster down, destroys every child of
    // "Canvas" but the toast, then every object tagged "skill".
    static void ClearScene();

    // Plugs the roster's player, the toast, the map screen and the sound
    // effects into the run operations (RunViews).
    static void ConnectRunViews();

    // Top-level switches and fights.
    static void LoginScene();
    static void ChoiceScene();
    static void MakerScene();
    // isFight: the return from a fight (visible objects go, the hidden map
    // comes back); else a new map.
    static void MainScene(bool isFight);
    // Leaving a node screen: the node leaves the queue (FileMgr::NextLevel),
    // then a new map.
    static void NextLevelScene();
    // A node fight: everything under "Canvas" is hidden (kept for the
    // return) and the fight screen "Battle scene" is added.
    static void FightScene(const SceneGameData& data, bool isTrain, bool isBoss, bool isSpecial, bool isElite);
    // A challenge fight of stored hero number id against battle; the roster
    // is not shut down first.
    static void BattleScene(int id, const Battle& battle);
    // The end of a challenge: visible objects go, the hidden hall of fame
    // comes back.
    static void BattleEndScene();

    // ---- Permissions, sharing and scanning ------------------------------
    // The hero to share once the host has granted key 6, and the own stored
    // hero to challenge with once it has granted key 3.  Every tap sets them,
    // also one whose request is dropped.
    static std::optional<Battle> _battle6;
    static int _key3;
    // Request keys of the host's permission call.
    static constexpr int kScanKey = 3;
    static constexpr int kShareKey = 6;
    static void erweimaUi(const Battle& battle);
    static void saomiaoUi(int id);
    // Asks the host for the permissions of key; dropped while a request waits.
    static void OnDeal(int key);
    // The host granted key: its screen opens.
    static void Callback(const std::string& key);
    // The desktop's picture picker over the gallery folder's pictures; picked
    // gets "" at once when the picker cannot be opened.
    static void ImagePickerUi(const std::vector<std::string>& paths, std::function<void(const std::string&)> picked);

    // Help pages.
    static void QuestionUi();
    static void PropertyDesUi();
    static void KeyWordUi();

    // Boxes and toasts.
    static void MessageBoxUi(const std::string& str, std::function<void()> ok, std::function<void()> no);
    static void MessageBox2Ui(const std::string& str, std::function<void()> ok);
    // Does nothing while a fight screen exists with auto fight on.
    static void MessageBox3Ui(const std::string& str);
    // The wait box; the caller destroys the object it gets back.
    static engine::GameObject* MessageBox4Ui(const std::string& str);

    // The one-detail-popup rule of the card, equipment and potion popups.
    // isShow: opens scene unless a popup is already open, remembers it, then
    // runs init on it (nullptr when nothing was opened); !isShow: closes the
    // open popup, if any.
    static engine::GameObject* SingleDes(const std::string& scene, bool isShow,
                                         const std::function<void(engine::GameObject*)>& init);
    // Closes the open detail popup, of whatever kind (nothing when none is open).
    static void CloseDes() { SingleDes("", false, nullptr); }

    // ---- Screens, popups and widgets ------------------------------------
    // Each opens its template through Open or OpenUnder and hands the
    // component its data (the detail popups through SingleDes, the wait box
    // sets its text itself); the parameter types are the records the screens
    // show.
    static void TianfuUi();
    static void BeibaoUi();
    static void BookScene();
    static void BattleSceneUi();
    static void AchieveSceneUi();
    static void SettingUi();
    static void GetRewardUi(const std::string& type, const std::string& text, std::function<void()> ok,
                            const std::string& icon, const std::vector<SkillData>& c,
                            const std::vector<EquipProperty>& w, const std::vector<MedicProperty>& m,
                            const std::string& title);
    // The reward chain after a won fight, each with the name of the fight's
    // monster group.  A chooser that cannot be opened, or whose group has no
    // row, logs "no card chooser ..." / "no equipment chooser ..." and passes
    // straight on to the next step of the open fight screen.
    static void ChooseCardUi(const std::string& str);
    static void ChooseWeaponUi(const std::string& str);
    // The permanent card unlock of list; func runs when it closes (also when
    // it cannot be opened).
    static void ChooseCardUnlockUi(const std::vector<SkillData>& list, std::function<void()> func);
    // The settlement of a fight.  Does nothing while a settlement screen
    // already exists; when it cannot be opened the game goes where its
    // button would have led.
    static void ExpUi(bool isWin, const SceneGameData& data, bool isLogin);
    static void Exp2Ui(bool isWin, int id, const Battle& battle);
    static void EventSceneUi(const SceneGameData& data);
    static void RestSceneUi(const SceneGameData& data);
    static void PraySceneUi(const SceneGameData& data);
    static void TrainSceneUi(const SceneGameData& data);
    static void SkillDropUi(const SceneGameData& data);
    static void ShopUi(const SceneGameData& data);
    static void CardSellUi();
    static void EquipSellUi();
    // The run end: books the run, saves, then the unlock choices and the title.
    // Does nothing while a run-end screen exists.
    static void EndUi();
    static void GiftCardUi(int index);
    static void GiftTypeUi(int index);
    static void AutoFightUi();
    // The three detail popups share SingleDesUi (see SingleDes).
    static void CardDesUi(const SkillData& cardData, bool isShow, Card1UI* ui, SkillIconUI* iconUi);
    static void EquipDesUi(const EquipProperty& equipProperty, bool isShow, Weapon1UI* ui);
    static void MedicDesUi(const MedicProperty& medic, bool isShow, MedicUI* ui);
    static void SceneUI(engine::GameObject* father, int index, const SceneGameData& scene);
    static engine::GameObject* CardUI(engine::GameObject* father, const BackCard& c);
    static engine::GameObject* EquipUI(engine::GameObject* father, const EquipProperty& c);
    static engine::GameObject* SkillDesUI(engine::GameObject* father, const SkillData& c);
    static engine::GameObject* SkillBuffDesUI(engine::GameObject* father, const BuffData& c);
    static engine::GameObject* EquipDesUi2(engine::GameObject* father, const EquipProperty& equipProperty,
                                           bool weared, bool isSelect);
    static void PlayerUI(engine::GameObject* father, const RoleData& hero);
    static void CardTagUi(engine::GameObject* father, const CardTagData& data);
    static void BattleUi(engine::GameObject* father, int index);
    static void AchieveUi(engine::GameObject* father, const std::string& key);
    static engine::GameObject* PointUI(engine::GameObject* father);

private:
    // ui's component T: the one it holds, else a new one; nullptr for no ui.
    template <class T>
    static T* Adopt(engine::GameObject* ui);
    // Adopt on CreateUiByName(scene) / CreateUiToFather(father, scene).
    template <class T>
    static T* Open(const std::string& scene);
    template <class T>
    static T* OpenUnder(engine::GameObject* father, const std::string& scene);

    static engine::GameObject* Canvas();
    static void FitScreen();
    static void ShutdownRoster();
    static void ForgetDetailPopup();
    // After a fight: every visible child of "Canvas" goes, every hidden one is shown.
    static void RestoreHiddenScreens();
    // Before a fight: every child of "Canvas" is hidden and stays for the return.
    static void HideScreens();
};
