/*
 * Checks that the data checker notices pictures and sound clips that are missing, unused or never
 * shown. A test makes its own copy of the shipped assets, changes one thing in it, runs the
 * checker over the copy and compares the formatted problems with the expected text. The changes
 * are a file removed, a file added or a template edited. The untouched copy must give no problems,
 * which is what lets a problem in the other tests be put down to the change.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "tools/datacheck/DataCheck.h"

namespace fs = std::filesystem;

namespace {

// A copy of the shipped assets in a temporary folder, to take files from and add files to.
class AssetsCopy {
public:
    AssetsCopy() {
        // mkdtemp overwrites the six X characters in place, so it needs the writable buffer of
        // tmpl, and tmpl holds the real folder name afterwards. A fresh folder for each object
        // keeps the changes of one case away from the next.
        std::string tmpl = (fs::temp_directory_path() / "quorbant-datacheck-assets-XXXXXX").string();
        if (mkdtemp(tmpl.data()) == nullptr) ADD_FAILURE() << "cannot make " << tmpl;
        dir_ = tmpl;
        fs::copy(std::string(QUORBANT_SOURCE_DIR) + "/assets/StreamingAssets", dir_ / "StreamingAssets",
                 fs::copy_options::recursive);
        fs::copy(std::string(QUORBANT_SOURCE_DIR) + "/assets/Resources", dir_ / "Resources",
                 fs::copy_options::recursive);
    }
    ~AssetsCopy() {
        // With an error code remove_all reports a failed removal instead of throwing, and a throw
        // out of a destructor would end the test program.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path Resources() const { return dir_ / "Resources"; }
    // Replaces the first `from` in a file under Resources/ with `to`.
    void Edit(const std::string& file, const std::string& from, const std::string& to) const {
        // Read and written in binary, so that bytes outside the replaced text stay as they were.
        // The ASSERT below leaves only Edit; the calling test goes on with the unchanged file and
        // fails with the message.
        std::ifstream in(Resources() / file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " not in " << file;
        text.replace(at, from.size(), to);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Problems() reads it.
        std::ofstream(Resources() / file, std::ios::binary) << text;
    }
    // Runs the checker over both copied folders, since tables name files in the resources and
    // unused files are found only by knowing the tables.
    std::vector<std::string> Problems() const {
        std::vector<std::string> out;
        for (const auto& p : DataCheck::Run((dir_ / "StreamingAssets").string(), Resources().string()))
            out.push_back(DataCheck::Format(p));
        return out;
    }

private:
    fs::path dir_;
};

// An empty `remove` or `add` skips that step, and `from` is read only when `add` is set. `problem`
// is the full formatted line, so a change to the checker's wording must be made here too.
struct Case {
    const char* name;
    const char* remove;  // a file under Resources/ to take away ("" none)
    const char* add;     // a file under Resources/ to add, as a copy of `from`
    const char* from;
    const char* problem;
};

class PicturesAndClips : public ::testing::TestWithParam<Case> {};

}  // namespace

// The base for the cases below: with no problems at the start, the single problem they expect
// comes from their own change.
TEST(PicturesAndClipsShipped, EveryNameHasItsFileAndEveryFileIsNamed) {
    AssetsCopy assets;
    EXPECT_TRUE(assets.Problems().empty());
}

TEST_P(PicturesAndClips, AreReportedByNameAndFile) {
    const Case& c = GetParam();
    AssetsCopy assets;
    // The first character tells whether there is a step to do, as an empty C string begins with
    // its end mark.
    if (*c.remove) fs::remove(assets.Resources() / c.remove);
    if (*c.add) fs::copy_file(assets.Resources() / c.from, assets.Resources() / c.add);
    std::vector<std::string> problems = assets.Problems();
    // Exactly one problem: the change must be found, be reported once and set off nothing else. It
    // is an ASSERT because problems[0] is read next.
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_EQ(problems[0], c.problem);
}

// A missing file is reported where it is named: a table row, a template field or "(program)". An
// unused file has no such place, so its own path under Resources/ leads the line. The lambda makes
// the case name part of the test name, so names must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PicturesAndClips,
    ::testing::Values(
        Case{"table_picture", "Image/hero_1.png", "", "",
             "role_config/hero_config.json: row h_1: field Pic: no picture \"Image/hero_1.png\""},
        Case{"card_frame", "Ui/card_frame2.png", "", "",
             "card_config/card_pic.json: row 2: field Bg2: no picture \"Ui/card_frame2.png\""},
        Case{"program_clip", "Music/win.ogg", "", "", "(program): no clip \"Music/win.ogg\""},
        Case{"table_clip", "Music/heal.ogg", "", "",
             "animator/event_animator.json: row ev_fx_heal: field Music: no clip \"Music/heal.ogg\""},
        Case{"template_sprite", "Image/fx_ring.png", "", "",
             "Profabs/Partical/shield.json: row shield: field components[0].sprite: no picture \"Image/fx_ring.png\""},
        Case{"unused_picture", "", "Image/stray.png", "Image/coin1.png",
             "Resources/Image/stray.png: no table, template or program names this picture"},
        Case{"unused_clip", "", "Music/old.ogg", "Music/hit.ogg",
             "Resources/Music/old.ogg: no table, template or program plays this clip"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

namespace {

struct BoxCase {
    const char* name;
    const char* file;  // a template under Resources/
    const char* from;
    const char* to;
    const char* problem;
};

// Test listings show a case by its name, not as raw bytes.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name << " (" << c.file << ")"; }

// A fixture of its own, because the parameter type belongs to the fixture and these cases edit a
// template instead of moving files.
class EmptyPictureBoxes : public ::testing::TestWithParam<BoxCase> {};

}  // namespace

// A box for a picture that shows nothing: no sprite in the template, and no
// code fills it.
TEST_P(EmptyPictureBoxes, AreReportedByTemplateAndPath) {
    const BoxCase& c = GetParam();
    AssetsCopy assets;
    assets.Edit(c.file, c.from, c.to);
    std::vector<std::string> problems = assets.Problems();
    // Looks for the expected line among the problems instead of asking for exactly one, since
    // blanking a sprite can also leave its picture without a user.
    EXPECT_NE(std::find(problems.begin(), problems.end(), c.problem), problems.end())
        << ::testing::PrintToString(problems);
}

// Both "" and "none" count as having no sprite. In the last case the sprite is not touched: the
// new name "icon" breaks the link to the code that fills the box, and the reported path carries
// the new name, skill/icon.
INSTANTIATE_TEST_SUITE_P(
    Cases, EmptyPictureBoxes,
    ::testing::Values(
        BoxCase{"achievement_medal", "Profabs/achieve.json", "\"sprite\": \"Ui/medal\"", "\"sprite\": \"\"",
                "Profabs/achieve.json: row achieve/medal: field components[0].sprite: a picture box that no code or "
                "row fills and that has no sprite of its own"},
        BoxCase{"stat_reward", "Profabs/reward scene.json", "\"sprite\": \"Ui/reward_stat\"", "\"sprite\": \"none\"",
                "Profabs/reward scene.json: row reward scene/center/Quality/Image/Image: field components[0].sprite: a "
                "picture box that no code or row fills and that has no sprite of its own"},
        // The card picture, under a name the program does not fill.
        BoxCase{"filled_by_program", "Profabs/skill.json", "\"name\": \"Image\"", "\"name\": \"icon\"",
                "Profabs/skill.json: row skill/icon: field components[0].sprite: a picture box that no code or "
                "row fills and that has no sprite of its own"}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });
