/*
 * Runs small text scripts against a headless scene and checks what the driver makes of them:
 * pointer commands, waits, expectations and dumps. The fixture builds one canvas with a clickable
 * item, a label, a drop target and an inactive object. Run feeds a script to a new ScriptDriver
 * whose hooks step that scene and count the frames. Results come back as the return value, 0 or 1
 * in these tests, the two text streams and the counters kept by Holdable.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "engine/HeadlessBackend.h"
#include "engine/Scene.h"
#include "engine/ScriptDriver.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/platform/SilentAudio.h"

using namespace engine;

namespace {

// Counts the frames it is held down, its clicks, and drags onto it.
class Holdable : public Component {
public:
    int downFrames = 0, clicks = 0, ups = 0;
    bool down = false;
    std::string droppedOn;
    void OnPointerDown(PointerEventData&) override { down = true; }
    void OnPointerUp(PointerEventData&) override {
        down = false;
        ++ups;
    }
    void OnPointerClick(PointerEventData&) override { ++clicks; }
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData& e) override {
        // The dash tells a drag that ended over nothing from one that has not ended, which leaves
        // the string empty.
        droppedOn = e.pointerCurrentRaycast ? e.pointerCurrentRaycast->name : "-";
    }
    void Update() override { downFrames += down; }
};

class Driver : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Screen::SetSize(1920, 1080);
        GameObject* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        GameObject* screen = GameObject::CreateUI("start scene", canvas);
        screen->rectTransform()->Stretch();
        btn = Item("Image (1)", screen, {-300, 0});
        hold = btn->AddComponent<Holdable>();
        // The blank at the end of the name belongs to it; the path and tree tests depend on it.
        GameObject* label = GameObject::CreateUI("Strength ", screen);
        label->AddComponent<Text>()->text = "<color=red>力量</color> 12";
        target = Item("slot 2", screen, {300, 0});
        GameObject* off = GameObject::CreateUI("off", screen);
        off->SetActive(false);
        // Steps have a fixed length, so a script takes the same number of frames on every run, and
        // tests can compare the count exactly.
        hooks.step = [this] {
            scene.Step(Time::kHeadlessStep);
            ++frames;
            return true;
        };
        hooks.screenshot = [this](const std::string& f, int w, int h, std::string& err) {
            return backend.Screenshot(scene, f, w, h, err);
        };
    }
    GameObject* Item(const std::string& name, GameObject* parent, Vector2 pos) {
        GameObject* o = GameObject::CreateUI(name, parent);
        o->rectTransform()->anchoredPosition = pos;
        o->AddComponent<Image>();
        return o;
    }
    int Run(const std::string& script) {
        // Emptied so that a test sees the output of its latest script alone; the scene, the frame
        // count and the counters in hold carry on from run to run.
        out.str("");
        err.str("");
        ScriptDriver d(hooks, out, err);
        return d.RunText(script, "t.script");
    }
    Scene scene;
    HeadlessBackend backend;
    ScriptDriver::Hooks hooks;
    std::ostringstream out, err;
    GameObject* btn = nullptr;
    GameObject* target = nullptr;
    Holdable* hold = nullptr;
    int frames = 0;
};

}  // namespace

TEST_F(Driver, PathsWithBlanksQuotedOrNot) {
    // Of the two blanks before 力量 the first ends the name "Strength " and the second separates the
    // argument. The label's text matches with its colour tags or without them.
    EXPECT_EQ(Run("click Canvas/start scene/Image (1)\n"
                  "click \"Canvas/start scene/Image (1)\"\n"
                  "expect Canvas/start scene/Strength  力量 12\n"
                  "expect \"Canvas/start scene/Strength \" \"<color=red>力量</color> 12\"\n"
                  "text Canvas/start scene/Strength \n"),
              0)
        << err.str();
    EXPECT_EQ(hold->clicks, 2);
    EXPECT_EQ(out.str(), "<color=red>力量</color> 12\n");
}

TEST_F(Driver, FailuresNameTheLineAndStopTheRun) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"frames 1\nclick Canvas/start scene/nothing\nquit\n", "t.script:2: click: no object at \"Canvas/start scene/nothing\""},
        {"click Canvas/start scene/off\n", "is inactive"},
        {"expect Canvas/start scene/Strength  力量 13\n", "shows \"<color=red>力量</color> 12\", not \"力量 13\""},
        {"text Canvas/start scene/Image (1)\n", "shows no text"},
        {"tree Canvas/nowhere\n", "no object at \"Canvas/nowhere\""},
        {"frames many\n", "frames: needs a number"},
        {"key home\n", "only \"key back\""},
        {"jump\n", "unknown command \"jump\""},
        {"release Canvas/start scene/Image (1)\n", "nothing is pressed"},
        {"screenshot shot.png\n", "screenshot: screenshots need a renderer"},
        {"absent Canvas/start scene/Image (1)\n", "absent: \"Canvas/start scene/Image (1)\" is on the screen"},
        {"resize 900\n", "resize: needs WIDTH HEIGHT"},
        {"resize 900 0\n", "resize: needs WIDTH HEIGHT"},
        {"resize 90.5 700\n", "resize: needs WIDTH HEIGHT"},
        {"expect-audio music Music/win\n", "expect-audio: no request with \"music Music/win\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.script), 1) << c.script;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.script << " -> " << err.str();
    }
}

TEST_F(Driver, FramesSecondsLongpressAndQuit) {
    EXPECT_EQ(Run("frames 3\nseconds 0.5\n"), 0);
    // 3 frames and then half a second, which is 30 steps: a second is 60 frames.
    EXPECT_EQ(frames, 33);
    frames = 0;
    EXPECT_EQ(Run("longpress Canvas/start scene/Image (1)\n"), 0);
    // Without a number a long press is held for 40 frames; the next one adds its 5 to the same
    // counter.
    EXPECT_EQ(hold->downFrames, 40);
    EXPECT_EQ(hold->clicks, 1);
    EXPECT_EQ(Run("longpress Canvas/start scene/Image (1) 5\n"), 0);
    EXPECT_EQ(hold->downFrames, 45);
    EXPECT_EQ(Run("press Canvas/start scene/Image (1)\nframes 2\nrelease Canvas/start scene/Image (1)\n"), 0);
    EXPECT_EQ(hold->ups, 3);
    frames = 0;
    // Comments and blank lines take no frame, and quit ends the run with success before the 100
    // frames are reached.
    EXPECT_EQ(Run("# comment\n\nquit\nframes 100\n"), 0);
    EXPECT_EQ(frames, 0);
}

TEST_F(Driver, ResizeAbsentAndTheAudioRecord) {
    frames = 0;
    // The absent command holds for an inactive object as well as for a path that names nothing.
    EXPECT_EQ(Run("resize 900 700\n"
                  "absent Canvas/start scene/off\n"
                  "absent Canvas/start scene/nothing\n"),
              0)
        << err.str();
    EXPECT_EQ(Screen::width(), 900);
    EXPECT_EQ(Screen::height(), 700);
    EXPECT_EQ(frames, 1) << "a resize runs one frame";
    Screen::SetSize(1920, 1080);

    auto device = std::make_unique<SilentAudio>();
    // Taken before the device is handed over, so that the test can still make requests on it; it
    // is not used after Install(nullptr) below.
    SilentAudio* silent = device.get();
    Audio::Install(std::move(device));
    AudioClip win;
    win.name = "Music/win";
    silent->PlayMusic(win, false, 0.5f);
    EXPECT_EQ(Run("expect-audio \"music Music/win loop=0\"\n"), 0) << err.str();
    // Each look forgets what it saw.
    EXPECT_EQ(Run("expect-audio Music/win\n"), 1);
    silent->StopMusic();
    EXPECT_EQ(Run("audio\n"), 0);
    // The music request was shown by an earlier look, so the stop is all that is left to print.
    EXPECT_EQ(out.str(), "stop\n");
    Audio::Install(nullptr);
}

TEST_F(Driver, DragEndsOverTheTarget) {
    EXPECT_EQ(Run("drag Canvas/start scene/Image (1) Canvas/start scene/slot 2\n"), 0) << err.str();
    EXPECT_EQ(hold->droppedOn, "slot 2");
    // A press that has turned into a drag does not end as a click.
    EXPECT_EQ(hold->clicks, 0);
}

TEST_F(Driver, TreeShowsNamesFlagsKindsAndTexts) {
    EXPECT_EQ(Run("tree Canvas\n"), 0);
    // Each level is indented by two blanks, and children come in the order they were made. Two
    // blanks follow "Strength" because one is part of the name.
    EXPECT_EQ(out.str(),
              "Canvas [Canvas, CanvasScaler]\n"
              "  start scene\n"
              "    Image (1) [Image, Holdable]\n"
              "    Strength  [Text] \"<color=red>力量</color> 12\"\n"
              "    slot 2 [Image]\n"
              "    off (inactive)\n");
}
