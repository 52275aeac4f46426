/*
 * Checks the life of a MonoSingleton: GetMe creates the instance on demand, keeps returning it,
 * and gives null once it has been destroyed. Each test uses a component type of its own, because
 * the state is static per type and would carry over from one test to the next.
 */
#include <gtest/gtest.h>

#include "core/startup/MonoSingleton.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace {

struct Bridge : MonoSingleton<Bridge> {
    static inline int wakes = 0;
    void OnWake() override {
        MonoSingleton<Bridge>::OnWake();
        ++wakes;
    }
};

struct Loner : MonoSingleton<Loner> {};
struct Doomed : MonoSingleton<Doomed> {};

TEST(MonoSingleton, OneInstanceWokenOnce) {
    engine::Scene scene;
    Bridge* a = Bridge::GetMe();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Bridge::GetMe(), a);
    EXPECT_EQ(Bridge::wakes, 1);
    EXPECT_EQ(a->gameObject()->parent(), nullptr);
    EXPECT_NE(a->gameObject()->name.find("Bridge"), std::string::npos) << a->gameObject()->name;
}

TEST(MonoSingleton, AnInstanceInTheSceneIsNotLookedUp) {
    engine::Scene scene;
    Loner* placed = engine::GameObject::Create("placed")->AddComponent<Loner>();
    Loner* made = Loner::GetMe();
    ASSERT_NE(made, nullptr);
    // GetMe made its own instance although the scene already held one.
    EXPECT_NE(made, placed);
}

TEST(MonoSingleton, NothingAfterDestruction) {
    engine::Scene scene;
    Doomed* d = Doomed::GetMe();
    ASSERT_NE(d, nullptr);
    engine::Destroy(d->gameObject());
    EXPECT_EQ(Doomed::GetMe(), d) << "until the end of the frame the instance is still handed out";
    scene.Step(engine::Time::kHeadlessStep);
    EXPECT_TRUE(Doomed::isDelete);
    EXPECT_EQ(Doomed::GetMe(), nullptr);
    // Asked twice, so that the first null is not followed by a newly created instance.
    EXPECT_EQ(Doomed::GetMe(), nullptr);
}

}  // namespace
