#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/InputRouter.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

// Shared by all probes in the order of the calls; SetUp empties it, so a test starts with no
// events from the one before.
std::vector<std::string> g_events;

// Records every pointer callback as "name:Kind".
class Probe : public Component {
public:
    void OnPointerDown(PointerEventData&) override { Add("Down"); }
    void OnPointerUp(PointerEventData&) override { Add("Up"); }
    void OnPointerClick(PointerEventData&) override { Add("Click"); }
    void OnPointerEnter(PointerEventData&) override { Add("Enter"); }
    void OnPointerExit(PointerEventData&) override { Add("Exit"); }
    void OnBeginDrag(PointerEventData&) override { Add("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Add("Drag"); }
    // Also notes the object under the pointer at the release, or "-" if there is none, because
    // that is how a drop finds its target.
    void OnEndDrag(PointerEventData& e) override {
        Add("EndDrag@" + (e.pointerCurrentRaycast ? e.pointerCurrentRaycast->name : std::string("-")));
    }

private:
    void Add(const std::string& k) { g_events.push_back(gameObject()->name + ":" + k); }
};

// Only hover.
class HoverProbe : public Component {
public:
    void OnPointerEnter(PointerEventData&) override { g_events.push_back(gameObject()->name + ":Enter"); }
    void OnPointerExit(PointerEventData&) override { g_events.push_back(gameObject()->name + ":Exit"); }
};

using Events = std::vector<std::string>;

// The scene is a member, so it exists before SetUp creates the canvas and its objects.
class Routing : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        // The clock and the screen size are static, so they are set anew for each test. The pixel
        // positions in the tests rest on 1920 by 1080, whose centre is (960, 540).
        Time::Reset();
        Screen::SetSize(1920, 1080);
        canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
    }
    // A box of the given size centred at (x, y) in screen pixels.
    GameObject* Box(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
        GameObject* o = GameObject::CreateUI(name, parent ? parent : canvas);
        RectTransform* rt = o->rectTransform();
        rt->anchorMin = rt->anchorMax = {0, 0};
        // Without a parent the position counts from the canvas's lower left corner; with one it
        // counts from the parent's centre. A box at (0, 75) in a parent centred at (500, 500) is
        // therefore centred at (500, 575).
        if (parent) rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        // The image is what makes the box a raycast target.
        o->AddComponent<Image>();
        return o;
    }
    void Frame() { scene.Step(Time::kHeadlessStep); }
    Scene scene;
    GameObject* canvas = nullptr;
};

}  // namespace

