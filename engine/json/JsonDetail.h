#pragma once
// The two reader engines behind engine/json/Json.h, and the writer's pieces
// for records: not for use outside the JSON layer (include Json.h).
//
// The tree engine (ReadValue) walks a parsed Document; the streaming engine
// (SaxRead and the Ops tables) takes the parser's events straight into the
// target.  Read and ReadMember pick one per type: the streaming one unless a
// type has its own text form (QbJsonRead), which needs the tree.
#ifndef QB_JSON_INSIDE
#error "include engine/json/Json.h, not this header"
#endif

namespace json {

namespace detail {
// Matches std::vector with whatever allocator; a const-qualified or derived type gives false. The
// two traits below work alike, so pass them plain value types.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    // The readers need a real reference to the element just added, and std::vector<bool> hands out
    // proxy objects instead.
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
// Depends on T so that a static_assert on it fires when its branch is instantiated, not as soon as
// the template is parsed.
template <class T>
inline constexpr bool kAlwaysFalse = false;
}  // namespace detail


// ReadValue calls ReadRecord, whose table calls ReadValue again for the fields, so the name must
// be known before either body.
template <class T>
bool ReadValue(Node n, T& out, ReadContext& ctx);
template <class T>
void WriteValue(std::string& out, const T& value);

namespace detail {

// Reads through int64 first and narrows only after a range check. N is a Node or a Scalar. On
// failure out keeps its old value.
template <class N, class T>
bool ReadInteger(const N& n, T& out, ReadContext& ctx) {
    std::int64_t v = 0;
    if (!n.GetInt(v)) return ctx.Expected("a whole number", n.kind());
    if constexpr (std::is_unsigned_v<T>) {
        // The sign is tested before the cast: for a uint64_t target, -1 would turn into the
        // largest value and pass the second test. For uint8_t, 255 is accepted and 256 refused.
        if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<T>::max())
            return ctx.Fail("number out of range");
    } else {
        // For int8_t this lets -128 to 127 through; 128 fails here instead of wrapping to -128 in
        // the cast below.
        if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
            return ctx.Fail("number out of range");
    }
    out = static_cast<T>(v);
    return true;
}

template <class K>
bool ReadKey(std::string_view text, K& out, ReadContext& ctx) {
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

template <class T>
void Put(TextSink& out, const T& value);

template <class K>
void PutKey(TextSink& out, const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        PutString(out, key);
    } else {
        out.Put('"');
        if constexpr (std::is_signed_v<K>)
            PutInteger(out, static_cast<long long>(key));
        else
            PutInteger(out, static_cast<unsigned long long>(key));
        out.Put('"');
    }
}

// Compile-time table for the tree engine, pairing each field name with a function that reads that
// field. Entry i belongs to field i of the record's list, which is what lets ReadRecord search by
// position.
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
        // The index is a template argument and kFields is static, so the lambda captures nothing
        // and can decay to the plain function pointer in Entry.
        return {{Entry{std::get<I>(kFields).name, [](Node n, T& rec, ReadContext& ctx) {
                           return ReadValue(n, rec.*(std::get<I>(kFields).member), ctx);
                       }}...}};
    }
    static constexpr std::array<Entry, N> kEntries = Make(std::make_index_sequence<N>{});
};

// Fills the fields named by the object and leaves the others as they are; ReadValue resets the
// record beforehand, so absent fields hold their defaults.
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
        // Searches from hint and wraps round once. With fields a, b, c and keys a, c, b: a matches
        // at 0, c is found at 2 after trying 1, then hint is 3, which wraps to 0 and finds b at 1.
        // As hint is at most N, one subtraction is enough.
        for (std::size_t k = 0; k < Table::N; ++k) {
            std::size_t idx = hint + k;
            if (idx >= Table::N) idx -= Table::N;
            if (entries[idx].name == key) {
                found = idx;
                break;
            }
        }
        // The skipped value is not checked against a type, and hint stays put, so the next known
        // key still starts at the right field.
        if (found == Table::N) continue;  // a key without a field is ignored
        ctx.PushKey(key);
        // On failure the key stays on the path. The error was recorded with that path already, and
        // the read ends here.
        if (!entries[found].read(n.at(i), out, ctx)) return false;
        ctx.Pop();
        hint = found + 1;
    }
    return true;
}

