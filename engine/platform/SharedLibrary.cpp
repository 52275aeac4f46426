/*
 * Opens a shared library once through dlopen and hands out addresses from it. The first Load()
 * tries the given name, then the other places in order, and leaves either a handle or a reason;
 * Symbol() only reads that handle, so Load() has to come first. One mutex guards the handle and
 * the reason, while the once flag makes concurrent callers of Load() wait for the first attempt.
 */
#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

#include "engine/Log.h"

namespace engine {

SharedLibrary::SharedLibrary(std::string name, std::string purpose, std::vector<std::string> otherPlaces)
    : name_(std::move(name)), purpose_(std::move(purpose)), otherPlaces_(std::move(otherPlaces)) {}

bool SharedLibrary::Load() {
    std::call_once(once_, [this] {
        // Lazy binding: only the functions actually called are looked up.
        void* handle = ::dlopen(name_.c_str(), RTLD_LAZY | RTLD_LOCAL);
        // dlerror() clears its message when read, so the reason is taken here, before the next
        // dlopen can replace it.
        const char* first = handle ? nullptr : ::dlerror();
        std::string why = first ? first : "unknown reason";
        std::string loaded = name_;
        for (const std::string& place : otherPlaces_) {
            if (handle) break;
            handle = ::dlopen(place.c_str(), RTLD_LAZY | RTLD_LOCAL);
            if (handle) loaded = place;
            else why += "; not at " + place + " either";
        }
        std::lock_guard<std::mutex> lock(mutex_);
        if (handle) {
            handle_ = handle;
            Log::Info("library " + loaded + " loaded (" + purpose_ + ")");
        } else {
            error_ = "cannot load " + name_ + ": " + why;
            Log::Error(error_ + "; " + purpose_ + " is off");
        }
    });
    std::lock_guard<std::mutex> lock(mutex_);
    return handle_ != nullptr;
}

std::string SharedLibrary::Error() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

void* SharedLibrary::Symbol(const char* symbol) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!handle_) {
        if (error_.empty()) error_ = name_ + " is not loaded";
        return nullptr;
    }
    ::dlerror();
    void* address = ::dlsym(handle_, symbol);
    if (!address) {
        error_ = name_ + " has no " + symbol;
        Log::Error(error_);
    }
    return address;
}

}  // namespace engine