TEST_F(Routing, ClickGoesToTheTopmostRaycastTargetsHandler) {
    GameObject* back = Box("back", nullptr, 500, 500, 400, 400);
    back->AddComponent<Probe>();
    GameObject* btn = Box("btn", nullptr, 500, 500, 100, 100);
    auto* button = btn->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // A label over the button that does not take hits, and one that does but has no handler.
    GameObject* label = Box("label", btn, 0, 0, 100, 100);
    label->GetComponent<Image>()->raycastTarget = false;
    InputRouter& in = scene.input();
    EXPECT_EQ(in.Raycast({500, 500}), btn);
    in.PointerDown({500, 500});
    in.PointerUp({500, 500});
    Frame();
    EXPECT_EQ(clicks, 1);
    // The back lies under the pointer too, but only the topmost target and its parents are asked,
    // so its probe hears nothing.
    EXPECT_TRUE(g_events.empty());
    // Outside the button, inside the back: the back takes it.
    in.PointerDown({350, 350});
    in.PointerUp({350, 350});
    Frame();
    EXPECT_EQ(g_events, (Events{"back:Enter", "back:Down", "back:Up", "back:Click"}));
    // An image child with raycast on passes the click up to the button.
    label->GetComponent<Image>()->raycastTarget = true;
    in.PointerDown({500, 500});
    in.PointerUp({500, 500});
    Frame();
    EXPECT_EQ(clicks, 2);
    // Not interactable: no click.
    button->interactable = false;
    in.PointerDown({500, 500});
    in.PointerUp({500, 500});
    Frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(Routing, ButtonsAndTogglesTintTheirStates) {
    GameObject* btn = Box("btn", nullptr, 500, 500, 100, 100);
    btn->AddComponent<Button>();
    GameObject* tog = Box("tog", nullptr, 900, 500, 100, 100);
    auto* toggle = tog->AddComponent<Toggle>();
    // Red differs from the default, so the step that holds the toggle shows that its own colours
    // are used.
    toggle->colors.pressed = Color(1, 0, 0, 1);  // as a template may set it
    // A toggle whose drawn box is a child: the tint goes on the child.
    GameObject* bare = GameObject::CreateUI("bare", canvas);
    auto* bareToggle = bare->AddComponent<Toggle>();
    GameObject* box = Box("box", bare, 0, 0, 50, 50);

    InputRouter& in = scene.input();
    const Selectable::Colors defaults;
    // The steps build on each other: each begins with the pointer and the widgets as the previous
    // one left them, so their order matters.
    struct Step {
        const char* what;
        std::function<void()> act;
        Color button, toggle;
    } steps[] = {
        {"at rest", [] {}, defaults.normal, defaults.normal},
        {"pointer over the button", [&] { in.PointerMove({500, 500}); }, defaults.highlighted, defaults.normal},
        {"button held", [&] { in.PointerDown({500, 500}); }, defaults.pressed, defaults.normal},
        {"held, moved off", [&] { in.PointerMove({700, 700}); }, defaults.normal, defaults.normal},
        {"released off", [&] { in.PointerUp({700, 700}); }, defaults.normal, defaults.normal},
        {"toggle held", [&] { in.PointerDown({900, 500}); }, defaults.normal, Color(1, 0, 0, 1)},
        {"toggle released", [&] { in.PointerUp({900, 500}); }, defaults.normal, defaults.highlighted},
        {"button turned off", [&] { btn->GetComponent<Button>()->interactable = false; }, defaults.disabled,
         defaults.highlighted},
    };
    // The tint is compared after a frame, not straight after the input.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        Frame();
        EXPECT_EQ(btn->GetComponent<Image>()->stateTint, s.button);
        EXPECT_EQ(tog->GetComponent<Image>()->stateTint, s.toggle);
    }
    // The one press and release on the toggle in the steps has switched it on.
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(bareToggle->TintTarget(), box->GetComponent<Image>());
    // The tint multiplies the colour the game set; it does not replace it.
    btn->GetComponent<Image>()->color = Color(0, 0, 1, 1);
    // Blue times the tint leaves red and green at 0, so only the tint's blue and alpha remain.
    EXPECT_EQ(btn->GetComponent<Image>()->DrawColor(), Color(0, 0, defaults.disabled.b, defaults.disabled.a));
}

TEST_F(Routing, ReleaseElsewhereIsNoClickAndHiddenOrNonBlockingTargetsAreSkipped) {
    GameObject* a = Box("a", nullptr, 200, 200, 100, 100);
    a->AddComponent<Probe>();
    // Added after the first box in the same place, the cover is drawn above it and is hit first.
    GameObject* cover = Box("cover", nullptr, 200, 200, 100, 100);
    cover->AddComponent<Probe>();
    InputRouter& in = scene.input();
    EXPECT_EQ(in.Raycast({200, 200}), cover);
    cover->SetActive(false);
    EXPECT_EQ(in.Raycast({200, 200}), a);
    cover->SetActive(true);
    // The cover stays visible and active here; the group alone lets the pointer through to the box
    // below.
    cover->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(in.Raycast({200, 200}), a);
    in.PointerDown({200, 200});
    in.PointerMove({205, 200});  // under the drag threshold
    // The pressed object still gets the Up, and only then the Exit, though the pointer is no
    // longer over it. No Click follows.
    in.PointerUp({900, 900});
    Frame();
    EXPECT_EQ(g_events, (Events{"a:Enter", "a:Down", "a:Up", "a:Exit"}));
    EXPECT_EQ(in.Raycast({900, 900}), nullptr);
}

