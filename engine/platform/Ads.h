#pragma once
// The rewarded-video provider: keeps a video loaded, shows it, and reports
// whether it was watched to the end.  The notifications may arrive on any
// thread and at any later time (also within the call that causes them).
// The game installs its desktop stand-in; tests install a scripted one.
#include <functional>
#include <memory>

namespace engine {

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;

    // True when a video is loaded and can be shown at once.
    virtual bool IsLoaded() const = 0;
    // Asks for a video; onLoaded (may be empty) is called once it is loaded.
    virtual void Load(std::function<void()> onLoaded) = 0;
    // Shows the loaded video; later exactly one of the two is called.
    virtual void Show(std::function<void()> onSuccess, std::function<void()> onFailure) = 0;
    // Once per frame from the game's main loop.
    virtual void Update(float dt) { (void)dt; }

    // The installed provider; one that never has a video until then.
    static RewardedVideo& Device();
    static bool Installed();
    // Replaces the provider (nullptr puts the empty one back).
    static void Install(std::unique_ptr<RewardedVideo> provider);
};

}  // namespace engine
