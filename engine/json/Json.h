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
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
// The JSON library's exception text in plain words (its exception id
// dropped): "line 2, column 8: unexpected '}'; expected string literal".
std::string PlainMessage(std::string_view what);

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
    bool IsNumber() const {
        const Kind k = kind();
        return k == Kind::Integer || k == Kind::Float;
    }
    bool IsObject() const { return kind() == Kind::Object; }
    bool IsArray() const { return kind() == Kind::Array; }
    bool GetBool(bool& out) const;
    // An integer, or a float whose value is whole, within the range of int64.
    bool GetInt(std::int64_t& out) const;
    bool GetNumber(double& out) const;
    // The number as a float; 0 when this is not a number.
    float AsFloat() const {
        double d = 0;
        GetNumber(d);
        return static_cast<float>(d);
    }
    const std::string* GetString() const;
    // Elements of an array or members of an object; 0 otherwise.
    std::size_t size() const;
    // Element i of an array, or the value of member i of an object.
    Node at(std::size_t i) const;
    // Key of member i of an object.
    const std::string& keyAt(std::size_t i) const;
    // The member with this key, if this is an object holding it.
    std::optional<Node> find(std::string_view key) const;

    // The value as compact JSON text.
    std::string Dump() const;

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
    // The key must stay valid until it is popped.
    void PushKey(std::string_view key) { Push(key.data() ? key.data() : "", key.size()); }
    void PushIndex(std::size_t index) { Push(nullptr, index); }
    void Pop() { --depth_; }
    std::string Path() const;
    const std::optional<Error>& error() const { return error_; }
    // Forgets the path and the error, for reading the text again.
    void Restart() {
        depth_ = 0;
        error_.reset();
    }

private:
    // Texts nest at most kMaxDepth deep, so the path fits; deeper segments
    // (never reached) would be left out of it.
    static constexpr std::size_t kMaxPath = 2 * kMaxDepth;
    struct Segment {
        const char* key;   // nullptr: an index
        std::size_t size;  // of the key, or the index
    };
    void Push(const char* key, std::size_t size) {
        if (depth_ < kMaxPath) path_[depth_] = Segment{key, size};
        ++depth_;
    }
    std::string file_;
    std::size_t depth_ = 0;
    Segment path_[kMaxPath];
    std::optional<Error> error_;
};

namespace detail {
// Where the writer puts its text: straight into the room of a std::string
// through a pointer, the string's length set once when the sink closes, so
// that a byte written costs a store rather than a call.  While a sink is
// open the string holds zeros past the text written so far.
class TextSink {
public:
    // Appends to out.
    explicit TextSink(std::string& out) : out_(out) { Open(out.size()); }
    // Writes over out from its start: a buffer used again keeps its room,
    // and its old text is overwritten instead of cleared first.
    struct Overwrite {};
    TextSink(std::string& out, Overwrite) : out_(out) { Open(0); }
    TextSink(const TextSink&) = delete;
    TextSink& operator=(const TextSink&) = delete;
    ~TextSink() { Close(); }

    // Room for n more bytes at cursor().
    void Reserve(std::size_t n) {
        if (static_cast<std::size_t>(end_ - p_) < n) Grow(n);
    }
    char* cursor() { return p_; }
    void Advance(char* to) { p_ = to; }
    void Put(char c) {
        Reserve(1);
        *p_++ = c;
    }
    void Write(const char* s, std::size_t n) {
        Reserve(n);
        std::memcpy(p_, s, n);
        p_ += n;
    }
    void Write(std::string_view s) { Write(s.data(), s.size()); }

    // The string with the text so far, for a writer of its own (a type with
    // its own text form); Reopen() goes on after what it appended.
    std::string& Pause() {
        Close();
        return out_;
    }
    void Reopen() { Open(out_.size()); }

private:
    void Open(std::size_t at);
    void Close() { out_.resize(static_cast<std::size_t>(p_ - out_.data())); }
    void Grow(std::size_t n);

    std::string& out_;
    char* p_ = nullptr;
    char* end_ = nullptr;
};

// The writer's pieces on a sink.
void PutFloat(TextSink& out, float value);
void PutDouble(TextSink& out, double value);
void PutString(TextSink& out, std::string_view text);
template <class I>
void PutInteger(TextSink& out, I value) {
    out.Reserve(24);
    out.Advance(std::to_chars(out.cursor(), out.cursor() + 24, value).ptr);
}
}  // namespace detail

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

// Reads one value from a parsed tree (Null reads as an empty text, list, map
// or default record; for a number or bool it is an error), and writes one
// value: the pieces a type with its own text form builds on.
template <class T>
bool ReadValue(Node n, T& out, ReadContext& ctx);
template <class T>
void WriteValue(std::string& out, const T& value);

}  // namespace json

// The reader engines and the record writer.
#define QB_JSON_INSIDE 1
#include "engine/json/JsonDetail.h"
#undef QB_JSON_INSIDE

namespace json {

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

// The text of value written over out (a buffer kept from one use to the
// next keeps its room).
template <class T>
void WriteOver(std::string& out, const T& value) {
    detail::TextSink sink(out, detail::TextSink::Overwrite{});
    detail::Put(sink, value);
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