TEST_F(Routing, DragBeginsPastTheThresholdAndHoverFollowsDuringTheDrag) {
    GameObject* card = Box("card", nullptr, 100, 100, 100, 100);
    card->AddComponent<Probe>();
    GameObject* slotA = Box("slotA", nullptr, 400, 100, 100, 100);
    slotA->AddComponent<HoverProbe>();
    GameObject* slotB = Box("slotB", nullptr, 700, 100, 100, 100);
    slotB->AddComponent<HoverProbe>();
    InputRouter& in = scene.input();
    // Leaves the dragged object out of the hit test, so that what lies beneath it can be found. It
    // shows at x = 115: the card covers 50 to 150, yet it gets its Exit there.
    in.excludeDragTarget = true;
    in.PointerDown({100, 100});
    in.PointerMove({105, 100});
    Frame();
    EXPECT_EQ(g_events, (Events{"card:Enter", "card:Down"}));
    g_events.clear();
    in.PointerMove({115, 100});  // past 10 px: the drag begins; the dragged card is no longer hit
    in.PointerMove({400, 100});
    in.PointerMove({700, 100});
    in.PointerUp({700, 100});
    Frame();
    // On each move the hover changes come before the Drag, and the card gets the Drag wherever the
    // pointer is. On release Up comes before EndDrag, which names slotB as the object below.
    EXPECT_EQ(g_events, (Events{"card:BeginDrag", "card:Exit", "card:Drag", "slotA:Enter", "card:Drag",
                                "slotA:Exit", "slotB:Enter", "card:Drag", "card:Up", "card:EndDrag@slotB"}));
}

TEST_F(Routing, DragTakenByAnotherObjectCancelsTheClick) {
    GameObject* view = Box("view", nullptr, 500, 500, 400, 400);
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::CreateUI("content", view);
    // The content is 1000 high in a view of 400, which leaves it room to scroll.
    content->rectTransform()->sizeDelta = {400, 1000};
    scroll->content = content;
    scroll->horizontal = false;
    GameObject* item = Box("item", view, 0, 0, 100, 100);
    int clicks = 0;
    item->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    InputRouter& in = scene.input();
    // The press lands on the item, whose button handles clicks but no drags, so the drag goes to
    // the scroll view that is its parent. Moving up by 60 pixels passes the threshold and raises
    // the content.
    in.PointerDown({500, 500});
    in.PointerMove({500, 560});
    in.PointerUp({500, 560});
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(content->rectTransform()->anchoredPosition.y, 0);
}

TEST_F(Routing, WorldPickAreasBelowTheUi) {
    GameObject* cam = GameObject::Create("Main Camera");
    // A half height of 5 units makes 10 units fill 1080 pixels. The slot at x = 2 is thus 216
    // pixels right of the centre, at 1176.
    cam->AddComponent<Camera>()->orthographicSize = 5;  // 108 px per unit at 1080 high
    GameObject* slot = GameObject::Create("5");
    slot->transform()->SetLocalPosition({2, 0, 0});
    slot->AddComponent<PickArea>();
    slot->AddComponent<Probe>();
    InputRouter& in = scene.input();
    EXPECT_EQ(in.Raycast({960 + 216, 540}), slot);
    EXPECT_EQ(in.Raycast({960, 540}), nullptr);
    // The panel covers the same point as the slot, and the UI is asked before the world.
    Box("panel", nullptr, 960 + 216, 540, 50, 50);
    EXPECT_EQ(in.Raycast({960 + 216, 540})->name, "panel");
}

TEST_F(Routing, BackKeyIsPolledForOneFrame) {
    InputRouter& in = scene.input();
    in.KeyDown(kBackKey);
    Frame();
    // Cleared at the end of the frame it arrived in.
    EXPECT_FALSE(Input::GetKeyDown(kBackKey));
    // The key counts as held until KeyUp, although its press is reported for one frame only.
    EXPECT_TRUE(Input::GetKey(kBackKey));
    // Counts the frames in which the release is seen from Update, where game code would poll it.
    struct Poll : Component {
        int ups = 0;
        void Update() override { ups += Input::GetKeyUp(kBackKey); }
    };
    auto* p = GameObject::Create("poll")->AddComponent<Poll>();
    // This frame runs before the release and must add nothing; of the two after it, only the first
    // may count.
    Frame();
    in.KeyUp(kBackKey);
    Frame();
    Frame();
    EXPECT_EQ(p->ups, 1);
    // Key state is static and would otherwise carry over into later tests.
    Input::Reset();
}

TEST_F(Routing, MaskedChildrenMissOutsideTheMask) {
    GameObject* viewport = Box("viewport", nullptr, 500, 500, 200, 200);
    viewport->GetComponent<Image>()->raycastTarget = false;
    viewport->AddComponent<RectMask2D>();
    // The viewport spans 400 to 600 and the row 525 to 625 in height, so 580 is inside both while
    // 620 is on the row but above the mask.
    GameObject* row = Box("row", viewport, 0, 75, 100, 100);  // a quarter out of the top edge
    InputRouter& in = scene.input();
    EXPECT_EQ(in.Raycast({500, 580}), row);
    EXPECT_EQ(in.Raycast({500, 620}), nullptr);
}

