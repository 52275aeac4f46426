#pragma once
// The field layout of a record as its QB_JSON_RECORD line declares it: every
// field's name and a short kind word, for tools that look at a JSON text
// without reading it into the record (the content checker).
//
// Kinds: s text, i whole number, f number, b true or false, m<kind> a map of
// values of that kind (ms, mf, mi), R:X a nested record X, L:X a list of X,
// M:X a map of X, l<kind> a list of values of that kind.
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/json/Json.h"

namespace json {

struct FieldLayout {
    std::string name;
    std::string kind;
};

// Record name -> its fields in declaration order.
using RecordLayouts = std::map<std::string, std::vector<FieldLayout>>;

template <Record T>
constexpr const char* RecordName() {
    return QbJsonName(static_cast<const T*>(nullptr));
}

template <Record T>
void AddLayout(RecordLayouts& out);

namespace detail {

template <class T>
std::string KindOf(RecordLayouts& out) {
    if constexpr (IsOptional<T>::value) {
        return KindOf<typename T::value_type>(out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "s";
    } else if constexpr (std::is_same_v<T, bool>) {
        return "b";
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return "i";
    } else if constexpr (std::is_floating_point_v<T>) {
        return "f";
    } else if constexpr (IsOrderedMap<T>::value) {
        using V = typename T::mapped_type;
        if constexpr (Record<V>) {
            AddLayout<V>(out);
            return "M:" + std::string(RecordName<V>());
        } else {
            return "m" + KindOf<V>(out);
        }
    } else if constexpr (IsVector<T>::value) {
        using V = typename T::value_type;
        if constexpr (Record<V>) {
            AddLayout<V>(out);
            return "L:" + std::string(RecordName<V>());
        } else {
            return "l" + KindOf<V>(out);
        }
    } else if constexpr (Record<T>) {
        AddLayout<T>(out);
        return "R:" + std::string(RecordName<T>());
    } else {
        return "?";
    }
}

}  // namespace detail

// Adds T and every record it holds to out.
template <Record T>
void AddLayout(RecordLayouts& out) {
    const std::string name = RecordName<T>();
    if (out.count(name)) return;
    out[name];  // holds the name while the records inside are added
    std::vector<FieldLayout> list;
    std::apply(
        [&](const auto&... f) {
            auto one = [&](const auto& field) {
                using M = typename std::remove_cvref_t<decltype(field)>::Type;
                list.push_back({field.name, detail::KindOf<M>(out)});
            };
            (one(f), ...);
        },
        FieldsOf<T>());
    out[name] = std::move(list);
}

// The name of the field of T whose member is `member` ("" when none is).
template <Record T, class M>
const char* FieldName(M T::*member) {
    const char* name = "";
    std::apply(
        [&](const auto&... f) {
            auto one = [&](const auto& field) {
                if constexpr (std::is_same_v<decltype(field.member), M T::*>)
                    if (field.member == member) name = field.name;
            };
            (one(f), ...);
        },
        FieldsOf<T>());
    return name;
}

}  // namespace json
