#pragma once
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A shared library opened on first use instead of at program start, so a
// start that never needs it (the QR reader, the network, the mixer) does not
// map it, relocate it and pull in everything it links.
//
// Load() opens it once (any thread; later calls give the same answer) and
// writes one log line either way: "library NAME loaded (PURPOSE)", or the
// loader's reason and that PURPOSE is off.  A missing library or symbol is a
// failure the caller reports in its own way (a silent mixer, a failed
// request, an unreadable code), never a crash.  The library stays loaded for
// the rest of the process.
class SharedLibrary {
public:
    // `name` as dlopen takes it: a file name searched on the usual library
    // path, or a path; `otherPlaces`, paths tried in turn when that fails.
    SharedLibrary(std::string name, std::string purpose, std::vector<std::string> otherPlaces = {});
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool Load();
    // The reason of the last failure (not loaded, or a symbol it lacks).
    std::string Error() const;
    const std::string& Name() const { return name_; }

    // The address of an exported symbol, or null (also before Load()).
    void* Symbol(const char* symbol);
    // Binds a function pointer to the symbol of that name; false (and the
    // reason in Error()) when the library lacks it.
    template <class F>
    bool Bind(F& fn, const char* symbol) {
        fn = reinterpret_cast<F>(Symbol(symbol));
        return fn != nullptr;
    }

private:
    std::string name_, purpose_;
    std::vector<std::string> otherPlaces_;
    mutable std::mutex mutex_;
    std::once_flag once_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace engine
