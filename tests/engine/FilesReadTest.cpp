// Checked reads: only regular files within a size limit, refused with a reason.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "engine/Files.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a new folder and removes it afterwards, so no test sees files from another.
class FilesRead : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this must be an array that can be
        // changed, not a pointer to a literal.
        char tmpl[] = "/tmp/quorbant-read-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        // With an error code the removal reports failure without throwing, so clean-up cannot end
        // the test run.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string Path(const char* name) const { return dir_ + "/" + name; }
    std::string dir_;
};

TEST_F(FilesRead, RefusesWhatIsNoFileOrTooBig) {
    struct Case {
        const char* label;
        std::function<void(const std::string&)> make;
        size_t limit;
        const char* reason;
    };
    const Case cases[] = {
        {"missing", [](const std::string&) {}, 1024, "does not exist"},
        {"directory", [](const std::string& p) { fs::create_directory(p); }, 1024, "is a directory"},
        {"link to a directory", [this](const std::string& p) { fs::create_directory_symlink(dir_, p); }, 1024,
         "is a directory"},
        {"link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, 1024,
         "is a device or other special file"},
        {"pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, 1024,
         "is a device or other special file"},
        // A sparse file: 4 GB long without taking the space.
        {"4 GB file",
         [](const std::string& p) {
             const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT, 0644);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(::ftruncate(fd, off_t{4} << 30), 0);
             ::close(fd);
         },
         size_t{8} << 20, "is 4.0 GB, over the 8 MB limit"},
        {"one byte over",
         [](const std::string& p) { ASSERT_TRUE(engine::Files::WriteAtomic(p, std::string(1025, 'x'))); }, 1024,
         "is 1.0 KB, over the 1 KB limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = Path("file");
        std::error_code ec;
        fs::remove_all(path, ec);
        c.make(path);
        std::string reason;
        EXPECT_FALSE(engine::Files::ReadText(path, c.limit, &reason));
        EXPECT_EQ(reason, c.reason);
        reason.clear();
        EXPECT_FALSE(engine::Files::ReadBytes(path, c.limit, &reason));
        EXPECT_EQ(reason, c.reason);
        // Without a reason to fill in, the refusal of an existing path is logged.
        engine::LogCapture log;
        EXPECT_FALSE(engine::Files::ReadText(path, c.limit));
        if (std::string(c.label) != "missing") {
            EXPECT_TRUE(log.Contains(path + " " + c.reason)) << log.Text();
        }
    }
}

TEST_F(FilesRead, ReadsFilesUpToTheLimit) {
    const std::string path = Path("ok.txt");
    const std::string text = "英雄榜\n" + std::string(1014, 'a');
    ASSERT_EQ(text.size(), 1024u);
    ASSERT_TRUE(engine::Files::WriteAtomic(path, text));
    std::string reason;
    EXPECT_EQ(engine::Files::ReadText(path, 1024, &reason), text);
    EXPECT_EQ(reason, "");
    // A link to a regular file is read through.
    fs::create_symlink(path, Path("link"));
    EXPECT_EQ(engine::Files::ReadText(Path("link"), 1024, &reason), text);
    // Files whose size the system does not know read as they are.
    EXPECT_TRUE(engine::Files::ReadText("/proc/self/status", 1 << 20, &reason)) << reason;
    // The same into room of its own, which grows keeping what it holds.
    for (const std::string& file : {path, std::string("/proc/self/cmdline")}) {
        SCOPED_TRACE(file);
        const std::optional<std::string> asText = engine::Files::ReadText(file, 1 << 20, &reason);
        const std::optional<engine::Files::Bytes> asBytes = engine::Files::ReadBytes(file, 1 << 20, &reason);
        ASSERT_TRUE(asText && asBytes) << reason;
        EXPECT_EQ(asBytes->view(), *asText);
    }
    // Moved away, a block holds nothing, and new room is its own.
    std::optional<engine::Files::Bytes> from = engine::Files::ReadBytes(path, 1 << 20, &reason);
    ASSERT_TRUE(from) << reason;
    engine::Files::Bytes to = std::move(*from);
    EXPECT_EQ(to.view(), text);
    EXPECT_EQ(from->size(), 0u);
    from->resize(3);
    std::memcpy(from->data(), "abc", 3);
    EXPECT_EQ(from->view(), "abc");
    EXPECT_EQ(to.view(), text);
}

TEST(FilesSizeText, UnitsAndWholeLimits) {
    // The flag drops the decimal only when the size is a whole number of units: 8 MB exactly gives
    // "8 MB", and one byte more gives "8.0 MB".
    const std::tuple<unsigned long long, bool, const char*> cases[] = {
        {0, false, "0 bytes"},
        {1, false, "1 byte"},
        {1023, false, "1023 bytes"},
        {1536, false, "1.5 KB"},
        {8ull << 20, true, "8 MB"},
        {8ull << 20, false, "8.0 MB"},
        {(8ull << 20) + 1, true, "8.0 MB"},
        {4ull << 30, false, "4.0 GB"},
        {5ull << 40, false, "5.0 TB"},
    };
    for (const auto& [bytes, whole, text] : cases) EXPECT_EQ(engine::Files::SizeText(bytes, whole), text) << bytes;
}

// A file holds a text only when it is a regular file with exactly those
// bytes; a longer or shorter file, one byte changed, or anything that is not
// a file holds none.
TEST_F(FilesRead, HoldsOnlyTheExactText) {
    const std::string text = "{\"Gold\":345.75,\"name\":\"铁剑\"}";
    const struct {
        const char* label;
        std::function<void(const std::string&)> make;
        bool holds;
    } cases[] = {
        {"the same bytes", [&](const std::string& p) { ASSERT_TRUE(engine::Files::WriteAtomic(p, text)); }, true},
        {"a link to the same bytes",
         [&](const std::string& p) {
             ASSERT_TRUE(engine::Files::WriteAtomic(p + ".target", text));
             fs::create_symlink(p + ".target", p);
         },
         true},
        {"one byte changed",
         [&](const std::string& p) {
             std::string other = text;
             other[3] = 'g';
             ASSERT_TRUE(engine::Files::WriteAtomic(p, other));
         },
         false},
        {"one byte more", [&](const std::string& p) { ASSERT_TRUE(engine::Files::WriteAtomic(p, text + " ")); }, false},
        {"one byte less",
         [&](const std::string& p) { ASSERT_TRUE(engine::Files::WriteAtomic(p, text.substr(0, text.size() - 1))); },
         false},
        {"nothing there", [](const std::string&) {}, false},
        {"a directory", [](const std::string& p) { fs::create_directory(p); }, false},
        {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = dir_ + "/file" + std::to_string(n++);
        c.make(path);
        EXPECT_EQ(engine::Files::Holds(path, text), c.holds);
    }
    // An empty file holds the empty text and nothing else.
    ASSERT_TRUE(engine::Files::WriteAtomic(Path("empty"), ""));
    EXPECT_TRUE(engine::Files::Holds(Path("empty"), ""));
    EXPECT_FALSE(engine::Files::Holds(Path("empty"), "x"));
}

}  // namespace