// The keys of a record as the writer puts them, worked out once at compile
// time: ,"name": for each field, one after another.
template <class T>
struct RecordKeys {
    static constexpr auto kFields = FieldsOf<T>();
    static constexpr std::size_t N = std::tuple_size_v<decltype(kFields)>;
    static constexpr std::size_t Length(const char* s) {
        std::size_t n = 0;
        while (s[n] != '\0') ++n;
        return n;
    }
    // Where the text of field i starts; kStart[N] is the end.
    static constexpr std::array<std::size_t, N + 1> kStart = [] {
        std::array<std::size_t, N + 1> start{};
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            ((start[I + 1] = start[I] + Length(std::get<I>(kFields).name) + 4), ...);
        }(std::make_index_sequence<N>{});
        return start;
    }();
    static constexpr std::array<char, kStart[N] + 1> kText = [] {
        std::array<char, kStart[N] + 1> text{};
        std::size_t at = 0;
        auto one = [&](const char* name) {
            text[at++] = ',';
            text[at++] = '"';
            for (std::size_t k = 0; name[k] != '\0'; ++k) text[at++] = name[k];
            text[at++] = '"';
            text[at++] = ':';
        };
        std::apply([&](const auto&... f) { (one(f.name), ...); }, kFields);
        return text;
    }();
};

template <class T>
void PutRecord(TextSink& out, const T& value) {
    using Keys = RecordKeys<T>;
    if constexpr (Keys::N == 0) {
        out.Write("{}", 2);
    } else {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            auto one = [&](auto index, const auto& field) {
                constexpr std::size_t i = decltype(index)::value;
                if constexpr (i == 0) {
                    // {"name": in place of ,"name":
                    out.Put('{');
                    out.Write(Keys::kText.data() + 1, Keys::kStart[1] - 1);
                } else {
                    out.Write(Keys::kText.data() + Keys::kStart[i], Keys::kStart[i + 1] - Keys::kStart[i]);
                }
                Put(out, value.*(field.member));
            };
            (one(std::integral_constant<std::size_t, I>{}, std::get<I>(Keys::kFields)), ...);
        }(std::make_index_sequence<Keys::N>{});
        out.Put('}');
    }
}

}  // namespace detail

class Scalar;

namespace detail {
// The types ReadScalar has a branch for. Keep the two in step: a type added only here runs into
// the static_assert in ReadScalar.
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
        if constexpr (std::is_same_v<N, Scalar>) {
            if (n.kind() != Node::Kind::String) return ctx.Expected("a text", n.kind());
            out.assign(n.s_);
        } else {
            const std::string* s = n.GetString();
            if (!s) return ctx.Expected("a text", n.kind());
            out = *s;
        }
        return true;
    }
}
}  // namespace detail

// Reads one value.  Null reads as an empty text, list, map or default record;
// for a number or bool it is an error.  Enums read from their numbers.
template <class T>
bool ReadValue(Node n, T& out, ReadContext& ctx) {
    // Tested first, so a type's own text form takes precedence over its field list or its being an
    // enum.
    if constexpr (CustomJson<T>) {
        // Null is passed on as well, so QbJsonRead decides what it means. Before returning false
        // it must record an error in ctx: Read returns ctx.error(), and an empty one counts as
        // success.
        return QbJsonRead(n, out, ctx);
    } else if constexpr (detail::kScalar<T>) {
        return detail::ReadScalar(n, out, ctx);
    } else if constexpr (detail::IsOptional<T>::value) {
        // Handled here and not passed down, so null for an optional text gives nullopt and not an
        // empty text.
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
            // The element is created in place and then filled. If it fails, the list keeps the
            // elements read so far; Read shields its caller from this by working on a temporary.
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
            // Pushed before ReadKey so that a bad key is reported at its own path. The path holds
            // a view of keyText, which lives in the parsed tree and outlasts the matching Pop.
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
        // Clears what the target held, so a key missing from the text gives the field's default
        // and not an old value.
        out = T{};
        if (n.IsNull()) return true;
        return detail::ReadRecord(n, out, ctx);
    } else {
        static_assert(detail::kAlwaysFalse<T>, "type has no JSON form: add QB_JSON_RECORD or QbJsonRead/QbJsonWrite");
    }
}

