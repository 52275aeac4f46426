/*
 * Checks how the backpack screen moves gear and cards between the bag, the worn slots and the
 * hand. A test fills Bag() directly and opens the screen, then mostly calls a drop handler with
 * the dragged face and a target slot, and reads the outcome from Bag(). When the bag is changed
 * behind an open screen, UpdateUi() has to run before its faces are looked up again. Faces are
 * found by their canvas path, whose labels count from 1, while the slot arrays count from 0.
 */
#include <gtest/gtest.h>

#include "combat/SpecialControl.h"
#include "engine/InputRouter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectLayout.h"
#include "screens/Backpack1UI.h"
#include "screens/Card1UI.h"
#include "screens/DragUI.h"
#include "screens/Weapon1UI.h"
#include "tests/screens/RunScreens.h"

using engine::GameObject;

namespace {

// Starts from empty bags, so that a test can state the whole content it expects. The bags are
// emptied after the base set-up, which would otherwise have the last word on them.
class Backpack : public RunScreens {
protected:
    void SetUp() override {
        RunScreens::SetUp();
        EmptyBags();
    }
    // The pointer comes from the screen's static instance. Once the screen's root is destroyed it
    // must not be used again; call Open() for a new one.
    Backpack1UI* Open() {
        SceneMgr::BeibaoUi();
        return Backpack1UI::_instance.get();
    }
    // The icon of the n-th piece of the bag (from 1) and of a worn slot (from 1).
    static GameObject* BagPiece(int n) { return OnCanvas("Pack scene/center/equip bag/list/equip (" + std::to_string(n) + ")"); }
    // The slot here is one more than its index in curEquips: Worn(1) shows curEquips[0].
    static GameObject* Worn(int slot) { return OnCanvas("Pack scene/center/equip panel/cur equips/weapon bg" + std::to_string(slot) + "/weapon"); }
    static GameObject* BagCard(const std::string& key) { return OnCanvas("Pack scene/center/card bag/list/" + key); }
    static std::vector<std::string> BagNames() {
        std::vector<std::string> names;
        for (const EquipProperty& e : Bag().equips) names.push_back(e.name);
        return names;
    }
    // An empty slot reads as "-", so one string comparison covers both a filled and an empty slot.
    static std::string WornName(int i) { return Bag().curEquips[i] ? Bag().curEquips[i]->name : "-"; }
    // Puts a special of type weaponup into the tables and then gives it to the player by its
    // number, so the entry has to come first. It needs the player's combatant to exist.
    static void WeaponUp() {
        SpecialData d;
        d.Number = "t_weaponup";
        d.Type = "weaponup";
        d.Texiao = "none";
        JsonDataMgr::SkillConfig.special_config.push_back(d);
        ASSERT_TRUE(RoleMgr::GetMe()->Player->CardSpecials().AddSpecial("t_weaponup", nullptr));
    }
    // A skill with a next level in the tables: "x_y_1" with "x_y_2".
    static std::pair<SkillData, SkillData> Raisable() {
        for (const SkillData& s : JsonDataMgr::SkillConfig.skill_config) {
            // The number has to end in _1; the last character is then swapped for 2, so z_6_1
            // looks up z_6_2. A level 1 card without such a partner is passed over. If none has
            // one, the pair comes back empty, which the caller has to check.
            if (s.Level != 1 || s.Number.size() < 2 || s.Number.substr(s.Number.size() - 2) != "_1") continue;
            if (const SkillData* next = JsonDataMgr::GetSkillDataByName(s.Number.substr(0, s.Number.size() - 1) + "2"))
                return {s, *next};
        }
        return {};
    }
};

// The live objects of the screen with what they show, in tree order.
std::string Describe(const GameObject* o, const std::string& at = "") {
    const std::string path = at + "/" + o->name;
    std::string d = path + (o->activeSelf() ? "" : " off");
    const engine::Vector3 p = o->transform()->localPosition(), k = o->transform()->localScale();
    // to_string writes six decimals, so a smaller difference in position or scale does not make
    // two descriptions differ.
    d += " @" + std::to_string(p.x) + "," + std::to_string(p.y) + " x" + std::to_string(k.x);
    if (const engine::Image* i = o->GetComponent<engine::Image>()) d += " img " + i->sprite + " " + i->color.ToHex();
    if (const engine::Text* t = o->GetComponent<engine::Text>()) d += " text " + t->text;
    d += "\n";
    // A destroyed child can still hang in the tree until a frame has run. Leaving it out keeps a
    // replaced face from being listed beside its successor.
    for (int i = 0; i < o->childCount(); ++i)
        if (const GameObject* c = o->GetChild(i); c->IsAlive()) d += Describe(c, path);
    return d;
}

// After a move the screen only builds anew the faces whose content changed,
// and it ends as an opening of the screen on the same bags shows it.
TEST_F(Backpack, AMoveLeavesTheScreenAsAFreshOneShowsIt) {
    const SkillData& card = JsonDataMgr::SkillConfig.skill_config.front();
    const SkillData& other = JsonDataMgr::SkillConfig.skill_config.back();
    // Three copies, so that throwing one away changes the card's count but leaves its face in the
    // bag.
    for (int i = 0; i < 3; ++i) FileMgr::AddCard(card);
    FileMgr::AddCard(other);
    Bag().curSkills[0] = other;
    Bag().curEquips[2] = Piece("旧袍", EquipType::clothes);
    Bag().equips = {Piece("短剑", EquipType::onehand), Piece("新甲", EquipType::clothes), Piece("戒指", EquipType::ornament)};
    // The moves run in order on the same bags, each from where the last one ended. The first takes
    // 新甲 from place 2 and sends 旧袍 to the end, so the bag reads 短剑, 戒指, 旧袍 and place 1 is
    // untouched. The third puts a card at hand index 3, which is the face "skill bg4" that the
    // last move expects to keep.
    struct Move {
        const char* what;
        std::function<void(Backpack1UI&)> act;
        std::vector<std::string> same;  // faces still the same objects
    } moves[] = {
        {"clothes swapped", [](Backpack1UI& s) { s.Equip2Weapon(BagPiece(2), 2); },
         {"equip bag/list/equip (1)", "skill panel/cur skills/skill bg1/skill"}},
        {"a copy thrown away", [&](Backpack1UI& s) { s.DeleteTarget(BagCard(card.Number)); },
         {"equip bag/list/equip (1)", "skill panel/cur skills/skill bg1/skill"}},
        {"a card into the hand", [&](Backpack1UI& s) { s.Card2Skill(BagCard(other.Number), 3); },
         {"equip bag/list/equip (1)", "skill panel/cur skills/skill bg1/skill"}},
        {"nothing changed", [](Backpack1UI& s) { s.UpdateUi(); },
         {"equip bag/list/equip (1)", "equip bag/list/equip (2)", "skill panel/cur skills/skill bg4/skill",
          "equip panel/cur equips/weapon bg3/weapon"}},
    };
    Backpack1UI* screen = Open();
    ASSERT_NE(screen, nullptr);
    GameObject* root = screen->gameObject();
    for (const Move& m : moves) {
        // The addresses are taken before the move, since only the same object afterwards proves
        // that a face was not rebuilt.
        std::vector<GameObject*> before;
        for (const std::string& f : m.same) before.push_back(root->FindChild("center/" + f));
        m.act(*screen);
        for (size_t i = 0; i < m.same.size(); ++i) {
            // Without this a wrong path would pass, because two failed lookups compare equal.
            EXPECT_NE(before[i], nullptr) << m.what << ": " << m.same[i];
            EXPECT_EQ(root->FindChild("center/" + m.same[i]), before[i]) << m.what << ": " << m.same[i];
        }
        // The description is taken while the moved screen still stands. Its root is then
        // destroyed, and a frame runs before the next opening so that the old objects are gone
        // from the canvas.
        const std::string moved = Describe(root);
        engine::Destroy(root);
        Frames(1);
        screen = Open();
        ASSERT_NE(screen, nullptr);
        root = screen->gameObject();
        EXPECT_EQ(moved, Describe(root)) << m.what;
    }
}

// A face under the pointer is built anew, as every face was.
TEST_F(Backpack, AFaceUnderThePointerIsBuiltAnew) {
    Bag().equips = {Piece("短剑", EquipType::onehand), Piece("新甲", EquipType::clothes)};
    Backpack1UI* screen = Open();
    // Lets a frame pass before the layout is asked where the second piece lies on the screen.
    Frames(1);
    GameObject* first = BagPiece(1);
    GameObject* second = BagPiece(2);
    std::optional<engine::RectLayout::Node> n = engine::RectLayout::Of(second);
    ASSERT_TRUE(n);
    scene_.input().PointerMove(n->screen.center());
    Frames(1);
    ASSERT_NE(scene_.input().hovered(), nullptr);
    // The object hit may be a child of the face, so the test asks for descent and not for
    // equality.
    ASSERT_TRUE(scene_.input().hovered()->IsChildOf(second));
    screen->UpdateUi();
    EXPECT_EQ(BagPiece(1), first);
    EXPECT_NE(BagPiece(2), second);
    // No frame has run since the rebuild, so the old object can still be asked whether it is
    // alive.
    EXPECT_FALSE(second->IsAlive());
}

// The axe leaves the bag first, which leaves 披风; then the piece from slot 0 and the one from slot
// 1 are added at the end, giving 披风, 左剑, 右剑. enableUi1 turns on for slot 0, which stays empty
// while slot 1 holds a two-hander.
TEST_F(Backpack, ATwoHanderOnSlotOneSendsBothOneHandersToTheBagSlotZerosFirst) {
    Bag().curEquips[0] = Piece("左剑", EquipType::onehand);
    Bag().curEquips[1] = Piece("右剑", EquipType::onehand);
    Bag().equips = {Piece("巨斧", EquipType::twohand), Piece("披风", EquipType::clothes)};
    Backpack1UI* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->enableUi1->activeSelf());
    screen->Equip2Weapon(BagPiece(1), 1);
    EXPECT_EQ(BagNames(), (std::vector<std::string>{"披风", "左剑", "右剑"}));
    EXPECT_EQ(WornName(0), "-");
    EXPECT_EQ(WornName(1), "巨斧");
    EXPECT_TRUE(screen->enableUi1->activeSelf());
    EXPECT_FALSE(screen->enableUi2->activeSelf());
}

