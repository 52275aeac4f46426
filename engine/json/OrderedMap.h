#pragma once
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// A map that keeps its keys in insertion order: JSON objects read into it keep
// the key order of the file and are written back in that order.  Small maps
// (most of the tables and saves) are searched in order; past kIndexFrom keys a
// hash index from key to place keeps lookups constant, so reading n keys is
// linear in n.
//
// Assigning to an existing key keeps its place; erasing closes the gap (and
// renumbers the places after it); inserting a new key appends it.
template <class K, class V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(const OrderedMap& other) : items_(other.items_) {
        if (other.index_) index_ = std::make_unique<Index>(*other.index_);
    }
    // Copies into this map's own storage (its room is used again).
    OrderedMap& operator=(const OrderedMap& other) {
        if (this == &other) return *this;
        // Without its index while the entries are copied: a copy that throws
        // half-way leaves a map that is searched in order, never a stale index.
        index_.reset();
        items_ = other.items_;
        if (other.index_) index_ = std::make_unique<Index>(*other.index_);
        return *this;
    }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap&&) noexcept = default;
    OrderedMap(std::initializer_list<value_type> items) {
        for (const auto& item : items) (*this)[item.first] = item.second;
    }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() {
        items_.clear();
        index_.reset();
    }
    void reserve(std::size_t n) { items_.reserve(n); }
    std::size_t capacity() const { return items_.capacity(); }

    // Takes the keys and values of other, in their order, into storage of
    // exactly their number; other is left empty.
    void TakeFrom(OrderedMap& other) {
        items_ = std::vector<value_type>(std::make_move_iterator(other.items_.begin()),
                                         std::make_move_iterator(other.items_.end()));
        index_ = std::move(other.index_);
        other.clear();
    }

    // Moves the keys and values into storage of exactly their number.
    void ShrinkToSize() {
        items_ = std::vector<value_type>(std::make_move_iterator(items_.begin()), std::make_move_iterator(items_.end()));
    }

    // Maps of at least this many keys keep a hash index.
    static constexpr std::size_t kIndexFrom = 32;

    template <class Q>
    iterator find(const Q& key) {
        return items_.begin() + Place(key);
    }
    template <class Q>
    const_iterator find(const Q& key) const {
        return items_.begin() + Place(key);
    }
    template <class Q>
    bool contains(const Q& key) const { return find(key) != end(); }
    template <class Q>
    std::size_t count(const Q& key) const { return contains(key) ? 1 : 0; }

    // The value of the key, or nullptr.
    template <class Q>
    V* Get(const Q& key) {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }
    template <class Q>
    const V* Get(const Q& key) const {
        auto it = find(key);
        return it == end() ? nullptr : &it->second;
    }

    // The value of the key, appended with a default value when missing.
    V& operator[](const K& key) {
        auto it = find(key);
        if (it != end()) return it->second;
        Append(key, V{});
        return items_.back().second;
    }

    // The value of the key set to a default value (a new key goes to the end).
    template <class Q>
    V& Reset(const Q& key) {
        auto it = find(key);
        if (it != end()) {
            it->second = V{};
            return it->second;
        }
        Append(K(key), V{});
        return items_.back().second;
    }

    // Appends a key that is not in the map, with a default value; the key
    // is made in its place from what is given (a text's view, say).
    template <class Q>
    V& AppendNew(const Q& key) {
        items_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple());
        Indexed();
        return items_.back().second;
    }

    // Sets the value; a new key goes to the end.  Returns true when added.
    bool Set(const K& key, V value) {
        auto it = find(key);
        if (it != end()) {
            it->second = std::move(value);
            return false;
        }
        Append(key, std::move(value));
        return true;
    }

    template <class Q>
    std::size_t erase(const Q& key) {
        auto it = find(key);
        if (it == end()) return 0;
        erase(const_iterator(it));
        return 1;
    }
    iterator erase(iterator it) { return erase(const_iterator(it)); }
    iterator erase(const_iterator it) {
        const std::size_t at = static_cast<std::size_t>(it - items_.cbegin());
        if (index_) index_->erase(it->first);
        auto next = items_.erase(it);
        if (items_.size() < kIndexFrom) {
            index_.reset();
        } else if (index_) {
            for (std::size_t i = at; i < items_.size(); ++i) (*index_)[items_[i].first] = i;
        }
        return next;
    }

    bool operator==(const OrderedMap& other) const { return items_ == other.items_; }

private:
    // The place of the key, or size() when missing.
    template <class Q>
    std::size_t Place(const Q& key) const {
        if (index_) {
            auto hit = [&] {
                if constexpr (std::is_same_v<Q, K>) return index_->find(key);
                else return index_->find(K(key));
            }();
            return hit == index_->end() ? items_.size() : hit->second;
        }
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].first == key) return i;
        return items_.size();
    }

    template <class Key, class Val>
    void Append(Key&& key, Val&& value) {
        items_.emplace_back(std::forward<Key>(key), std::forward<Val>(value));
        Indexed();
    }

    // The last key appended goes into the index (made once the map is large enough).
    void Indexed() {
        if (index_) {
            index_->emplace(items_.back().first, items_.size() - 1);
        } else if (items_.size() >= kIndexFrom) {
            index_ = std::make_unique<Index>();
            index_->reserve(items_.size() * 2);
            for (std::size_t i = 0; i < items_.size(); ++i) index_->emplace(items_[i].first, i);
        }
    }

    std::vector<value_type> items_;
    // Held by pointer: most maps are small and go without, at the size of a pointer.
    using Index = std::unordered_map<K, std::size_t>;
    std::unique_ptr<Index> index_;
};
