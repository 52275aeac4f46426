#pragma once
// Reading and writing records as JSON text.  See docs/json.md.
//
// A record is a plain struct followed by QB_JSON_RECORD(Type, field, field, ...)
// listing every member in declaration order.  json::Read / json::Write then
// handle it, its nested records, lists, optionals and OrderedMaps.  Only
// engine/json/Json.cpp includes the full JSON library; this header needs the forward
// declarations alone.
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/JsonForEach.h"
#include "engine/json/OrderedMap.h"

namespace json {

// Deepest nesting of arrays and objects accepted from a text.
inline constexpr int kMaxDepth = 64;

// What went wrong while reading: the file (when known), the JSON pointer of
// the offending value ("" for the whole text) and a message.
struct Error {
    std::string file;
    std::string path;
    std::string message;
    // "file: at /path: message"
    std::string ToString() const;
};

// A read-only view of one parsed value; valid while its Document lives.
class Node {
public:
    enum class Kind { Null, Bool, Integer, Float, String, Array, Object, Other };

    explicit Node(const nlohmann::ordered_json* value) : v_(value) {}

    Kind kind() const;
    bool IsNull() const { return kind() == Kind::Null; }
    bool GetBool(bool& out) const;
    // An integer, or a float whose value is whole, within the range of int64.
    bool GetInt(std::int64_t& out) const;
    bool GetNumber(double& out) const;
    const std::string* GetString() const;
    // Elements of an array or members of an object; 0 otherwise.
    std::size_t size() const;
    // Element i of an array, or the value of member i of an object.
    Node at(std::size_t i) const;
    // Key of member i of an object.
    const std::string& keyAt(std::size_t i) const;
    // The member with this key, if this is an object holding it.
    std::optional<Node> find(std::string_view key) const;

    const nlohmann::ordered_json& raw() const { return *v_; }

private:
    const nlohmann::ordered_json* v_;
};

const char* KindName(Node::Kind kind);

// A parsed text.
class Document {
public:
    Document();
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    // Refuses nesting deeper than kMaxDepth before parsing; a parse error
    // comes back with the parser's message.
    std::optional<Error> Parse(std::string_view text, std::string_view file = {});
    Node root() const;

private:
    std::unique_ptr<nlohmann::ordered_json> value_;
};

// True when no array or object in the text nests deeper than maxDepth.
bool NestingWithin(std::string_view text, int maxDepth);

// The path and first error of one read.
class ReadContext {
public:
    explicit ReadContext(std::string_view file = {}) : file_(file) {}
    // Records the error at the current path (the first one wins); returns false.
    bool Fail(std::string_view message);
    bool Expected(std::string_view what, Node found) { return Expected(what, found.kind()); }
    bool Expected(std::string_view what, Node::Kind found);
    void PushKey(std::string_view key) { path_.push_back({key, 0, false}); }
    void PushIndex(std::size_t index) { path_.push_back({{}, index, true}); }
    void Pop() { path_.pop_back(); }
    std::string Path() const;
    const std::optional<Error>& error() const { return error_; }

private:
    struct Segment {
        std::string_view key;
        std::size_t index;
        bool isIndex;
    };
    std::string file_;
    std::vector<Segment> path_;
    std::optional<Error> error_;
};

// Text pieces of the writer.
void AppendFloat(std::string& out, float value);
void AppendDouble(std::string& out, double value);
void AppendString(std::string& out, std::string_view text);
inline void AppendInt(std::string& out, long long value) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}
inline void AppendUInt(std::string& out, unsigned long long value) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}
// Replaces every broken UTF-8 sequence by U+FFFD (as decoding the bytes
// as UTF-8 does); returns true when something was replaced.
bool ReplaceBrokenUtf8(std::string& text);

// Shortest text that reads back as the same float, ".0" on whole values,
// "0.0" for a non-finite value.
inline std::string FloatText(float value) {
    std::string s;
    AppendFloat(s, value);
    return s;
}

// ---------------------------------------------------------------------------
// Record field lists.

template <class T, class M>
struct Field {
    const char* name;
    M T::*member;
    using Type = M;
};

template <class T>
concept Record = requires(const T* p) { QbJsonFields(p); };

template <class T>
constexpr auto FieldsOf() {
    return QbJsonFields(static_cast<const T*>(nullptr));
}

