#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Reading the parameter maps of configuration rows (`Float`, `String`) and the
// stat maps of run-time records.  The maps keep file order, so they are walked
// rather than assumed to be sorted.  The shared rows are never modified.

namespace configread {

// Logs "<what> <owner> 缺少参数 <key>" once per owner and key.
void LogMissingOnce(std::string_view what, std::string_view owner, std::string_view key);

template <class Map>
const auto* FindValue(const Map& map, std::string_view key) {
    for (const auto& entry : map)
        if (std::string_view(entry.first) == key) return &entry.second;
    return static_cast<decltype(&map.begin()->second)>(nullptr);
}

}  // namespace configread

// A row's `Float` parameter; a missing key reads as 0 with one log line.
template <class Map>
float ReadFloat(const Map& map, std::string_view key, std::string_view owner) {
    if (const auto* v = configread::FindValue(map, key)) return static_cast<float>(*v);
    configread::LogMissingOnce("Float", owner, key);
    return 0.0f;
}

// A row's `String` parameter; a missing key reads as "none" with one log line.
template <class Map>
std::string ReadString(const Map& map, std::string_view key, std::string_view owner) {
    if (const auto* v = configread::FindValue(map, key)) return std::string(*v);
    configread::LogMissingOnce("String", owner, key);
    return "none";
}

// A stat map entry; a missing stat reads as 0 without a message.
template <class Map>
float ReadStat(const Map& map, std::string_view key) {
    if (const auto* v = configread::FindValue(map, key)) return static_cast<float>(*v);
    return 0.0f;
}

// A record field that may be absent (optional, shared or plain pointer).
template <class T>
const T* OptPtr(const std::optional<T>& o) {
    return o ? &*o : nullptr;
}
template <class T>
const T* OptPtr(const std::shared_ptr<T>& p) {
    return p.get();
}
template <class T>
const T* OptPtr(const std::unique_ptr<T>& p) {
    return p.get();
}
template <class T>
const T* OptPtr(const T* p) {
    return p;
}
