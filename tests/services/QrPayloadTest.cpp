// The QR payload of a stored hero: the token table, the reader's checks of
// outside text, and the QR picture round trip.
#include <gtest/gtest.h>

#include <string>

#include "core/config/JsonDataMgr.h"
#include "core/state/FileMgr.h"
#include "core/state/LearnCompressString.h"
#include "engine/platform/Qr.h"
#include "tests/assets/ShippedAssets.h"

namespace {

// The suite loads one store and shares it, because the reader checks hero, skill and equipment
// names against the game tables. FileMgr gets no store from the tests; it depends on the tables
// having been loaded before a test starts.
class QrPayloadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        store_ = new JsonDataMgr;
        ASSERT_TRUE(store_->Init(ShippedAssets() + "/StreamingAssets")) << store_->LastError();
    }
    static void TearDownTestSuite() {
        store_->Clear();
        delete store_;
        store_ = nullptr;
    }

    // A finished hero as the run end stores it.
    static Battle Hero() {
        // The values are picked so that the payload shows each form of writing: a plain number
        // (5.0), a fraction that begins with 0.0 (0.05), a plain zero, a stat without a token
        // (Luck_add), an empty slot in both lists, and a piece with no skills. Changing a value
        // here means changing kHeroPayload too.
        Battle b;
        b.UUid = "63846090330000000042";
        b.version = 81;
        b.name = "h_1";
        b.level = 7;
        b.win = 1;
        b.all = 2;
        b.propertys["Att"] = 5.0f;
        b.propertys["Crit_rate"] = 0.05f;
        b.propertys["Strength_add"] = 2.5f;
        b.propertys["Luck_add"] = 0.0f;
        b.skills = {std::string("z_1_1"), std::nullopt, std::string("z_6_1")};
        BattleEquip sword;
        sword.name = "w_2_1";
        sword.level = 3;
        sword.propertys["Att"] = 12.0f;
        sword.propertys["Dodge"] = 0.02f;
        b.equips = {sword, std::nullopt};
        b.bz = "none";
        b.gl = 345;
        return b;
    }

    static inline JsonDataMgr* store_ = nullptr;
};

// A key token that starts with a slash takes the place of the key and its colon, so "level":7
// becomes /l7. A stat token replaces just the quoted key, so "Att":5.0 becomes !a:5.0. The token
// !y stands for :0.0, which turns "Crit_rate":0.05 into !n!y5 and a zero Luck_add into
// "Luck_add"!y.
constexpr const char* kHeroPayload =
    R"({"UUid":"63846090330000000042","version":81,/n"h_1",/l7,"win":1,"all":2,)"
    R"(/p{!a:5.0,!n!y5,!v:2.5,"Luck_add"!y},/s["z_1_1",null,"z_6_1"],)"
    R"(/e[{/n"w_2_1",/l3,/p{!a:12.0,!m!y2},/s[]},null],"bz":"none","gl":345})";

TEST_F(QrPayloadTest, StatMapBecomesItsTokens) {
    Battle b = Hero();
    b.propertys = {};
    b.propertys["Att"] = 0.0f;
    b.propertys["Health_regeneration"] = 1.5f;
    const std::string payload = FileMgr::SaveBattleRole(b);
    // The zero is written as !a!y, with the colon inside !y, while 1.5 keeps its own colon after
    // !i.
    EXPECT_NE(payload.find("/p{!a!y,!i:1.5}"), std::string::npos) << payload;
    std::optional<Battle> back = FileMgr::LoadBattleRole(payload);
    ASSERT_TRUE(back);
    EXPECT_EQ(json::Write(back->propertys), R"({"Att":0.0,"Health_regeneration":1.5})");
}

TEST_F(QrPayloadTest, WholeHeroPayloadAndBack) {
    const Battle b = Hero();
    EXPECT_EQ(FileMgr::SaveBattleRole(b), kHeroPayload);
    std::optional<Battle> back = FileMgr::LoadBattleRole(kHeroPayload);
    ASSERT_TRUE(back);
    // Comparing the written JSON covers the whole hero without needing an equality operator on
    // Battle.
    EXPECT_EQ(json::Write(*back), json::Write(b));
    // The empty slots stay empty slots.
    EXPECT_FALSE(back->skills[1]);
    EXPECT_FALSE(back->equips[1]);
}

// Health is the start of Health_regeneration, and Crit_rate of Crit_rate2. A replacement that
// ignored the closing quote would cut into the longer key and the text would not come back the
// same.
TEST_F(QrPayloadTest, LongerKeysAreNotTouchedByShorterOnes) {
    const std::string json =
        R"({"Health":1.0,"Health_regeneration":2.0,"Mana":3.0,"Mana_regeneration":4.0,"Crit_rate":5.0,)"
        R"("Crit_rate2":6.0,"Strength":7.0,"Strength_add":8.0,"x":0.05})";
    const std::string tokens = LearnCompressString::CompressString(json);
    EXPECT_EQ(tokens, "{!b:1.0,!i:2.0,!j:3.0,!k:4.0,!n:5.0,!p:6.0,!e:7.0,!v:8.0,\"x\"!y5}");
    EXPECT_EQ(LearnCompressString::ExtractString(tokens), json);
}

TEST_F(QrPayloadTest, WhiteSpaceBetweenTokensStillReads) {
    std::string spaced;
    for (char c : std::string(kHeroPayload)) {
        spaced += c;
        // None of these three characters occurs inside a string of the payload, so the added space
        // falls between tokens and changes no value.
        if (c == ',' || c == '{' || c == '[') spaced += " \n\t";
    }
    std::optional<Battle> back = FileMgr::LoadBattleRole(spaced);
    ASSERT_TRUE(back);
    EXPECT_EQ(json::Write(*back), json::Write(Hero()));
}

