// The floating numbers and names over a combatant.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EffectFixture.h"
#include "battle/DropHp.h"
#include "battle/DropHpMgr.h"
#include "engine/world/TextMesh.h"

namespace {

// Checks the texts that float over a combatant, first as plain strings and then as live objects in
// a scene. The string test needs no scene. The others use a fixture that adds an anchor object to
// the effect board, make texts under it through DropHpMgr, and read them back as the anchor's
// child components. Frames moves the scene on where spacing, fading and removal depend on time,
// and the last test takes the longer path through a combatant's view.
TEST(DropHpText, NumbersAreRoundedDownAndColouredByDamageType) {
    struct Case {
        float value;
        DropHpType kind;
        int damageType;
        const char* text;
    } cases[] = {
        {12.7f, DropHpType::drop, 1, "<color=#ff0000>-12</color>"},
        {0.4f, DropHpType::drop, 1, "<color=#878787>-0</color>"},
        {35, DropHpType::crit, 2, "<color=#8300FF>暴击-35</color>"},
        {20, DropHpType::add, 0, "<color=#00ff00>+20</color>"},
        {0.9f, DropHpType::add, 0, "<color=#878787>-0</color>"},  // a zero is grey whatever the kind
        {7.5f, DropHpType::dead, 3, "<color=#c9e4ff>-7</color>"},
        {5, DropHpType::drop, 0, "-5"},
        {99, DropHpType::miss, 1, ""},
        {99, DropHpType::none, 1, ""},
        {std::nanf(""), DropHpType::drop, 1, "<color=#878787>-0</color>"},
    };
    // The fraction is cut off, so 12.7 shows as 12 and 0.4 becomes a grey zero. NaN takes the same
    // grey zero path.
    for (const auto& c : cases)
        EXPECT_EQ(DropHpMgr::NumberText(c.value, c.kind, c.damageType), c.text)
            << c.value << " kind " << static_cast<int>(c.kind) << " type " << c.damageType;
}

class Numbers : public EffectFixture {
protected:
    // The base runs first because it creates the scene in which the anchor is then made.
    void SetUp() override {
        EffectFixture::SetUp();
        anchor = engine::GameObject::Create("anchor");
    }
    // Tests index this list in creation order, so the oldest text comes first and the newest is at
    // the back.
    std::vector<engine::TextMesh*> Texts() const { return anchor->GetComponentsInChildren<engine::TextMesh>(true); }
    engine::GameObject* anchor = nullptr;
};

TEST_F(Numbers, EachKindShowsItsTextObjectOrNothing) {
    DropHpMgr::DropHp(anchor, 12.7f, DropHpType::drop, 1);
    DropHpMgr::DropHp(anchor, 3, DropHpType::miss, 1);
    // This call adds no object, which is why three calls leave two texts. The miss drops its value
    // of 3 and shows a word instead.
    DropHpMgr::DropHp(anchor, 50, DropHpType::none, 1);
    const auto texts = Texts();
    // An assertion, not an expectation, because the lines below index both entries.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "<color=#ff0000>-12</color>");
    EXPECT_EQ(texts[1]->text, "<color=#878787>miss</color>");
    EXPECT_EQ(texts[0]->gameObject()->transform()->localPosition(), engine::Vector3{});
    // Shown together, the second starts above the first instead of over it.
    EXPECT_GT(texts[1]->gameObject()->transform()->localPosition().y, 0.0f);
    DropHpMgr::GetSkillNameUi(anchor, "火球术");
    EXPECT_EQ(Texts().back()->text, "火球术");
    EXPECT_EQ(DropHpMgr::GetDropHpUi(nullptr, "-1"), nullptr);
}

TEST_F(Numbers, TextsShownOverOneAnchorNeverCoverEachOther) {
    // A name, then a number once the name has risen a little, then another
    // number: each finds a line that no living text is passing.
    std::vector<engine::TextMesh*> texts{DropHpMgr::GetSkillNameUi(anchor, "火球术")};
    // A third of a second of rising, so the numbers below meet a text that has already left its
    // starting place.
    Frames(20);
    texts.push_back(DropHpMgr::GetDropHpUi(anchor, "-70"));
    texts.push_back(DropHpMgr::GetDropHpUi(anchor, "-9"));
    // The first check comes before any further frame, so the starting places are tested too. The
    // raw pointers stay valid only while the texts live, so the name must last through the 59
    // frames it has aged by the final check.
    for (int frame = 0; frame < 40; ++frame) {
        // Starting j after i compares each pair once: three texts give three pairs per frame.
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_GE(std::fabs(texts[i]->transform()->localPosition().y - texts[j]->transform()->localPosition().y),
                          0.4f)
                    << "texts " << i << " and " << j << " at frame " << frame;
        Frames(1);
    }
    // Once they are gone, a new text starts at the anchor again.
    Frames(60);
    EXPECT_EQ(DropHpMgr::GetSkillNameUi(anchor, "火球术")->transform()->localPosition(), engine::Vector3{});
}

TEST_F(Numbers, ATextRisesFadesAndRemovesItself) {
    engine::TextMesh* t = DropHpMgr::GetDropHpUi(anchor, "-8");
    ASSERT_NE(t, nullptr);
    // The handle can be asked after the text is gone, when t must no longer be followed.
    engine::Handle<engine::TextMesh> h(t);
    const float life = t->GetComponent<DropHp>()->life;
    // Turns seconds into frames. A life of 1.5 would give 90: the steps below then stop at 45, 88
    // and 91, so the text is seen at half life, just before its end and just after it.
    const int frames = static_cast<int>(life * 60);
    Frames(frames / 2);
    EXPECT_GT(t->transform()->localPosition().y, 0.0f);
    // Fading belongs to the second half of the life, as the text is still opaque here.
    EXPECT_FLOAT_EQ(t->color.a, 1.0f);
    Frames(frames / 2 - 2);
    EXPECT_TRUE(h.alive());
    EXPECT_LT(t->color.a, 0.5f);
    Frames(3);
    EXPECT_FALSE(h.alive());
}

TEST_F(Numbers, TheViewShowsItsNumbersAndNamesOverItsAnchor) {
    auto role = Stand({0, 0, 0});
    auto view = role->View();
    // The view takes plain integers, hence the casts. The result matches the string table's row
    // for damage type 2.
    view->DropHp(static_cast<int>(DropHpType::crit), 35, static_cast<int>(DamageColour::magic));
    view->ShowSkillName("雷击");
    auto texts = RoleUI::Of(*role)->NumberAnchor()->GetComponentsInChildren<engine::TextMesh>(true);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "<color=#8300FF>暴击-35</color>");
    EXPECT_EQ(texts[1]->text, "雷击");
}

}  // namespace
