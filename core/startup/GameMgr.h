#pragma once
// The start-up component on the camera of the first scene: builds every
// long-lived piece of state when it is created, opens the title on its first
// frame, fits camera and canvas to the screen, and holds the fight's input gate.
#include <functional>
#include <string>

#include "core/startup/ScreenFit.h"
#include "engine/Component.h"

class GameMgr : public engine::Component {
public:
    // The one start-up component; set on creation, never cleared.  Held as a
    // weak handle, so a destroyed scene (tests) answers nothing, not a dangling pointer.
    static engine::Handle<GameMgr> instance;
    static GameMgr* GetMe() { return instance.get(); }

    // The ad gate's template, assigned in the scene ("adMgrTemplate").
    std::string adMgrTemplate;
    // True while the player's hero waits for the player's action.
    bool canEnter = false;

    void Fields(engine::FieldReader& f) override;
    void Awake() override;
    void Start() override;
    // A screen whose size changed since the last fit (a resized window) is
    // fitted again, so the open screen and later ones lay out for it.
    void Update() override;

    // Fits the camera on this object and the scaler of "Canvas" to the screen.
    void Shipei();

    // True once a creation step has stopped the start-up (a table that could
    // not be read); the program then quits with a non-zero code.
    static bool StartupFailed() { return startupFailed_; }
    // Stops the start-up; logs "start-up stopped: why" unless why is empty
    // (then the failing part has logged its own line).
    static void MarkStartupFailed(const std::string& why);

    // The start-up step that builds the battle position table from the loaded
    // tables.  The table belongs to the combat rules, which this layer does not
    // see, so the program hands the step in before the first scene is built.
    static void SetPositionTableStep(std::function<void()> step) { positionTableStep_ = std::move(step); }

    // Opens the first screen in place of the title (the developer's --fight);
    // none: the title.
    static void SetFirstScreen(std::function<void()> open) { firstScreen_ = std::move(open); }
    // The step that makes the host bridge's object (a layer above this one).
    static void SetHostBridgeStep(std::function<void()> step) { hostBridgeStep_ = std::move(step); }

    // What the start-up takes from the navigation hub, a layer above this
    // one: the step that plugs the hub's views into the run operations, and
    // the title.  The hub fills them when the program starts
    // (core/hub/ServiceHooks.cpp).
    struct HubSteps {
        std::function<void()> connectRunViews;
        std::function<void()> title;
    };
    static HubSteps& Hub() {
        static HubSteps steps;
        return steps;
    }

private:
    static inline std::function<void()> firstScreen_;
    static inline bool startupFailed_ = false;
    static inline std::function<void()> positionTableStep_;
    static inline std::function<void()> hostBridgeStep_;
    ScreenFit fit_;
    int fitWidth_ = 0, fitHeight_ = 0;  // the screen size of the last fit
};