namespace {
class Clickable : public Component {
public:
    void OnPointerClick(PointerEventData&) override {}
};
// Overrides nothing itself, so its click must be found through its base.
class DerivedClickable : public Clickable {};
// The override is protected and cannot be named from outside the class, yet it must count as
// handled.
class Hidden : public Component {
protected:
    void OnDrag(PointerEventData&) override {}
};
}  // namespace

TEST(PointerMask, OverridesAreFoundThroughBasesAndProtectedOnesCount) {
    EXPECT_EQ(PointerMaskOf<Component>(), 0u);
    EXPECT_EQ(PointerMaskOf<DerivedClickable>(), unsigned(PointerKind::Click));
    EXPECT_EQ(PointerMaskOf<Button>(), unsigned(PointerKind::Click));
    EXPECT_TRUE(PointerMaskOf<Hidden>() & unsigned(PointerKind::Drag));
    // Game objects need a scene to be created in. The live component must give the same answer as
    // the mask worked out from its type.
    Scene scene;
    auto* c = GameObject::Create("a")->AddComponent<DerivedClickable>();
    EXPECT_TRUE(c->Handles(PointerKind::Click));
    EXPECT_FALSE(c->Handles(PointerKind::Down));
}

// A widget's answer follows every change of the groups over it: a group
// switched off, one added above it later, a move under another group, a group
// destroyed, and a group that ignores the ones above it.
TEST_F(Routing, InteractableFollowsTheGroupsOverTheWidgetAsTheTreeChanges) {
    GameObject* panel = Box("panel", nullptr, 500, 500, 400, 400);
    GameObject* other = Box("other", nullptr, 1200, 500, 400, 400);
    GameObject* btn = Box("btn", panel, 0, 0, 100, 50);
    auto* button = btn->AddComponent<Button>();
    EXPECT_TRUE(button->IsInteractable());

    auto* group = panel->AddComponent<CanvasGroup>();
    EXPECT_TRUE(button->IsInteractable());
    group->interactable = false;
    EXPECT_FALSE(button->IsInteractable());

    btn->SetParent(other);
    EXPECT_TRUE(button->IsInteractable());
    auto* above = canvas->AddComponent<CanvasGroup>();
    above->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    auto* own = other->AddComponent<CanvasGroup>();
    own->ignoreParentGroups = true;
    EXPECT_TRUE(button->IsInteractable());
    own->ignoreParentGroups = false;
    EXPECT_FALSE(button->IsInteractable());

    Destroy(above);
    EXPECT_TRUE(button->IsInteractable());
    btn->SetParent(panel);
    EXPECT_FALSE(button->IsInteractable());
    Destroy(group);
    EXPECT_TRUE(button->IsInteractable());
}

namespace {
struct Extra {
    virtual ~Extra() = default;
    int mark = 7;
};
// A component whose Component part does not sit at the start of the object.
class WithExtraBase : public Extra, public Clickable {};
}  // namespace

// Lookups by class answer as a cast would: through bases, across a second
// base, skipping dead components, and by registered name.
TEST(ComponentLookup, FindsThroughBasesAndSkipsDeadOnes) {
    Scene scene;
    GameObject* o = GameObject::Create("o");
    auto* plain = o->AddComponent<Clickable>();
    auto* derived = o->AddComponent<DerivedClickable>();
    auto* extra = o->AddComponent<WithExtraBase>();
    auto* button = o->AddComponent<Button>();
    EXPECT_EQ(o->GetComponent<Clickable>(), plain);
    EXPECT_EQ(o->GetComponent<DerivedClickable>(), derived);
    EXPECT_EQ(o->GetComponent<Selectable>(), button);
    ASSERT_EQ(o->GetComponent<WithExtraBase>(), extra);
    EXPECT_EQ(o->GetComponent<WithExtraBase>()->mark, 7);
    EXPECT_EQ(o->GetComponents<Clickable>(), (std::vector<Clickable*>{plain, derived, extra}));
    EXPECT_EQ(o->GetComponent<Toggle>(), nullptr);
    Destroy(plain);
    EXPECT_EQ(o->GetComponent<Clickable>(), derived);
    EXPECT_EQ(o->GetComponent("Button"), button);
    Destroy(button);
    EXPECT_EQ(o->GetComponent("Button"), nullptr);
    EXPECT_EQ(o->GetComponent<Selectable>(), nullptr);
}

