#pragma once
#include <cstddef>
#include <utility>
#include <vector>

// A container whose room is lent from its thread's spares for one scope and
// given back empty at its end, so that a scope run many times a fight
// allocates nothing once warm.  A scope inside a scope (a hit that starts
// another attack, a turn inside a turn) borrows another or makes its own.
template <class T, std::size_t kSpares = 8>
class Lent {
public:
    Lent() {
        auto& spares = Spares();
        if (spares.empty()) return;
        room_ = std::move(spares.back());
        spares.pop_back();
    }
    ~Lent() {
        room_.clear();
        auto& spares = Spares();
        if (spares.size() < kSpares) spares.push_back(std::move(room_));
    }
    Lent(const Lent&) = delete;
    Lent& operator=(const Lent&) = delete;
    T& operator*() { return room_; }
    T* operator->() { return &room_; }

private:
    static std::vector<T>& Spares() {
        static thread_local std::vector<T> spares;
        return spares;
    }
    T room_;
};
