/*
 * Counts a video's seconds down and reports the outcome once through one of the two callbacks
 * given to Init. Update lowers left_ and ShowLeft redraws the bar and text; closing at zero
 * reports success, closing earlier or being destroyed unreported reports failure.
 */
#include "services/AdVideoUI.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(AdVideoUI);

void AdVideoUI::Awake() {
    if (engine::GameObject* t = gameObject()->FindChild("center/Text")) text_ = t->GetComponent<engine::Text>();
    if (engine::GameObject* f = gameObject()->FindChild("center/screen/bar/fill"))
        progress_ = f->GetComponent<engine::Image>();
    if (engine::GameObject* b = gameObject()->FindChild("center/close"))
        if (auto* button = b->GetComponent<engine::Button>()) button->onClick.AddListener([this] { Close(); });
}

void AdVideoUI::Init(float seconds, std::function<void()> onSuccess, std::function<void()> onFailure) {
    left_ = seconds;
    total_ = seconds;
    onSuccess_ = std::move(onSuccess);
    onFailure_ = std::move(onFailure);
    reported_ = false;
    ShowLeft();
}

void AdVideoUI::Update() {
    if (reported_ || left_ <= 0) return;
    // Unscaled time keeps the countdown running when the game's time scale is 0.
    left_ -= engine::Time::unscaledDeltaTime();
    ShowLeft();
}

void AdVideoUI::ShowLeft() {
    // With 15 seconds in total and 4.5 left the bar stands at 0.7 and the text, rounded up, says
    // 5. A total of 0 shows a full bar.
    if (engine::Image* bar = progress_.get())
        bar->fillAmount = total_ > 0 ? std::clamp(1.0f - left_ / total_, 0.0f, 1.0f) : 1.0f;
    engine::Text* text = text_.get();
    if (!text) return;
    if (left_ > 0) text->SetText("广告剩余 " + std::to_string(static_cast<int>(std::ceil(left_))) + " 秒");
    else text->SetText(kRewardText);
}

void AdVideoUI::Close() {
    if (reported_) return;
    // Reported before Destroy, so OnDestroy finds reported_ set and adds no failure.
    Report(left_ <= 0);
    engine::Destroy(gameObject());
}

void AdVideoUI::OnDestroy() {
    if (!reported_) Report(false);  // taken away before it was closed
}

void AdVideoUI::Report(bool success) {
    reported_ = true;
    // Moved to a local and both members cleared before the call, so a callback that closes this
    // screen cannot trigger a second report.
    std::function<void()> run = std::move(success ? onSuccess_ : onFailure_);
    onSuccess_ = nullptr;
    onFailure_ = nullptr;
    if (run) run();
}
