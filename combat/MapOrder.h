#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

// A number that changes whenever a container's contents may have changed, and
// that no two containers share: every new container, copy, move and change
// draws the next one.  A value kept from a container's contents compares it.
class OrderStamp {
public:
    OrderStamp() : value_(Next()) {}
    OrderStamp(const OrderStamp&) : value_(Next()) {}
    OrderStamp& operator=(const OrderStamp&) {
        value_ = Next();
        return *this;
    }
    void Touch() { value_ = Next(); }
    uint64_t Value() const { return value_; }

private:
    static uint64_t Next() { return ++last_; }
    uint64_t value_;
    static inline uint64_t last_ = 0;
};

// A keyed container that is walked in slot order: entries take new slots at the
// end, except that a new entry takes the slot of the most recently removed one
// (a last-in, first-out free list).  Create A, B, C, remove B, create D: the walk
// is A, D, C.  The roster's sets rely on this order for every tie.
template <class K, class V>
class MapOrder {
public:
    // Inserts the entry, or replaces the value of an existing key in place.
    void Set(const K& key, V value) {
        stamp_.Touch();
        auto it = index_.find(key);
        if (it != index_.end()) {
            slots_[it->second].value = std::move(value);
            return;
        }
        std::size_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
            slots_[slot].used = true;
            slots_[slot].key = key;
            slots_[slot].value = std::move(value);
        } else {
            slot = slots_.size();
            slots_.push_back(Slot{true, key, std::move(value)});
        }
        index_.emplace(key, slot);
    }

    // Removes the entry; false when the key is absent.
    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        stamp_.Touch();
        Slot& s = slots_[it->second];
        s.used = false;
        s.value = V{};
        free_.push_back(it->second);
        index_.erase(it);
        return true;
    }

    bool Contains(const K& key) const { return index_.count(key) != 0; }

    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &slots_[it->second].value;
    }
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &slots_[it->second].value;
    }

    // Changes with every Set, Remove and Clear (and with every copy or move).
    uint64_t Stamp() const { return stamp_.Value(); }

    std::size_t Count() const { return index_.size(); }
    bool Empty() const { return index_.empty(); }

    // Forgets every entry and every free slot: the next entry takes slot 0.
    void Clear() {
        stamp_.Touch();
        slots_.clear();
        free_.clear();
        index_.clear();
    }

    // Copies of the keys and values in walk order.  Loops whose body may change
    // the container walk one of these snapshots and re-check presence.
    std::vector<K> Keys() const {
        std::vector<K> out;
        out.reserve(index_.size());
        for (const Slot& s : slots_)
            if (s.used) out.push_back(s.key);
        return out;
    }
    std::vector<V> Values() const {
        std::vector<V> out;
        out.reserve(index_.size());
        for (const Slot& s : slots_)
            if (s.used) out.push_back(s.value);
        return out;
    }

    // Calls f(key, value) in walk order.  The body must not change the container.
    template <class F>
    void ForEach(F&& f) const {
        for (const Slot& s : slots_)
            if (s.used) f(s.key, s.value);
    }

private:
    struct Slot {
        bool used = false;
        K key{};
        V value{};
    };
    std::vector<Slot> slots_;
    std::vector<std::size_t> free_;
    std::unordered_map<K, std::size_t> index_;
    OrderStamp stamp_;
};
