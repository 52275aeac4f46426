#pragma once
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// A map that keeps its keys in insertion order: JSON objects read into it keep
// the key order of the file and are written back in that order.  Lookups are
// linear, which suits the small maps of the tables and saves.
//
// Assigning to an existing key keeps its place; erasing closes the gap;
// inserting a new key appends it.
template <class K, class V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> items) {
        for (const auto& item : items) (*this)[item.first] = item.second;
    }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }
    void reserve(std::size_t n) { items_.reserve(n); }

    template <class Q>
    iterator find(const Q& key) {
        return std::find_if(items_.begin(), items_.end(), [&](const value_type& e) { return e.first == key; });
    }
    template <class Q>
    const_iterator find(const Q& key) const {
        return std::find_if(items_.begin(), items_.end(), [&](const value_type& e) { return e.first == key; });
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
        items_.emplace_back(key, V{});
        return items_.back().second;
    }

    // Sets the value; a new key goes to the end.  Returns true when added.
    bool Set(const K& key, V value) {
        auto it = find(key);
        if (it != end()) {
            it->second = std::move(value);
            return false;
        }
        items_.emplace_back(key, std::move(value));
        return true;
    }

    template <class Q>
    std::size_t erase(const Q& key) {
        auto it = find(key);
        if (it == end()) return 0;
        items_.erase(it);
        return 1;
    }
    iterator erase(const_iterator it) { return items_.erase(it); }

    bool operator==(const OrderedMap& other) const { return items_ == other.items_; }

private:
    std::vector<value_type> items_;
};
