/*
 * Supplies the current HTTP device and an offline default whose requests are finished from the
 * start, so callers can use the same polling loop with or without a network.
 */
#include "engine/platform/Http.h"

namespace engine {
namespace {

std::unique_ptr<Http>& Slot() {
    static std::unique_ptr<Http> device;
    // The slot is refilled whenever it is empty, which lets Device() dereference it without a
    // check.
    if (!device) device = std::make_unique<OfflineHttp>();
    return device;
}

class FailedRequest : public HttpRequest {
public:
    // Only the error is set; ok stays false and status stays 0, as for a request without an
    // answer.
    explicit FailedRequest(std::string why) { result_.error = std::move(why); }
    bool Poll() override { return true; }
};

}  // namespace

std::unique_ptr<HttpRequest> HttpRequest::Failed(std::string why) {
    return std::make_unique<FailedRequest>(std::move(why));
}

Http& Http::Device() { return *Slot(); }

void Http::Install(std::unique_ptr<Http> device) {
    Slot() = device ? std::move(device) : std::make_unique<OfflineHttp>();
}

std::unique_ptr<HttpRequest> OfflineHttp::Get(const std::string&, const HttpOptions&) {
    return HttpRequest::Failed("offline (no network in this run)");
}

}  // namespace engine
