#include "core/startup/GameMgr.h"

#include <memory>

#include "core/state/FileMgr.h"
#include "core/state/SaveFolder.h"
#include "core/config/JsonDataMgr.h"
#include "engine/App.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"

ENGINE_REGISTER_COMPONENT(GameMgr);

engine::Handle<GameMgr> GameMgr::instance;

namespace {
// The configuration store lives for the whole process.
std::unique_ptr<JsonDataMgr> g_store;

// The tables read by the start work (on a thread of their own while a window
// opens), until the creation takes them.  Nothing else touches the stores
// meanwhile.
std::unique_ptr<JsonDataMgr> g_read;
bool g_readOk = false;

void ReadTables() {
    g_read = std::make_unique<JsonDataMgr>();
    g_readOk = g_read->Init();
}

const bool kStartWork = (engine::App::SetStartWork(ReadTables), true);
}  // namespace

void GameMgr::Fields(engine::FieldReader& f) { f("adMgrTemplate", adMgrTemplate); }

void GameMgr::MarkStartupFailed(const std::string& why) {
    startupFailed_ = true;
    if (!why.empty()) engine::Log::Error("start-up stopped: " + why);
    engine::Application::Quit();
}

void GameMgr::Awake() {
    // 1. The one start-up component.
    instance = this;
    startupFailed_ = false;

    // 2. Every configuration table; a table that cannot be read stops here.
    engine::App::TakeStartWork();
    g_store = std::move(g_read);
    if (!g_readOk) {
        MarkStartupFailed(g_store->LastError());
        return;
    }

    // 3. The battle position table.
    if (positionTableStep_) positionTableStep_();

    // The run operations reach the toast and the map through the hub.
    if (Hub().connectRunViews) Hub().connectRunViews();

    // 4-6. The profile and run, the hall of fame, the challenge records. A
    // save file the game may not read stops here, before anything replaces it.
    if (std::string why = SaveFolder::UnreadableFile(); !why.empty()) {
        MarkStartupFailed(why);
        return;
    }
    FileMgr::LoadGame();
    FileMgr::LoadBattleData();
    FileMgr::LoadBattleRole();

    // 7.
    engine::Application::SetTargetFrameRate(60);

    // 8. The ad gate, from its template, when there is none yet.  The gate
    //    sits in a layer above this one, so "none yet" is "no root object
    //    of the template's name"; a second gate would stay inert anyway.
    if (!adMgrTemplate.empty()) {
        std::string_view gate = adMgrTemplate;
        if (auto slash = gate.rfind('/'); slash != std::string_view::npos) gate.remove_prefix(slash + 1);
        if (!engine::GameObject::Find(gate)) engine::Instantiate(adMgrTemplate);
    }

    // 9. The host bridge: MonoSingleton<AndroidCall>::GetMe(), handed in from above.
    if (hostBridgeStep_) hostBridgeStep_();
}

void GameMgr::Start() {
    if (startupFailed_) return;
    if (firstScreen_)
        firstScreen_();
    else if (Hub().title)
        Hub().title();
}

void GameMgr::Update() {
    if (fitWidth_ == 0) return;  // not fitted yet: the first switch fits
    if (engine::Screen::width() != fitWidth_ || engine::Screen::height() != fitHeight_) Shipei();
}

void GameMgr::Shipei() {
    fitWidth_ = engine::Screen::width();
    fitHeight_ = engine::Screen::height();
    if (!ScreenFit::For(engine::Screen::width(), engine::Screen::height(), fit_)) {
        if (fit_.orthographicSize == 0) return;  // no fit yet: leave camera and canvas alone
    }
    if (auto* camera = GetComponent<engine::Camera>())
        camera->orthographicSize = static_cast<float>(fit_.orthographicSize);
    if (engine::GameObject* canvas = engine::GameObject::Find("Canvas"))
        if (auto* scaler = canvas->GetComponent<engine::CanvasScaler>()) scaler->matchWidthOrHeight = fit_.matchWidthOrHeight;
}
