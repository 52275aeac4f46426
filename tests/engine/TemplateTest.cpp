/*
 * Builds objects from JSON template files and checks the tree, the bound fields, nested templates
 * and the log lines for refused input. Tests write files below a temporary Profabs folder, reached
 * through the search folder set by the fixture, and pass their path to Instantiate. TplPanel is
 * the component most of them bind, and its counters show when Awake and the button callback ran.
 * Faults fall into two groups: a malformed file gives nullptr, while an unknown component type or
 * a bad field value is logged and passed over.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// A game-like component with bound fields; records what Awake saw.
class TplPanel : public Component {
public:
    // In the file this is a path to an object, and the handle ends up at the Text on that object;
    // icon and slots take the objects themselves.
    Handle<Text> title;
    GameObject* icon = nullptr;
    std::vector<GameObject*> slots;
    int count = 0;
    float speed = 0;
    std::string word;
    bool sawTitleInAwake = false;
    int clicks = 0;
    // Shared by all instances, so SetUp puts it back to 0 before each test.
    static int awakes;

    // Pairs each JSON key with the member it fills, so a changed key here changes what the
    // template files have to say.
    void Fields(FieldReader& f) override {
        f("title", title);
        f("icon", icon);
        f("slots", slots);
        f("count", count);
        f("speed", speed);
        f("word", word);
    }
    void Awake() override {
        // True if title was already bound when Awake ran, which is the order the first test asks
        // for.
        sawTitleInAwake = bool(title);
        ++awakes;
    }
    void OnOk() { ++clicks; }
};
int TplPanel::awakes = 0;
// Templates name types and methods as text, so both have to be registered before "TplPanel" or
// "OnOk" in a file can be found.
ENGINE_REGISTER_COMPONENT(TplPanel);
ENGINE_REGISTER_METHOD(TplPanel, OnOk);

class Templates : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("quorbant-tpl-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Profabs");
        // Folders left by other tests would be searched as well, so the list is emptied before the
        // temporary one is added.
        Resources::ClearSearchDirs();
        Resources::AddSearchDir(dir.string());
        TplPanel::awakes = 0;
    }
    void TearDown() override {
        Resources::ClearSearchDirs();
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& name, const std::string& text) {
        // The unnamed stream closes at the end of the statement, so the text is in the file before
        // the cache is cleared and the template read.
        std::ofstream(dir / "Profabs" / (name + ".json")) << text;
        Resources::ClearCache();
    }
    std::filesystem::path dir;
    Scene scene;
};

}  // namespace

TEST_F(Templates, BuildsTreeBindsFieldsBeforeAwakeAndKeepsTheTemplateName) {
    Write("panel one", R"J({
      "name": "ignored", "rect": "stretch",
      "components": [{"type": "TplPanel", "title": "center/Title", "icon": "center/Image (1)",
                      "slots": ["center", "center/Title"], "count": 3, "speed": 1.5, "word": "火"}],
      "children": [{"name": "center", "rect": {"anchor": [0.5, 0.5], "size": [400, 300]},
                    "children": [
                      {"name": "Title", "components": [{"type": "Text", "text": "<color=white>标题</color>", "fontSize": 30}]},
                      {"name": "Image (1)", "active": false, "tag": "skill",
                       "components": [{"type": "Image", "sprite": "icons/fire", "color": "#FF000080"}]},
                      {"name": "ok", "components": [{"type": "Button",
                        "onClick": [{"target": "", "method": "OnOk"}]}]}
                    ]}]
    })J");
    GameObject* canvas = GameObject::CreateUI("Canvas");
    GameObject* obj = Instantiate("Profabs/panel one", canvas);
    ASSERT_NE(obj, nullptr);
    // The root takes the last part of the template's path, not the "name" given in the file.
    EXPECT_EQ(obj->name, "panel one");
    EXPECT_EQ(GameObject::Find("Canvas/panel one/center/Title"), obj->FindChild("center/Title"));
    auto* p = obj->GetComponent<TplPanel>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->sawTitleInAwake);
    EXPECT_EQ(p->title->text, "<color=white>标题</color>");
    EXPECT_EQ(p->title->fontSize, 30);
    EXPECT_EQ(p->icon, obj->FindChild("center/Image (1)"));
    EXPECT_FALSE(p->icon->activeSelf());
    EXPECT_EQ(p->icon->tag, "skill");
    EXPECT_EQ(p->icon->GetComponent<Image>()->sprite, "icons/fire");
    // 80 in hex is 128, so the alpha is 128 / 255, about 0.502.
    EXPECT_NEAR(p->icon->GetComponent<Image>()->color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p->slots.size(), 2u);
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 1.5f);
    EXPECT_EQ(p->word, "火");
    ASSERT_NE(obj->rectTransform(), nullptr);
    EXPECT_EQ(obj->rectTransform()->anchorMax, Vector2(1, 1));
    EXPECT_EQ(obj->FindChild("center")->rectTransform()->sizeDelta, Vector2(400, 300));
    // The button sits on center/ok, but the click is counted by the panel on the root, reached
    // through the registered name OnOk.
    obj->FindChild("center/ok")->GetComponent<Button>()->Press();
    EXPECT_EQ(p->clicks, 1);
}

TEST_F(Templates, NestedTemplatesBindInsideThemselvesAndAcceptOverrides) {
    // Each nested copy looks up the title "name" from its own root, while the deck below reaches
    // into the second copy with "slot2/name".
    Write("skill", R"J({"components": [{"type": "TplPanel", "title": "name"}],
                       "children": [{"name": "name", "components": [{"type": "Text", "text": "技能"}]}]})J");
    Write("deck", R"J({"components": [{"type": "TplPanel", "title": "slot2/name", "slots": ["slot1", "slot2"]}],
                      "children": [{"template": "skill", "name": "slot1"},
                                   {"template": "skill", "name": "slot2", "active": false,
                                    "children": [{"name": "extra"}]}]})J");
    GameObject* deck = Instantiate("Profabs/deck");
    ASSERT_NE(deck, nullptr);
    GameObject* slot2 = deck->FindChild("slot2");
    ASSERT_NE(slot2, nullptr);
    // Keys beside "template" override the nested file or add to it: slot2 is switched off and gets
    // "extra" next to the child the file gives it.
    EXPECT_FALSE(slot2->activeSelf());
    EXPECT_NE(slot2->FindChild("extra"), nullptr);
    auto* outer = deck->GetComponent<TplPanel>();
    // Binding reaches into slot2 although it is inactive; what an inactive object misses is Awake.
    EXPECT_EQ(outer->title.get(), slot2->FindChild("name")->GetComponent<Text>());
    EXPECT_EQ(deck->FindChild("slot1")->GetComponent<TplPanel>()->title.get(),
              deck->FindChild("slot1/name")->GetComponent<Text>());
    // The inactive nested copy has not been woken.
    EXPECT_EQ(TplPanel::awakes, 2);
}

TEST_F(Templates, MissingAndMalformedTemplatesAnswerNothingAndLog) {
    Write("broken", R"J({"children": [ {"name": "a"}, )J");
    Write("not object", R"J([1, 2])J");
    Write("bad child", R"J({"children": [42]})J");
    Write("bad rect", R"J({"rect": {"anchor": "middle"}})J");
    // A template that nests itself has to be refused, or building it would not come to an end.
    Write("loop", R"J({"children": [{"template": "loop"}]})J");
    Write("nests missing", R"J({"children": [{"template": "nowhere"}]})J");
    // Children nested 20,000 deep: refused before anything is built.
    std::string deep;
    // Each round opens an object and an array, so the text nests 40,001 levels deep, far over the
    // limit of 64.
    for (int i = 0; i < 20000; ++i) deep += R"J({"children": [)J";
    deep += "{}";
    for (int i = 0; i < 20000; ++i) deep += "]}";
    Write("too deep", deep);
    struct Case {
        const char* path;
        const char* logged;
    } cases[] = {
        {"Profabs/absent", "absent"},
        {"Profabs/broken", "broken"},
        {"Profabs/not object", "not object"},
        {"Profabs/bad child", "bad child"},
        {"Profabs/bad rect", "bad rect"},
        {"Profabs/loop", "loop"},
        {"Profabs/nests missing", "nowhere"},
        {"Profabs/too deep", "deeper than 64 levels"},
        {"../Profabs/absent", "../Profabs/absent"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(Instantiate(c.path), nullptr) << c.path;
        EXPECT_TRUE(log.Contains(c.logged)) << c.path << "\n" << log.Text();
    }
    // Checked after the whole list: a template that fails part of the way, such as one nesting a
    // missing file, leaves no object in the scene.
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// A malformed template names its file and the JSON path of the offending
// value, as a broken table does.
TEST_F(Templates, MalformedTemplatesNameTheirFileAndJsonPath) {
    // Text that does not parse has no JSON path to give, so the log line is matched by the file
    // name with its extension.
    Write("broken", R"J({"children": [ {"name": "a"}, )J");
    // Indexes count from 0, so the 42 after a valid first child is reported at /children/1.
    Write("bad child", R"J({"children": [{"name": "a"}, 42]})J");
    Write("bad rect", R"J({"children": [{}, {"rect": {"pos": [1, 2], "anchor": "middle"}}]})J");
    Write("bad list", R"J({"components": {"type": "Image"}})J");
    Write("typeless", R"J({"children": [{"components": [{"type": "Image"}, {"enabled": true}]}]})J");
    Write("bad name", R"J({"children": [{"children": [{"name": 7}]}]})J");
    struct Case {
        const char* path;
        const char* logged;
    } cases[] = {
        {"Profabs/broken", "Profabs/broken.json: "},
        {"Profabs/bad child", "Profabs/bad child: at /children/1: "},
        {"Profabs/bad rect", "Profabs/bad rect: at /children/1/rect/anchor: "},
        {"Profabs/bad list", "Profabs/bad list: at /components: "},
        {"Profabs/typeless", "Profabs/typeless: at /children/0/components/1: "},
        {"Profabs/bad name", "Profabs/bad name: at /children/0/children/0/name: "},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(Instantiate(c.path), nullptr) << c.path;
        EXPECT_TRUE(log.Contains(c.logged)) << c.path << "\n" << log.Text();
    }
}

TEST_F(Templates, ChildrenNestedWithinTheLimitBuild) {
    // A root with 31 levels of children below it: 63 levels of JSON nesting.
    std::string text;
    for (int i = 0; i < 31; ++i) text += R"J({"children": [)J";
    text += R"J({"name": "leaf"})J";
    for (int i = 0; i < 31; ++i) text += "]}";
    Write("deep", text);
    GameObject* obj = Instantiate("Profabs/deep");
    ASSERT_NE(obj, nullptr);
    // The 31 wrapping objects and the leaf make 32. One more level would nest 65 deep, over the
    // limit of 64.
    EXPECT_EQ(scene.ObjectCount(), 32u);
}

TEST_F(Templates, UnknownComponentsAndBadFieldsAreLoggedAndSkipped) {
    Write("odd", R"J({"components": [{"type": "NoSuchThing"}, {"type": "TplPanel", "count": "three", "icon": "nope"}]})J");
    LogCapture log;
    GameObject* obj = Instantiate("Profabs/odd");
    ASSERT_NE(obj, nullptr);
    // Neither fault stops the build: unlike a malformed rect or component list, they cost one
    // component or one field, which keeps its default.
    EXPECT_TRUE(log.Contains("NoSuchThing"));
    EXPECT_TRUE(log.Contains("TplPanel.count"));
    EXPECT_TRUE(log.Contains("nope"));
    EXPECT_EQ(obj->GetComponent<TplPanel>()->count, 0);
    EXPECT_EQ(obj->GetComponent<TplPanel>()->icon, nullptr);
}

// Numbers a field cannot hold are refused with a line and the field keeps
// its value: a plain cast of them was undefined.
TEST_F(Templates, NumbersOutOfAFieldsRangeAreRefused) {
    struct Case {
        // 4.4e75 is over the float limit of about 3.4e38 and far over an int's; -3e9 and
        // 9000000000 lie outside the 32-bit range of -2147483648 to 2147483647.
        const char* fields;
        const char* logged;
    } cases[] = {
        {R"J("count": 4.4e75)J", "TplPanel.count is out of range"},
        {R"J("count": -3e9)J", "TplPanel.count is out of range"},
        {R"J("count": 9000000000)J", "TplPanel.count is out of range"},
        {R"J("speed": 4.4e75)J", "TplPanel.speed is out of range"},
    };
    for (const Case& c : cases) {
        // The same name is written in each round; without the cache clearing in Write a later
        // round could be given the earlier text.
        Write("huge", std::string(R"J({"components": [{"type": "TplPanel", )J") + c.fields + "}]}");
        LogCapture log;
        GameObject* obj = Instantiate("Profabs/huge");
        ASSERT_NE(obj, nullptr) << c.fields;
        EXPECT_TRUE(log.Contains(c.logged)) << c.fields << "\n" << log.Text();
        EXPECT_EQ(obj->GetComponent<TplPanel>()->count, 0) << c.fields;
        EXPECT_EQ(obj->GetComponent<TplPanel>()->speed, 0.0f) << c.fields;
    }
    // The lowest int is itself allowed, and 2.5e30 is large but within a float's range.
    Write("fits", R"J({"components": [{"type": "TplPanel", "count": -2147483648, "speed": 2.5e30}]})J");
    GameObject* obj = Instantiate("Profabs/fits");
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->GetComponent<TplPanel>()->count, INT_MIN);
    EXPECT_FLOAT_EQ(obj->GetComponent<TplPanel>()->speed, 2.5e30f);
}

TEST_F(Templates, ComponentsByTypeName) {
    GameObject* a = GameObject::Create("a");
    EXPECT_NE(dynamic_cast<TplPanel*>(a->AddComponent("TplPanel")), nullptr);
    EXPECT_NE(a->GetComponent("TplPanel"), nullptr);
    LogCapture log;
    EXPECT_EQ(a->AddComponent("Nope"), nullptr);
    EXPECT_TRUE(log.Contains("Nope"));
    // Engine types are found by name too, with no registration done here.
    EXPECT_TRUE(ComponentRegistry::Has("Image"));
    EXPECT_TRUE(ComponentRegistry::Has("ScrollRect"));
}

TEST_F(Templates, ButtonStateColoursAndTheirGraphicComeFromTheTemplate) {
    Write("tinted", R"J({
      "components": [{"type": "Button", "targetGraphic": "face", "pressedColor": "#FF000080",
                      "highlightedColor": "#00FF00"}],
      "children": [{"name": "face", "components": [{"type": "Image"}]}]
    })J");
    GameObject* canvas = GameObject::CreateUI("Canvas");
    GameObject* obj = Instantiate("Profabs/tinted", canvas);
    ASSERT_NE(obj, nullptr);
    auto* button = obj->GetComponent<Button>();
    EXPECT_EQ(button->TintTarget(), obj->FindChild("face")->GetComponent<Image>());
    // A colour written without alpha digits is opaque.
    EXPECT_EQ(button->colors.highlighted, Color(0, 1, 0, 1));
    EXPECT_NEAR(button->colors.pressed.a, 128 / 255.0f, 1e-6);
    // The file does not mention this state, so it keeps the default of Selectable.
    EXPECT_EQ(button->colors.normal, Selectable::Colors{}.normal);
}

// Rect keys apply in the order of their names whatever the file's order, so
// keys that set the same values end alike; a key repeated in the file and an
// unknown key among known ones keep that order too.
TEST_F(Templates, RectKeysApplyInTheOrderOfTheirNames) {
    struct Case {
        // The first two cases hold the same keys in opposite order and end alike: "anchor" sets
        // both corners to 0.5 and "anchorMin" then lowers one to 0, while "size" gives 2, 2 and
        // "sizeDelta" then 1, 1. In the third "pos" sorts after "anchoredPosition", so 3, 4 stays;
        // its 100, 100 is the size a rect has when none is given.
        const char* rect;
        Vector2 anchorMin, anchorMax, sizeDelta, position;
    } cases[] = {
        {R"({"anchorMin": [0, 0], "anchor": [0.5, 0.5], "sizeDelta": [1, 1], "size": [2, 2]})", {0, 0}, {0.5f, 0.5f}, {1, 1}, {0, 0}},
        {R"({"size": [2, 2], "sizeDelta": [1, 1], "anchor": [0.5, 0.5], "anchorMin": [0, 0]})", {0, 0}, {0.5f, 0.5f}, {1, 1}, {0, 0}},
        {R"({"pos": [3, 4], "anchoredPosition": [5, 6], "anchorMax": [1, 1], "anchor": [0.2, 0.2]})", {0.2f, 0.2f}, {1, 1}, {100, 100}, {3, 4}},
        {R"({"stretch": true, "size": [7, 8]})", {0, 0}, {1, 1}, {0, 0}, {0, 0}},  // "size" first
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "rect order " + std::to_string(n++);
        Write(name, std::string(R"J({"rect": )J") + c.rect + "}");
        GameObject* o = Instantiate("Profabs/" + name);
        ASSERT_NE(o, nullptr) << c.rect;
        const RectTransform* rt = o->rectTransform();
        EXPECT_EQ(rt->anchorMin, c.anchorMin) << c.rect;
        EXPECT_EQ(rt->anchorMax, c.anchorMax) << c.rect;
        EXPECT_EQ(rt->sizeDelta, c.sizeDelta) << c.rect;
        EXPECT_EQ(rt->anchoredPosition, c.position) << c.rect;
    }
    // "bogus" sorts after "anchor" and before "size": the error names it.
    Write("rect unknown", R"J({"rect": {"size": [1, 1], "bogus": [1, 1], "anchor": [0, 0]}})J");
    LogCapture log;
    EXPECT_EQ(Instantiate("Profabs/rect unknown"), nullptr);
    EXPECT_TRUE(log.Contains("at /rect/bogus: rect key \"bogus\" is unknown")) << log.Text();
}

// A template's objects are read once and every instance is made from what
// was read: instances share nothing, an edited file is read again once the
// cache is cleared (a nested one too), and a broken one complains each time.
TEST_F(Templates, InstancesOfOneTemplateShareNothing) {
    Write("card", R"J({"rect": {"size": [10, 20]}, "components": [{"type": "TplPanel", "title": "name", "word": "一"}],
                      "children": [{"name": "name", "components": [{"type": "Text", "text": "甲", "color": "#FF000080"}]},
                                   {"name": "bad", "components": [{"type": "Image", "color": "#12"}]}]})J");
    GameObject* a = Instantiate("Profabs/card");
    GameObject* b = Instantiate("Profabs/card");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    auto* pa = a->GetComponent<TplPanel>();
    auto* pb = b->GetComponent<TplPanel>();
    ASSERT_NE(pa, pb);
    EXPECT_EQ(pa->title.get(), a->FindChild("name")->GetComponent<Text>());
    EXPECT_EQ(pb->title.get(), b->FindChild("name")->GetComponent<Text>());
    // From here a is changed in its text, colour, word, size and child name. If any of these were
    // shared with b or with the cached template, the loop below would see it.
    pa->title->text = "乙";
    pa->title->color = Color(0, 0, 1, 1);
    pa->word = "二";
    a->rectTransform()->sizeDelta = {1, 1};
    a->FindChild("name")->name = "renamed";
    // Opened after a and b were made, so the colour line has to come from c: a bad value is logged
    // again for a later instance, not just when the file is first read.
    LogCapture log;
    GameObject* c = Instantiate("Profabs/card");
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(log.Contains("Image.color is not a colour")) << log.Text();
    for (GameObject* o : {b, c}) {
        EXPECT_EQ(o->FindChild("name")->GetComponent<Text>()->text, "甲");
        EXPECT_EQ(o->FindChild("name")->GetComponent<Text>()->color, Color(1, 0, 0, 128 / 255.0f));
        // "#12" is no colour, so the image keeps its default white.
        EXPECT_EQ(o->FindChild("bad")->GetComponent<Image>()->color, Color(1, 1, 1, 1));
        EXPECT_EQ(o->GetComponent<TplPanel>()->word, "一");
        EXPECT_EQ(o->rectTransform()->sizeDelta, Vector2(10, 20));
    }
    EXPECT_EQ(TplPanel::awakes, 3);
}

TEST_F(Templates, AnEditedTemplateIsReadAgainAfterTheCacheIsCleared) {
    Write("face", R"J({"components": [{"type": "Text", "text": "旧"}]})J");
    Write("holder", R"J({"components": [{"type": "TplPanel", "word": "old"}],
                        "children": [{"template": "face", "name": "f"}]})J");
    // Loaded before either file is changed and built again at the end, which shows what is settled
    // at loading and what at building.
    auto held = Resources::LoadTemplate("Profabs/holder");
    ASSERT_NE(Instantiate(held), nullptr);
    // The cases build on each other: the second still expects the face text that the first one
    // wrote.
    struct Case {
        const char* file;
        const char* text;
        const char* word;
        const char* faceText;
    } cases[] = {
        {"face", R"J({"components": [{"type": "Text", "text": "新"}]})J", "old", "新"},
        {"holder", R"J({"components": [{"type": "TplPanel", "word": "new"}],
                        "children": [{"template": "face", "name": "f"}]})J", "new", "新"},
    };
    for (const Case& c : cases) {
        Write(c.file, c.text);  // clears the cache
        GameObject* o = Instantiate("Profabs/holder");
        ASSERT_NE(o, nullptr) << c.file;
        EXPECT_EQ(o->GetComponent<TplPanel>()->word, c.word) << c.file;
        EXPECT_EQ(o->FindChild("f")->GetComponent<Text>()->text, c.faceText) << c.file;
    }
    // A template held from before the cache was cleared builds its own
    // objects with the nested file as it is now.
    GameObject* old = Instantiate(held);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->GetComponent<TplPanel>()->word, "old");
    EXPECT_EQ(old->FindChild("f")->GetComponent<Text>()->text, "新");
}

// Left unregistered until the test below registers it half way through, so its name is unknown at
// first.
class TplLate : public Component {};

TEST_F(Templates, ABrokenTemplateComplainsEachTimeAndALaterTypeIsFound) {
    Write("late", R"J({"children": [{"name": "a", "components": [{"type": "TplLate"}]}]})J");
    Write("half", R"J({"children": [{"name": "a"}, {"template": "gone"}]})J");
    // No file changes between the rounds, so the second, served from the cache, has to complain
    // just as the first did.
    for (int i = 0; i < 2; ++i) {
        LogCapture log;
        GameObject* o = Instantiate("Profabs/late");
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(log.Contains("no component type named TplLate")) << i;
        EXPECT_TRUE(o->FindChild("a")->components().empty());
        // An unknown type costs an object its component, but a missing nested template refuses the
        // whole tree, the valid child "a" included.
        EXPECT_EQ(Instantiate("Profabs/half"), nullptr);
        EXPECT_TRUE(log.Contains("nested template missing: Profabs/gone")) << i << "\n" << log.Text();
    }
    // Nothing clears the cache between this and the next Instantiate, so the type has to be looked
    // up at each build and not once when the file is read.
    ComponentRegistry::Register("TplLate", typeid(TplLate), [] { return Component::Make<TplLate>(); });
    LogCapture log;
    GameObject* o = Instantiate("Profabs/late");
    ASSERT_NE(o, nullptr);
    EXPECT_NE(o->FindChild("a")->GetComponent<TplLate>(), nullptr);
    EXPECT_EQ(log.Text(), "");
}
