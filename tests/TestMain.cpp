// The main of every test program: the tests run with HOME pointing at an
// empty folder of their own, and a program that leaves anything there (a
// test that wrote into the default data folder instead of its own temporary
// one) fails, naming what it left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class EmptyHome : public testing::Environment {
public:
    void SetUp() override {
        home_ = fs::temp_directory_path() / ("quorbant-test-home-" + std::to_string(::getpid()));
        std::error_code ec;
        fs::remove_all(home_, ec);
        fs::create_directories(home_);
        ::setenv("HOME", home_.c_str(), 1);
        // The per-user folders follow HOME only when these are unset.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            ::unsetenv(name);
    }
    void TearDown() override {
        std::error_code ec;
        std::string left;
        // The sound server's client keeps its runtime link under HOME when
        // a mixer opens: that is the system's, not the game's.
        const fs::path sound = home_ / ".config" / "pulse";
        for (auto it = fs::recursive_directory_iterator(home_, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            const fs::path& p = it->path();
            if (p == home_ / ".config" || p.string().rfind(sound.string(), 0) == 0) continue;
            left += "\n  " + p.string();
        }
        EXPECT_TRUE(left.empty()) << "a test wrote outside its own temporary data folder:" << left;
        fs::remove_all(home_, ec);
    }

private:
    fs::path home_;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new EmptyHome);
    return RUN_ALL_TESTS();
}
