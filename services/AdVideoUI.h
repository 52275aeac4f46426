#pragma once
// The overlay of the desktop's rewarded video ("ad video"): a count-down in
// "center/Text", the video's progress in "center/screen/bar/fill" and a close
// button "center/close".  Reports exactly once:
// success when closed after the count-down, failure otherwise.
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Text;
}

class AdVideoUI : public engine::Component {
public:
    static constexpr const char* kRewardText = "奖励已获得，可关闭广告";

    void Init(float seconds, std::function<void()> onSuccess, std::function<void()> onFailure);
    void Close();
    float left() const { return left_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowLeft();
    void Report(bool success);

    engine::Handle<engine::Text> text_;
    engine::Handle<engine::Image> progress_;
    float left_ = 0;
    float total_ = 0;
    bool reported_ = true;  // nothing to report before Init
    std::function<void()> onSuccess_, onFailure_;
};
