/*
 * Opens item faces, their detail popups, the reward popup and a clickable chooser item on a bare
 * canvas, and reads the results back by node path. Cases put their rows into JsonDataMgr or
 * FileMgr before opening a widget, because the widgets look up skills, buffs and worn pieces
 * there. The detail popups share one handle, SceneMgr::SingleDesUi, which is why one open popup
 * affects what other widgets may do. Static text and slot helpers are called directly, with
 * literal expected strings, so a change of colour tag or line break shows up here.
 */
#include <gtest/gtest.h>

#include "engine/Template.h"
#include "engine/ui/Text.h"
#include "screens/Card1UI.h"
#include "screens/CardDesUI.h"
#include "screens/EquipDesUI.h"
#include "screens/GetRewardUI.h"
#include "screens/MedicDesUI.h"
#include "screens/SelectUI.h"
#include "screens/SkillDesUI.h"
#include "screens/Weapon1UI.h"
#include "screens/WeaponDesUI.h"
#include "tests/screens/ScreenRows.h"

using engine::GameObject;

namespace {

class ItemWidgets : public ScreenRows {
protected:
    static std::string TextOf(const GameObject* root, const std::string& path) {
        GameObject* o = root->FindChild(path);
        engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // The number doubles as the name, so a piece can be recognised by either one in the popups.
    static EquipProperty Piece(const std::string& number, EquipType type, std::vector<std::string> skills = {}) {
        EquipProperty e;
        e.number = number;
        e.name = number;
        e.type = type;
        e.rare = 1;
        e.skills = std::move(skills);
        return e;
    }
    // Puts a piece on without touching the other slots. Slot must be 0 to 4: 0 and 1 are the
    // hands, 2 the clothes, 3 and 4 the ornaments, as CompareSlots() has them.
    static void Wear(int slot, const EquipProperty& e) {
        if (!FileMgr::GameData) FileMgr::GameData.emplace();
        // An existing bag is reused, since emplace() would replace it and drop the pieces that
        // earlier Wear() calls put in.
        BackpackData& bag = FileMgr::GameData->BackpackData ? *FileMgr::GameData->BackpackData
                                                            : FileMgr::GameData->BackpackData.emplace();
        bag.curEquips.resize(5);
        bag.curEquips[slot] = e;
    }
    // One event shared by all presses and releases; the tests fill in none of its fields.
    static engine::PointerEventData& Pointer() {
        static engine::PointerEventData d;
        return d;
    }
};

// Fractions such as Dodge 0.05 are multiplied by 100, while HpPer 30 is a percentage already. A
// plus sign needs a value above zero, so 0 reads "-0". A key outside the table gives "无" whatever
// its value, and keys must match exactly: "attack" is not "Att".
TEST(StatLine, LabelsAndValueForms) {
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4, and 0.125 is 12.5 percent
    // and becomes 12. Rounding halves up would break the first and the last of these.
    struct Case {
        const char* key;
        float value;
        const char* text;
    } cases[] = {
        {"Att", 12.4f, "攻击+12"},          {"Dodge", 0.05f, "闪避率+5%"},   {"HpPer", 30, "生命值+30%"},
        {"Speed", -3, "速度-3"},            {"Crit_damage", 1.5f, "暴击倍率+150%"},
        {"Strength", 2.5f, "力量+2"},       {"Strength", 3.5f, "力量+4"},    {"Crit_rate", 0.125f, "暴击率+12%"},
        {"Armor", 0, "护甲值-0"},           {"Magic_res", -0.1f, "魔法抗性-10%"},
        {"attack", 5, "无"},                {"", 1, "无"},
    };
    for (const Case& c : cases) EXPECT_EQ(WeaponDesUI::GetStr(c.key, c.value), c.text) << c.key << " " << c.value;
}

TEST(CardFace, TypeFrames) {
    // Types 4 and -1 lie outside the four frames and fall back to the frame of type 0.
    struct Case {
        int type;
        const char* frame;
    } cases[] = {{0, "flag1"}, {1, "flag2"}, {2, "flag3"}, {3, "flag4"}, {4, "flag1"}, {-1, "flag1"}};
    for (const Case& c : cases) EXPECT_EQ(Card1UI::GetTypeBg(c.type), c.frame) << c.type;
}

TEST_F(ItemWidgets, CardFaceShowsCountFromTwoAndReadsItsRowAgain) {
    Skill("z_1_3", "裂石斩", 3).Des = "重击";
    for (int count : {1, 2}) {
        // The card carries an outdated name on purpose. The face must look up the row by Number
        // and show the current name, so cards stored with old texts still read correctly.
        BackCard stale;
        stale.SkillData.Number = "z_1_3";
        stale.SkillData.Des_name = "旧名字";
        stale.Count = count;
        GameObject* face = SceneMgr::CardUI(Canvas(), stale);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->FindChild("Button/num")->activeSelf(), count == 2);
        // A single card hides its counter, so the "X2" text is checked for the pair alone.
        if (count == 2) {
            EXPECT_EQ(TextOf(face, "Button/num"), "X2");
        }
        EXPECT_EQ(TextOf(face, "Button/Text"),
                  "<size=40><color=#FFAF00>裂石斩</color></size><size=40><color=#A2FF00>Max</color></size>");
        engine::Destroy(face);
    }
}

TEST_F(ItemWidgets, SkillDescriptionShowsLevelCostAndCooldown) {
    SkillData& s = Skill("z_1_3", "裂石斩", 3);
    s.Des_type = "技能";
    s.Des2 = "造成伤害";
    s.Des_tar_2 = "敌方单体";
    s.Des_tar_3 = "近战";
    s.Cd = 4;
    // With no cost set, the cost line is left out and the blank line stands directly before the
    // cooldown. Once a cost is set below, it takes that place and the cooldown follows after a
    // single line break.
    std::string head =
        "<size=40><color=#FFAF00>裂石斩</color></size><size=40><color=#A2FF00>lv3</color></size>\n"
        "<size=30><color=#A68C00>技能</color></size>\n\n<color=#D69700>造成伤害(敌方单体)\n<近战></color>";
    EXPECT_EQ(SkillDesUI::GetDes(s), head + "\n\n<color=#FFE228>冷却时间</color> <color=#FFffff>4</color>");
    s.Des_cost = "消耗10法力";
    // A whole cooldown prints as "4" and a fractional one as "2.5", without padding zeros.
    s.Cd = 2.5f;
    // This note goes between the effect text and the target in brackets, not on a line of its own.
    s.Target.Teshu_tishi = "(必中)";
    EXPECT_EQ(SkillDesUI::GetDes(s),
              "<size=40><color=#FFAF00>裂石斩</color></size><size=40><color=#A2FF00>lv3</color></size>\n"
              "<size=30><color=#A68C00>技能</color></size>\n\n<color=#D69700>造成伤害(必中)(敌方单体)\n<近战></color>"
              "\n\n<color=#0B9FFF>消耗</color> <color=#FFffff>消耗10法力</color>"
              "\n<color=#FFE228>冷却时间</color> <color=#FFffff>2.5</color>");
}

TEST_F(ItemWidgets, LongPressOpensOnThe31stFrameAndReleaseCloses) {
    Skill("z_1_1", "裂石斩");
    BackCard card;
    card.SkillData.Number = "z_1_1";
    Card1UI* face = SceneMgr::CardUI(Canvas(), card)->GetComponent<Card1UI>();
    // Both faces show the same card, so the popup's _cardUi is what tells which of them opened it.
    Card1UI* other = SceneMgr::CardUI(Canvas(), card)->GetComponent<Card1UI>();
    face->OnPointerDown(Pointer());
    // Thirty steps are half a second at 60 steps a second. The popup must still be closed here and
    // open on the very next step, which pins the threshold from both sides.
    Frames(30);
    EXPECT_FALSE(SceneMgr::SingleDesUi) << "held 30 frames";
    Frames(1);
    ASSERT_TRUE(SceneMgr::SingleDesUi) << "the 31st frame";
    EXPECT_EQ(SceneMgr::SingleDesUi->GetComponent<CardDesUI>()->_cardUi.get(), face);
    GameObject* first = SceneMgr::SingleDesUi.get();

    // Another widget held meanwhile opens nothing.
    other->OnPointerDown(Pointer());
    // Long enough to open a popup if none were open. The handle is already taken, so the first one
    // stays.
    Frames(31);
    EXPECT_EQ(SceneMgr::SingleDesUi.get(), first);
    other->OnPointerUp(Pointer());
    EXPECT_FALSE(SceneMgr::SingleDesUi) << "a release closes whatever is open";
    face->OnPointerUp(Pointer());

    // A dragged card never opens one.
    face->isDrag = true;
    face->OnPointerDown(Pointer());
    // More than twice the threshold, so a popup that was merely late would show up as well.
    Frames(70);
    EXPECT_FALSE(SceneMgr::SingleDesUi);
}

TEST_F(ItemWidgets, CardDetailListsTheSkillAndItsKnownBuffs) {
    SkillData& s = Skill("z_3_2", "火球术", 2);
    // "burn" is named by two effects and "missing" has no row. Repeats aren't merged and unknown
    // names are passed over, so the list holds one skill block plus two burn blocks, 3 in all.
    s.Xiaoguo1.buff1 = "burn";
    s.Xiaoguo1.buff2 = "missing";
    s.Xiaoguo2.buff2 = "burn";
    BuffData burn;
    burn.Number = "burn";
    burn.Des_name = "灼烧";
    burn.Des = "每秒受到火焰伤害";
    JsonDataMgr::SkillConfig.buff_config.push_back(burn);
    SceneMgr::CardDesUi(s, true, nullptr, nullptr);
    ASSERT_TRUE(SceneMgr::SingleDesUi);
    CardDesUI* des = SceneMgr::SingleDesUi->GetComponent<CardDesUI>();
    std::vector<GameObject*> blocks = des->list->Children();
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_NE(blocks[0]->GetComponent<SkillDesUI>(), nullptr);
    EXPECT_EQ(TextOf(blocks[1], "Image/name"), "灼烧");
    EXPECT_EQ(TextOf(blocks[2], "Image/des"), "每秒受到火焰伤害");
    // The inner face shows the row without a count.
    EXPECT_FALSE(des->card->FindChild("Button/num")->activeSelf());
    EXPECT_EQ(des->card->GetComponent<Card1UI>()->cardData.Number, "z_3_2");
}

TEST_F(ItemWidgets, ComparePopupPutsTheOtherWornHandFirstAndThePressedPieceLast) {
    Skill("s1", "剑术");
    Skill("s2", "坚盾");
    Skill("s3", "奥术");
    // The unknown "nope" is skipped before the skills are shared out: s1 and s2 go to the first
    // list, s3 to the second. Counting it would leave s1 alone in the first list.
    EquipProperty pressed = Piece("sword", EquipType::onehand, {"s1", "nope", "s2", "s3"});
    pressed.propertys["Att"] = 12.4f;
    // A property of zero gets no line in the equipment text, unlike a potion's effects, where zero
    // is printed as "-0".
    pressed.propertys["Agility"] = 0;
    pressed.price = 95;
    // The pressed sword is worn in slot 0 and a dagger in slot 1. One-handed pieces are compared
    // with slot 1 before slot 0, so the dagger becomes the single worn block; the coat in slot 2
    // isn't a hand and stays out.
    Wear(0, pressed);
    Wear(1, Piece("dagger", EquipType::onehand));
    Wear(2, Piece("coat", EquipType::clothes));

    SceneMgr::EquipDesUi(pressed, true, nullptr);
    ASSERT_TRUE(SceneMgr::SingleDesUi);
    std::vector<GameObject*> blocks = SceneMgr::SingleDesUi->GetComponent<EquipDesUI>()->list->Children();
    ASSERT_EQ(blocks.size(), 2u);
    WeaponDesUI* worn = blocks[0]->GetComponent<WeaponDesUI>();
    WeaponDesUI* shown = blocks[1]->GetComponent<WeaponDesUI>();
    EXPECT_EQ(worn->_equipProperty.number, "dagger");
    EXPECT_TRUE(worn->_isWeared);
    EXPECT_TRUE(worn->list->Children().empty());
    EXPECT_EQ(shown->_equipProperty.number, "sword");
    // The pressed piece counts as not worn in its own block even though a copy of it sits in slot
    // 0; the worn mark belongs to the dagger's block.
    EXPECT_FALSE(shown->_isWeared);
    EXPECT_EQ(shown->list->Children().size(), 2u);
    EXPECT_EQ(shown->list2->Children().size(), 1u);
    EXPECT_EQ(shown->text->text,
              "<color=#ffffff>攻击+12</color>\n\n<color=#D69700>剑术</color>\n<color=#D69700>坚盾</color>\n"
              "<color=#D69700>奥术</color>\n\n<color=#FFD600>售价</color> <color=#FFffff>28</color>");
    EXPECT_NE(worn->text->text.find("(已装备)"), std::string::npos);
}

// The order within a pair matters as well as the slots: hands start at 1, ornaments at 3. A piece
// of no kind has nothing to be compared with.
TEST(ComparePopup, SlotsByKind) {
    EXPECT_EQ(EquipDesUI::CompareSlots(EquipType::twohand), (std::vector<int>{1, 0}));
    EXPECT_EQ(EquipDesUI::CompareSlots(EquipType::onehand), (std::vector<int>{1, 0}));
    EXPECT_EQ(EquipDesUI::CompareSlots(EquipType::clothes), (std::vector<int>{2}));
    EXPECT_EQ(EquipDesUI::CompareSlots(EquipType::ornament), (std::vector<int>{3, 4}));
    EXPECT_TRUE(EquipDesUI::CompareSlots(EquipType::none).empty());
}

TEST_F(ItemWidgets, PotionTextListsEveryEffectAndTheRewardShowsTheFirstPotion) {
    MedicProperty a, b;
    // The text opens with a line break and puts a space after each effect, the last one included.
    // Potion b has a different effect, which must not appear in the popup.
    a.Effect["HpPer"] = 25;
    a.Effect["Strength"] = 0;
    b.Effect["Att"] = 9;
    EXPECT_EQ(MedicDesUI::GetDes(a), "\n生命值+25% 力量-0 ");
    int oks = 0;
    SceneMgr::GetRewardUi("medic", "", [&] { ++oks; }, "", {}, {}, {a, b}, "");
    GameObject* popup = OnCanvas("reward scene");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->FindChild("center/Medic")->activeSelf());
    EXPECT_FALSE(popup->FindChild("center/Gold")->activeSelf());
    EXPECT_EQ(TextOf(popup, "center/Medic/Text"), "\n生命值+25% 力量-0 ");
    GetRewardUI* reward = popup->GetComponent<GetRewardUI>();
    reward->OK();
    // A second press before the popup is gone must not hand out the reward again, so the callback
    // counter stays at 1.
    reward->OK();
    EXPECT_EQ(oks, 1);
    // No frame has run since the press, so the object can still be asked whether it is alive.
    EXPECT_FALSE(popup->IsAlive());
}

// The equipment and potion sections name what they show: the caller's text,
// else the pieces' names or the first potion's description.
TEST_F(ItemWidgets, RewardRowsNameTheirItems) {
    MedicProperty small, big;
    small.des = "小瓶治疗药水";
    big.des = "大瓶治疗药水";
    struct Case {
        const char* type;
        const char* des;
        std::vector<EquipProperty> w;
        std::vector<MedicProperty> m;
        const char* section;
        const char* name;
    };
    // The caller's text wins over the items' own names. Without it, pieces are joined with "、"
    // while potions give the first description alone, so the large potion is not mentioned.
    const Case cases[] = {
        {"weapon", "", {Piece("粗制战斧", EquipType::twohand), Piece("星辉之刃", EquipType::onehand)}, {}, "weapon",
         "粗制战斧、星辉之刃"},
        {"weapon", "战利品", {Piece("粗制战斧", EquipType::twohand)}, {}, "weapon", "战利品"},
        {"medic", "", {}, {small, big}, "Medic", "小瓶治疗药水"},
        {"medic", "路边的药水", {}, {small}, "Medic", "路边的药水"},
    };
    for (const Case& c : cases) {
        SceneMgr::GetRewardUi(c.type, c.des, nullptr, "", {}, c.w, c.m, "");
        GameObject* popup = OnCanvas("reward scene");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(TextOf(popup, std::string("center/") + c.section + "/name/Text"), c.name) << c.type << " " << c.des;
        popup->GetComponent<GetRewardUI>()->OK();
        // Lets the closed popup go, so the next round finds its own "reward scene" and not the old
        // one. The null callback also shows that OK() works without one.
        Frames(1);
    }
}