// The reverse of the case above: the two-hander sits in the other slot, yet it has to make way.
// Slot 1 ends empty, and the mark on slot 0 goes off again.
TEST_F(Backpack, AOneHanderOnSlotZeroSendsTheTwoHanderBack) {
    Bag().curEquips[1] = Piece("巨斧", EquipType::twohand);
    Bag().equips = {Piece("短剑", EquipType::onehand)};
    Backpack1UI* screen = Open();
    EXPECT_TRUE(screen->enableUi1->activeSelf());
    screen->Equip2Weapon(BagPiece(1), 0);
    EXPECT_EQ(BagNames(), (std::vector<std::string>{"巨斧"}));
    EXPECT_EQ(WornName(0), "短剑");
    EXPECT_EQ(WornName(1), "-");
    EXPECT_FALSE(screen->enableUi1->activeSelf());
}

TEST_F(Backpack, ClothesOnWornClothesSwapThem) {
    Bag().curEquips[2] = Piece("旧袍", EquipType::clothes);
    Bag().equips = {Piece("新甲", EquipType::clothes)};
    Open()->Equip2Weapon(BagPiece(1), 2);
    EXPECT_EQ(WornName(2), "新甲");
    EXPECT_EQ(BagNames(), (std::vector<std::string>{"旧袍"}));
}

