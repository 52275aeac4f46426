#include "engine/platform/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>

#include "engine/Files.h"
#include "engine/platform/BackgroundJob.h"

using namespace engine;

namespace {

class PictureFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("quorbant-pictures-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    static Texture Plain(int w, int h) {
        Texture t;
        t.width = w;
        t.height = h;
        t.rgba.assign(static_cast<size_t>(w) * h * 4, 200);
        return t;
    }
    std::string Png(const std::string& name, int w, int h) {
        const std::string path = (dir / name).string();
        EXPECT_TRUE(PictureFile::SavePng(Plain(w, h), path));
        return path;
    }
    // A small PNG whose header claims another size: a few hundred bytes that
    // would make a decoder allocate width x height x 4.
    std::string LyingPng(const std::string& name, unsigned w, unsigned h) {
        const std::string path = Png(name, 8, 8);
        std::string bytes = *Files::ReadText(path);
        for (int i = 0; i < 4; ++i) {
            bytes[16 + i] = static_cast<char>((w >> (24 - 8 * i)) & 0xFF);
            bytes[20 + i] = static_cast<char>((h >> (24 - 8 * i)) & 0xFF);
        }
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path;
    }
    static long MaxRssKb() {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return u.ru_maxrss;
    }

    std::filesystem::path dir;
};

TEST_F(PictureFileTest, SizesComeFromTheHeader) {
    const std::string png = Png("a.png", 40, 30);
    ASSERT_TRUE(PictureFile::ReadSize(png));
    EXPECT_EQ(PictureFile::ReadSize(png)->width, 40);
    EXPECT_EQ(PictureFile::ReadSize(png)->height, 30);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 33, 17, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    const std::string jpg = (dir / "b.jpg").string();
    ASSERT_EQ(IMG_SaveJPG(s, jpg.c_str(), 80), 0);
    SDL_FreeSurface(s);
    ASSERT_TRUE(PictureFile::ReadSize(jpg));
    EXPECT_EQ(PictureFile::ReadSize(jpg)->width, 33);
    EXPECT_EQ(PictureFile::ReadSize(jpg)->height, 17);
    std::optional<Texture> t = PictureFile::Load(jpg);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->rgba.size(), 33u * 17 * 4);
    // Another kind of picture, or none, is refused by its first bytes.
    std::ofstream((dir / "c.png").string()) << "BM this is not a png";
    std::string why;
    EXPECT_FALSE(PictureFile::ReadSize((dir / "c.png").string(), &why));
    EXPECT_NE(why.find("not a PNG or JPEG"), std::string::npos) << why;
}

// A picture over the caps is refused from its header: nothing is decoded,
// so the memory stays small whatever the header claims.
TEST_F(PictureFileTest, PicturesOverTheCapsAreRefusedBeforeDecoding) {
    const struct {
        unsigned w, h;
        const char* why;
    } cases[] = {
        // The header reader itself refuses a claim this large.
        {30000, 30000, "header cannot be read or claims too large a picture"},
        {8192, 8192, "pixels; not decoded"},
        {100000, 1, "larger than 8192 pixels a side; not decoded"},
    };
    const long before = MaxRssKb();
    for (const auto& c : cases) {
        const std::string path = LyingPng("lying.png", c.w, c.h);
        std::string why;
        EXPECT_FALSE(PictureFile::Load(path, &why)) << c.w << "x" << c.h;
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        if (c.w != 30000) {
            EXPECT_NE(why.find(std::to_string(c.w) + "x" + std::to_string(c.h)), std::string::npos) << why;
        }
    }
    EXPECT_LT(MaxRssKb() - before, 100 * 1024);
    // Within the caps a lying header is caught by the decoder, not trusted.
    std::string why;
    EXPECT_FALSE(PictureFile::Load(LyingPng("small-lie.png", 64, 64), &why));
    EXPECT_TRUE(PictureFile::Load(Png("fine.png", 64, 64)));
}

// Work handed to a thread: with whole waits off (a window) asking does not
// wait; with them on (headless, tests) it does, so runs repeat.
TEST(BackgroundJob, AsksWithoutWaitingUnlessWholeWaitsAreOn) {
    BackgroundJobs::SetWholeWaits(false);
    std::promise<void> go;
    std::shared_future<void> started = go.get_future().share();
    BackgroundJob<int> job([started] {
        started.wait();
        return 42;
    });
    EXPECT_FALSE(job.Done());
    go.set_value();
    while (!job.Done()) std::this_thread::yield();
    EXPECT_EQ(job.Take(), 42);

    BackgroundJobs::SetWholeWaits(true);
    std::atomic<bool> ran{false};
    BackgroundJob<int> whole([&ran] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ran = true;
        return 7;
    });
    EXPECT_TRUE(whole.Done());
    EXPECT_TRUE(ran);
    EXPECT_EQ(whole.Take(), 7);

    // A job dropped before it is done leaves its thread to finish alone.
    BackgroundJobs::SetWholeWaits(false);
    { BackgroundJob<int> dropped([] { return std::this_thread::sleep_for(std::chrono::milliseconds(5)), 1; }); }
    BackgroundJobs::SetWholeWaits(true);
}

}  // namespace