TEST_F(QrPayloadTest, OutsideTextThatIsNoHeroOfThisGameIsRefused) {
    const std::string good = kHeroPayload;
    // Changes the first match in the good payload, so a case differs from accepted text in one
    // place. If the pattern is absent, the expectation fails and replace then throws for the
    // position npos, so a stale pattern cannot pass unnoticed.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return t.replace(at, from.size(), to);
    };
    // Several cases leave a single reason for refusal. Cutting five characters removes ":345}" and
    // ends the text after "gl". The 41 sevens are digits, so their number is what counts, and the
    // spaces added after the good payload would be valid JSON if it were not for the length.
    const struct {
        const char* why;
        std::string text;
    } cases[] = {
        {"a web address", "https://example.com/hello"},
        {"empty text", ""},
        {"JSON of another kind", "[1,2,3]"},
        {"null", "null"},
        {"broken JSON", good.substr(0, good.size() - 5)},
        {"an unknown hero", with("/n\"h_1\"", "/n\"h_404\"")},
        {"a path as hero name", with("/n\"h_1\"", "/n\"../../etc/passwd\"")},
        {"an unknown equipment piece", with("/n\"w_2_1\"", "/n\"w_nope\"")},
        {"an unknown skill", with("\"z_6_1\"", "\"z_nope\"")},
        {"an unknown stat key", with("!a:5.0", "\"Power\":5.0")},
        {"a huge stat", with("!a:5.0", "!a:1e30")},
        {"a negative level", with("/l7", "/l-1")},
        {"a level past the bound", with("/l7", "/l100000")},
        {"a negative tally", with("\"win\":1", "\"win\":-3")},
        {"letters in the identifier", with("63846090330000000042", "6384/../x")},
        {"an empty identifier", with("\"63846090330000000042\"", "\"\"")},
        {"an identifier of 41 digits", with("63846090330000000042", std::string(41, '7'))},
        {"an unknown captured monster", with("\"bz\":\"none\"", "\"bz\":\"zz\"")},
        {"negative gold", with("\"gl\":345", "\"gl\":-1")},
        {"a level that is no number", with("/l7", "/l\"7\"")},
        {"text over the length bound", good + std::string(FileMgr::kMaxPayload, ' ')},
        {"broken UTF-8", with("\"h_1\"", "\"h_\xff\"")},
    };
    for (const auto& c : cases) EXPECT_FALSE(FileMgr::LoadBattleRole(c.text)) << c.why;
}

// The repeated entries, z_1_1 and the empty slot, also occur in the good payload, so it is the
// amount that gets these heroes refused.
TEST_F(QrPayloadTest, ListsPastTheirBoundsAreRefused) {
    Battle many = Hero();
    many.skills.assign(100, std::string("z_1_1"));
    EXPECT_FALSE(FileMgr::LoadBattleRole(FileMgr::SaveBattleRole(many)));
    Battle pieces = Hero();
    pieces.equips.assign(20, std::nullopt);
    EXPECT_FALSE(FileMgr::LoadBattleRole(FileMgr::SaveBattleRole(pieces)));
}

// The reader hands back a version one above that of Hero() unchanged, so its caller can still see
// the number and decide.
TEST_F(QrPayloadTest, NewerVersionStillReadsForTheScreenToRefuse) {
    Battle newer = Hero();
    newer.version = 82;
    std::optional<Battle> back = FileMgr::LoadBattleRole(FileMgr::SaveBattleRole(newer));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->version, 82);
}

TEST_F(QrPayloadTest, PictureOfThePayloadDecodesBack) {
    const std::vector<engine::Rgba32> pixels = FileMgr::Encode(kHeroPayload, 512, 512);
    // 512 * 512 = 262144. This has to be an ASSERT, as the lines below read pixels[0].
    ASSERT_EQ(pixels.size(), 262144u);
    EXPECT_EQ(engine::Qr::Decode(pixels, 512, 512), std::optional<std::string>(kHeroPayload));
    // The corner lies in the quiet zone: white.
    EXPECT_EQ(pixels[0].r, 255);
    EXPECT_EQ(pixels[0].a, 255);
}

// Only the pixel count is checked: 40 * 30 = 1200. Nothing here asks for a picture this small to
// be readable.
TEST_F(QrPayloadTest, PictureSmallerThanTheCodeIsStillTheAskedSize) {
    const std::vector<engine::Rgba32> pixels = FileMgr::Encode(kHeroPayload, 40, 30);
    EXPECT_EQ(pixels.size(), 40u * 30u);
}

TEST_F(QrPayloadTest, TextOverTheCapacityGivesNoPicture) {
    // The largest QR code holds 2953 bytes in byte mode, which lower-case letters need, so 5000
    // cannot fit. The failure shows as an empty vector.
    EXPECT_TRUE(FileMgr::Encode(std::string(5000, 'x'), 512, 512).empty());
}

TEST_F(QrPayloadTest, ReaderFindsNothingInABlankOrShortPicture) {
    // 64 * 64 gives 4096 pixels, while the call with height 65 claims 4160. The reader has to
    // compare the two before it reads.
    std::vector<engine::Rgba32> white(64 * 64, engine::Rgba32{255, 255, 255, 255});
    EXPECT_FALSE(engine::Qr::Decode(white, 64, 64));
    EXPECT_FALSE(engine::Qr::Decode(white, 64, 65));  // fewer pixels than the size says
    EXPECT_FALSE(engine::Qr::Decode(nullptr, 0, 0, 0));
}

}  // namespace
