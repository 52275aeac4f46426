// Every effect word of the shipped tables, cast once in a headless fight by a
// skill that play reaches (a monster's skill, an equipment skill or a card),
// and checked for its outcome.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "../combat/Fakes.h"
#include "battle/RoleMgr.h"
#include "combat/EffectWords.h"
#include "combat/PreSkill.h"
#include "combat/SkillMgr.h"
#include "core/config/JsonDataMgr.h"
#include "core/state/FileMgr.h"
#include "core/state/RoleBuilder.h"
#include "engine/Random.h"

namespace {

// Gives each role a fake view, so RoleMgr can build combatants without a scene; the arguments make
// no difference to what is returned.
struct Views : IRoleViewFactory {
    std::shared_ptr<IRoleView> CreateView(BaseRole&, const std::string&, int, int) override {
        return std::make_shared<FakeRoleView>();
    }
};

// One fight: the player's hero at 5 with a two-handed weapon, a monster at 5
// and one at 4 on the other side; the caster is the hero or the monster that
// carries the skill.
struct Board {
    std::shared_ptr<Player> hero;
    std::shared_ptr<BaseRole> foe, ally, caster, target;
    std::shared_ptr<BaseSkill> card;
    // Points at a row of the loaded tables and does not own it, so the board is good only while
    // those tables stay loaded.
    const SkillData* skill = nullptr;
    // A case's prepare step may set this; the test hands it to OnAttacking_skill as the extra
    // damage. It stays 0 for every word but jianren, which needs 50 to work from.
    float damageEx = 0;
    std::shared_ptr<FakeFight> fight;

    // The main opponent of the caster: the foe when the hero casts, the hero when a monster does.
    // The ally is never returned.
    std::shared_ptr<BaseRole> Other() const { return caster == hero ? foe : hero; }
    EffectControl& Fx(const BaseRole& r) const { return *r.SkillControl->EffectControl; }
    // Counts summoned combatants of one camp over the whole roster, so dead or alive makes no
    // difference here. An empty name matches every summon; otherwise the config name must be
    // equal.
    int Called(Camp camp, const std::string& name = "") const {
        int n = 0;
        RoleMgr::GetMe()->Roles.ForEach([&](int, const std::shared_ptr<BaseRole>& r) {
            n += r->isCalled && r->Camp == camp && (name.empty() || r->Config->name == name);
        });
        return n;
    }
    // True when the word has at least one entry kept in the role's effect control. A word whose
    // list has been emptied counts as not stored.
    bool Stored(const BaseRole& r, const std::string& word) const {
        for (const auto& [w, list] : Fx(r).Effects)
            if (w == word && !list.empty()) return true;
        return false;
    }
    // FindList can give null or a list with nothing in it, and both mean the buff is absent, hence
    // the two tests.
    bool Has(const BaseRole& r, const std::string& buffType) const {
        const BuffList* list = r.BuffControl->FindList(buffType);
        return list && !list->empty();
    }
    // Returns the front buff of the type, or null if there is none, for cases that read a buff's
    // remaining time.
    std::shared_ptr<BaseBuff> First(const BaseRole& r, const std::string& buffType) const {
        const BuffList* list = r.BuffControl->FindList(buffType);
        return list && !list->empty() ? list->front() : nullptr;
    }
};

// One row of the table: the word, an optional step that runs after the board is built but before
// the cast, and the check that runs after it. A nullptr prepare becomes an empty function, which
// the test must not call.
struct Case {
    const char* word;
    std::function<void(Board&)> prepare;
    std::function<void(Board&)> check;
};

class ShippedEffects : public ::testing::Test {
protected:
    void SetUp() override {
        // The shipped tables have to be loaded first, as the weapon row below and every later
        // lookup read them. A failed load ends SetUp here with the store's own error text.
        ASSERT_TRUE(store_.Init(std::string(QUORBANT_SOURCE_DIR) + "/assets/StreamingAssets")) << store_.LastError();
        SkillMgr::GetMe()->Reset();
        SkillMgr::GetMe()->Init();
        // Fight overwrites the global game data for each case, so the value found here is kept and
        // put back in TearDown.
        saved_ = FileMgr::GameData;
        mgr_ = RoleMgr::GetMe();
        const EquipData* row = JsonDataMgr::GetEquipDataByName("w_1_1");
        ASSERT_NE(row, nullptr);
        weapon_.number = row->Number;
        // The type is set by hand and does not come from the row, so the hero holds a two-handed
        // weapon whatever w_1_1 is in the table.
        weapon_.type = EquipType::twohand;
        weapon_.propertys["Att"] = 20;
        weapon_.skills = {"ws_5_1"};
        // The attack mode is copied only if the row's attack skill exists; otherwise the default
        // mode stays.
        if (const SkillData* m = JsonDataMgr::GetAttSkillDataByName(row->att_skill)) weapon_.mode = *m;
    }
    void TearDown() override {
        // The roster is emptied before the view factory and the fight are taken away, so no
        // combatant of the last case outlives what it was built with.
        mgr_->Shutdown();
        mgr_->ViewFactory.reset();
        CombatViews::SetFight(nullptr);
        FileMgr::GameData = saved_;
        SkillMgr::GetMe()->Reset();
    }

    // The skill of a row that play reaches whose first effect has the word, and
    // who carries it ("hero" for equipment skills and cards).
    static std::pair<const SkillData*, std::string> Carrier(const std::string& word) {
        // Returns the skill row if its first effect has the wanted type, else null, so the result
        // serves both as test and as value. Unknown skill numbers and unknown effects also give
        // null. A word used only in a second effect is not found.
        auto uses = [&](const std::string& number) {
            const SkillData* s = JsonDataMgr::GetSkillDataByName(number);
            const EffectData* e = s ? JsonDataMgr::GetEffectDataByName(s->Xiaoguo1.Effect) : nullptr;
            return e && e->Type == word ? s : nullptr;
        };
        // Monsters are searched first, then weapon skills, then cards, and the first hit in table
        // order wins. Reordering rows can therefore change which skill, and which numbers, a word
        // is checked with.
        for (const RoleData& r : JsonDataMgr::RoleConfig.hero_config) {
            if (r.Type == "hero") continue;
            for (const auto& [slot, number] : r.Skill)
                if (const SkillData* s = uses(number)) return {s, r.Name};
        }
        // Only weapon skills with a positive help value count as reachable; the rest are passed
        // over even if they use the word.
        for (const SkillData& w : JsonDataMgr::SkillConfig.weapon_skill)
            if (w.help > 0)
                if (const SkillData* s = uses(w.Number)) return {s, "hero"};
        for (const CardData& c : JsonDataMgr::SkillConfig.card_config)
            if (const SkillData* s = uses(c.Skill)) return {s, "hero"};
        // No carrier was found; the test asserts on the null and stops at that word.
        return {nullptr, ""};
    }

    // Builds a fresh board for one case. The skill must be a reference into the tables and not a
    // copy, because its address is stored in the board and compared with the rows behind the
    // caster's cards.
    Board Fight(const SkillData& skill, const std::string& carrier) {
        // The same seed for every fight keeps a case's random rolls independent of how many cases
        // ran before it.
        engine::Random::InitState(3);
        mgr_->Shutdown();
        // The view factory, the fight and the game data are all put in place before the first
        // combatant is created.
        mgr_->ViewFactory = std::make_shared<Views>();
        mgr_->_isPause = false;
        Board b;
        b.fight = std::make_shared<FakeFight>();
        CombatViews::SetFight(b.fight);
        FileMgr::GameData = GameData{};
        FileMgr::GameData->PlayerData = PlayerData{};
        FileMgr::GameData->CurGameRoundData = CurGameRoundData{};
        // Starts with no monster captured. The buzhuo case expects a name to replace this, and the
        // shifang case writes one in its prepare step.
        FileMgr::GameData->CurGameRoundData->buzhuo = "none";
        // The record is a fixture member, like the weapon, because both are passed by address and
        // the returned board lives on after this function ends.
        record_ = RoleBuilder::GetRoleByName(*JsonDataMgr::GetRoleDataByName("h_1"), 10);
        b.hero = mgr_->CreatePlayer({&weapon_, nullptr, nullptr, nullptr, nullptr}, nullptr, &record_);
        const bool monster = carrier != "hero";
        // A monster that carries the skill stands at 5 itself. If the hero carries it, an m_102
        // stands there as the opponent, so a board has the same three places either way.
        b.foe = mgr_->CreateRole(Camp::enemy, monster ? carrier : "m_102", 5, {}, nullptr, 10, false);
        b.ally = mgr_->CreateRole(Camp::enemy, "m_102", 4, {}, nullptr, 10, false);
        b.caster = monster ? b.foe : std::shared_ptr<BaseRole>(b.hero);
        b.skill = &skill;
        // Prefers the card already in the caster's hand that was made from this very row, found by
        // address. Cases that look at the hand or at a card's slot depend on getting that card.
        for (const auto& c : b.caster->SkillControl->Skills)
            if (c && c->SkillData == &skill) b.card = c;
        // The skill is not in the hand, so a card is made for the cast alone and belongs to no
        // slot.
        if (!b.card) b.card = BaseSkill::Create(b.caster->SkillControl.get(), &skill);
        const std::string& t = skill.Target.Target_type;
        // A self skill aims at the caster and a friend skill at the ally at 4; anything else aims
        // across. A monster's skill with another target type, for example, gets the hero.
        b.target = t == "self" ? b.caster : (t == "friend" || t == "friend1") ? b.ally : b.Other();
        return b;
    }

