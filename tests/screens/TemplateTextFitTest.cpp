/*
 * Opens the game's screens, dialogs and widgets with long texts and large numbers and measures
 * whether those texts stay inside their boxes at 1920x1080 and 1280x800. A test prepares the
 * tables and the profile, then gives CheckAll a list of cases whose open functions build a screen
 * and return the object to check. CheckAll passes that object to ExpectTextsFit once per size and
 * clears the scene before the next case. Screen size, tables, profile and data folder are static
 * state, so they are put back after use.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "battle/FightScene.h"
#include "battle/RoleMgr.h"
#include "core/config/JsonDataMgr.h"
#include "core/state/FileMgr.h"
#include "core/state/MedicProperty.h"
#include "core/state/SceneGameDataMgr.h"
#include "engine/Files.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/TextMeasure.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "screens/Exp2UI.h"
#include "screens/ImagePickerUI.h"
#include "screens/Shop1UI.h"
#include "screens/erweimaUI.h"
#include "screens/saomiaoUI.h"
#include "services/AdVideoUI.h"
#include "tests/screens/HubScene.h"

using engine::GameObject;

namespace {

// Every text of the hub's templates, with the longest messages the game puts
// into them, fits its box on a 16:9 and on a 16:10 screen.
class TextFit : public HubScene {
protected:
    // The shipped tables, for the screens that show their rows.
    void LoadTables() { ASSERT_TRUE(JsonDataMgr().Init()); }
    // The tables and the profile are emptied even for tests that filled neither, so a test may
    // change table rows without restoring them.
    void TearDown() override {
        JsonDataMgr::Clear();
        FileMgr::GameData.reset();
        HubScene::TearDown();
    }
    // Runs each case's screen at both sizes.
    struct Case {
        const char* name;
        std::function<GameObject*()> open;
    };
    void CheckAll(const std::vector<Case>& cases);
};

// A screen size in pixels. Inside this file's functions the plain name means this type, and
// engine::Screen is always written out.
struct Screen {
    int w, h;
};

// Lays out the whole canvas at the given size and checks the texts below root. The size stays set
// on return, so the caller has to restore it. A failed ASSERT here leaves only this function, not
// the calling test.
void ExpectTextsFit(GameObject* root, Screen s) {
    engine::Screen::SetSize(s.w, s.h);
    // The screen fit: match the width below 16:9, else the height.
    auto* scaler = engine::GameObject::Find("Canvas")->GetComponent<engine::CanvasScaler>();
    // 1280 / 800 is 1.6 and matches the width, while 1920 / 1080 just reaches the limit and
    // matches the height. It must be set before the layout is computed.
    scaler->matchWidthOrHeight = float(s.w) / float(s.h) < 1.7777778f ? 0.0f : 1.0f;
    engine::RectLayout layout;
    layout.Compute({float(s.w), float(s.h)});
    int checked = 0;
    for (engine::Text* t : root->GetComponentsInChildren<engine::Text>()) {
        // An empty text has no height to measure and would trip the font check below. It is not
        // counted either.
        if (t->text.empty()) continue;
        const engine::RectLayout::Node* node = layout.Get(t->gameObject());
        ASSERT_NE(node, nullptr);
        // Measured in the units of the box, with its width as the limit for wrapping.
        engine::Vector2 size = engine::sdl::MeasureText(*t, node->local.width, t->wrap);
        // A best-fit text is drawn smaller, in steps of 0.88 down to about half
        // size, until it fits (as the renderer does).
        for (int step = 0, k = 1; t->bestFit && step < 6; ++step) {
            // The half unit of slack absorbs rounding. Six steps at most lead down to 0.88^6,
            // about 0.46 of the full size; a text still too large then fails the checks below.
            if (size.y <= node->local.height + 0.5f && size.x <= node->local.width + 0.5f) break;
            const float scale = std::pow(0.88f, static_cast<float>(k++));
            // Instead of changing the font size, the box is widened and the result shrunk. For a
            // box 200 wide, the first step measures at 200 / 0.88 = 227 and multiplies both sides
            // by 0.88, so the line breaks fall as they would in the smaller font.
            size = engine::sdl::MeasureText(*t, node->local.width / scale, t->wrap);
            size.x *= scale;
            size.y *= scale;
        }
        // Without a font the measured height would be 0, and any text would then seem to fit.
        ASSERT_GT(size.y, 0) << "no font to measure with";
        EXPECT_LE(size.x, node->local.width + 0.5f) << t->gameObject()->Path();
        EXPECT_LE(size.y, node->local.height + 0.5f)
            << t->gameObject()->Path() << " at " << s.w << "x" << s.h << ": " << size.y << " > " << node->local.height;
        // The box itself stays on the canvas, unless a mask clips it (the
        // rows of a scrolling list pass through their viewport).
        bool masked = false;
        // Starts at the parent and climbs to the top, stopping at the first mask. Only the
        // position check is skipped for a masked text; its size was already checked above.
        for (GameObject* o = t->gameObject()->parent(); o && !masked; o = o->parent())
            masked = o->GetComponent<engine::RectMask2D>() != nullptr;
        if (masked) {
            ++checked;
            continue;
        }
        // Node rectangles are in canvas units, so the screen's pixels are divided by the scale
        // factor before the two are compared.
        engine::Vector2 canvas = {float(s.w) / node->scaleFactor, float(s.h) / node->scaleFactor};
        EXPECT_GE(node->canvas.x, -0.5f) << t->gameObject()->Path();
        EXPECT_LE(node->canvas.x + node->canvas.width, canvas.x + 0.5f) << t->gameObject()->Path();
        EXPECT_GE(node->canvas.y, -0.5f) << t->gameObject()->Path();
        EXPECT_LE(node->canvas.y + node->canvas.height, canvas.y + 0.5f) << t->gameObject()->Path();
        ++checked;
    }
    // Guards against passing for nothing, when the object has no text or only empty ones.
    EXPECT_GT(checked, 0);
}

}  // namespace

TEST_F(TextFit, EveryTemplateTextFitsAt1920x1080And1280x800) {
    const std::string longest = "是否向未知的神明祈祷（恢复状态，下场战斗提升25%全属性，每层限一次）";
    // The lambdas only run in the loop below, one at a time, so a dialog is not opened until the
    // one before it is gone.
    struct Case {
        const char* name;
        std::function<GameObject*()> open;
    } cases[] = {
        {"message1 scene",
         [&] {
             SceneMgr::MessageBoxUi(longest, nullptr, nullptr);
             return OnCanvas("message1 scene");
         }},
        {"message2 scene",
         [] {
             SceneMgr::MessageBox2Ui("状态恢复\n下次战斗全属性提升25%", nullptr);
             return OnCanvas("message2 scene");
         }},
        {"message3 scene",
         [] {
             SceneMgr::MessageBox3Ui("体力耗尽，挑战首领或进行新游戏");
             return OnCanvas("Message3");
         }},
        {"message4 scene", [] { return SceneMgr::MessageBox4Ui("视频加载中，请稍候..."); }},
        {"question scene",
         [] {
             SceneMgr::QuestionUi();
             return OnCanvas("question scene");
         }},
        {"quality scene",
         [] {
             SceneMgr::PropertyDesUi();
             return OnCanvas("quality scene");
         }},
        {"key scene",
         [] {
             SceneMgr::KeyWordUi();
             return OnCanvas("key scene");
         }},
    };
    // Does the work of CheckAll for single dialogs, but removes just the returned root and checks
    // it without waiting for layout frames.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = c.open();
        ASSERT_NE(root, nullptr);
        for (Screen s : {Screen{1920, 1080}, Screen{1280, 800}}) ExpectTextsFit(root, s);
        engine::Destroy(root);
        Frames(1);
    }
    // The last check left 1280x800 set, and the size is shared with the tests that follow.
    engine::Screen::SetSize(1920, 1080);
}

TEST_F(TextFit, FightScreenAndWidgetsFit) {
    // The longest texts the fight puts in: a combatant's name, four-digit
    // stats, a buff's name, description and time.
    auto set = [](GameObject* root, const char* path, const std::string& text) {
        // The ASSERT leaves only this lambda. A wrong path therefore fails the test by name, while
        // the remaining texts are still filled in and checked.
        GameObject* o = root->FindChild(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<engine::Text>()->text = text;
    };
    CheckAll({
        {"Battle scene",
         [&] {
             // Only the template is created and its texts are set by hand, so no running fight is
             // needed to reach these extreme values.
             GameObject* fight = engine::Instantiate("Profabs/Battle scene", Canvas());
             for (const char* panel : {"leftup/hero/touxiang", "right up/enemy/touxiang"}) {
                 GameObject* p = fight->FindChild(panel);
                 set(p, "name", "熔岩狂战士·格鲁姆");
                 set(p, "Level/Text", "99");
                 // The panel is switched on so that its rows are laid out and measured with the
                 // rest.
                 p->FindChild("quality")->SetActive(true);
                 // The blank at the end of "Strength " belongs to the object's name in the
                 // template, as does the one in "Damage_res " below. Trimming it would make the
                 // lookup fail.
                 for (const char* row : {"Att", "Speed", "Armor", "Strength ", "Agility", "Intellect", "Lucky"})
                     set(p->FindChild("quality"), (std::string(row) + "/Text").c_str(), ":9999");
                 for (const char* row : {"Physical_res", "Magic_res", "Damage_res "})
                     set(p->FindChild("quality"), (std::string(row) + "/Text").c_str(), ":100%");
             }
             for (const char* panel : {"leftup/hero/bloodbar", "right up/enemy/bloodbar"}) {
                 GameObject* b = fight->FindChild(panel);
                 for (const char* number : {"blood_num/hp", "blood_num/maxhp", "blood_num/shield"})
                     set(b, number, "99999");
                 b->FindChild("blood_num/Text (1)")->SetActive(true);
                 for (const char* number : {"mana_num/mp", "mana_num/maxmpp"}) set(b, number, "99999");
             }
             for (const char* row : {"Att", "Speed", "Armor", "Strength ", "Agility", "Intellect", "Lucky"})
                 set(fight, (std::string("down/quality/") + row + "/Text").c_str(), "9999");
             return fight;
         }},
        {"bufficon",
         [&] {
             GameObject* icon = engine::Instantiate("Profabs/bufficon", Canvas());
             set(icon, "Time", "12.9");
             return icon;
         }},
        {"buffdes",
         [&] {
             // Shown under its icon, as the buff strip opens it.
             GameObject* icon = engine::Instantiate("Profabs/bufficon", Canvas());
             // The description hangs under the icon, because its place on the canvas follows from
             // the icon's. Returning the icon makes both of them part of the check.
             GameObject* des = engine::Instantiate("Profabs/buffdes", icon);
             set(des, "Image/name", "烈焰灼烧");
             set(des, "Image/des", "护甲提高3，物理、魔法抗性与伤害抗性各提高5%");
             return icon;
         }},
        {"auto fight", [] { return engine::Instantiate("Profabs/auto fight", Canvas()); }},
    });
}

// Opens, checks and clears one case after the other, so an open function may leave further screens
// below the one it returns. A null root ends the whole list, since the ASSERT leaves this
// function.
void TextFit::CheckAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = c.open();
        ASSERT_NE(root, nullptr);
        Frames(2);  // layout groups settle
        for (Screen s : {Screen{1920, 1080}, Screen{1280, 800}}) ExpectTextsFit(root, s);
        // Clears the whole scene, not just the returned root, because some cases open a second
        // screen underneath. The frame after it lets the removal finish before the next case
        // opens.
        SceneMgr::ClearScene();
        Frames(1);
    }
    engine::Screen::SetSize(1920, 1080);
}

namespace {
// The skill row whose text in f is longest.
const SkillData& Longest(std::function<size_t(const SkillData&)> f) {
    // The table must not be empty, or front() has nothing to refer to. On a tie the earlier row
    // wins. The result refers into the table, so it holds only while no rows are added or cleared.
    const SkillData* best = &JsonDataMgr::SkillConfig.skill_config.front();
    for (const SkillData& s : JsonDataMgr::SkillConfig.skill_config)
        if (f(s) > f(*best)) best = &s;
    return *best;
}
// Counts characters, not bytes, by skipping the UTF-8 continuation bytes, those of the form
// 10xxxxxx. "金币+1200" has 11 bytes but counts as 7. With plain byte lengths, Chinese text would
// outweigh Latin text and digits of the same length.
size_t Chars(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
// Builds a piece with long contents for the equipment screens: five main properties, two attached
// ones and the given skills. The tables should be loaded before the call, as the attack mode is
// taken from them.
EquipProperty LongPiece(std::vector<std::string> skills, EquipType type) {
    EquipProperty e;
    e.type = type;
    e.rare = 4;
    e.level = 10;
    e.name = "星辉之刃";  // the longest names in the table have four characters
    e.price = 999;
    for (const char* k : {"Att", "Strength", "Agility", "Intellect", "Crit_rate"}) e.propertys[k] = 12.5f;
    for (const char* k : {"Life_steal", "Magic_res"}) e.attachpropertys[k] = 0.125f;
    e.skills = std::move(skills);
    // Without this row in the table the mode keeps its default value, and the piece is still
    // usable.
    if (const SkillData* att = JsonDataMgr::GetAttSkillDataByName("att_quan")) e.mode = *att;
    return e;
}
}  // namespace

TEST_F(TextFit, ItemWidgetsAndTheirPopupsFit) {
    LoadTables();
    // The parts are added up because the length that matters is that of the whole description, not
    // of one column. The second search does the same for the other description, including its cost
    // text.
    const SkillData& longDes = Longest([](const SkillData& s) { return Chars(s.Des + s.Des_tar + s.Des_tar_3); });
    const SkillData& longDes2 =
        Longest([](const SkillData& s) { return Chars(s.Des2 + s.Des_tar_2 + s.Des_tar_3 + s.Des_cost); });
    std::vector<std::string> three;
    // Takes the first three weapon skills, or fewer from a shorter table. At least one is needed,
    // as three[0] is read below.
    for (const SkillData& s : JsonDataMgr::SkillConfig.weapon_skill)
        if (three.size() < 3) three.push_back(s.Number);
    FileMgr::GameData.emplace();
    BackpackData& bag = FileMgr::GameData->BackpackData.emplace();
    bag.curEquips.resize(5);
    // Two worn one-handed pieces give the popup something to set beside the new one. The other
    // three slots stay empty.
    bag.curEquips[0] = LongPiece({three[0]}, EquipType::onehand);
    bag.curEquips[1] = LongPiece({}, EquipType::onehand);
    // Works on a copy of the table row, so the added effects do not change the table.
    MedicProperty potion(*JsonDataMgr::GetMedicConfigByNumber("p_1"));
    for (const char* k : {"HpPer", "MpPer", "Strength", "Agility"}) potion.Effect[k] = 30;
    CheckAll({
        {"skill", [&] { return SceneMgr::CardUI(Canvas(), BackCard{longDes, 3}); }},
        {"skill (in the hand)",
         [&] {
             GameObject* card = SceneMgr::CardUI(Canvas(), BackCard{longDes, 3});
             // Switches the card to the look it has in a fight, which is checked apart from the
             // normal one because its texts may sit in different boxes.
             FightScene::HandFace(card);
             return card;
         }},
        {"card des",
         [&] {
             SceneMgr::CardDesUi(longDes2, true, nullptr, nullptr);
             // These popups are reached through SingleDesUi, which holds the one currently open,
             // and not by a path on the canvas.
             return SceneMgr::SingleDesUi.get();
         }},
        {"weapon compare",
         [&] {
             SceneMgr::EquipDesUi(LongPiece(three, EquipType::onehand), true, nullptr);
             return SceneMgr::SingleDesUi.get();
         }},
        {"medic des",
         [&] {
             SceneMgr::MedicDesUi(potion, true, nullptr);
             return SceneMgr::SingleDesUi.get();
         }},
        {"reward scene gold",
         [] {
             // The first argument picks the kind of reward. Each of these cases fills only the
             // arguments for its own kind and leaves the lists of the others empty.
             SceneMgr::GetRewardUi("gold", "金币+1200", nullptr, "gold", {}, {}, {}, "");
             return OnCanvas("reward scene");
         }},
        {"reward scene card",
         [&] {
             SceneMgr::GetRewardUi("card", "", nullptr, "", {longDes, longDes2, longDes}, {}, {}, "选择一张卡牌");
             return OnCanvas("reward scene");
         }},
        {"reward scene medic",
         [&] {
             SceneMgr::GetRewardUi("medic", "", nullptr, "", {}, {}, {potion}, "");
             return OnCanvas("reward scene");
         }},
        {"reward scene quality",
         [] {
             SceneMgr::GetRewardUi("quality", "力量+2 敏捷+2 智力+2 幸运+2", nullptr, "", {}, {}, {}, "");
             return OnCanvas("reward scene");
         }},
    });
}

TEST_F(TextFit, TitleAndMenusFit) {
    LoadTables();
    FileMgr::GameData.emplace();
    PlayerData& player = FileMgr::GameData->PlayerData.emplace();
    // All cards are entered as locked, so the codex shows its locked look and the achievements
    // still have cards to give.
    for (const CardData& c : JsonDataMgr::SkillConfig.card_config) player.Cards[c.Number] = 0;
    AchieveData& a = FileMgr::GameData->AchieveData.emplace();
    // Progress far above the target is shown capped, so a row carries its target twice, the widest
    // count it can have.
    for (const AchieveConfigData& c : JsonDataMgr::SceneConfig.achieve_config) a.achieve[c.Number] = 99999;
    // With a run present the title also shows its continue button, whose text would otherwise not
    // be seen.
    FileMgr::GameData->HeroData.emplace();
    CheckAll({
        {"start scene",
         [] {
             SceneMgr::LoginScene();
             return OnCanvas("start scene");
         }},
        {"setting scene",
         [] {
             SceneMgr::SettingUi();
             return OnCanvas("setting scene");
         }},
        {"game maker",
         [] {
             SceneMgr::MakerScene();
             return OnCanvas("game maker");
         }},
        {"achieve scene",
         [] {
             SceneMgr::AchieveSceneUi();
             return OnCanvas("achieve scene");
         }},
        {"tujian scene",
         [] {
             SceneMgr::BookScene();
             return OnCanvas("tujian scene");
         }},
    });
}

TEST_F(TextFit, ChoiceAndTalentsFit) {
    LoadTables();
    FileMgr::GameData.emplace();
    PlayerData& player = FileMgr::GameData->PlayerData.emplace();
    player.Level = 99;
    player.difficultyLock = 7;
    player.difficulty = 3;
    player.GameRoundNum = 0;
    for (const CardData& c : JsonDataMgr::SkillConfig.card_config) player.Cards[c.Number] = 1;
    ::GameGiftData gifts = FileMgr::NewGameGiftData();
    // Raises each talent to the highest level its row allows, where the level texts are longest. A
    // key without a row in the gift table would break this line, so the keys must come from the
    // same tables.
    for (auto& [key, level] : gifts.gifts) level = JsonDataMgr::GetGiftDataByName(key)->Maxlevel;
    // The longest skill and tag names in the slots.
    const SkillData* longName = &JsonDataMgr::SkillConfig.skill_config.front();
    // Compares lengths in bytes, unlike Chars above. That serves for names written mostly in
    // Chinese, where each character takes three bytes.
    for (const SkillData& s : JsonDataMgr::SkillConfig.skill_config)
        if (s.Des_name.size() > longName->Des_name.size()) longName = &s;
    // The same longest name goes into all three slots, so each box is tested with the worst case.
    gifts.cards = {longName->Number, longName->Number, longName->Number};
    const CardTagData* longTag = &JsonDataMgr::SkillConfig.card_tag.front();
    for (const CardTagData& t : JsonDataMgr::SkillConfig.card_tag)
        if (t.Des.size() > longTag->Des.size()) longTag = &t;
    gifts.nocardtype = {longTag->Tag, 0, 0};
    // The gifts go into the profile before the screens open, because the open functions take no
    // gifts of their own.
    FileMgr::GameData->GameGiftData = gifts;
    CheckAll({
        {"choose scene",
         [] {
             SceneMgr::ChoiceScene();
             return OnCanvas("choose scene");
         }},
        {"Gift scene",
         [] {
             // The talent screen and the two choosers below open on top of the choice screen, so
             // that one has to be there first. Only the upper one is returned and checked.
             SceneMgr::ChoiceScene();
             SceneMgr::TianfuUi();
             return OnCanvas("Gift scene");
         }},
        {"card xuanze",
         [] {
             SceneMgr::ChoiceScene();
             SceneMgr::GiftCardUi(2);
             return OnCanvas("card xuanze");
         }},
        {"card type",
         [] {
             SceneMgr::ChoiceScene();
             SceneMgr::GiftTypeUi(1);
             return OnCanvas("card type");
         }},
    });
}

TEST_F(TextFit, RewardChoosersSettlementAndRunEndFit) {
    LoadTables();
    // The run end writes its saves: into a throw-away folder.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("quorbant-textfit-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    engine::Files::SetDataDir(data.string());
    FileMgr::NewGameData();
    FileMgr::NewCurGameData(FileMgr::NewGameGiftData(), "h_1");
    ::GameData& g = *FileMgr::GameData;
    g.CurGameRoundData->common = g.CurGameRoundData->elite = g.CurGameRoundData->boss = 999;
    g.SceneData->prayNum = 9;
    g.HeroData->level = 99;
    // The longest card names, a rich enemy and a fight screen to settle.
    std::vector<SkillData> longest = JsonDataMgr::SkillConfig.skill_config;
    // Sorts a copy, longest name first, and keeps the first three. The table itself keeps its
    // order.
    std::sort(longest.begin(), longest.end(),
              [](const SkillData& a, const SkillData& b) { return a.Des_name.size() > b.Des_name.size(); });
    longest.resize(3);
    // Adds a boss with a five-digit reward, and below it a group that holds only this boss, so
    // that the settlement shows large numbers. Both rows disappear with the tables in TearDown.
    RoleData& rich = JsonDataMgr::RoleConfig.hero_config.emplace_back();
    rich.Name = "m_rich";
    rich.Type = "boss";
    rich.Price_win = 99999;
    MonsterGroupData& group = JsonDataMgr::SceneConfig.monstergroup_config.emplace_back();
    group.Name = "g_rich";
    group.Enemy.Set("1", "m_rich");
    // Puts a fight on an otherwise empty object, with just the group the settlement asks for. The
    // lambda and the fight both point at the row in the table, so no group may be added after it.
    auto openFight = [&group] {
        FightScene* fight = GameObject::CreateUI("Battle scene", Canvas())->AddComponent<FightScene>();
        fight->MonsterGroupData = &group;
    };
    CheckAll({
        {"card choose",
         [&] {
             SceneMgr::ChooseCardUnlockUi(longest, nullptr);
             return OnCanvas("card choose");
         }},
        {"weapon get",
         [&] {
             // Opened anew in each case that needs it, because CheckAll clears the scene, fight
             // included, after the case before.
             openFight();
             SceneMgr::ChooseWeaponUi("g_rich");
             return OnCanvas("weapon get");
         }},
        {"exp",
         [&] {
             openFight();
             SceneGameData node;
             node.ExpPer = 1;
             SceneMgr::ExpUi(true, node, false);
             return OnCanvas("exp");
         }},
        {"end",
         [] {
             SceneMgr::EndUi();
             return OnCanvas("end");
         }},
    });
    // The usual folder is set again before the temporary one is deleted, so that nothing later
    // writes into a folder that is gone. With the error code, a failed deletion does not throw.
    engine::Files::SetDataDir(DataFolder());
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}

TEST_F(TextFit, ShopSellScreensAndBackpackFit) {
    LoadTables();
    FileMgr::GameData.emplace();
    FileMgr::GameData->PlayerData.emplace();
    FileMgr::GameData->CurGameRoundData.emplace().Gold = 99999;
    FileMgr::GameData->SceneData.emplace().Tili = 99;
    const SkillData* longName = &JsonDataMgr::SkillConfig.skill_config.front();
    for (const SkillData& s : JsonDataMgr::SkillConfig.skill_config)
        if (s.Des_name.size() > longName->Des_name.size()) longName = &s;
    BackpackData& bag = FileMgr::GameData->BackpackData.emplace();
    for (int i = 0; i < 5; ++i) bag.curEquips.push_back(LongPiece({}, EquipType::onehand));
    for (int i = 0; i < 7; ++i) bag.curSkills.push_back(*longName);
    // The entries are kept under a key, so each copy of the card gets its own; one key used twelve
    // times would not give twelve entries.
    for (int i = 0; i < 12; ++i) bag.cards.Set("k" + std::to_string(i), BackCard{*longName, 99});
    for (int i = 0; i < 16; ++i) bag.equips.push_back(LongPiece({}, EquipType::twohand));
    MedicProperty potion(*JsonDataMgr::GetMedicConfigByNumber("p_1"));
    potion.Price = 999.5f;
    // Opens the shop with its normal stock, then replaces the stock by the longest rows. The slots
    // show the new rows only after their Update calls, so the loops must cover all five cards,
    // five pieces and four potions.
    auto openShop = [&] {
        SceneGameData node;
        node.type = "shop_1";
        SceneMgr::ShopUi(node);
        Shop1UI* shop = Shop1UI::_instance.get();
        shop->_cardsData.assign(5, *longName);
        shop->_equipsData.assign(5, LongPiece({}, EquipType::clothes));
        shop->_medicDatas.assign(4, potion);
        for (int k = 0; k < 5; ++k) {
            shop->UpdateCard(k);
            shop->UpdateEquip(k);
        }
        for (int k = 0; k < 4; ++k) shop->UpdateMedic(k);
        return OnCanvas("shop");
    };
    CheckAll({
        {"shop", openShop},
        {"card sell",
         [&] {
             // The sell screens are opened over a shop, as in play. CheckAll then measures only
             // the sell screen, since the shop has a case of its own.
             openShop();
             SceneMgr::CardSellUi();
             return OnCanvas("card sell");
         }},
        {"weapon sell",
         [&] {
             openShop();
             SceneMgr::EquipSellUi();
             return OnCanvas("weapon sell");
         }},
        {"Pack scene",
         [] {
             SceneMgr::BeibaoUi();
             return OnCanvas("Pack scene");
         }},
    });
}

TEST_F(TextFit, HallOfFameSharingScanningAndResultFit) {
    LoadTables();
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("quorbant-textfit-fame-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    engine::Files::SetDataDir(data.string());
    // The largest numbers a stored hero of this game shows.
    Battle b;
    b.UUid = "638460903300000000998";
    // The scan screen below refuses a hero of a newer version, so this has to be one it still
    // accepts, or there would be no opponent to measure.
    b.version = 81;
    b.name = "h_1";
    b.level = 999;
    b.win = 999;
    b.all = 999;
    for (const char* k : {"Att", "Speed", "Armor", "Strength", "Agility", "Intellect", "Lucky"}) b.propertys[k] = 99999;
    for (int i = 0; i < 9; ++i) b.skills.push_back(std::string("z_1_1"));
    b.bz = "none";
    FileMgr::Battles = {b, b};
    // A record with this opponent brings up the longer status, "已挑战,未获胜", in place of "未挑战".
    FileMgr::Fighters = {Fighter{b.UUid, 0, 0, 1}};
    CheckAll({
        {"winner scene",
         [] {
             SceneMgr::BattleSceneUi();
             return OnCanvas("winner scene");
         }},
        {"winner scene, empty",
         [] {
             // The list stays empty for the cases after this one. They work with the captured hero
             // b, so their order after this case does not matter.
             FileMgr::Battles.clear();
             SceneMgr::BattleSceneUi();
             return OnCanvas("winner scene");
         }},
        {"erweima",
         [&] {
             SceneMgr::CreateUiByName("erweima")->AddComponent<erweimaUI>()->Init(b);
             return OnCanvas("erweima");
         }},
        {"saomiao",
         [&] {
             saomiaoUI* scan = SceneMgr::CreateUiByName("saomiao")->AddComponent<saomiaoUI>();
             // Hands the opponent over directly, which fills the result panel without a camera or
             // a picture.
             scan->UpdateUi(b);
             return OnCanvas("saomiao");
         }},
        {"exp2",
         [&] {
             SceneMgr::Exp2Ui(true, 0, b);
             // The screen was opened as a win, so the other outcome is switched on by hand to have
             // both measured in one pass.
             OnCanvas("exp2/center/lose")->SetActive(true);
             return OnCanvas("exp2");
         }},
        {"ad video",
         [] {
             GameObject* overlay = SceneMgr::CreateUiByName("ad video");
             // The overlay is only started when it exists and carries its component. A missing
             // overlay is returned as null and fails in CheckAll.
             if (AdVideoUI* video = overlay ? overlay->GetComponent<AdVideoUI>() : nullptr)
                 video->Init(5, nullptr, nullptr);
             return overlay;
         }},
        {"image picker",
         [] {
             // The file need not exist, as only its name matters: it has the form and length of
             // the names that saved codes get.
             SceneMgr::ImagePickerUi({"/x/gallery/Quorbant/I638460903300000000.png"}, nullptr);
             return OnCanvas("image picker");
         }},
        {"message3 scene",
         [] {
             SceneMgr::MessageBox3Ui(saomiaoUI::kUnreadable);
             return OnCanvas("Message3");
         }},
    });
    // These two lists are not part of the profile that TearDown resets, so they are emptied here
    // for the tests that follow.
    FileMgr::Battles.clear();
    FileMgr::Fighters.clear();
    engine::Files::SetDataDir(DataFolder());
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}

TEST_F(TextFit, MapAndNodeScreensFit) {
    LoadTables();
    FileMgr::GameData.emplace();
    GameData& g = *FileMgr::GameData;
    g.PlayerData.emplace().IsGuide = 1;
    g.PlayerData->difficulty = 6;
    g.CurGameRoundData.emplace().Gold = 99999;
    g.CurGameRoundData->IsGuide = 1;
    g.HeroData = RoleMgr::GetRoleByName(JsonDataMgr::RoleConfig.hero_config.front(), 1);
    g.BackpackData.emplace().curEquips.resize(5);
    // A full hand of the cards with the longest names.
    const SkillData* longName = &JsonDataMgr::SkillConfig.skill_config.front();
    for (const SkillData& s : JsonDataMgr::SkillConfig.skill_config)
        if (s.Des_name.size() > longName->Des_name.size()) longName = &s;
    g.BackpackData->curSkills.assign(7, *longName);
    SceneLevelData& chapter = g.SceneData.emplace();
    chapter.MaxTili = 99;
    // The fraction makes the stamina longer than two digits, unless the screen rounds it.
    chapter.Tili = 99.5f;
    chapter.scene = 1;
    chapter.bg = "bg_forest";
    // The longest texts of every node kind that a card or a node screen shows.
    std::vector<SceneGameData> nodes;
    // Kinds for which no node can be made are left out quietly. The assertion below demands at
    // least eight of the ten, which also makes front() valid.
    for (const char* type : {"common_1", "elite_1", "boss_1", "eventlist_1", "shop_1", "fr_1", "train_1", "rest_1",
                             "pray_1", "next_1"})
        if (std::optional<SceneGameData> n = SceneGameDataMgr::SetSceneGameData(type, 1)) nodes.push_back(*n);
    ASSERT_GE(nodes.size(), 8u);
    // A node without a description gets a short one, so that its card has a text to measure.
    for (SceneGameData& n : nodes) n.des = n.des.size() > 0 ? n.des : "节点";
    // Starts from the first node and takes over the longest description found among the events and
    // monster groups, counted in bytes.
    SceneGameData longest = nodes.front();
    for (const EventConfigData& e : JsonDataMgr::SceneConfig.event_config)
        if (e.Des.size() > longest.des.size()) longest.des = e.Des;
    for (const MonsterGroupData& m : JsonDataMgr::SceneConfig.monstergroup_config)
        if (m.des.size() > longest.des.size()) longest.des = m.des;
    // Goes to the front because the skill drop case reads scenes[0], and the event cases below
    // copy nodes.front().
    nodes.insert(nodes.begin(), longest);
    chapter.scenes = nodes;
    std::vector<Case> cases = {
        {"main scene",
         [] {
             SceneMgr::MainScene(false);
             return OnCanvas("main scene");
         }},
        {"skilldrop scene",
         [] {
             SceneMgr::SkillDropUi(FileMgr::GameData->SceneData->scenes[0]);
             return OnCanvas("skilldrop scene");
         }},
    };
    // The node is captured by value: the open functions run later, inside CheckAll, when the loop
    // variable no longer exists.
    for (const SceneGameData& n : nodes)
        cases.push_back({"xuanxiang", [n] {
                             SceneMgr::SceneUI(Canvas(), 0, n);
                             return OnCanvas("xuanxiang");
                         }});
    // Each event in the table gets a case of its own, told apart by the event's name in scene. The
    // case name is the same for all of them.
    for (const EventConfigData& e : JsonDataMgr::SceneConfig.event_config) {
        SceneGameData n = nodes.front();
        n.scene = e.Name;
        cases.push_back({"event scene", [n] {
                             SceneMgr::EventSceneUi(n);
                             return OnCanvas("event scene");
                         }});
    }
    for (const char* type : {"pray_1", "rest_1", "train_1"}) {
        // Read without a check, so these three kinds must have a row in the tables, unlike those
        // in the list above.
        SceneGameData n = *SceneGameDataMgr::SetSceneGameData(type, 1);
        n.trainDatas = {99, 99, 99, 99};
        cases.push_back({type, [n, type] {
                             const std::string t = type;
                             // The three kinds have different open calls but share the root name
                             // "event scene", so a single lookup serves them all.
                             if (t == "pray_1") SceneMgr::PraySceneUi(n);
                             if (t == "rest_1") SceneMgr::RestSceneUi(n);
                             if (t == "train_1") SceneMgr::TrainSceneUi(n);
                             return OnCanvas("event scene");
                         }});
    }
    CheckAll(cases);
}