// Tries each kind on all five slots, with and without weaponup, which makes 45 drops. With
// weaponup, weapons also fit slots 3 and 4, while clothes and ornaments fit nowhere.
TEST_F(Backpack, EachKindGoesOnlyWhereItsSlotsAllow) {
    struct Case {
        EquipType kind;
        bool weaponUp;
        std::vector<int> slots;  // the slots that take it
    } cases[] = {
        {EquipType::onehand, false, {0, 1}},  {EquipType::twohand, false, {0, 1}},
        {EquipType::clothes, false, {2}},     {EquipType::ornament, false, {3, 4}},
        {EquipType::none, false, {0, 1, 2, 3, 4}},
        {EquipType::onehand, true, {0, 1, 3, 4}}, {EquipType::twohand, true, {0, 1, 3, 4}},
        {EquipType::clothes, true, {}},       {EquipType::ornament, true, {}},
    };
    Backpack1UI* screen = Open();
    for (const Case& c : cases) {  // the cases with weaponup come last
        // Nothing in the loop takes the special off again, so a case without it could not follow
        // one that has it.
        if (c.weaponUp) WeaponUp();
        for (int slot = 0; slot < 5; ++slot) {
            // Slots and bag are set anew for each drop, so a piece left from the drop before can
            // neither block this one nor pass for its result.
            for (auto& e : Bag().curEquips) e.reset();
            Bag().equips = {Piece("件", c.kind)};
            // The bag was changed directly, so the screen has to build the new piece's face before
            // BagPiece(1) can find it.
            screen->UpdateUi();
            screen->Equip2Weapon(BagPiece(1), slot);
            const bool taken = std::find(c.slots.begin(), c.slots.end(), slot) != c.slots.end();
            // Both directions are tested: a listed slot must take the piece and an unlisted one
            // must refuse it.
            EXPECT_EQ(WornName(slot) == "件", taken) << int(c.kind) << " weaponup " << c.weaponUp << " slot " << slot;
            Frames(1);
        }
    }
}