// Types with their own text form: provide, findable by argument-dependent
// lookup,  bool QbJsonRead(json::Node, T&, json::ReadContext&)  and
// void QbJsonWrite(std::string&, const T&).
template <class T>
concept CustomJson = requires(json::Node n, T& v, const T& cv, ReadContext& c, std::string& out) {
    { QbJsonRead(n, v, c) } -> std::same_as<bool>;
    QbJsonWrite(out, cv);
};

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    static_assert(!std::is_same_v<T, bool>, "std::vector<bool> has no JSON form: use std::vector<int>");
};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsOrderedMap : std::false_type {};
template <class K, class V>
struct IsOrderedMap<OrderedMap<K, V>> : std::true_type {};
template <class T>
inline constexpr bool kAlwaysFalse = false;
}  // namespace detail

template <class T>
bool ReadValue(Node n, T& out, ReadContext& ctx);
template <class T>
void WriteValue(std::string& out, const T& value);

namespace detail {

template <class N, class T>
bool ReadInteger(const N& n, T& out, ReadContext& ctx) {
    std::int64_t v = 0;
    if (!n.GetInt(v)) return ctx.Expected("a whole number", n.kind());
    if constexpr (std::is_unsigned_v<T>) {
        if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<T>::max())
            return ctx.Fail("number out of range");
    } else {
        if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
            return ctx.Fail("number out of range");
    }
    out = static_cast<T>(v);
    return true;
}

template <class K>
bool ReadKey(const std::string& text, K& out, ReadContext& ctx) {
    if constexpr (std::is_same_v<K, std::string>) {
        out = text;
        return true;
    } else if constexpr (std::is_integral_v<K>) {
        K v{};
        auto r = std::from_chars(text.data(), text.data() + text.size(), v);
        if (r.ec != std::errc() || r.ptr != text.data() + text.size() || text.empty())
            return ctx.Fail("map key is not a whole number");
        out = v;
        return true;
    } else {
        static_assert(kAlwaysFalse<K>, "map keys are text or whole numbers");
    }
}

template <class K>
void WriteKey(std::string& out, const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        AppendString(out, key);
    } else {
        out.push_back('"');
        if constexpr (std::is_signed_v<K>)
            AppendInt(out, static_cast<long long>(key));
        else
            AppendUInt(out, static_cast<unsigned long long>(key));
        out.push_back('"');
    }
}

template <class T>
struct RecordTable {
    using ReadFn = bool (*)(Node, T&, ReadContext&);
    struct Entry {
        std::string_view name;
        ReadFn read;
    };
    static constexpr auto kFields = FieldsOf<T>();
    static constexpr std::size_t N = std::tuple_size_v<decltype(kFields)>;

    template <std::size_t... I>
    static constexpr std::array<Entry, N> Make(std::index_sequence<I...>) {
        return {{Entry{std::get<I>(kFields).name, [](Node n, T& rec, ReadContext& ctx) {
                           return ReadValue(n, rec.*(std::get<I>(kFields).member), ctx);
                       }}...}};
    }
    static constexpr std::array<Entry, N> kEntries = Make(std::make_index_sequence<N>{});
};

template <class T>
bool ReadRecord(Node n, T& out, ReadContext& ctx) {
    using Table = RecordTable<T>;
    if (n.kind() != Node::Kind::Object) return ctx.Expected("an object", n);
    const auto& entries = Table::kEntries;
    std::size_t hint = 0;
    const std::size_t members = n.size();
    for (std::size_t i = 0; i < members; ++i) {
        const std::string& key = n.keyAt(i);
        // Files list the fields in declaration order, so the next field is
        // almost always the one after the last match.
        std::size_t found = Table::N;
        for (std::size_t k = 0; k < Table::N; ++k) {
            std::size_t idx = hint + k;
            if (idx >= Table::N) idx -= Table::N;
            if (entries[idx].name == key) {
                found = idx;
                break;
            }
        }
        if (found == Table::N) continue;  // a key without a field is ignored
        ctx.PushKey(key);
        if (!entries[found].read(n.at(i), out, ctx)) return false;
        ctx.Pop();
        hint = found + 1;
    }
    return true;
}

