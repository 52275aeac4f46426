#pragma once
// The desktop's rewarded video: there is no ad network, so a "video" is an
// in-game overlay ("ad video") that counts down a few seconds.  Closing it
// after the count-down is a completed view; closing it early, or the overlay
// going away some other way, is a failed one.  Loading takes a moment, like
// a real provider's.
#include <functional>
#include <vector>

#include "engine/platform/Ads.h"

class OverlayVideo : public engine::RewardedVideo {
public:
    static constexpr float kLoadSeconds = 0.5f;
    static constexpr float kVideoSeconds = 5.0f;
    static constexpr const char* kTemplate = "Profabs/ad video";

    bool IsLoaded() const override { return loaded_; }
    void Load(std::function<void()> onLoaded) override;
    void Show(std::function<void()> onSuccess, std::function<void()> onFailure) override;
    void Update(float dt) override;

private:
    bool loaded_ = false;
    bool loading_ = false;
    float loadLeft_ = 0;
    std::vector<std::function<void()>> waiting_;
};