// Slots 3 and 4 act as a weapon pair here. The two-hander goes to slot 4, and both ornaments go to
// the bag in slot order, although only one of them was in its way.
TEST_F(Backpack, WithWeaponUpATwoHanderInTheOrnamentPairClearsBothOrnaments) {
    Bag().curEquips[3] = Piece("戒指", EquipType::ornament);
    Bag().curEquips[4] = Piece("项链", EquipType::ornament);
    Bag().equips = {Piece("巨斧", EquipType::twohand)};
    WeaponUp();
    Backpack1UI* screen = Open();
    EXPECT_TRUE(screen->enableUi5->activeSelf());
    screen->Equip2Weapon(BagPiece(1), 4);
    EXPECT_EQ(BagNames(), (std::vector<std::string>{"戒指", "项链"}));
    EXPECT_EQ(WornName(4), "巨斧");
    EXPECT_TRUE(screen->enableUi3->activeSelf());
}

TEST_F(Backpack, TakingAPieceOffWithSixteenInTheBagIsRefused) {
    Bag().curEquips[0] = Piece("短剑", EquipType::onehand);
    for (int i = 0; i < 16; ++i) Bag().equips.push_back(Piece("件" + std::to_string(i), EquipType::clothes));
    Backpack1UI* screen = Open();
    // The face and the index name the same slot, counted from 1 and from 0. With 16 pieces in the
    // bag the move must change nothing but the toast.
    screen->Weapon2Equip(Worn(1), 0);
    EXPECT_EQ(Toast(), "装备栏已满");
    EXPECT_EQ(WornName(0), "短剑");
    EXPECT_EQ(Bag().equips.size(), 16u);
    // With room the piece goes to the end of the bag.
    Bag().equips.pop_back();
    // The bag now holds 15, so the piece fits as the sixteenth.
    screen->Weapon2Equip(Worn(1), 0);
    EXPECT_EQ(WornName(0), "-");
    EXPECT_EQ(Bag().equips.back().name, "短剑");
}

// The list shows at most 16 pieces even when the bag itself holds more; the seventeenth gets no
// face.
TEST_F(Backpack, ABagOfSeventeenShowsSixteen) {
    for (int i = 0; i < 17; ++i) Bag().equips.push_back(Piece("件" + std::to_string(i), EquipType::clothes));
    Open();
    EXPECT_NE(BagPiece(16), nullptr);
    EXPECT_EQ(BagPiece(17), nullptr);
}

// Two added copies share one bag entry with a count. The refused drop leaves it at 2, and the
// accepted one takes a single copy, leaving 1.
TEST_F(Backpack, ABagCardGoesOnlyOntoAnEmptyHandSlot) {
    const SkillData& card = JsonDataMgr::SkillConfig.skill_config.front();
    FileMgr::AddCard(card);
    FileMgr::AddCard(card);
    Bag().curSkills[0] = card;
    Backpack1UI* screen = Open();
    screen->Card2Skill(BagCard(card.Number), 0);  // filled: nothing
    EXPECT_EQ(Bag().cards.Get(card.Number)->Count, 2);
    screen->Card2Skill(BagCard(card.Number), 3);
    ASSERT_TRUE(Bag().curSkills[3]);
    EXPECT_EQ(Bag().curSkills[3]->Number, card.Number);
    EXPECT_EQ(Bag().cards.Get(card.Number)->Count, 1);
}

// A card loses one copy per drop, here from 3 to 2, while a piece of gear goes whole, since gear
// is not counted in stacks.
TEST_F(Backpack, TheDiscardZoneTakesOneCopyOrThePiece) {
    const SkillData& card = JsonDataMgr::SkillConfig.skill_config.front();
    for (int i = 0; i < 3; ++i) FileMgr::AddCard(card);
    Bag().equips = {Piece("短剑", EquipType::onehand)};
    Backpack1UI* screen = Open();
    screen->DeleteTarget(BagCard(card.Number));
    EXPECT_EQ(Bag().cards.Get(card.Number)->Count, 2);
    screen->DeleteTarget(BagPiece(1));
    EXPECT_TRUE(Bag().equips.empty());
}

