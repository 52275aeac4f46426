/*
 * Pins down the rules of the object tree: callback order, activation, destruction, lookup, sibling
 * order, transforms and component queries. A recording component appends its callbacks to a global
 * log, and tests compare that log with an exact sequence after stepping the fixture's scene by
 * hand. No frame runs between steps, so entries present before a step come from the call just
 * made. Clearing the log between phases keeps each comparison to one phase.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "engine/Time.h"

using namespace engine;

namespace {

// Shared by all recording components, so one sequence shows how callbacks of different objects
// interleave. It outlives each test, which is why SetUp empties it.
std::vector<std::string> g_log;

// Records its callbacks as "tag:Callback".
class Recorder : public Component {
public:
    std::string id;
    void Awake() override { g_log.push_back(Tag() + ":Awake"); }
    void OnEnable() override { g_log.push_back(Tag() + ":OnEnable"); }
    void Start() override { g_log.push_back(Tag() + ":Start"); }
    void Update() override { g_log.push_back(Tag() + ":Update"); }
    void LateUpdate() override { g_log.push_back(Tag() + ":LateUpdate"); }
    void OnDisable() override { g_log.push_back(Tag() + ":OnDisable"); }
    void OnDestroy() override { g_log.push_back(Tag() + ":OnDestroy"); }

private:
    // The name is read at callback time, so gameObject() must still be valid inside OnDestroy.
    std::string Tag() const { return id.empty() ? gameObject()->name : id; }
};

class ObjectTree : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        // The clock is static and would otherwise carry its state over from the test before.
        Time::Reset();
    }
    // Create is called without a scene, yet stepping this one drives the new objects, so it has to
    // exist before a test body creates any.
    Scene scene;
    void Step() { scene.Step(Time::kHeadlessStep); }
};

using Log = std::vector<std::string>;

}  // namespace

// Start comes once, in the first step, ahead of Update; the second step has only Update and
// LateUpdate. Toggling the object repeats OnEnable but not Awake, and the step taken while it is
// inactive logs nothing.
TEST_F(ObjectTree, CallbackOrderOverALifetime) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>();
    // Creation and enable run inside AddComponent.
    EXPECT_EQ(g_log, (Log{"a:Awake", "a:OnEnable"}));
    g_log.clear();
    Step();
    Step();
    EXPECT_EQ(g_log, (Log{"a:Start", "a:Update", "a:LateUpdate", "a:Update", "a:LateUpdate"}));
    g_log.clear();
    a->SetActive(false);
    Step();
    a->SetActive(true);
    EXPECT_EQ(g_log, (Log{"a:OnDisable", "a:OnEnable"}));
    g_log.clear();
    // Destroy only marks the object here. OnDisable and OnDestroy wait for the end of the next
    // step, and that step gives the dead object no Update.
    Destroy(a);
    EXPECT_TRUE(g_log.empty());
    Step();
    EXPECT_EQ(g_log, (Log{"a:OnDisable", "a:OnDestroy"}));
}

// Recorders are added in a different order from the tree, which separates two rules: Awake and
// OnEnable follow the order of adding, while Start, Update and LateUpdate walk the tree with
// parents before children and roots in creation order.
TEST_F(ObjectTree, TreeOrderAndDeferredAwakeOnInactiveObjects) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root);
    GameObject* sleeping = GameObject::Create("sleeping", root);
    sleeping->SetActive(false);
    GameObject* later = GameObject::Create("later");
    later->AddComponent<Recorder>();
    // The object is inactive, so this call logs nothing; Awake is held back until SetActive(true)
    // below, and then runs at once together with OnEnable.
    sleeping->AddComponent<Recorder>();
    child->AddComponent<Recorder>();
    root->AddComponent<Recorder>();
    EXPECT_EQ(g_log, (Log{"later:Awake", "later:OnEnable", "child:Awake", "child:OnEnable", "root:Awake",
                          "root:OnEnable"}));
    g_log.clear();
    Step();
    EXPECT_EQ(g_log, (Log{"root:Start", "child:Start", "later:Start", "root:Update", "child:Update", "later:Update",
                          "root:LateUpdate", "child:LateUpdate", "later:LateUpdate"}));
    g_log.clear();
    sleeping->SetActive(true);
    EXPECT_EQ(g_log, (Log{"sleeping:Awake", "sleeping:OnEnable"}));
}

// Awake depends on the object being active, Start on the component being enabled as well. Disabled
// before its first frame, the component gets no Start in the first step; it comes in the step
// after it is enabled again.
TEST_F(ObjectTree, DisabledComponentIsAwakeButNotUpdated) {
    GameObject* a = GameObject::Create("a");
    auto* r = a->AddComponent<Recorder>();
    r->SetEnabled(false);
    Step();
    EXPECT_EQ(g_log, (Log{"a:Awake", "a:OnEnable", "a:OnDisable"}));
    g_log.clear();
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(g_log, (Log{"a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

namespace {
// Destroys other objects from its Update.
class Killer : public Component {
public:
    std::vector<GameObject*> victims;
    void Update() override {
        // The list may contain this component's own object. The name is still read on the next
        // line, which works because memory is released at the end of the frame and not inside
        // Destroy.
        for (GameObject* v : victims) Destroy(v);
        g_log.push_back(gameObject()->name + ":Update");
    }
};
}  // namespace

// The killer is the first root, so its Update precedes those of the victims, although its
// component was added last. By then Start has run for all of them, as it is a separate pass before
// Update. Teardown goes child first, then parent, and the duplicate entry must not produce a
// second OnDestroy.
TEST_F(ObjectTree, DestroyDuringUpdateStopsLaterCallbacksAndFreesAtFrameEnd) {
    GameObject* killer = GameObject::Create("killer");
    GameObject* victim = GameObject::Create("victim");
    GameObject* victimChild = GameObject::Create("victimChild", victim);
    victim->AddComponent<Recorder>();
    victimChild->AddComponent<Recorder>();
    auto* k = killer->AddComponent<Killer>();
    k->victims = {victim, victim, killer};  // twice, and itself: harmless
    // Handles, unlike the raw pointers, can still be tested after the objects are freed;
    // destroying the parent must clear the one to the child too.
    Handle<GameObject> hv(victim), hc(victimChild);
    Handle<Recorder> hr(victim->GetComponent<Recorder>());
    g_log.clear();
    Step();
    // Start ran before the Killer's Update; Update of the dead did not.
    EXPECT_EQ(g_log, (Log{"victim:Start", "victimChild:Start", "killer:Update", "victimChild:OnDisable",
                          "victimChild:OnDestroy", "victim:OnDisable", "victim:OnDestroy"}));
    EXPECT_FALSE(hv);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hr);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(ObjectTree, DeadAtOnceFreedAtEndOfFrame) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* screen = GameObject::Create("screen", canvas);
    Handle<GameObject> h(screen);
    // The raw pointer may still be used until the flush below, so IsAlive() can be asked of a dead
    // object. Handles and searches already treat it as gone.
    Destroy(screen);
    EXPECT_FALSE(h);
    EXPECT_FALSE(screen->IsAlive());
    EXPECT_FALSE(screen->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("screen"), nullptr);
    EXPECT_EQ(canvas->FindChild("screen"), nullptr);
    // Still a child until the frame ends (counted, but never found).
    EXPECT_EQ(canvas->childCount(), 1);
    // A new screen of the same name is the one found.
    GameObject* fresh = GameObject::Create("screen", canvas);
    EXPECT_EQ(GameObject::Find("Canvas/screen"), fresh);
    // Destroying an object that is already dead must do nothing, and must not touch the new one of
    // the same name.
    Destroy(screen);
    // Frees the dead without running a frame. From here on the old screen pointer must not be
    // dereferenced; the child count stays 1 because only the new screen is left.
    scene.FlushDestroyed();
    EXPECT_EQ(canvas->childCount(), 1);
    EXPECT_EQ(canvas->GetChild(0), fresh);
    // The casts give the null a type, one call for objects and one for components; both must
    // return without effect.
    Destroy(static_cast<GameObject*>(nullptr));
    Destroy(static_cast<Component*>(nullptr));
}

// GetComponent stops returning the component at once, but it stays attached until the step ends.
// It was never started, and being dead it gets no Start or Update, just the two closing callbacks.
// Its object lives on.
TEST_F(ObjectTree, DestroyedComponentGoesAlone) {
    GameObject* a = GameObject::Create("a");
    auto* r = a->AddComponent<Recorder>();
    Destroy(r);
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    g_log.clear();
    Step();
    EXPECT_EQ(g_log, (Log{"a:OnDisable", "a:OnDestroy"}));
    EXPECT_TRUE(a->components().empty());
    EXPECT_TRUE(a->IsAlive());
}

TEST_F(ObjectTree, DelayedDestroyCountsFrameTime) {
    GameObject* a = GameObject::Create("a");
    Destroy(a, 0.5f);
    // A headless step is a sixtieth of a second, so 0.5 s is 30 steps: alive after 29, gone after
    // the thirtieth.
    for (int i = 0; i < 29; ++i) Step();
    EXPECT_TRUE(a->IsAlive());
    Step();
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(ObjectTree, FindByPathNameAndTag) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* scr = GameObject::Create("start scene", canvas);
    GameObject* img = GameObject::Create("Image (1)", scr);
    // The trailing blank is part of the name. Lookup compares names exactly, so the same path
    // without the blank finds nothing.
    GameObject* str = GameObject::Create("Strength ", img);
    str->tag = "skill";
    GameObject* hidden = GameObject::Create("hidden", scr);
    hidden->tag = "skill";
    hidden->SetActive(false);
    // Active itself, but below an inactive parent, which is enough to hide it from global
    // searches.
    GameObject* deep = GameObject::Create("deep", hidden);

    EXPECT_EQ(canvas->FindChild("start scene/Image (1)/Strength "), str);
    EXPECT_EQ(canvas->FindChild("start scene/Image (1)/Strength"), nullptr);
    EXPECT_EQ(scr->transform()->Find("Image (1)")->gameObject(), img);
    // An empty path names the object the search starts from.
    EXPECT_EQ(canvas->FindChild(""), canvas);
    EXPECT_EQ(GameObject::Find("Canvas/start scene/Image (1)/Strength "), str);
    // Without a slash, a global search matches the name at any depth; here the object lies three
    // levels below the root.
    EXPECT_EQ(GameObject::Find("Strength "), str);
    // Below an object, inactive children are found; global finds want active objects.
    EXPECT_EQ(scr->FindChild("hidden/deep"), deep);
    EXPECT_EQ(GameObject::Find("deep"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/start scene/hidden/deep"), nullptr);
    EXPECT_EQ(GameObject::Find("deep", true), deep);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("skill"), (std::vector<GameObject*>{str}));
    EXPECT_EQ(str->Path(), "Canvas/start scene/Image (1)/Strength ");
}

TEST_F(ObjectTree, SiblingOrderAndReparenting) {
    GameObject* p = GameObject::Create("p");
    GameObject* a = GameObject::Create("a", p);
    GameObject* b = GameObject::Create("b", p);
    GameObject* c = GameObject::Create("c", p);
    c->SetAsFirstSibling();
    EXPECT_EQ(p->Children(), (std::vector<GameObject*>{c, a, b}));
    // An index past the end is clamped to the last place: from {c, a, b}, moving a to 99 gives {c,
    // b, a}, index 2.
    a->SetSiblingIndex(99);
    EXPECT_EQ(p->Children(), (std::vector<GameObject*>{c, b, a}));
    EXPECT_EQ(a->GetSiblingIndex(), 2);
    GameObject* q = GameObject::Create("q");
    q->SetActive(false);
    b->AddComponent<Recorder>();
    g_log.clear();
    // Moving below an inactive parent disables the component right away. Only the inherited state
    // changes: activeSelf() stays true, so the object would be active again under an active
    // parent.
    b->SetParent(q);
    EXPECT_EQ(g_log, (Log{"b:OnDisable"}));
    EXPECT_EQ(b->parent(), q);
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_TRUE(b->activeSelf());
    // No cycles.
    p->SetParent(c);
    EXPECT_EQ(p->parent(), nullptr);
}

TEST_F(ObjectTree, WorldPositionThroughParents) {
    GameObject* p = GameObject::Create("p");
    p->transform()->SetLocalPosition({10, 0, 0});
    p->transform()->SetLocalScale({2, 2, 1});
    p->transform()->SetLocalRotation(90);
    GameObject* c = GameObject::Create("c", p);
    c->transform()->SetLocalPosition({1, 0, 0});
    // Scale applies first, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90
    // degrees into (0, 2) and moves by (10, 0) to (10, 2).
    Vector3 w = c->transform()->position();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    c->transform()->SetPosition({0, 0, 0});
    EXPECT_NEAR(c->transform()->position().x, 0, 1e-5);
    EXPECT_NEAR(c->transform()->position().y, 0, 1e-5);
    // Keeping the world position when moving to another parent.
    GameObject* q = GameObject::Create("q");
    q->transform()->SetLocalPosition({5, 5, 0});
    // With true, the local position is recomputed so that the world position stays at the origin:
    // 0 - 5 = -5.
    c->SetParent(q, true);
    EXPECT_NEAR(c->transform()->localPosition().x, -5, 1e-5);
}

// Searches skip inactive objects unless passed true, so rc shows up only in those calls.
// GetComponentInParent begins with the object itself, which is why c finds its own component
// although it is inactive.
TEST_F(ObjectTree, GetComponentVariantsAndGlobalFind) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a);
    GameObject* c = GameObject::Create("c", b);
    c->SetActive(false);
    auto* rb = b->AddComponent<Recorder>();
    auto* rc = c->AddComponent<Recorder>();
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), rb);
    EXPECT_EQ(a->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(a->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(c->GetComponentInParent<Recorder>(), rc);
    EXPECT_EQ(FindObjectOfType<Recorder>(), rb);
    // A destroyed component vanishes from global searches immediately, without a step.
    Destroy(rb);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Recorder>(true), rc);
    EXPECT_EQ(rc->TypeName(), "Recorder");
}