// Between two hit tests the answer follows whatever changed: a rect moved or
// resized in place (no tree change), a child switched on or added, a group
// that lays out its children and gets one more, a fitted text that grows,
// another screen size, a second canvas above the first, its sorting order
// changed in place, and that canvas switched off.
TEST_F(Routing, HitTestsFollowEveryChangeBetweenThem) {
    InputRouter& in = scene.input();
    GameObject* box = Box("box", nullptr, 500, 500, 100, 100);
    EXPECT_EQ(in.Raycast({500, 500}), box);
    EXPECT_EQ(in.Raycast({800, 500}), nullptr);
    box->rectTransform()->anchoredPosition = {800, 500};
    EXPECT_EQ(in.Raycast({800, 500}), box);
    EXPECT_EQ(in.Raycast({500, 500}), nullptr);
    box->rectTransform()->sizeDelta = {400, 100};
    EXPECT_EQ(in.Raycast({980, 500}), box);

    GameObject* inner = Box("inner", box, 0, 0, 50, 50);
    EXPECT_EQ(in.Raycast({800, 500}), inner);
    inner->SetActive(false);
    EXPECT_EQ(in.Raycast({800, 500}), box);
    inner->SetActive(true);
    EXPECT_EQ(in.Raycast({800, 500}), inner);

    // A row laid out by its group: a second child pushes the first aside.
    GameObject* row = Box("row", nullptr, 500, 200, 200, 50);
    row->GetComponent<Image>()->raycastTarget = false;
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->childControlWidth = group->childControlHeight = true;
    group->childForceExpandWidth = group->childForceExpandHeight = true;
    GameObject* a = Box("a", row, 0, 0, 10, 10);
    EXPECT_EQ(in.Raycast({560, 200}), a);
    GameObject* b = Box("b", row, 0, 0, 10, 10);
    EXPECT_EQ(in.Raycast({560, 200}), b);
    EXPECT_EQ(in.Raycast({440, 200}), a);

    // A label that fits its text grows with it.
    GameObject* label = Box("label", nullptr, 1500, 800, 10, 40);
    label->rectTransform()->pivot = {0, 0.5f};
    auto* text = label->AddComponent<Text>();
    text->raycastTarget = true;
    text->fontSize = 30;
    auto* fit = label->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    text->text = "ab";
    EXPECT_EQ(in.Raycast({1540, 800}), nullptr);
    text->text = "a much longer line of text";
    EXPECT_EQ(in.Raycast({1540, 800}), label);

    // Half the screen: the canvas scales by a half, so the box moved to pixel 400.
    Screen::SetSize(960, 540);
    EXPECT_EQ(in.Raycast({400, 250}), inner);
    EXPECT_EQ(in.Raycast({800, 500}), nullptr);
    Screen::SetSize(1920, 1080);

    GameObject* top = GameObject::CreateUI("Top");
    auto* topCanvas = top->AddComponent<Canvas>();
    top->AddComponent<CanvasScaler>();
    topCanvas->sortingOrder = 5;
    GameObject* cover = Box("cover", top, 0, 0, 1920, 1080);
    EXPECT_EQ(in.Raycast({800, 500}), cover);
    topCanvas->sortingOrder = -5;
    EXPECT_EQ(in.Raycast({800, 500}), inner);
    topCanvas->sortingOrder = 5;
    top->SetActive(false);
    EXPECT_EQ(in.Raycast({800, 500}), inner);
}

namespace {
std::vector<std::string> g_steps;
class OnlyLate : public Component {
public:
    void LateUpdate() override { g_steps.push_back("late"); }
};
class Ticker : public Component {
public:
    void Start() override { g_steps.push_back(gameObject()->name + ":start"); }
    void Update() override { g_steps.push_back(gameObject()->name + ":update"); }
};
class InheritsTicking : public Ticker {};
// Steps its scene again from inside a frame, once.
class InnerStepper : public Component {
public:
    bool again = false;
    void Update() override {
        if (again) {
            again = false;
            GameObject::Create("r")->AddComponent<Ticker>();
            Scene::Active()->Step(Time::kHeadlessStep);
        }
        g_steps.push_back("stepper:update");
    }
};
}  // namespace

