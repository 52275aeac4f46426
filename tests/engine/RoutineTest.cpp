/*
 * Checks when coroutines resume within a frame and when they end. Runner's routines and its Update
 * and LateUpdate write entries such as "f1@2" to one trace, a letter for the source and the frame
 * number after it, so order and timing can be compared together. The fixture steps the scene by
 * hand, and routines are tied to the component that starts them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"

using namespace engine;

namespace {

std::vector<std::string> g_trace;

class Runner : public Component {
public:
    bool flag = false;
    Routine Frames() {
        g_trace.push_back("f0@" + std::to_string(Time::frameCount()));
        co_await WaitFrame{};
        g_trace.push_back("f1@" + std::to_string(Time::frameCount()));
        co_await WaitFrame{};
        g_trace.push_back("f2@" + std::to_string(Time::frameCount()));
    }
    Routine Seconds(float s) {
        co_await WaitSeconds{s};
        g_trace.push_back("s@" + std::to_string(Time::frameCount()));
    }
    Routine Until() {
        // The condition reads the component through this, so the routine must not be resumed after
        // the component is gone.
        co_await WaitUntil{[this] { return flag; }};
        g_trace.push_back("u@" + std::to_string(Time::frameCount()));
    }
    Routine EndOfFrame() {
        co_await WaitEndOfFrame{};
        g_trace.push_back("e@" + std::to_string(Time::frameCount()));
    }
    Routine Inner() {
        co_await WaitFrame{};
        g_trace.push_back("inner@" + std::to_string(Time::frameCount()));
    }
    Routine Outer() {
        // Awaiting another routine suspends this one until the inner one has run to its end.
        co_await Inner();
        g_trace.push_back("outer@" + std::to_string(Time::frameCount()));
    }
    Routine Forever() {
        for (;;) {
            g_trace.push_back("tick");
            co_await WaitFrame{};
        }
    }
    void Update() override { g_trace.push_back("U@" + std::to_string(Time::frameCount())); }
    void LateUpdate() override { g_trace.push_back("L@" + std::to_string(Time::frameCount())); }
};

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        g_trace.clear();
        // After the reset the first step is frame 1, which the numbers in the expected traces
        // depend on.
        Time::Reset();
        obj = GameObject::Create("runner");
        r = obj->AddComponent<Runner>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(Time::kHeadlessStep);
    }
    // Filters by first letter, and case matters: 'u' picks the WaitUntil entries, 'U' the updates.
    std::vector<std::string> Only(char c) {
        std::vector<std::string> out;
        for (auto& s : g_trace)
            if (s[0] == c) out.push_back(s);
        return out;
    }
    Scene scene;
    GameObject* obj = nullptr;
    Runner* r = nullptr;
};

using Trace = std::vector<std::string>;

}  // namespace

// StartCoroutine runs the body up to its first wait, so "f0" still carries frame 1. Later parts
// resume between Update and LateUpdate, one for each frame.
TEST_F(Routines, WaitFrameRunsAtOnceThenAfterEachUpdate) {
    Frames(1);
    g_trace.clear();
    r->StartCoroutine(r->Frames());
    Frames(2);
    EXPECT_EQ(g_trace, (Trace{"f0@1", "U@2", "f1@2", "L@2", "U@3", "f2@3", "L@3"}));
    EXPECT_EQ(scene.RoutineCount(), 0u);
}

TEST_F(Routines, WaitSecondsCountsFrameTime) {
    r->StartCoroutine(r->Seconds(1.0f));
    // One second is 60 steps: nothing after 59, resumed in the sixtieth.
    Frames(59);
    EXPECT_TRUE(Only('s').empty());
    Frames(1);
    EXPECT_EQ(Only('s'), (Trace{"s@60"}));
    // Zero seconds still waits for the next frame.
    r->StartCoroutine(r->Seconds(0));
    EXPECT_EQ(Only('s').size(), 1u);
    Frames(1);
    EXPECT_EQ(Only('s'), (Trace{"s@60", "s@61"}));
}

TEST_F(Routines, WaitUntilChecksOncePerFrameAndEndOfFrameRunsAfterLateUpdate) {
    r->StartCoroutine(r->Until());
    Frames(3);
    EXPECT_TRUE(Only('u').empty());
    r->flag = true;
    Frames(1);
    EXPECT_EQ(Only('u'), (Trace{"u@4"}));
    g_trace.clear();
    struct Starter : Component {
        Runner* r;
        void LateUpdate() override {
            // Started during LateUpdate of frame 5, the routine must still resume in that same
            // frame, giving "e@5".
            if (Time::frameCount() == 5) r->StartCoroutine(r->EndOfFrame());
        }
    };
    // The pointer has no initial value, so it must be assigned before the next step.
    GameObject::Create("starter")->AddComponent<Starter>()->r = r;
    Frames(1);
    EXPECT_EQ(g_trace, (Trace{"U@5", "L@5", "e@5"}));
}

TEST_F(Routines, NestedRoutineFinishesBeforeItsCaller) {
    r->StartCoroutine(r->Outer());
    Frames(1);
    EXPECT_EQ(Only('i'), (Trace{"inner@1"}));
    // The caller continues in the same frame in which the inner routine ends, without waiting for
    // another.
    EXPECT_EQ(Only('o'), (Trace{"outer@1"}));
}

TEST_F(Routines, StopAndEndWithTheComponent) {
    RoutineId id = r->StartCoroutine(r->Forever());
    Frames(2);
    r->StopCoroutine(id);
    Frames(2);
    // One tick at the start and one for each of the two frames; the two frames after the stop add
    // none.
    EXPECT_EQ(Only('t').size(), 3u);
    g_trace.clear();
    r->StartCoroutine(r->Forever());
    obj->SetActive(false);  // deactivation ends routines
    obj->SetActive(true);
    Frames(2);
    // Only the tick from the start itself: activating the object again does not revive the
    // routine.
    EXPECT_EQ(Only('t').size(), 1u);
    g_trace.clear();
    r->StartCoroutine(r->Forever());
    r->StartCoroutine(r->Frames());
    Destroy(obj);  // dead at once: no more resumes, even this frame
    Frames(2);
    // Both entries come from starting the routines, after six frames in all. The dead object also
    // gets no further Update, so no "U" follows.
    EXPECT_EQ(g_trace, (Trace{"tick", "f0@6"}));
    EXPECT_EQ(scene.RoutineCount(), 0u);
}

TEST_F(Routines, NotStartedOnAnInactiveObject) {
    obj->SetActive(false);
    // The returned id tests false, and not even the part before the first wait runs.
    EXPECT_FALSE(r->StartCoroutine(r->Forever()));
    Frames(1);
    EXPECT_TRUE(Only('t').empty());
}
