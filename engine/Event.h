#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners (a button's onClick, a toggle's onValueChanged).
// Listeners added or removed while it is invoked take effect next time.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Answers an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t GetListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& e : copy)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};

}  // namespace engine