// Components are stepped for the callbacks their class has, through bases
// too; one added during a frame starts the next frame; a frame stepped from
// inside a frame leaves the outer frame whole.
TEST(FrameCallbacks, EachComponentGetsTheCallbacksItsClassHas) {
    using Steps = std::vector<std::string>;
    g_steps.clear();
    Scene scene;
    Time::Reset();
    GameObject* o = GameObject::Create("o");
    o->AddComponent<OnlyLate>();
    o->AddComponent<InheritsTicking>();
    o->AddComponent("Image");  // no frame callbacks of its own
    scene.Step(Time::kHeadlessStep);
    EXPECT_EQ(g_steps, (Steps{"o:start", "o:update", "late"}));
    g_steps.clear();
    GameObject::Create("p")->AddComponent<Ticker>();
    scene.Step(Time::kHeadlessStep);
    EXPECT_EQ(g_steps, (Steps{"p:start", "o:update", "p:update", "late"}));

    auto* stepper = o->AddComponent<InnerStepper>();
    scene.Step(Time::kHeadlessStep);
    g_steps.clear();
    stepper->again = true;
    scene.Step(Time::kHeadlessStep);
    // The inner frame starts r; the outer one goes on with the components it began with.
    EXPECT_EQ(g_steps, (Steps{"o:update", "r:start", "o:update", "stepper:update", "p:update", "r:update", "late",
                              "stepper:update", "p:update", "late"}));
    g_steps.clear();
    scene.Step(Time::kHeadlessStep);
    EXPECT_EQ(g_steps, (Steps{"o:update", "stepper:update", "p:update", "r:update", "late"}));
}

// The highlight follows the hovered object's place in the tree even when the
// pointer does not move: a hovered label taken out of the button and put back.
TEST_F(Routing, HighlightFollowsTheHoveredObjectMovedInTheTree) {
    GameObject* btn = Box("btn", nullptr, 500, 500, 100, 100);
    btn->AddComponent<Button>();
    GameObject* label = Box("label", btn, 0, 0, 50, 50);
    InputRouter& in = scene.input();
    const Selectable::Colors defaults;
    in.PointerMove({500, 500});
    Frame();
    ASSERT_EQ(in.hovered(), label);
    EXPECT_EQ(btn->GetComponent<Image>()->stateTint, defaults.highlighted);
    label->SetParent(canvas);
    Frame();
    EXPECT_EQ(btn->GetComponent<Image>()->stateTint, defaults.normal);
    label->SetParent(btn);
    Frame();
    EXPECT_EQ(btn->GetComponent<Image>()->stateTint, defaults.highlighted);
}

// Canvases of the same sorting order are hit-tested in tree order (a later
// one lies above), as they stand when the test is made: moved, switched
// off, destroyed, or in another scene's tree.
TEST_F(Routing, CanvasesOfOneOrderAreTestedInTreeOrder) {
    InputRouter& in = scene.input();
    auto makeCanvas = [&](const std::string& name) {
        GameObject* c = GameObject::CreateUI(name);
        c->AddComponent<Canvas>();
        c->AddComponent<CanvasScaler>();
        return Box(name + " cover", c, 0, 0, 1920, 1080);
    };
    Box("base", nullptr, 500, 500, 100, 100);
    GameObject* first = makeCanvas("first");
    GameObject* second = makeCanvas("second");
    GameObject* firstCanvas = first->parent();
    GameObject* secondCanvas = second->parent();
    struct Step {
        std::function<void()> change;
        const char* top;
    } steps[] = {
        {[] {}, "second cover"},
        // second, then the canvas of "base", then first.
        {[&] { secondCanvas->SetAsFirstSibling(); }, "first cover"},
        {[&] { firstCanvas->SetActive(false); }, "base"},
        {[&] { canvas->SetActive(false); }, "second cover"},
        {[&] { firstCanvas->SetActive(true); }, "first cover"},
        {[&] { Destroy(firstCanvas); }, "second cover"},
        {[&] { Destroy(secondCanvas); }, "-"},
        {[&] { canvas->SetActive(true); }, "base"},
    };
    for (const Step& s : steps) {
        s.change();
        GameObject* hit = in.Raycast({500, 500});
        EXPECT_EQ(hit ? hit->name : std::string("-"), s.top);
    }
    {
        // A canvas in a scene that is not the one tested.
        Scene other;
        GameObject* c = GameObject::CreateUI("elsewhere");
        c->AddComponent<Canvas>();
        GameObject* hit = in.Raycast({500, 500});
        EXPECT_EQ(hit ? hit->name : std::string("-"), "base");
    }
}
