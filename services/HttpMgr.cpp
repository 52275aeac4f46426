#include "services/HttpMgr.h"

#include <cctype>
#include <memory>
#include <vector>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace {

// Answers go to the log; a long or binary one is cut and escaped.
std::string ForLog(std::string_view body) {
    constexpr std::size_t kMax = 300;
    std::string out;
    for (char c : body.substr(0, kMax)) {
        // Compared as unsigned: where char is signed, UTF-8 bytes are negative and would count as
        // control characters.
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (u < 0x20 || u == 0x7f) out += '?';
        else out += c;
    }
    if (body.size() > kMax) out += "...";
    return out;
}

struct LineRule {
    std::string_view word;
    std::size_t cut;         // characters dropped at the front
    std::string_view after;  // what follows the value
};

// First matching rule wins, in this order ("hrs" and "min" share one).
const LineRule kRules[] = {
    {"year", 6, "-"}, {"month", 7, "-"}, {"nday", 5, " "}, {"hrs", 5, ":"}, {"min", 5, ":"}, {"sec", 5, ""},
};

bool Digits(std::string_view s) {
    // Without this an empty value would pass, since the loop finds nothing to reject.
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Time services are asked over https only: an address of another scheme
// (a mistyped setting) fails without sending anything.
std::unique_ptr<engine::HttpRequest> Ask(const std::string& url, const engine::HttpOptions& options) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (url.rfind("https://", 0) != 0) return engine::HttpRequest::Failed("not an https address: " + url);
    return engine::Http::Device().Get(url, options);
}

}  // namespace

HttpMgr* HttpMgr::GetMe() {
    // Lives until the program ends, so a suspended Get can still read options and deviceClock
    // through it.
    static HttpMgr me;
    return &me;
}

std::string HttpMgr::FirstServiceUrl() {
    return engine::PlayerPrefs::GetString("timeService1", kFirstServiceDefault) + kFirstPath;
}

std::string HttpMgr::SecondServiceUrl() {
    return engine::PlayerPrefs::GetString("timeService2", kSecondServiceDefault) + kSecondPath;
}

std::optional<engine::DateTime> HttpMgr::ReadFirstAnswer(std::string_view body) {
    NetTimeReply reply;
    if (auto error = json::Read(body, reply)) {
        engine::Log::Error("time answer not readable: " + error->ToString());
        return std::nullopt;
    }
    return reply.sysTime2;
}

std::optional<std::string> HttpMgr::SecondAnswerText(std::string_view body) {
    std::string text;
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t end = body.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = body.size();
        std::string_view line = body.substr(start, end - start);
        // Steps over one break character, so "\r\n" yields an empty line that is skipped. At the
        // body's end start becomes size + 1, which stops the loop.
        start = end + 1;
        if (line.empty()) continue;
        for (const LineRule& rule : kRules) {
            if (line.find(rule.word) == std::string_view::npos) continue;
            // Prefix and closing character must both be there, or the unsigned subtraction below
            // would wrap round.
            if (line.size() < rule.cut + 1) return std::nullopt;
            // With cut 5, "nday=15;" has 8 characters, so 8 - 5 - 1 = 2 are taken from index 5:
            // "15".
            std::string_view value = line.substr(rule.cut, line.size() - rule.cut - 1);
            if (!Digits(value)) return std::nullopt;
            // Parts join in the order of the lines, so the body has to list them from year down to
            // second to form a date.
            text.append(value);
            text.append(rule.after);
            break;
        }
    }
    return text;
}

bool HttpMgr::FirstServiceSet() {
    return engine::PlayerPrefs::GetString("timeService1", kFirstServiceDefault) != kFirstServiceDefault;
}

bool HttpMgr::SecondServiceSet() {
    return engine::PlayerPrefs::GetString("timeService2", kSecondServiceDefault) != kSecondServiceDefault;
}

engine::Routine HttpMgr::Get(std::function<void(engine::DateTime)> callback, std::function<void()> fail) {
    (void)fail;  // there is always an answer: the device clock comes last
    auto deliver = [&](const engine::DateTime& t) {
        if (callback) callback(t);
    };
    auto device = [&] { deliver(deviceClock ? deviceClock() : engine::DateTime::Now()); };

    // The shipped addresses are placeholders: with no service set, the device
    // clock answers at once and nothing is sent.
    const bool askFirst = FirstServiceSet();
    const bool askSecond = SecondServiceSet();
    if (!askFirst && !askSecond) {
        engine::Log::Info("no time service set (timeService1, timeService2): the device clock is used");
        device();
        co_return;
    }

    // Each source that fails (no answer, or one that is not a time) hands on
    // to the next: first service, second service, device clock.
    if (askFirst) {
        std::unique_ptr<engine::HttpRequest> first = Ask(FirstServiceUrl(), options);
        co_await engine::WaitUntil{[&] { return first->Poll(); }};
        if (first->result().ok) {
            engine::Log::Info("time service: " + ForLog(first->result().body));
            if (std::optional<engine::DateTime> t = ReadFirstAnswer(first->result().body)) {
                deliver(*t);
                co_return;
            }
        } else {
            engine::Log::Error("time service failed: " + first->result().error);
        }
    }

    if (askSecond) {
        std::unique_ptr<engine::HttpRequest> second = Ask(SecondServiceUrl(), options);
        co_await engine::WaitUntil{[&] { return second->Poll(); }};
        if (second->result().ok) {
            engine::Log::Info("second time service: " + ForLog(second->result().body));
            std::optional<std::string> text = SecondAnswerText(second->result().body);
            std::optional<engine::DateTime> t = text ? engine::DateTime::Parse(*text) : std::nullopt;
            if (t) {
                deliver(*t);
                co_return;
            }
            engine::Log::Error("second time service: not a date: " + ForLog(text ? *text : second->result().body));
        } else {
            engine::Log::Error("second time service failed: " + second->result().error);
        }
    }
    engine::Log::Info("time: the device clock is used");
    device();
}
