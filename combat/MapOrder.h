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
    // A move copies, so that the source stays whole.  Running walks stay
    // with their container.
    MapOrder() = default;
    MapOrder(const MapOrder& other) : slots_(other.slots_), free_(other.free_), index_(other.index_) {}
    MapOrder& operator=(const MapOrder& other) {
        if (this == &other) return *this;
        BeforeChange();
        slots_ = other.slots_;
        free_ = other.free_;
        index_ = other.index_;
        stamp_.Touch();
        return *this;
    }

    class KeyWalk;

    // Inserts the entry, or replaces the value of an existing key in place.
    void Set(const K& key, V value) {
        BeforeChange();
        stamp_.Touch();
        if (const std::size_t at = SlotOf(key); at != kAbsent) {
            slots_[at].value = std::move(value);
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
        Index(key, slot);
    }

    // Removes the entry; false when the key is absent.
    bool Remove(const K& key) {
        const std::size_t slot = SlotOf(key);
        if (slot == kAbsent) return false;
        BeforeChange();
        stamp_.Touch();
        Slot& s = slots_[slot];
        s.used = false;
        s.value = V{};
        free_.push_back(slot);
        Unindex(key);
        return true;
    }

    bool Contains(const K& key) const { return SlotOf(key) != kAbsent; }

    V* Find(const K& key) {
        const std::size_t at = SlotOf(key);
        return at == kAbsent ? nullptr : &slots_[at].value;
    }
    const V* Find(const K& key) const {
        const std::size_t at = SlotOf(key);
        return at == kAbsent ? nullptr : &slots_[at].value;
    }

    // Changes with every Set, Remove and Clear (and with every copy or move).
    uint64_t Stamp() const { return stamp_.Value(); }

    std::size_t Count() const { return index_.size(); }
    bool Empty() const { return index_.empty(); }

    // Forgets every entry and every free slot: the next entry takes slot 0.
    void Clear() {
        BeforeChange();
        stamp_.Touch();
        slots_.clear();
        free_.clear();
        index_.clear();
    }

    // Copies of the keys and values in walk order.  Loops whose body may change
    // the container walk one of these snapshots (or a KeyWalk) and re-check
    // presence.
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
    // Lookups in a small container walk the slots (the roster's sets hold a
    // dozen combatants at most, and keys only grow during a run); a large one
    // asks the hash map, which is kept in step in both cases.
    static constexpr std::size_t kScanSlots = 16;
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
    std::size_t SlotOf(const K& key) const {
        if (slots_.size() <= kScanSlots) {
            for (std::size_t i = 0; i < slots_.size(); ++i)
                if (slots_[i].used && slots_[i].key == key) return i;
            return kAbsent;
        }
        auto it = index_.find(key);
        return it == index_.end() ? kAbsent : it->second;
    }
    void Index(const K& key, std::size_t slot) { index_.emplace(key, slot); }
    void Unindex(const K& key) { index_.erase(key); }

    // Every running walk takes its copy of the keys before the first change.
    void BeforeChange();

    std::vector<Slot> slots_;
    std::vector<std::size_t> free_;
    std::unordered_map<K, std::size_t> index_;
    OrderStamp stamp_;
    mutable KeyWalk* walks_ = nullptr;  // the running walks, innermost first
};

// The keys of a container as Keys() gives them at the walk's start, in walk
// order, without a copy: the walk reads the slots while the container is
// unchanged and takes a copy of the keys it has not reached just before the
// first change.  Walks end in the reverse order of their start (they live on
// the stack).
template <class K, class V>
class MapOrder<K, V>::KeyWalk {
public:
    explicit KeyWalk(const MapOrder& m) : m_(m), outer_(m.walks_) { m.walks_ = this; }
    ~KeyWalk() { m_.walks_ = outer_; }
    KeyWalk(const KeyWalk&) = delete;
    KeyWalk& operator=(const KeyWalk&) = delete;

    // The next key of the walk; false when there is none.
    bool Next(K& key) {
        if (copied_) {
            if (next_ >= keys_.size()) return false;
            key = keys_[next_++];
            return true;
        }
        while (pos_ < m_.slots_.size() && !m_.slots_[pos_].used) ++pos_;
        if (pos_ >= m_.slots_.size()) return false;
        key = m_.slots_[pos_++].key;
        return true;
    }

    // The entry of the key Next gave last, as Find(key) gives it now: while
    // the container is unchanged the slot just read, without a lookup.
    const V* Entry(const K& key) const {
        if (!copied_ && pos_ > 0) return &m_.slots_[pos_ - 1].value;
        return m_.Find(key);
    }

private:
    friend class MapOrder;
    void Copy() {
        for (std::size_t p = pos_; p < m_.slots_.size(); ++p)
            if (m_.slots_[p].used) keys_.push_back(m_.slots_[p].key);
        copied_ = true;
    }
    const MapOrder& m_;
    KeyWalk* outer_;
    bool copied_ = false;
    std::size_t pos_ = 0;   // the next slot to read (before the copy)
    std::size_t next_ = 0;  // the next key of the copy
    std::vector<K> keys_;
};

template <class K, class V>
void MapOrder<K, V>::BeforeChange() {
    for (KeyWalk* w = walks_; w; w = w->outer_)
        if (!w->copied_) w->Copy();
}