TEST_F(Backpack, TwoCopiesRaiseALevelOneHandCard) {
    auto [one, two] = Raisable();
    ASSERT_FALSE(one.Number.empty()) << "no card with a second level in the tables";
    // The card in the hand is not one of the two copies: they have to lie in the bag, and the
    // raise uses them up.
    Bag().curSkills[2] = one;
    FileMgr::AddCard(one);
    Backpack1UI* screen = Open();
    // The buttons are labelled from 1, so "skill up3" belongs to curSkills[2].
    GameObject* up = screen->skillUpPack->FindChild("skill up3");
    EXPECT_FALSE(up->activeSelf());  // one copy is not enough
    FileMgr::AddCard(one);
    screen->UpdateUi();
    EXPECT_TRUE(up->activeSelf());
    screen->Click_levelup(up);
    ASSERT_TRUE(Bag().curSkills[2]);
    EXPECT_EQ(Bag().curSkills[2]->Number, two.Number);
    // The last copy takes the whole entry with it, so the test asks for the key and not for a
    // count of 0.
    EXPECT_FALSE(Bag().cards.contains(one.Number));
    EXPECT_FALSE(up->activeSelf());  // level 2 needs three copies
}

// The whole road of a drag: the pointer goes down on a bag card, moves over
// a hand slot's relay and is released there.
TEST_F(Backpack, DraggingABagCardOntoAHandSlotFillsIt) {
    const SkillData& card = JsonDataMgr::SkillConfig.skill_config.front();
    FileMgr::AddCard(card);
    Open();
    Frames(1);
    // Gives the middle of an object on the screen, or the origin when the layout does not know it.
    auto centre = [](GameObject* o) {
        std::optional<engine::RectLayout::Node> n = engine::RectLayout::Of(o);
        return n ? n->screen.center() : engine::Vector2{0, 0};
    };
    GameObject* from = BagCard(card.Number);
    // The relay labelled 5 stands for hand index 4, which is the slot checked at the end.
    GameObject* to = OnCanvas("Pack scene/center/skill relays/5");
    ASSERT_TRUE(from && to);
    const engine::Vector2 a = centre(from), b = centre(to);
    engine::InputRouter& input = scene_.input();
    input.PointerDown(a);
    Frames(1);
    // Ten steps with a frame after each, so that the drag and the relay under the pointer are
    // handled as in play. Step 5 is halfway, and step 10 lies on b, so the pointer is already over
    // the relay before it is released.
    for (int i = 1; i <= 10; ++i) {
        input.PointerMove(a + (b - a) * (float(i) / 10));
        Frames(1);
    }
    input.PointerUp(b);
    Frames(1);
    ASSERT_TRUE(Bag().curSkills[4]);
    EXPECT_EQ(Bag().curSkills[4]->Number, card.Number);
    // The only copy went into the hand, so the bag entry must be gone; a card left there would
    // have been doubled.
    EXPECT_FALSE(Bag().cards.contains(card.Number));
}

TEST_F(Backpack, WhileADetailPopupIsOpenADragDropsNothing) {
    Bag().equips = {Piece("短剑", EquipType::onehand)};
    Backpack1UI* screen = Open();
    Frames(1);
    SceneMgr::CardDesUi(JsonDataMgr::SkillConfig.skill_config.front(), true, nullptr, nullptr);
    ASSERT_TRUE(SceneMgr::SingleDesUi);
    // The target is set by hand to a slot that would take the piece, so the open popup is what has
    // to stop the drop.
    screen->curTarget = OnCanvas("Pack scene/center/equip panel/cur equips/weapon bg1");
    GameObject* piece = BagPiece(1);
    engine::PointerEventData data;
    piece->GetComponent<DragUI>()->BeginDrag(data);
    piece->GetComponent<DragUI>()->EndDrag();
    EXPECT_EQ(WornName(0), "-");
    EXPECT_EQ(Bag().equips.size(), 1u);
}

TEST_F(Backpack, WithoutAPlayerCombatantNothingIsPutOn) {
    Bag().equips = {Piece("短剑", EquipType::onehand)};
    Backpack1UI* screen = Open();
    // Shut down after the screen is open, so the drop itself meets the missing combatant. The
    // piece must stay in the bag and not be lost between the two places.
    RoleMgr::GetMe()->Shutdown();
    screen->Equip2Weapon(BagPiece(1), 0);
    EXPECT_EQ(WornName(0), "-");
    EXPECT_EQ(Bag().equips.size(), 1u);
}

}  // namespace