namespace detail {
// Writes one value: compact, records with every field in declaration order,
// nullopt as null, floats as FloatText, enums as numbers.
template <class T>
void Put(TextSink& out, const T& value) {
    if constexpr (CustomJson<T>) {
        QbJsonWrite(out.Pause(), value);
        out.Reopen();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (value)
            out.Write("true", 4);
        else
            out.Write("false", 5);
    } else if constexpr (std::is_enum_v<T>) {
        Put(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>)
            PutInteger(out, static_cast<long long>(value));
        else
            PutInteger(out, static_cast<unsigned long long>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        PutFloat(out, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        PutDouble(out, static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        PutString(out, value);
    } else if constexpr (IsOptional<T>::value) {
        if (value)
            Put(out, *value);
        else
            out.Write("null", 4);
    } else if constexpr (IsVector<T>::value) {
        out.Put('[');
        bool first = true;
        for (const auto& item : value) {
            if (!first) out.Put(',');
            first = false;
            Put(out, item);
        }
        out.Put(']');
    } else if constexpr (IsOrderedMap<T>::value) {
        out.Put('{');
        bool first = true;
        for (const auto& [k, v] : value) {
            if (!first) out.Put(',');
            first = false;
            PutKey(out, k);
            out.Put(':');
            Put(out, v);
        }
        out.Put('}');
    } else if constexpr (Record<T>) {
        PutRecord(out, value);
    } else {
        static_assert(kAlwaysFalse<T>, "type has no JSON form: add QB_JSON_RECORD or QbJsonRead/QbJsonWrite");
    }
}
}  // namespace detail

// Appends one value to out (see detail::Put).
template <class T>
void WriteValue(std::string& out, const T& value) {
    detail::TextSink sink(out);
    detail::Put(sink, value);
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
    bool GetBool(bool& out) const {
        if (kind_ != Node::Kind::Bool) return false;
        out = b_;
        return true;
    }
    bool GetInt(std::int64_t& out) const {
        if (kind_ == Node::Kind::Integer) {
            if (unsigned_) {
                if (u_ > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
                out = static_cast<std::int64_t>(u_);
            } else {
                out = i_;
            }
            return true;
        }
        if (kind_ == Node::Kind::Float) {
            if (!std::isfinite(d_) || std::trunc(d_) != d_ || d_ < -9.2e18 || d_ > 9.2e18) return false;
            out = static_cast<std::int64_t>(d_);
            return true;
        }
        return false;
    }
    bool GetNumber(double& out) const {
        if (kind_ == Node::Kind::Float)
            out = d_;
        else if (kind_ == Node::Kind::Integer)
            out = unsigned_ ? static_cast<double>(u_) : static_cast<double>(i_);
        else
            return false;
        return true;
    }

    Node::Kind kind_ = Node::Kind::Null;
    bool b_ = false;
    bool unsigned_ = false;
    std::int64_t i_ = 0;
    std::uint64_t u_ = 0;
    double d_ = 0;
    std::string_view s_;  // a text: valid only while the event is handled
};

namespace detail {

struct Ops;
// The number of elements a record's list or map field held when it was
// last read (the largest of late): the next read of that field makes this
// much room in the target itself, and needs no scratch container when the
// guess is right.  Only a guess (any thread may read the field): a wrong one
// costs a copy, never a different result.
using SizeHint = std::atomic<std::size_t>;
// Where the next value goes; ops nullptr: the value is skipped.  fresh: the
// target has just been made (a new element, or a record's field met for
// the first time in it), so a record there needs no reset.
struct Slot {
    void* target = nullptr;
    const Ops* ops = nullptr;
    SizeHint* sizeHint = nullptr;
    bool fresh = false;
};
enum class FrameKind { Record, Map, Array, Skip, Select };
// An open object or array.
struct Frame {
    FrameKind kind = FrameKind::Skip;
    void* target = nullptr;
    const Ops* ops = nullptr;
    std::uint64_t hint = 0;   // a record: the field after the last one read; a map: KeyBit of each key
    std::uint64_t index = 0;  // a list: the next element's index; a record: a bit for each field read
    void* scratch = nullptr;  // a list's or map's scratch container while it is open (nullptr: none)
    void* into = nullptr;     // where a map's keys go: its scratch container or its target
    SizeHint* sizeHint = nullptr;
};

// One of 64 bits for a map key: a key whose bit no earlier key of the map
// set is new to it, and needs no search.
inline std::uint64_t KeyBit(std::string_view key) {
    if (key.empty()) return 1;
    const auto byte = [](char c) { return std::uint64_t{static_cast<unsigned char>(c)}; };
    const std::uint64_t mix =
        key.size() + (byte(key[0]) << 8) + (byte(key[key.size() / 2]) << 16) + (byte(key.back()) << 24);
    return std::uint64_t{1} << ((mix * 0x9E3779B97F4A7C15ULL) >> 58);
}
template <class K>
std::uint64_t KeyBit(const K& key) {
    return std::uint64_t{1} << ((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ULL) >> 58);
}

// The value slot of a key met in a map being read (`bits`: the KeyBit of
// each key so far): a new key is appended, one that may repeat an earlier
// key is looked for and its value reset.  Null when the text is no key of
// the map's key type (ctx says why).
template <class M>
typename M::mapped_type* MapEntry(M& out, std::string_view text, std::uint64_t& bits, ReadContext& ctx) {
    auto add = [&](const auto& key) {
        const std::uint64_t bit = KeyBit(key);
        if (bits & bit) return &out.Reset(key);
        bits |= bit;
        return &out.AppendNew(key);
    };
    if constexpr (std::is_same_v<typename M::key_type, std::string>) {
        return add(text);
    } else {
        typename M::key_type key{};
        if (!ReadKey(text, key, ctx)) return nullptr;
        return add(key);
    }
}

// A list or map is gathered in a scratch container of its type and moved
// into its target at its end, in storage of exactly its size: a large file
// holds hundreds of thousands of small lists, and growing each in place
// would allocate several times and leave up to half of its room unused.
// Scratch containers are kept for the next list, a few per type and thread.
// A record's field whose size is known from its last read (SizeHint) is
// read straight into its target instead, made that large first; a list of
// another size is then copied into storage of its size at its end.
template <class T>
class ScratchPool {
public:
    static T* Take() {
        std::vector<T*>& free = Free();
        if (free.empty()) return new T();
        T* t = free.back();
        free.pop_back();
        return t;
    }
    // Clears t and keeps it (a large one goes back to the heap).
    static void Give(T* t) noexcept {
        std::vector<T*>& free = Free();
        t->clear();
        if (free.size() >= kKept || t->capacity() * sizeof(typename T::value_type) > kKeptBytes) {
            delete t;
            return;
        }
        free.push_back(t);  // room for kKept reserved: no allocation
    }

private:
    static constexpr std::size_t kKept = 16;
    static constexpr std::size_t kKeptBytes = 64 * 1024;
    struct Kept {
        std::vector<T*> free;
        Kept() { free.reserve(kKept); }
        ~Kept() {
            for (T* t : free) delete t;
        }
    };
    static std::vector<T*>& Free() {
        thread_local Kept kept;
        return kept.free;
    }
};
// What a type does with each event.
struct Ops {
    bool (*scalar)(void* target, const Scalar& v, ReadContext& ctx);
    bool (*beginObject)(void* target, const Ops* self, SizeHint* hint, bool fresh, Frame& frame, ReadContext& ctx);
    bool (*beginArray)(void* target, const Ops* self, SizeHint* hint, Frame& frame, ReadContext& ctx);
    bool (*key)(Frame& frame, std::string_view key, Slot& slot, ReadContext& ctx);
    Slot (*element)(Frame& frame);
    // A list or map ends: its elements go to the target (keep) or are
    // dropped, and its scratch container (if any) back to its pool.
    void (*end)(Frame& frame, bool keep);
};

template <class T>
constexpr Ops MakeOps();
// One constant table per type. Slots, frames and record tables refer to it by address.
template <class T>
inline constexpr Ops kOps = MakeOps<T>();

// The wording matches what ReadValue and ReadScalar report, so the message for a wrong kind does
// not depend on the engine.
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

// Looks for a custom text form at every level, because one inside forces the whole read onto the
// tree engine. A record with a list of optional C, where C is custom, gives true by way of list,
// optional and C. Map keys are not asked: they are text or whole numbers.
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
        SizeHint* sizeHint;
    };
    static constexpr auto kFields = FieldsOf<T>();
    using Fields = decltype(kFields);
    static constexpr std::size_t N = std::tuple_size_v<Fields>;
    static inline SizeHint sizes[N > 0 ? N : 1]{};
    template <std::size_t... I>
    static constexpr std::array<Entry, N> Make(std::index_sequence<I...>) {
        return {{Entry{std::get<I>(kFields).name,
                       [](void* r) -> void* { return &(static_cast<T*>(r)->*(std::get<I>(kFields).member)); },
                       &kOps<typename std::tuple_element_t<I, Fields>::Type>, &sizes[I]}...}};
    }
    static constexpr std::array<Entry, N> kEntries = Make(std::make_index_sequence<N>{});
};

// A list's scratch container: its elements in chunks that never move, each
// twice as large as the one before, so a long list (a hall of fame of
// 10,000 heroes) is moved once, into its target at its end, and not again
// each time it outgrows its room.
template <class V>
class Chunks {
public:
    using value_type = typename V::value_type;
    value_type& EmplaceBack() {
        if (chunks_.empty()) {
            chunks_.emplace_back().reserve(kFirst);
            open_ = 0;
        } else if (chunks_[open_].size() == chunks_[open_].capacity()) {
            ++open_;
            if (open_ == chunks_.size()) chunks_.emplace_back().reserve(chunks_[open_ - 1].capacity() * 2);
        }
        ++size_;
        return chunks_[open_].emplace_back();
    }
    // The elements, in their order, into storage of exactly their number.
    void MoveInto(V& out) {
        V all;
        all.reserve(size_);
        for (V& chunk : chunks_)
            for (value_type& e : chunk) all.push_back(std::move(e));
        out = std::move(all);
    }
    void clear() noexcept {
        for (V& chunk : chunks_) chunk.clear();
        open_ = 0;
        size_ = 0;
    }
    std::size_t capacity() const {
        std::size_t n = 0;
        for (const V& chunk : chunks_) n += chunk.capacity();
        return n;
    }

private:
    static constexpr std::size_t kFirst = 8;
    std::vector<V> chunks_;
    std::size_t open_ = 0;
    std::size_t size_ = 0;
};
template <class T>
struct ScratchType {
    using type = T;
};
template <class E, class A>
struct ScratchType<std::vector<E, A>> {
    using type = Chunks<std::vector<E, A>>;
};
template <class T>
using ScratchOf = typename ScratchType<T>::type;

// Opens the frame of a list or map whose target out has just been cleared:
// with a size hint, its elements go straight into out, made that large;
// without one, into a scratch container.
template <class T>
void BeginList(T& out, void* target, const Ops* self, SizeHint* hint, FrameKind kind, Frame& f) {
    const std::size_t guess = hint ? hint->load(std::memory_order_relaxed) : 0;
    f = Frame{kind, target, self, 0, 0};
    f.sizeHint = hint;
    if (guess > 0) {
        out.reserve(guess);
        f.into = target;
    } else {
        f.scratch = ScratchPool<ScratchOf<T>>::Take();
        f.into = f.scratch;
    }
}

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
    ops.beginObject = [](void* p, const Ops* self, SizeHint* hint, bool fresh, Frame& f, ReadContext& c) -> bool {
        T& out = *static_cast<T*>(p);
        if constexpr (IsOptional<T>::value) {
            (void)fresh;
            out.emplace();
            using U = typename T::value_type;
            return kOps<U>.beginObject(&*out, &kOps<U>, hint, true, f, c);
        } else if constexpr (IsOrderedMap<T>::value) {
            out.clear();
            BeginList<T>(out, p, self, hint, FrameKind::Map, f);
            return true;
        } else if constexpr (Record<T>) {
            if (!fresh) out = T{};
            f = Frame{FrameKind::Record, p, self, 0, 0};
            return true;
        } else {
            (void)fresh, (void)hint;
            return c.Expected(WhatOf<T>(), Node::Kind::Object);
        }
    };
    ops.beginArray = [](void* p, const Ops* self, SizeHint* hint, Frame& f, ReadContext& c) -> bool {
        T& out = *static_cast<T*>(p);
        if constexpr (IsOptional<T>::value) {
            out.emplace();
            using U = typename T::value_type;
            return kOps<U>.beginArray(&*out, &kOps<U>, hint, f, c);
        } else if constexpr (IsVector<T>::value) {
            out.clear();
            BeginList<T>(out, p, self, hint, FrameKind::Array, f);
            return true;
        } else {
            return c.Expected(WhatOf<T>(), Node::Kind::Array);
        }
    };
    ops.key = [](Frame& f, std::string_view key, Slot& slot, ReadContext& c) -> bool {
        if constexpr (Record<T>) {
            using Table = SaxRecordTable<T>;
            const auto& entries = Table::kEntries;
            for (std::size_t k = 0; k < Table::N; ++k) {
                std::size_t idx = f.hint + k;
                if (idx >= Table::N) idx -= Table::N;
                if (entries[idx].name == key) {
                    // A field met again (a repeated key) holds the value read before.
                    const std::uint64_t seen = idx < 64 ? std::uint64_t{1} << idx : 0;
                    const bool fresh = seen != 0 && (f.index & seen) == 0;
                    f.index |= seen;
                    slot = Slot{entries[idx].member(f.target), entries[idx].ops, entries[idx].sizeHint, fresh};
                    f.hint = idx + 1;
                    return true;
                }
            }
            slot = Slot{};  // a key without a field is ignored
            return true;
        } else if constexpr (IsOrderedMap<T>::value) {
            auto* value = MapEntry(*static_cast<T*>(f.into), key, f.hint, c);
            if (!value) return false;
            slot = Slot{value, &kOps<typename T::mapped_type>, nullptr, true};
            return true;
        } else {
            (void)f, (void)key, (void)slot, (void)c;
            return false;
        }
    };
    ops.element = [](Frame& f) -> Slot {
        if constexpr (IsVector<T>::value) {
            if (f.scratch)
                return Slot{&static_cast<ScratchOf<T>*>(f.scratch)->EmplaceBack(), &kOps<typename T::value_type>,
                            nullptr, true};
            T& out = *static_cast<T*>(f.target);
            out.emplace_back();
            return Slot{&out.back(), &kOps<typename T::value_type>, nullptr, true};
        } else {
            (void)f;
            return Slot{};
        }
    };
    ops.end = [](Frame& f, bool keep) {
        if constexpr (IsVector<T>::value || IsOrderedMap<T>::value) {
            T& out = *static_cast<T*>(f.target);
            if (auto* scratch = static_cast<ScratchOf<T>*>(f.scratch)) {
                struct Back {
                    ScratchOf<T>* scratch;
                    ~Back() { ScratchPool<ScratchOf<T>>::Give(scratch); }
                } back{scratch};
                if (!keep) return;
                if constexpr (IsVector<T>::value)
                    scratch->MoveInto(out);
                else
                    out.TakeFrom(*scratch);
            } else if (keep && out.size() != out.capacity()) {
                // Read in place, but its guessed room was not its size.
                if constexpr (IsVector<T>::value)
                    out = T(std::make_move_iterator(out.begin()), std::make_move_iterator(out.end()));
                else
                    out.ShrinkToSize();
            }
            if (keep && f.sizeHint) {
                // The largest size of late, so that fields of two sizes in turn
                // (a hero of nine skills, one of three) are made large enough
                // for either; a size far below it starts over.
                const std::size_t n = out.size();
                const std::size_t guess = f.sizeHint->load(std::memory_order_relaxed);
                if (n > guess || n * 4 < guess) f.sizeHint->store(n, std::memory_order_relaxed);
            }
        } else {
            (void)f, (void)keep;
        }
    };
    return ops;
}

// Parses text into root (or, with member set, into the value under that key
// of the top-level object).  False with the error set when anything fails.
bool SaxRead(std::string_view text, std::string_view file, Slot root, const std::string_view* member,
             ReadContext& ctx, std::optional<Error>& error);

}  // namespace detail

}  // namespace json
