#pragma once
#include <functional>
#include <memory>

#include "engine/Backend.h"

namespace engine {

// No window and no drawing; the fixed 1/60 s step.  Screenshots go to the
// offscreen renderer when one is registered.
class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(std::unique_ptr<OffscreenRenderer> renderer = nullptr)
        : renderer_(std::move(renderer)) {}
    const char* Name() const override { return "headless"; }
    bool Init(const AppOptions&, std::string&) override { return true; }
    bool PollEvents(Scene&) override { return true; }
    float FrameSeconds() override;
    void Render(Scene&) override {}
    bool Screenshot(Scene& scene, const std::string& file, int width, int height, std::string& error) override;

private:
    std::unique_ptr<OffscreenRenderer> renderer_;
};

}  // namespace engine