template <class T>
void WriteRecord(std::string& out, const T& value) {
    constexpr auto fields = FieldsOf<T>();
    out.push_back('{');
    bool first = true;
    std::apply(
        [&](const auto&... f) {
            auto one = [&](const auto& field) {
                if (!first) out.push_back(',');
                first = false;
                out.push_back('"');
                out.append(field.name);
                out.append("\":");
                WriteValue(out, value.*(field.member));
            };
            (one(f), ...);
        },
        fields);
    out.push_back('}');
}

}  // namespace detail

namespace detail {
template <class T>
inline constexpr bool kScalar = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;

// Texts, numbers, bools and enums from a Node or a Scalar.
template <class N, class T>
bool ReadScalar(const N& n, T& out, ReadContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!n.GetBool(out)) return ctx.Expected("true or false", n.kind());
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> v{};
        if (!ReadInteger(n, v, ctx)) return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(n, out, ctx);
    } else if constexpr (std::is_floating_point_v<T>) {
        double v = 0;
        if (!n.GetNumber(v)) return ctx.Expected("a number", n.kind());
        out = static_cast<T>(v);
        return true;
    } else {
        static_assert(std::is_same_v<T, std::string>);
        if (n.IsNull()) {
            out.clear();
            return true;
        }
        const std::string* s = n.GetString();
        if (!s) return ctx.Expected("a text", n.kind());
        out = *s;
        return true;
    }
}
}  // namespace detail

// Reads one value.  Null reads as an empty text, list, map or default record;
// for a number or bool it is an error.  Enums read from their numbers.
template <class T>
bool ReadValue(Node n, T& out, ReadContext& ctx) {
    if constexpr (CustomJson<T>) {
        return QbJsonRead(n, out, ctx);
    } else if constexpr (detail::kScalar<T>) {
        return detail::ReadScalar(n, out, ctx);
    } else if constexpr (detail::IsOptional<T>::value) {
        if (n.IsNull()) {
            out.reset();
            return true;
        }
        out.emplace();
        return ReadValue(n, *out, ctx);
    } else if constexpr (detail::IsVector<T>::value) {
        out.clear();
        if (n.IsNull()) return true;
        if (n.kind() != Node::Kind::Array) return ctx.Expected("a list", n);
        const std::size_t count = n.size();
        out.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            ctx.PushIndex(i);
            out.emplace_back();
            if (!ReadValue(n.at(i), out.back(), ctx)) return false;
            ctx.Pop();
        }
        return true;
    } else if constexpr (detail::IsOrderedMap<T>::value) {
        out.clear();
        if (n.IsNull()) return true;
        if (n.kind() != Node::Kind::Object) return ctx.Expected("an object", n);
        const std::size_t count = n.size();
        out.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::string& keyText = n.keyAt(i);
            ctx.PushKey(keyText);
            typename T::key_type key{};
            if (!detail::ReadKey(keyText, key, ctx)) return false;
            typename T::mapped_type value{};
            if (!ReadValue(n.at(i), value, ctx)) return false;
            out.Set(key, std::move(value));
            ctx.Pop();
        }
        return true;
    } else if constexpr (Record<T>) {
        out = T{};
        if (n.IsNull()) return true;
        return detail::ReadRecord(n, out, ctx);
    } else {
        static_assert(detail::kAlwaysFalse<T>, "type has no JSON form: add QB_JSON_RECORD or QbJsonRead/QbJsonWrite");
    }
}

