/*
 * Checks how HttpMgr finds the current time: it asks a first service, then a second, and falls
 * back on the device clock. The fixture replaces the network with a scripted FakeHttp, the clock
 * with a fixed date and the settings folder with a temporary one. A test scripts answers by
 * address, calls Start() to run the lookup as a coroutine on a component, and steps the scene with
 * Frames(). It then compares the addresses asked for and the times handed to the callback.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "services/HttpMgr.h"
#include "tests/services/FakeHttp.h"

using engine::DateTime;

namespace {

// Has no behaviour of its own; it exists so that a coroutine has a component to run on and to end
// with.
struct RoutineOwner : engine::Component {};

// Lies years away from the 2024 dates in the scripted answers, so a result shows at once whether
// it came from a service or from the fallback.
const DateTime kDeviceNow{2030, 1, 2, 3, 4, 5};
const std::string kSecondBody = "nyear=2024;\r\nnmonth=3;\r\nnday=15;\r\nnhrs=9;\r\nnmin=5;\r\nnsec=30;";

class HttpMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dataDir_ = std::filesystem::temp_directory_path() / ("quorbant-http-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir_);
        // The folder is switched before Reload(), so the settings are read afresh with the
        // temporary folder in place and not the player's own.
        engine::Files::SetDataDir(dataDir_.string());
        engine::PlayerPrefs::Reload();
        // Services set, as a player with real ones would have them.
        engine::PlayerPrefs::SetString("timeService1", "https://time1.test");
        engine::PlayerPrefs::SetString("timeService2", "https://time2.test");
        auto device = std::make_unique<FakeHttp>();
        // The plain pointer is taken before ownership moves to Install(); it is good for as long
        // as this device stays installed.
        http = device.get();
        engine::Http::Install(std::move(device));
        // HttpMgr is reached through GetMe() and outlives a single test, which is why TearDown
        // puts the real clock back.
        HttpMgr::GetMe()->deviceClock = [] { return kDeviceNow; };
        scene = std::make_unique<engine::Scene>();
        owner = engine::GameObject::Create("owner")->AddComponent<RoutineOwner>();
    }
    void TearDown() override {
        // The scene goes first. A request still in flight holds a reference to its FakeHttp and
        // counts itself there as dropped when destroyed, so the device has to be alive until the
        // routines are gone.
        scene.reset();
        HttpMgr::GetMe()->deviceClock = &DateTime::Now;
        engine::Http::Install(nullptr);
        engine::Files::SetDataDir("");
        engine::PlayerPrefs::Reload();
        std::filesystem::remove_all(dataDir_);
    }
    void Start() {
        // Answers are appended, not overwritten, so a callback that came twice would show as a
        // size of 2.
        owner->StartCoroutine(HttpMgr::GetMe()->Get([this](DateTime t) { answers.push_back(t); }, nullptr));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->Step(engine::Time::kHeadlessStep);
    }
    // These are functions and not constants because the addresses follow the settings, which
    // several tests change midway.
    static std::string First() { return HttpMgr::FirstServiceUrl(); }
    static std::string Second() { return HttpMgr::SecondServiceUrl(); }

    std::filesystem::path dataDir_;
    FakeHttp* http = nullptr;
    std::unique_ptr<engine::Scene> scene;
    RoutineOwner* owner = nullptr;
    std::vector<DateTime> answers;
};

TEST_F(HttpMgrTest, AddressesAreSettingsWithFixedPaths) {
    // Removes the services that SetUp stored, which brings out the built-in addresses.
    engine::PlayerPrefs::DeleteAll();
    EXPECT_EQ(First(), "https://time1.quorbant.example/getSysTime.do");
    EXPECT_EQ(Second(), "https://time2.quorbant.example/t/time.asp");
    engine::PlayerPrefs::SetString("timeService1", "https://127.0.0.1:8443");
    EXPECT_EQ(First(), "https://127.0.0.1:8443/getSysTime.do");
}

TEST_F(HttpMgrTest, AServiceSetToAnotherSchemeIsNeverAsked) {
    engine::PlayerPrefs::SetString("timeService1", "http://time.example");
    // The plain http address is scripted to succeed, so if it were asked the test would see it in
    // the asked list instead of getting the right time by luck.
    http->answers["http://time.example/getSysTime.do"] = Ok(R"({"sysTime2":"2024-03-15T09:05:30"})");
    http->answers[Second()] = Ok(kSecondBody);
    Start();
    Frames(3);
    EXPECT_EQ(http->asked, std::vector<std::string>{Second()});
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], (DateTime{2024, 3, 15, 9, 5, 30}));
}

// What each pair of answers gives: always one time, from the first source
// that answers with one.
TEST_F(HttpMgrTest, SourcesInOrder) {
    // An empty first or second leaves that address unscripted, and FakeHttp then fails it with "no
    // such host". The asked list also proves that the second service is left alone once the first
    // has given a time.
    struct Case {
        const char* what;
        std::optional<FakeAnswer> first, second;
        std::optional<DateTime> expected;
        std::vector<std::string> asked;
    };
    const DateTime worked{2024, 3, 15, 9, 5, 30};
    // A missing sysTime2 and an unreadable one differ: {"sysTime1":5} counts as an answer and
    // yields DateTime{}, while "soon" sends the lookup on to the second service. In the second's
    // text a single bad value, such as month 13, is enough to reject the whole answer.
    const std::vector<Case> cases = {
        {"first answers", Ok(R"({"sysTime1":1710493530000,"sysTime2":"2024-03-15T09:05:30"})"), std::nullopt,
         worked, {First()}},
        {"first lacks sysTime2: the reader's default", Ok(R"({"sysTime1":5})"), std::nullopt, DateTime{},
         {First()}},
        {"first unreadable: the second's lines", Ok("<html>busy</html>"), Ok(kSecondBody), worked,
         {First(), Second()}},
        {"first's date unreadable: the second's lines", Ok(R"({"sysTime2":"soon"})"), Ok(kSecondBody), worked,
         {First(), Second()}},
        {"first unreadable, second fails: the device clock", Ok("<html>busy</html>"), Fails("timeout"), kDeviceNow,
         {First(), Second()}},
        {"first fails: second's lines", Fails("could not resolve"), Ok(kSecondBody), worked, {First(), Second()}},
        {"HTTP error counts as failure", Fails("HTTP 503"), Ok(kSecondBody), worked, {First(), Second()}},
        {"both fail: the device clock", Fails("timeout"), Fails("certificate rejected"), kDeviceNow,
         {First(), Second()}},
        {"second's text is no date: the device clock", std::nullopt,
         Ok("nyear=2024;\nnmonth=13;\nnday=1;\nnhrs=0;\nnmin=0;\nnsec=0;"), kDeviceNow, {First(), Second()}},
        {"second's empty answer: the device clock", std::nullopt, Ok(""), kDeviceNow, {First(), Second()}},
        {"second's answer without value lines: the device clock", std::nullopt, Ok("<html>ok</html>\n"), kDeviceNow,
         {First(), Second()}},
        {"a short line: the device clock", std::nullopt, Ok("nyear=2024;\nnmonth=3;\nnday=15;\nnhrs=9;\nnmin;\nnsec=30;"),
         kDeviceNow, {First(), Second()}},
        {"a value that is no number: the device clock", std::nullopt,
         Ok("nyear=20x4;\nnmonth=3;\nnday=15;\nnhrs=9;\nnmin=5;\nnsec=30;"), kDeviceNow, {First(), Second()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one fixture, so the script and both records start empty each time.
        http->answers.clear();
        http->asked.clear();
        answers.clear();
        if (c.first) http->answers[First()] = *c.first;
        if (c.second) http->answers[Second()] = *c.second;
        Start();
        // These answers finish at their first poll, so five frames leave room to spare for both
        // requests.
        Frames(5);
        EXPECT_EQ(http->asked, c.asked);
        if (c.expected) {
            ASSERT_EQ(answers.size(), 1u);
            EXPECT_EQ(answers[0], *c.expected);
        } else {
            EXPECT_TRUE(answers.empty());
        }
    }
}

// The shipped addresses are placeholders: a game without real services set
// takes the device clock quietly (one info line, no error) and sends nothing.
TEST_F(HttpMgrTest, PlaceholderAddressesGoQuietlyToTheDeviceClock) {
    // True keeps the test address from SetUp; false deletes the setting, so the placeholder
    // address applies.
    struct Case {
        bool first, second;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {false, false, {}},
        {true, false, {"https://time1.test/getSysTime.do"}},
        {false, true, {"https://time2.test/t/time.asp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + std::to_string(c.second));
        http->asked.clear();
        http->answers.clear();
        answers.clear();
        if (!c.first) engine::PlayerPrefs::DeleteKey("timeService1");
        if (!c.second) engine::PlayerPrefs::DeleteKey("timeService2");
        // Services that do get asked are made to fail, so all three cases end at the device clock.
        for (const std::string& url : c.asked) http->answers[url] = Fails("timeout");
        engine::LogCapture log;
        int errors = 0;
        // The callback refers to the local log and errors, so it is removed again before they go
        // out of scope.
        engine::Log::SetCapture([&](engine::LogLevel level, std::string_view line) {
            errors += level == engine::LogLevel::Error;
            log.Add(line);
        });
        Start();
        Frames(5);
        engine::Log::SetCapture(nullptr);
        EXPECT_EQ(http->asked, c.asked);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], kDeviceNow);
        // The quiet log is demanded just where no service is set; a real service that timed out
        // may report it.
        if (c.asked.empty()) {
            EXPECT_EQ(errors, 0) << log.Text();
            EXPECT_TRUE(log.Contains("device clock")) << log.Text();
        }
        // Puts back what this case deleted, so the next one starts with both services set.
        engine::PlayerPrefs::SetString("timeService1", "https://time1.test");
        engine::PlayerPrefs::SetString("timeService2", "https://time2.test");
    }
}

TEST_F(HttpMgrTest, SecondServiceLines) {
    struct Case {
        std::string body;
        std::optional<std::string> text;
    };
    // A line loses its prefix and its last character: "nyear=2024;" drops the six characters
    // "nyear=" and the closing ";" and leaves 2024. Values are joined as they stand, without
    // padding, so month 3 gives "2024-3-15". An expected nullopt means the text is refused.
    const Case cases[] = {
        {kSecondBody, "2024-3-15 9:5:30"},
        // Lines naming none of the words are skipped wherever they stand,
        // and empty pieces between CR and LF drop out.
        {"ok\r\n\r\nnyear=2024;\n<br>\nnmonth=3;\r\nnday=15;\n\n\nnhrs=9;\rnmin=5;\nnsec=30;\nend", "2024-3-15 9:5:30"},
        {"nyear=2024;\nnmonth=12;\nnday=31;\nnhrs=23;\nnmin=59;\nnsec=59;\n", "2024-12-31 23:59:59"},
        {"nyear=;", std::nullopt},      // nothing left between prefix and closing character
        {"year", std::nullopt},         // shorter than its prefix
        {"nday=1", std::nullopt},       // the closing character is part of the value: "" after the cut
        {"nsec=3x;", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(HttpMgr::SecondAnswerText(c.body), c.text) << c.body;
}

TEST_F(HttpMgrTest, WaitsWithoutBlockingAndPollsOncePerFrame) {
    // The first request needs four looks and the second three, so the whole lookup takes exactly
    // seven polls.
    http->answers[First()] = Fails("slow failure", 4);
    http->answers[Second()] = Ok(kSecondBody, 3);
    Start();
    EXPECT_EQ(http->polls, 1);  // the first look happens at once
    Frames(3);
    // The third frame finishes the first request and starts the second,
    // which gets its first look at once too.
    EXPECT_EQ(http->polls, 5);
    EXPECT_EQ(http->asked.size(), 2u);
    EXPECT_TRUE(answers.empty());
    Frames(2);
    // Two more frames bring the second request to its third look, and the answer is delivered in
    // that same frame.
    EXPECT_EQ(http->polls, 7);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], (DateTime{2024, 3, 15, 9, 5, 30}));
    Frames(3);
    EXPECT_EQ(http->polls, 7);  // the routine has ended
}

TEST_F(HttpMgrTest, ARoutineEndedWithItsScreenDropsTheRequestAndNeverCalls) {
    // Ten looks are needed, and just three happen before the owner is destroyed: one in Start()
    // and two in the frames.
    http->answers[First()] = Ok(R"({"sysTime2":"2024-03-15T09:05:30"})", 10);
    Start();
    Frames(2);
    engine::Destroy(owner->gameObject());
    // Twelve frames are more than the seven looks still missing, so a routine that had survived
    // would have called back by now.
    Frames(12);
    EXPECT_TRUE(answers.empty());
    // The count rises in the request's destructor, so this shows that the unfinished request
    // itself was released and not merely left unpolled.
    EXPECT_EQ(http->dropped, 1);
}

TEST_F(HttpMgrTest, HeadlessRunsStayOffTheNetwork) {
    // This takes the fake device out, so the http pointer must not be used in the rest of this
    // test.
    engine::Http::Install(nullptr);  // the device of headless runs
    Start();
    Frames(2);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], kDeviceNow);
}

}  // namespace
