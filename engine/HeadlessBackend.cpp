/*
 * Takes the frame length from a constant, so it does not depend on machine speed, and answers a
 * screenshot request without a renderer with an error.
 */
#include "engine/HeadlessBackend.h"

#include "engine/Time.h"

namespace engine {

float HeadlessBackend::FrameSeconds() { return Time::kHeadlessStep; }

bool HeadlessBackend::Screenshot(Scene& scene, const std::string& file, int width, int height, std::string& error) {
    if (!renderer_) {
        error = "screenshots need a renderer; this build's headless back end draws nothing";
        return false;
    }
    return renderer_->Screenshot(scene, file, width, height, error);
}

}  // namespace engine
