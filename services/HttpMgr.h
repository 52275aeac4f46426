#pragma once
// Network time: the current date and time from a time service, a second
// service when the first fails, and the device clock when both fail.  The
// game's only network traffic.  The request runs as a routine that its
// caller starts on its own component; the transfer is polled once per frame.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/DateTime.h"
#include "engine/Routine.h"
#include "engine/json/Json.h"
#include "engine/platform/Http.h"

// The first time service's JSON answer.
struct NetTimeReply {
    std::int64_t sysTime1 = 0;  // the service's time as a number (unused)
    engine::DateTime sysTime2;  // its current date and time
};

QB_JSON_RECORD(NetTimeReply, sysTime1, sysTime2)

class HttpMgr {
public:
    static HttpMgr* GetMe();

    // The routine: callback always receives one date and time: the first
    // service's, else the second's, else the device's.  An answer that cannot
    // be read as a time is that source's failure.  With neither service set
    // (the shipped placeholder addresses) the device clock answers at once.
    // fail is accepted and never called.
    engine::Routine Get(std::function<void(engine::DateTime)> callback, std::function<void()> fail);

    // Where the services are: scheme and host (and port), settings with
    // these defaults; the preference keys "timeService1" and "timeService2"
    // override them.  The paths are fixed.
    static constexpr const char* kFirstServiceDefault = "https://time1.quorbant.example";
    static constexpr const char* kSecondServiceDefault = "https://time2.quorbant.example";
    static constexpr const char* kFirstPath = "/getSysTime.do";
    static constexpr const char* kSecondPath = "/t/time.asp";
    static std::string FirstServiceUrl();
    static std::string SecondServiceUrl();
    // Whether the preferences name a real service in place of the placeholder.
    static bool FirstServiceSet();
    static bool SecondServiceSet();

    // The transfer's limits (time-outs, answer size).
    engine::HttpOptions options;
    // The device clock (tests set a fixed one).
    std::function<engine::DateTime()> deviceClock = &engine::DateTime::Now;

    // The first service's answer: nothing unless it reads as NetTimeReply
    // (a missing sysTime2 keeps the default date).
    static std::optional<engine::DateTime> ReadFirstAnswer(std::string_view body);

    // The second service's answer as a date text ("2024-3-15 9:5:30"): one
    // value per line, each line's prefix and closing character cut off.
    // Nothing when a line that names a value is too short to cut or holds
    // no whole number there (the caller then asks the next source).
    static std::optional<std::string> SecondAnswerText(std::string_view body);
};
