#pragma once
// A rewarded-video provider driven by the test: preloaded or not, a load
// that finishes after some frames or never, and notifications sent when the
// test says (also from another thread).
#include <functional>
#include <vector>

#include "engine/platform/Ads.h"

class ScriptedVideo : public engine::RewardedVideo {
public:
    bool loaded = false;
    int loadFrames = 1;  // frames a load takes; < 0: it never finishes
    int loads = 0;
    int shows = 0;
    std::function<void()> success, failure;  // of the last Show

    bool IsLoaded() const override { return loaded; }
    void Load(std::function<void()> onLoaded) override {
        ++loads;
        if (onLoaded) waiting_.push_back(std::move(onLoaded));
        if (!loading_) {
            loading_ = true;
            left_ = loadFrames;
        }
    }
    void Show(std::function<void()> onSuccess, std::function<void()> onFailure) override {
        ++shows;
        loaded = false;
        success = std::move(onSuccess);
        failure = std::move(onFailure);
    }
    void Update(float) override {
        if (!loading_ || loadFrames < 0 || --left_ > 0) return;
        loading_ = false;
        loaded = true;
        auto done = std::move(waiting_);
        waiting_.clear();
        for (auto& f : done) f();
    }

private:
    bool loading_ = false;
    int left_ = 0;
    std::vector<std::function<void()>> waiting_;
};
