#pragma once
#include <cassert>
#include <cstring>
#include <string>

#include "engine/Log.h"

// A value computed from scratch and kept until its key changes (a revision,
// or a struct of revisions with ==).  Debug builds compute it again at every
// read and stop on a kept value that differs: a change of what it reads was
// not signalled.  T is compared bit for bit, so it holds plain numbers only.
template <class T, class Key>
class KeptValue {
public:
    // `compute` makes the value; `name` gives its name for the log line of a
    // stale one.
    template <class Compute, class Name>
    const T& Get(const Key& key, Compute&& compute, [[maybe_unused]] Name&& name) {
        if (valid_ && key == key_) {
#ifndef NDEBUG
            const T fresh = compute();
            if (std::memcmp(&fresh, &value_, sizeof fresh) != 0) {
                engine::Log::Error("kept " + std::string(name()) + " is stale");
                assert(false && "a change of what a kept value reads was not signalled");
            }
#endif
            return value_;
        }
        value_ = compute();  // computing reads only, so the key still describes the result
        key_ = key;
        valid_ = true;
        return value_;
    }

    // The kept value while it is valid at `key`, else nothing (always nothing
    // in debug builds, whose reads go through Get and its check).
    const T* Fresh([[maybe_unused]] const Key& key) const {
#ifdef NDEBUG
        if (valid_ && key == key_) return &value_;
#endif
        return nullptr;
    }

private:
    Key key_{};
    T value_{};
    bool valid_ = false;
};