// Writes one value: compact, records with every field in declaration order,
// nullopt as null, floats as FloatText, enums as numbers.
template <class T>
void WriteValue(std::string& out, const T& value) {
    if constexpr (CustomJson<T>) {
        QbJsonWrite(out, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        out.append(value ? "true" : "false");
    } else if constexpr (std::is_enum_v<T>) {
        WriteValue(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>)
            AppendInt(out, static_cast<long long>(value));
        else
            AppendUInt(out, static_cast<unsigned long long>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        AppendFloat(out, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        AppendDouble(out, static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        AppendString(out, value);
    } else if constexpr (detail::IsOptional<T>::value) {
        if (value)
            WriteValue(out, *value);
        else
            out.append("null");
    } else if constexpr (detail::IsVector<T>::value) {
        out.push_back('[');
        bool first = true;
        for (const auto& item : value) {
            if (!first) out.push_back(',');
            first = false;
            WriteValue(out, item);
        }
        out.push_back(']');
    } else if constexpr (detail::IsOrderedMap<T>::value) {
        out.push_back('{');
        bool first = true;
        for (const auto& [k, v] : value) {
            if (!first) out.push_back(',');
            first = false;
            detail::WriteKey(out, k);
            out.push_back(':');
            WriteValue(out, v);
        }
        out.push_back('}');
    } else if constexpr (Record<T>) {
        detail::WriteRecord(out, value);
    } else {
        static_assert(detail::kAlwaysFalse<T>, "type has no JSON form: add QB_JSON_RECORD or QbJsonRead/QbJsonWrite");
    }
}

// ---------------------------------------------------------------------------
// Streaming reads: the parser's events go straight into the target without a
// tree in between.  Read and ReadMember use them for every type that has no
// text form of its own (QbJsonRead); the results are the same as ReadValue's.

// One number, text, bool or null as the parser hands it over.
class Scalar {
public:
    Node::Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Node::Kind::Null; }
    bool GetBool(bool& out) const;
    bool GetInt(std::int64_t& out) const;
    bool GetNumber(double& out) const;
    const std::string* GetString() const { return kind_ == Node::Kind::String ? s_ : nullptr; }

    Node::Kind kind_ = Node::Kind::Null;
    bool b_ = false;
    bool unsigned_ = false;
    std::int64_t i_ = 0;
    std::uint64_t u_ = 0;
    double d_ = 0;
    const std::string* s_ = nullptr;
};

namespace detail {

struct Ops;
// Where the next value goes; ops nullptr: the value is skipped.
struct Slot {
    void* target = nullptr;
    const Ops* ops = nullptr;
};
enum class FrameKind { Record, Map, Array, Skip, Select };
// An open object or array.
struct Frame {
    FrameKind kind = FrameKind::Skip;
    void* target = nullptr;
    const Ops* ops = nullptr;
    std::size_t hint = 0;
    std::size_t index = 0;
};
// What a type does with each event.
struct Ops {
    bool (*scalar)(void* target, const Scalar& v, ReadContext& ctx);
    bool (*beginObject)(void* target, const Ops* self, Frame& frame, ReadContext& ctx);
    bool (*beginArray)(void* target, const Ops* self, Frame& frame, ReadContext& ctx);
    bool (*key)(Frame& frame, const std::string& key, Slot& slot, ReadContext& ctx);
    Slot (*element)(Frame& frame);
};

template <class T>
constexpr Ops MakeOps();
template <class T>
inline constexpr Ops kOps = MakeOps<T>();

template <class T>
constexpr const char* WhatOf() {
    if constexpr (IsOptional<T>::value) return WhatOf<typename T::value_type>();
    else if constexpr (std::is_same_v<T, bool>) return "true or false";
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) return "a whole number";
    else if constexpr (std::is_floating_point_v<T>) return "a number";
    else if constexpr (std::is_same_v<T, std::string>) return "a text";
    else if constexpr (IsVector<T>::value) return "a list";
    else return "an object";
}

template <class T>
constexpr bool HasCustom() {
    if constexpr (CustomJson<T>) {
        return true;
    } else if constexpr (IsOptional<T>::value || IsVector<T>::value) {
        return HasCustom<typename T::value_type>();
    } else if constexpr (IsOrderedMap<T>::value) {
        return HasCustom<typename T::mapped_type>();
    } else if constexpr (Record<T>) {
        using Fields = decltype(FieldsOf<T>());
        return []<std::size_t... I>(std::index_sequence<I...>) {
            return (false || ... || HasCustom<typename std::tuple_element_t<I, Fields>::Type>());
        }(std::make_index_sequence<std::tuple_size_v<Fields>>{});
    } else {
        return false;
    }
}

template <class T>
struct SaxRecordTable {
    struct Entry {
        std::string_view name;
        void* (*member)(void* record);
        const Ops* ops;
    };
    static constexpr auto kFields = FieldsOf<T>();
    using Fields = decltype(kFields);
    static constexpr std::size_t N = std::tuple_size_v<Fields>;
    template <std::size_t... I>
    static constexpr std::array<Entry, N> Make(std::index_sequence<I...>) {
        return {{Entry{std::get<I>(kFields).name,
                       [](void* r) -> void* { return &(static_cast<T*>(r)->*(std::get<I>(kFields).member)); },
                       &kOps<typename std::tuple_element_t<I, Fields>::Type>}...}};
    }
    static constexpr std::array<Entry, N> kEntries = Make(std::make_index_sequence<N>{});
};

template <class T>
constexpr Ops MakeOps() {
    static_assert(!CustomJson<T>);
    Ops ops{};
    ops.scalar = [](void* p, const Scalar& v, ReadContext& c) -> bool {
        T& out = *static_cast<T*>(p);
        if constexpr (kScalar<T>) {
            return ReadScalar(v, out, c);
        } else if constexpr (IsOptional<T>::value) {
            if (v.IsNull()) {
                out.reset();
                return true;
            }
            out.emplace();
            return kOps<typename T::value_type>.scalar(&*out, v, c);
        } else if constexpr (IsVector<T>::value || IsOrderedMap<T>::value) {
            if (v.IsNull()) {
                out.clear();
                return true;
            }
            return c.Expected(WhatOf<T>(), v.kind());
        } else {
            static_assert(Record<T>, "type has no JSON form: add QB_JSON_RECORD or QbJsonRead/QbJsonWrite");
            if (v.IsNull()) {
                out = T{};
                return true;
            }
            return c.Expected("an object", v.kind());
        }
    };
    ops.beginObject = [](void* p, const Ops* self, Frame& f, ReadContext& c) -> bool {
        T& out = *static_cast<T*>(p);
        if constexpr (IsOptional<T>::value) {
            out.emplace();
            using U = typename T::value_type;
            return kOps<U>.beginObject(&*out, &kOps<U>, f, c);
        } else if constexpr (IsOrderedMap<T>::value) {
            out.clear();
            f = Frame{FrameKind::Map, p, self, 0, 0};
            return true;
        } else if constexpr (Record<T>) {
            out = T{};
            f = Frame{FrameKind::Record, p, self, 0, 0};
            return true;
        } else {
            return c.Expected(WhatOf<T>(), Node::Kind::Object);
        }
    };
    ops.beginArray = [](void* p, const Ops* self, Frame& f, ReadContext& c) -> bool {
        T& out = *static_cast<T*>(p);
        if constexpr (IsOptional<T>::value) {
            out.emplace();
            using U = typename T::value_type;
            return kOps<U>.beginArray(&*out, &kOps<U>, f, c);
        } else if constexpr (IsVector<T>::value) {
            out.clear();
            f = Frame{FrameKind::Array, p, self, 0, 0};
            return true;
        } else {
            return c.Expected(WhatOf<T>(), Node::Kind::Array);
        }
    };
    ops.key = [](Frame& f, const std::string& key, Slot& slot, ReadContext& c) -> bool {
        if constexpr (Record<T>) {
            using Table = SaxRecordTable<T>;
            const auto& entries = Table::kEntries;
            for (std::size_t k = 0; k < Table::N; ++k) {
                std::size_t idx = f.hint + k;
                if (idx >= Table::N) idx -= Table::N;
                if (entries[idx].name == key) {
                    slot = Slot{entries[idx].member(f.target), entries[idx].ops};
                    f.hint = idx + 1;
                    return true;
                }
            }
            slot = Slot{};  // a key without a field is ignored
            return true;
        } else if constexpr (IsOrderedMap<T>::value) {
            T& out = *static_cast<T*>(f.target);
            typename T::key_type k{};
            if (!ReadKey(key, k, c)) return false;
            auto& value = out[k];
            value = typename T::mapped_type{};
            slot = Slot{&value, &kOps<typename T::mapped_type>};
            return true;
        } else {
            (void)f, (void)key, (void)slot, (void)c;
            return false;
        }
    };
    ops.element = [](Frame& f) -> Slot {
        if constexpr (IsVector<T>::value) {
            T& out = *static_cast<T*>(f.target);
            out.emplace_back();
            return Slot{&out.back(), &kOps<typename T::value_type>};
        } else {
            (void)f;
            return Slot{};
        }
    };
    return ops;
}

// Parses text into root (or, with member set, into the value under that key
// of the top-level object).  False with the error set when anything fails.
bool SaxRead(std::string_view text, std::string_view file, Slot root, const std::string_view* member,
             ReadContext& ctx, std::optional<Error>& error);

}  // namespace detail

// ---------------------------------------------------------------------------
// Whole texts.

// Reads the text into out.  On an error out is left unchanged and the error
// (with file and path) comes back.
template <class T>
std::optional<Error> Read(std::string_view text, T& out, std::string_view file = {}) {
    if constexpr (!detail::HasCustom<T>()) {
        T value{};
        ReadContext ctx(file);
        std::optional<Error> error;
        if (!detail::SaxRead(text, file, detail::Slot{&value, &detail::kOps<T>}, nullptr, ctx, error)) return error;
        out = std::move(value);
        return std::nullopt;
    } else {
        Document doc;
        if (auto e = doc.Parse(text, file)) return e;
        T value{};
        ReadContext ctx(file);
        if (!ReadValue(doc.root(), value, ctx)) return ctx.error();
        out = std::move(value);
        return std::nullopt;
    }
}

// Reads the value under one key of the text's top-level object (a missing
// key gives the default value).
template <class T>
std::optional<Error> ReadMember(std::string_view text, std::string_view key, T& out, std::string_view file = {}) {
    if constexpr (!detail::HasCustom<T>()) {
        T value{};
        ReadContext ctx(file);
        std::optional<Error> error;
        if (!detail::SaxRead(text, file, detail::Slot{&value, &detail::kOps<T>}, &key, ctx, error)) return error;
        out = std::move(value);
        return std::nullopt;
    } else {
        Document doc;
        if (auto e = doc.Parse(text, file)) return e;
        ReadContext ctx(file);
        Node root = doc.root();
        if (root.kind() != Node::Kind::Object) {
            ctx.Expected("an object", root);
            return ctx.error();
        }
        T value{};
        if (auto member = root.find(key)) {
            ctx.PushKey(key);
            if (!ReadValue(*member, value, ctx)) return ctx.error();
        }
        out = std::move(value);
        return std::nullopt;
    }
}

// Reads a file (an unreadable file is an error naming it).
std::optional<Error> ReadFileText(const std::string& path, std::string& text);
template <class T>
std::optional<Error> ReadFile(const std::string& path, T& out) {
    std::string text;
    if (auto e = ReadFileText(path, text)) return e;
    return Read(text, out, path);
}

template <class T>
std::string Write(const T& value) {
    std::string out;
    out.reserve(256);
    WriteValue(out, value);
    return out;
}

// Empty when the field list of T names every member of T in declaration
// order; otherwise what is wrong.  (A missing member smaller than the padding
// before the next one cannot be seen.)
template <Record T>
std::string CheckFieldList(std::string_view typeName = {}) {
    T obj{};
    const char* base = reinterpret_cast<const char*>(&obj);
    std::size_t expect = 0;
    std::string problem;
    std::apply(
        [&](const auto&... f) {
            auto one = [&](const auto& field) {
                using M = typename std::remove_cvref_t<decltype(field)>::Type;
                std::size_t off = static_cast<std::size_t>(reinterpret_cast<const char*>(&(obj.*(field.member))) - base);
                std::size_t aligned = (expect + alignof(M) - 1) / alignof(M) * alignof(M);
                if (problem.empty() && off != aligned)
                    problem = std::string(typeName) + ": field list does not continue with '" + field.name + "'";
                expect = off + sizeof(M);
            };
            (one(f), ...);
        },
        FieldsOf<T>());
    std::size_t end = (expect + alignof(T) - 1) / alignof(T) * alignof(T);
    if (problem.empty() && end != sizeof(T))
        problem = std::string(typeName) + ": members follow the last listed field";
    return problem;
}

}  // namespace json

#define QB_JSON_FIELD(T, name) ::json::Field<T, decltype(T::name)>{#name, &T::name}

// Declares the JSON form of the record T: every member, in declaration order.
#define QB_JSON_RECORD(T, ...)                                                 \
    [[maybe_unused]] constexpr auto QbJsonFields(const T*) {                   \
        return std::make_tuple(QB_JSON_FOR_EACH(QB_JSON_FIELD, T, __VA_ARGS__)); \
    }                                                                          \
    [[maybe_unused]] constexpr const char* QbJsonName(const T*) { return #T; }
