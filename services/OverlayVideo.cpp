/*
 * Load starts a timed wait that Update runs down, and Show spends the loaded state on one overlay.
 * Calls to Load during the wait share it and are answered together at its end.
 */
#include "services/OverlayVideo.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "services/AdVideoUI.h"

void OverlayVideo::Load(std::function<void()> onLoaded) {
    if (loaded_) {
        if (onLoaded) onLoaded();
        return;
    }
    if (onLoaded) waiting_.push_back(std::move(onLoaded));
    if (!loading_) {
        loading_ = true;
        loadLeft_ = kLoadSeconds;
    }
}

void OverlayVideo::Update(float dt) {
    if (!loading_) return;
    loadLeft_ -= dt;
    if (loadLeft_ > 0) return;
    loading_ = false;
    loaded_ = true;
    std::vector<std::function<void()>> done;
    // Taken out of waiting_ after the flags are set, so a callback may call Show and Load again
    // without changing the list being walked.
    done.swap(waiting_);
    for (auto& f : done) f();
}

void OverlayVideo::Show(std::function<void()> onSuccess, std::function<void()> onFailure) {
    engine::GameObject* canvas = loaded_ ? engine::GameObject::Find("Canvas") : nullptr;
    engine::GameObject* ui = canvas ? engine::Instantiate(kTemplate, canvas) : nullptr;
    AdVideoUI* video = ui ? ui->GetComponent<AdVideoUI>() : nullptr;
    if (!video) {
        engine::Log::Error(loaded_ ? "the video overlay could not be opened" : "no video loaded");
        if (ui) engine::Destroy(ui);
        if (onFailure) onFailure();
        return;
    }
    // Spent only once an overlay exists; after a failed opening the video stays loaded for another
    // Show.
    loaded_ = false;  // a video is watched once
    video->Init(kVideoSeconds, std::move(onSuccess), std::move(onFailure));
}
