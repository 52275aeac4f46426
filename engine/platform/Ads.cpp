#include "engine/platform/Ads.h"

namespace engine {
namespace {

// No video ever loads; a show request fails at once.
class NoVideo : public RewardedVideo {
public:
    bool IsLoaded() const override { return false; }
    void Load(std::function<void()>) override {}
    void Show(std::function<void()>, std::function<void()> onFailure) override {
        if (onFailure) onFailure();
    }
};

std::unique_ptr<RewardedVideo>& Slot() {
    static std::unique_ptr<RewardedVideo> provider;
    return provider;
}

}  // namespace

RewardedVideo& RewardedVideo::Device() {
    static NoVideo none;
    return Slot() ? *Slot() : none;
}

bool RewardedVideo::Installed() { return Slot() != nullptr; }

// The previous provider is destroyed here, so a reference obtained earlier from Device() must not
// be used afterwards.
void RewardedVideo::Install(std::unique_ptr<RewardedVideo> provider) { Slot() = std::move(provider); }

}  // namespace engine
