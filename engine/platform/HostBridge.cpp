/*
 * Routes calls from the game to a host object and keeps the host's text answers in one
 * process-wide queue until the named object collects them. Device() picks the installed host or
 * the desktop one, whose permission answer goes through the same queue as a real host's. Send,
 * Take and Clear share one mutex, while the host slot is not covered by it.
 */
#include "engine/platform/HostBridge.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {
namespace {

std::unique_ptr<HostActivity>& Slot() {
    static std::unique_ptr<HostActivity> host;
    return host;
}

std::mutex& Lock() {
    static std::mutex m;
    return m;
}

std::vector<HostMessages::Message>& Queue() {
    static std::vector<HostMessages::Message> q;
    return q;
}

}  // namespace

HostActivity& HostActivity::Device() {
    static DesktopHost desktop;
    return Slot() ? *Slot() : desktop;
}

void HostActivity::Install(std::unique_ptr<HostActivity> host) { Slot() = std::move(host); }

void HostMessages::Send(const std::string& object, const std::string& method, const std::string& text) {
    std::lock_guard<std::mutex> guard(Lock());
    Queue().push_back({object, method, text});
}

std::vector<HostMessages::Message> HostMessages::Take(const std::string& object) {
    std::lock_guard<std::mutex> guard(Lock());
    std::vector<Message> taken;
    auto& q = Queue();
    for (auto& m : q)
        if (m.object == object) taken.push_back(m);
    // Copying and erasing happen under the same lock, so a message sent meanwhile is neither lost
    // nor taken twice; messages for other objects keep their order.
    std::erase_if(q, [&](const Message& m) { return m.object == object; });
    return taken;
}

void HostMessages::Clear() {
    std::lock_guard<std::mutex> guard(Lock());
    Queue().clear();
}

void DesktopHost::Call(const std::string& method, int arg) {
    if (method == "checkAndRequestPermission") {
        HostMessages::Send("AndroidCall", "Callback", std::to_string(arg));
        return;
    }
    Log::Info("host: no method " + method + " on the desktop");
}

}  // namespace engine
