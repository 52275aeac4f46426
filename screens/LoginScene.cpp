/*
 * Runs the title screen: it wires the buttons to the screens they open, starts the music and
 * reports a dropped run. Continuing is offered only when a run is saved. Quitting by button or by
 * the Back key goes through Tuichu, which asks first and saves the game before the application
 * ends.
 */
#include "screens/LoginScene.h"

#include "core/hub/BackKey.h"
#include "core/hub/SceneMgr.h"
#include "core/state/FileMgr.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "screens/ScreenMusic.h"
#include "screens/UiFind.h"

engine::Handle<LoginScene> LoginScene::instance;

void LoginScene::Fields(engine::FieldReader& f) {
    f("btn1", btn1);
    f("btn2", btn2);
    f("btn3", btn3);
    f("btn4", btn4);
    f("btn5", btn5);
}

void LoginScene::Awake() {
    instance = this;
    if (btn1) btn1->onClick.AddListener([this] { Jixu(); });
    if (btn2) btn2->onClick.AddListener([this] { Kaishi(); });
    if (btn4) btn4->onClick.AddListener([this] { Zhizuo(); });
    if (btn5) btn5->onClick.AddListener([this] { Tuichu(); });
    // A run counts as saved when the loaded game data holds hero data; without it the continue
    // button is hidden, so Jixu cannot be reached from it.
    bool saved = FileMgr::GameData && FileMgr::GameData->HeroData.has_value();
    if (btn1) btn1->gameObject()->SetActive(saved);
    if (FileMgr::RunBroken) {
        // Told once: the run was dropped at start-up.
        FileMgr::RunBroken = false;
        SceneMgr::MessageBox3Ui(FileMgr::kRunBrokenToast);
    }
    engine::GameObject* go = gameObject();
    ui::Wire(go, "right up/setting", [] { SceneMgr::SettingUi(); });
    ui::Wire(go, "right up/question", [] { SceneMgr::QuestionUi(); });
    ui::Wire(go, "right up/list", [] { SceneMgr::MakerScene(); });
    PlayScreenMusic("scene");
}

void LoginScene::Jixu() { SceneMgr::MainScene(false); }

void LoginScene::Kaishi() { SceneMgr::ChoiceScene(); }

void LoginScene::Zhizuo() { SceneMgr::AchieveSceneUi(); }

void LoginScene::Tuichu() {
    SceneMgr::MessageBoxUi(
        "是否退出游戏?",
        [] {
            // Saving comes before Quit so that the current state is handed to SaveGame while the
            // application is still running.
            FileMgr::SaveGame();
            engine::Application::Quit();
        },
        nullptr);
}

void LoginScene::OnEnable() { BackKey::Listen(this); }

void LoginScene::Update() {
    // With a box or a panel over the title (the quit box itself, settings,
    // achievements, help) Back does nothing: no second quit box.
    if (BackKey::Released(this) && BackKey::Uncovered(this)) Tuichu();
}

ENGINE_REGISTER_COMPONENT(LoginScene);
