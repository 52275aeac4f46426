#pragma once
// A scripted HTTP device: canned answers by address, each finishing after a
// number of polls; it remembers which addresses were asked for and how many
// requests were dropped before they finished.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Http.h"

struct FakeAnswer {
    engine::HttpResult result;
    int pollsUntilDone = 1;
};

inline FakeAnswer Ok(std::string body, int polls = 1) {
    FakeAnswer a;
    a.result.ok = true;
    a.result.status = 200;
    a.result.body = std::move(body);
    a.pollsUntilDone = polls;
    return a;
}

inline FakeAnswer Fails(std::string why, int polls = 1) {
    FakeAnswer a;
    a.result.error = std::move(why);
    a.pollsUntilDone = polls;
    return a;
}

class FakeHttp : public engine::Http {
public:
    std::map<std::string, FakeAnswer> answers;  // unknown addresses fail
    std::vector<std::string> asked;
    int dropped = 0;
    int polls = 0;

    std::unique_ptr<engine::HttpRequest> Get(const std::string& url, const engine::HttpOptions&) override {
        asked.push_back(url);
        auto it = answers.find(url);
        return std::make_unique<Request>(*this, it != answers.end() ? it->second : Fails("no such host"));
    }

private:
    class Request : public engine::HttpRequest {
    public:
        Request(FakeHttp& owner, FakeAnswer answer) : owner_(owner), answer_(std::move(answer)) {}
        ~Request() override {
            if (!done_) ++owner_.dropped;
        }
        bool Poll() override {
            ++owner_.polls;
            if (!done_ && --answer_.pollsUntilDone <= 0) {
                result_ = answer_.result;
                done_ = true;
            }
            return done_;
        }

    private:
        FakeHttp& owner_;
        FakeAnswer answer_;
        bool done_ = false;
    };
};