    JsonDataMgr store_;
    std::optional<GameData> saved_;
    RoleMgr* mgr_ = nullptr;
    EquipProperty weapon_;
    RoleProperty record_;
};

// The table of outcomes, one row per effect word. Exact numbers rest on the shipped rows: buff1
// expects 8 * 1.5 = 12 and buff2 8 + 2 = 10 for the same buff_attup_1, so a changed row needs a
// changed case.
std::vector<Case> Cases() {
    // For words that leave an entry behind in place of acting at once. The entry is looked for on
    // the target, which need not be the caster.
    auto stored = [](const char* w) { return Case{w, nullptr, [w](Board& b) { EXPECT_TRUE(b.Stored(*b.target, w)); }}; };
    // For words that copy the caster. The copy is recognised as a summoned enemy with the caster's
    // name, so this fits only casters of the enemy camp; it must carry the buff and have the
    // caster's present health.
    auto clone = [](const char* w, const char* buffType) {
        return Case{w, nullptr, [buffType](Board& b) {
                        std::shared_ptr<BaseRole> copy;
                        RoleMgr::GetMe()->Enemys.ForEach([&](int, const std::shared_ptr<BaseRole>& r) {
                            if (r->isCalled && r->Config->name == b.caster->Config->name) copy = r;
                        });
                        ASSERT_NE(copy, nullptr);
                        EXPECT_TRUE(b.Has(*copy, buffType));
                        EXPECT_FLOAT_EQ(copy->CurHp, b.caster->CurHp);
                    }};
    };
    // Puts 99 on the timer of every other card in the hand, a value high enough for any reduction
    // to show. The card being cast is left out, since the cast may set its own timer.
    auto othersReady = [](Board& b) {
        for (const auto& c : b.caster->SkillControl->Skills)
            if (c && c != b.card) c->SetCurTimer(99);
    };
    return {
        stored("zheshe"), stored("gangyi"), stored("shanbi"), stored("baoji1"), stored("baoji2"), stored("baoji3"),
        stored("pojia1"), stored("pojia2"), stored("wushangup"), stored("fanji"),
        {"xuli", nullptr, [](Board& b) { EXPECT_NE(b.target->BuffControl->GetXuli(), nullptr); }},
        {"juedou", nullptr,
         [](Board& b) {
             // The duel has to be mutual: each side's buff names the other as its target.
             EXPECT_EQ(b.hero->BuffControl->GetJuedou()->Target, b.caster);
             EXPECT_EQ(b.caster->BuffControl->GetJuedou()->Target, b.hero);
         }},
        {"yaozhu", nullptr,
         [](Board& b) {
             // One cast leaves two different buffs, one on the opponent and one on the caster.
             EXPECT_TRUE(b.Has(*b.hero, "yaozhu2"));
             EXPECT_TRUE(b.Has(*b.caster, "attup1"));
         }},
        {"xianji", nullptr,
         [](Board& b) {
             // The ally is given up for the caster's attack buff, so this needs a skill whose
             // target type picks the ally.
             EXPECT_TRUE(b.ally->IsDead);
             EXPECT_TRUE(b.Has(*b.caster, "attup1"));
         }},
        {"jinghua", [](Board& b) { b.caster->BuffControl->AddBuff("buff_weak_1", b.hero, nullptr); },
         [](Board& b) { EXPECT_TRUE(b.caster->BuffControl->ActiveBuffs().empty()); }},
        {"jinghua2",
         [](Board& b) {
             // One harmful and one helpful buff are added, so the check can tell this word from
             // jinghua, after which no buff may be left.
             b.caster->BuffControl->AddBuff("buff_weak_1", b.hero, nullptr);
             b.caster->BuffControl->AddBuff("buff_attup_1", b.caster, nullptr);
         },
         [](Board& b) {
             EXPECT_FALSE(b.Has(*b.caster, "attdown1"));
             EXPECT_TRUE(b.Has(*b.caster, "attup1"));
         }},
        {"buff1", [](Board& b) { b.caster->BuffControl->AddBuff("buff_attup_1", b.caster, nullptr); },
         [](Board& b) { EXPECT_FLOAT_EQ(b.First(*b.caster, "attup1")->Time, 8 * 1.5f); }},
        {"buff2", [](Board& b) { b.caster->BuffControl->AddBuff("buff_attup_1", b.caster, nullptr); },
         [](Board& b) { EXPECT_FLOAT_EQ(b.First(*b.caster, "attup1")->Time, 8 + 2); }},
        {"debuff1", [](Board& b) { b.caster->BuffControl->AddBuff("buff_weak_1", b.hero, nullptr); },
         [](Board& b) { EXPECT_FLOAT_EQ(b.First(*b.caster, "attdown1")->Time, 4 * 0.5f); }},
        {"debuff2", [](Board& b) { b.caster->BuffControl->AddBuff("buff_weak_1", b.hero, nullptr); },
         [](Board& b) { EXPECT_FLOAT_EQ(b.First(*b.caster, "attdown1")->Time, 4 - 2); }},
        {"shuxing1", nullptr, [](Board& b) { EXPECT_FLOAT_EQ(b.Fx(*b.caster).StrengthPer, 1.1f); }},
        {"shuxing2", nullptr, [](Board& b) { EXPECT_FLOAT_EQ(b.Fx(*b.caster).Strength, 3); }},
        {"shuxing3", nullptr, [](Board& b) { EXPECT_FLOAT_EQ(b.Fx(*b.caster).IntellectPer, 1.1f); }},
        {"shuxing4", nullptr,
         [](Board& b) {
             // The gain belongs to the run and not to this fight: the round data holds 1 while the
             // hero's own control still shows 0.
             EXPECT_FLOAT_EQ(FileMgr::GameData->CurGameRoundData->Intellect, 1);
             EXPECT_FLOAT_EQ(b.Fx(*b.hero).Intellect, 0);
         }},
        {"qiequ", nullptr,
         [](Board& b) {
             // What the hero loses the caster gains, so the two values must cancel out.
             EXPECT_FLOAT_EQ(b.Fx(*b.hero).Strength, -2);
             EXPECT_FLOAT_EQ(b.Fx(*b.caster).Strength, 2);
         }},
        {"maxhpdown", nullptr, [](Board& b) { EXPECT_FLOAT_EQ(b.Fx(*b.hero).jianren, -20); }},
        {"jianren", [](Board& b) { b.damageEx = 50; }, [](Board& b) { EXPECT_FLOAT_EQ(b.Fx(*b.caster).jianren, 10); }},
        {"hudun", [](Board& b) { b.caster->SetCurSheild(0); }, [](Board& b) { EXPECT_GT(b.caster->CurSheild, 0); }},
        {"hudun2",
         [](Board& b) {
             // The shield is cleared so that only the new one is measured. With a maximum of 100,
             // health goes to 50 and the expected shield is 25.
             b.caster->SetCurSheild(0);
             b.caster->SetCurHp(b.caster->GetMaxHp() / 2);
         },
         [](Board& b) { EXPECT_FLOAT_EQ(b.caster->CurSheild, b.caster->GetMaxHp() / 4); }},
        {"mana", [](Board& b) { b.caster->SetCurMp(0); }, [](Board& b) { EXPECT_GT(b.caster->CurMp, 0); }},
        {"mana2", [](Board& b) { b.caster->SetCurMp(0); },
         [](Board& b) { EXPECT_FLOAT_EQ(b.caster->CurMp, 0.3f * b.caster->GetMaxMp()); }},
        {"fuhuo", [](Board& b) { b.caster->SetCurHp(1); },
         [](Board& b) { EXPECT_FLOAT_EQ(b.caster->CurHp, b.caster->GetMaxHp() / 2); }},
        {"shaomo", nullptr,
         [](Board& b) {
             // Two results of one cast: exactly 20 mana gone, and some health, whose amount is
             // left open.
             EXPECT_FLOAT_EQ(b.hero->CurMp, b.hero->GetMaxMp() - 20);
             EXPECT_LT(b.hero->CurHp, b.hero->GetMaxHp());
         }},
        {"chouxue", [](Board& b) { b.caster->SetCurHp(b.caster->GetMaxHp() / 2); },
         [](Board& b) {
             // The caster was put at half health beforehand; at full health the drained amount
             // could not show as a gain.
             EXPECT_LT(b.hero->CurHp, b.hero->GetMaxHp());
             EXPECT_GT(b.caster->CurHp, b.caster->GetMaxHp() / 2);
         }},
        {"choumo", [](Board& b) { b.caster->SetCurMp(0); },
         [](Board& b) {
             // The caster starts from 0 mana, so anything above 0 was taken in by this cast.
             EXPECT_GT(b.caster->CurMp, 0);
             EXPECT_LT(b.hero->CurMp, b.hero->GetMaxMp());
         }},
        {"xixue", nullptr, [](Board& b) { EXPECT_LT(b.hero->CurHp, b.hero->GetMaxHp()); }},
        {"kill", nullptr, [](Board& b) { EXPECT_TRUE(b.foe->IsDead); }},
        {"dianjin", nullptr,
         [](Board& b) {
             EXPECT_TRUE(b.foe->IsDead);
             EXPECT_GT(b.fight->gold[1], 0);
         }},
        {"dianjin2", [](Board& b) { b.fight->gold[1] = 100; },
         [](Board& b) {
             // Of the 100 gold put in beforehand 50 remain, and the foe is hurt.
             EXPECT_FLOAT_EQ(b.fight->gold[1], 50);
             EXPECT_LT(b.foe->CurHp, b.foe->GetMaxHp());
         }},
        {"lengque", othersReady,
         [](Board& b) {
             for (const auto& c : b.caster->SkillControl->Skills)
                 if (c && c != b.card) {
                     // Only a reduction is required here, by whatever amount; the row number tells
                     // which card failed.
                     EXPECT_LT(c->GetCurTimer(), 99) << c->SkillData->Number;
                 }
         }},
        {"lengque1", othersReady,
         [](Board& b) {
             for (const auto& c : b.caster->SkillControl->Skills)
                 if (c && c != b.card) {
                     // The reduction is a flat 2 for every other card: 99 - 2 = 97.
                     EXPECT_FLOAT_EQ(c->GetCurTimer(), 97) << c->SkillData->Number;
                 }
         }},
        {"duochongshifa",
         [](Board& b) {
             // A new fight has no earlier cast to repeat, so a previous skill aimed at the hero is
             // planted. The hero's lost health then shows that it was carried out.
             b.Fx(*b.caster).PreSkill = std::make_shared<PreSkill>(
                 nullptr, JsonDataMgr::GetSkillDataByName("m_1_1"), b.hero, 0, 0, false, b.caster);
         },
         [](Board& b) { EXPECT_LT(b.hero->CurHp, b.hero->GetMaxHp()); }},
        {"pugong", nullptr, [](Board& b) { EXPECT_LT(b.hero->CurHp, b.hero->GetMaxHp()); }},
        {"chaofeng", [](Board& b) { b.hero->RoundTime = 0.5f; },
         [](Board& b) {
             EXPECT_FLOAT_EQ(b.hero->RoundTime, 0);
             // Health and shield are added up on both sides, because the shield may take the whole
             // blow and leave health full.
             EXPECT_LT(b.caster->CurHp + b.caster->CurSheild, b.caster->GetMaxHp() + b.caster->GetShield());
         }},
        {"touzhi", nullptr, [](Board& b) { EXPECT_LT(b.foe->CurHp, b.foe->GetMaxHp()); }},
        {"zhaohuan2", nullptr, [](Board& b) { EXPECT_GT(b.Called(Camp::enemy), 0); }},
        {"zhaohuan", nullptr, [](Board& b) { EXPECT_GT(b.Called(b.caster->Camp), 0); }},
        {"fenlie", nullptr,
         [](Board& b) {
             // The caster must be gone and exactly two z54 stand in its place.
             EXPECT_TRUE(b.caster->IsDead);
             EXPECT_EQ(b.Called(Camp::enemy, "z54"), 2);
         }},
        {"jiebei", nullptr, [](Board& b) { EXPECT_GT(b.Called(Camp::enemy, "z51"), 0); }},
        {"shifang", [](Board&) { FileMgr::GameData->CurGameRoundData->buzhuo = "m_102"; },
         [](Board& b) { EXPECT_EQ(b.Called(Camp::hero, "m_102"), 1); }},
        clone("jingxiang", "jingxiang"), clone("jingxiang2", "jingxiang2"), clone("jingxiang3", "jingxiang3"),
        {"buzhuo", nullptr,
         [](Board& b) {
             // The captured monster leaves the fight as dead, and its config name goes into the
             // run's data for a later release.
             EXPECT_TRUE(b.foe->IsDead);
             EXPECT_EQ(FileMgr::GameData->CurGameRoundData->buzhuo, b.foe->Config->name);
         }},
        {"bianshen", nullptr,
         [](Board& b) {
             // The caster's slot now holds another card. The card that was cast keeps its
             // CardIndex, which is how the slot is found again, so it has to come from the hand.
             EXPECT_EQ(b.caster->SkillControl->Skills[static_cast<size_t>(b.card->CardIndex)]->SkillData->Number,
                       "m_72_1");
             EXPECT_TRUE(b.Has(*b.caster, "bianshen"));
         }},
        {"bianshen2", [](Board& b) { b.caster->SetCurHp(1); },
         [](Board& b) {
             // Health was set to 1, so any refill shows. The cast card must also be kept aside in
             // tempSkill.
             EXPECT_GT(b.caster->CurHp, 1);
             EXPECT_EQ(b.caster->SkillControl->EffectControl->tempSkill, b.card);
         }},
        {"bianyang", nullptr, [](Board& b) { EXPECT_TRUE(b.hero->BuffControl->IsFengyin()); }},
        {"randomskil1", nullptr,
         [](Board& b) {
             const auto& hand = b.caster->SkillControl->Skills;
             EXPECT_EQ(hand.size(), 3u);
             // A search pinned to position 0 returns 0 only if the number starts with z_, so this
             // is a prefix test.
             for (const auto& c : hand) EXPECT_EQ(c->SkillData->Number.rfind("z_", 0), 0u);
         }},
    };
}

}  // namespace

// For each word: find a carrier, build a board, prepare it, cast, check. The loop at the end
// compares the words cast with the full word list, so a word added there without a case makes the
// test fail.
TEST_F(ShippedEffects, EveryEffectWordIsCastOnceAndDoesWhatItSays) {
    std::set<std::string> covered;
    for (const Case& c : Cases()) {
        // The checks run inside shared lambdas; the trace adds the word to each failure message.
        SCOPED_TRACE(c.word);
        auto [skill, carrier] = Carrier(c.word);
        ASSERT_NE(skill, nullptr) << "no reachable skill uses the word";
        Board b = Fight(*skill, carrier);
        // Preparation has to follow Fight, as it changes the roles and game data that Fight has
        // just created.
        if (c.prepare) c.prepare(b);
        b.caster->OnAttacking_skill(b.card, *skill, b.target, 0, b.damageEx, 0, false);
        c.check(b);
        covered.insert(c.word);
    }
    // "none" kills and is kept out of the content on purpose.
    for (const auto& w : EffectWords())
        if (w.word != "none") {
            EXPECT_TRUE(covered.count(std::string(w.word))) << w.word << " has no case";
        }
}