TEST_F(ItemWidgets, SelectionReachesEveryOpenChooserInOrder) {
    std::vector<std::string> log;
    GameObject* a = GameObject::Create("shop", Canvas());
    GameObject* b = GameObject::Create("sell", Canvas());
    GameObject* c = GameObject::Create("gone", Canvas());
    // The sell chooser registers before the shop, yet the log expects the shop first: the order
    // comes from the Chooser value, not from the time of registration.
    SelectUI::Listen(SelectUI::Chooser::CardSell, b->AddComponent<engine::Component>(),
                     [&](GameObject* o) { log.push_back("sell " + o->name); });
    SelectUI::Listen(SelectUI::Chooser::Shop1, a->AddComponent<engine::Component>(),
                     [&](GameObject* o) { log.push_back("shop " + o->name); });
    SelectUI::Listen(SelectUI::Chooser::GiftCard, c->AddComponent<engine::Component>(),
                     [&](GameObject* o) { log.push_back("gift " + o->name); });
    // The listener is tied to a component on this object, so destroying the object must silence
    // it; "gift card" is missing from the expected log.
    engine::Destroy(c);
    GameObject* widget = GameObject::CreateUI("card", Canvas());
    GameObject::CreateUI("Texiao", widget);
    widget->AddComponent<SelectUI>()->OnPointerClick(Pointer());
    EXPECT_FALSE(widget->FindChild("Texiao")->activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"shop card", "sell card"}));
}

}  // namespace
