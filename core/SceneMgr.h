#pragma once
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"

struct SceneGameData;
struct Battle;

// The navigation hub: the only place that turns a template name into a
// screen.  Every screen, popup and list widget is opened by one operation
// here, placed under "Canvas" (or under a given parent), given its component
// and handed its data.  The hub also switches between the title, the hero
// choice, the credits and the map, and into and out of fights.
//
// An opener whose template cannot be instantiated stops there: no component,
// no message (the template loader logs the name).
class SceneMgr {
public:
    // The one open card, equipment or potion detail popup (empty when none).
    static engine::Handle<engine::GameObject> SingleDesUi;

    // The name the toast's object takes, so that clearing the canvas spares it.
    static constexpr const char* kToastName = "Message3";

    // "Profabs/" + scene under "Canvas", at the origin, unit scale, stretched
    // over the canvas.  nullptr when it cannot be made.
    static engine::GameObject* CreateUiByName(const std::string& scene);
    // The same under ui (the size is left as the template has it).
    static engine::GameObject* CreateUiToFather(engine::GameObject* ui, const std::string& scene);
    // Forgets the detail popup, shuts the roster down, destroys every child of
    // "Canvas" but the toast, then every object tagged "skill".
    static void ClearScene();

    // Top-level switches and fights.
    static void LoginScene();
    static void ChoiceScene();
    static void MakerScene();
    // isFight: the return from a fight (visible objects go, the hidden map
    // comes back); else a new map.
    static void MainScene(bool isFight);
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

private:
    static engine::GameObject* Canvas();
    static void FitScreen();
    static void ShutdownRoster();
    static void ForgetDetailPopup();
    // After a fight: every visible child of "Canvas" goes, every hidden one is shown.
    static void RestoreHiddenScreens();
    // Before a fight: every child of "Canvas" is hidden and stays for the return.
    static void HideScreens();
};
