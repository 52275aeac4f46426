#pragma once
// Reading a whole text straight into its target, for the large lists (the
// hall of fame): the game's own parser walked in the shape of the target's
// type, each value taken into its member as it is met, with no events,
// frames or slots in between (about half the time of json::Read for a
// hall of fame).
//
// It takes the plain case alone and gives up on anything else: a value
// that does not fit its member, a syntax error, nesting deeper than
// kMaxDepth, a byte-order mark, a number the parser leaves to the library,
// running out of memory. json::Read then reads the text from the start, so
// every value, refusal and message is json::Read's. The values it takes
// are json::Read's as well: the same scalar readers, nulls, repeated keys
// (a record's field read again, a map's key keeping its first place),
// unknown keys skipped, lists and maps in storage of exactly their size.
#include <exception>
#include <iterator>
#include <optional>
#include <string_view>

#include "engine/json/Json.h"
#include "engine/json/JsonParser.h"

namespace json {

namespace detail {

// The parser's events while the direct reader walks the text: the last
// number is kept, everything else (values of unknown keys) dropped.
struct NumberCatch {
    Scalar number;
    void Null() {}
    void Bool(bool) {}
    void Integer(std::int64_t v) {
        number.kind_ = Node::Kind::Integer;
        number.unsigned_ = false;
        number.i_ = v;
    }
    void Unsigned(std::uint64_t v) {
        number.kind_ = Node::Kind::Integer;
        number.unsigned_ = true;
        number.u_ = v;
    }
    void Float(double v) {
        number.kind_ = Node::Kind::Float;
        number.d_ = v;
    }
    void String(std::string_view) {}
    void Key(std::string_view) {}
    void BeginObject() {}
    void EndObject() {}
    void BeginArray() {}
    void EndArray() {}
};

class DirectReader;

// A record's fields for the direct reader, in declaration order.
template <class T>
struct DirectTable {
    using TakeFn = bool (*)(DirectReader& reader, void* record, SizeHint* hint, bool fresh, int depth);
    struct Entry {
        std::string_view name;
        TakeFn take;
        SizeHint* sizeHint;
    };
    static constexpr auto kFields = FieldsOf<T>();
    static constexpr std::size_t N = std::tuple_size_v<decltype(kFields)>;
    template <std::size_t... I>
    static constexpr std::array<Entry, N> Make(std::index_sequence<I...>);
    static constexpr std::array<Entry, N> kEntries = Make(std::make_index_sequence<N>{});
};

class DirectReader {
public:
    explicit DirectReader(std::string_view text) : parser_(text, catch_, kMaxDepth) {}
    DirectReader(const DirectReader&) = delete;
    DirectReader& operator=(const DirectReader&) = delete;

    // True when the whole text was one value, taken into out.
    template <class T>
    bool Whole(T& out) {
        // A byte-order mark is the library's to skip.
        if (!parser_.AtEnd() && parser_.Peek() == 0xEF) return false;
        parser_.Space();
        if (parser_.AtEnd() || !Take(out, nullptr, false, 0)) return false;
        parser_.Space();
        return parser_.AtEnd();
    }

    // The value at the cursor (not at the end) into out. hint: the size
    // hint of the record field out is; fresh: out has just been made;
    // depth: the containers open around the value.
    template <class T>
    bool Take(T& out, SizeHint* hint, bool fresh, int depth) {
        const unsigned char c = parser_.Peek();
        if constexpr (IsOptional<T>::value) {
            if (c == 'n') {
                if (!parser_.TakeLiteral("null", 4)) return false;
                out.reset();
                return true;
            }
            out.emplace();
            return Take(*out, hint, true, depth);
        } else if constexpr (kScalar<T>) {
            (void)hint, (void)fresh, (void)depth;
            if constexpr (std::is_same_v<T, std::string>) {
                if (c == '"') {
                    std::string_view text;
                    if (!parser_.TakeText(text)) return false;
                    out.assign(text);
                    return true;
                }
            }
            switch (c) {
                case '{':
                case '[': return false;
                case '"':
                case 't':
                case 'f':
                case 'n': {
                    Scalar s;
                    if (!OtherScalar(c, s)) return false;
                    return ReadScalar(s, out, ctx_);
                }
                default:
                    if (!parser_.TakeNumber()) return false;
                    return ReadScalar(catch_.number, out, ctx_);
            }
        } else if constexpr (IsVector<T>::value || IsOrderedMap<T>::value || Record<T>) {
            if (c == 'n') {
                if (!parser_.TakeLiteral("null", 4)) return false;
                if constexpr (Record<T>)
                    out = T{};
                else
                    out.clear();
                return true;
            }
            if constexpr (IsVector<T>::value) {
                (void)fresh;
                return c == '[' && List(out, hint, depth + 1);
            } else if constexpr (IsOrderedMap<T>::value) {
                (void)fresh;
                return c == '{' && Map(out, hint, depth + 1);
            } else {
                (void)hint;
                return c == '{' && RecordAt(out, fresh, depth + 1);
            }
        } else {
            static_assert(kAlwaysFalse<T>, "type has no JSON form: add QB_JSON_RECORD or QbJsonRead/QbJsonWrite");
        }
    }

private:
    // A text, true, false or null at the cursor.
    bool OtherScalar(unsigned char c, Scalar& s) {
        switch (c) {
            case '"': s.kind_ = Node::Kind::String; return parser_.TakeText(s.s_);
            case 't': s.kind_ = Node::Kind::Bool; s.b_ = true; return parser_.TakeLiteral("true", 4);
            case 'f': s.kind_ = Node::Kind::Bool; s.b_ = false; return parser_.TakeLiteral("false", 5);
            default: s.kind_ = Node::Kind::Null; return parser_.TakeLiteral("null", 4);
        }
    }

    // After a member or element: the cursor past the comma (at the next
    // one, ended false) or past the closing byte (ended true).
    bool Next(unsigned char close, bool& ended) {
        parser_.Space();
        if (parser_.AtEnd()) return false;
        const unsigned char c = parser_.Peek();
        parser_.Advance();
        if (c == close) {
            ended = true;
            return true;
        }
        if (c != ',') return false;
        parser_.Space();
        return !parser_.AtEnd();
    }

    // A key and its colon at the cursor; the cursor then at its value.
    bool KeyAt(std::string_view& key) {
        if (parser_.Peek() != '"' || !parser_.TakeText(key)) return false;
        parser_.Space();
        if (parser_.AtEnd() || parser_.Peek() != ':') return false;
        parser_.Advance();
        parser_.Space();
        return !parser_.AtEnd();
    }

    // Past the opening byte: true with the cursor past the closing one when
    // the container is empty, false at its first member or element.
    bool OpenEmpty(unsigned char close, bool& ok) {
        parser_.Advance();
        parser_.Space();
        ok = !parser_.AtEnd();
        if (ok && parser_.Peek() == close) {
            parser_.Advance();
            return true;
        }
        return false;
    }

    // A list or map read into out (made as large as its hint says) or into
    // a scratch container: as json::Read keeps them, in storage of exactly
    // their size, the hint updated.
    template <class T>
    static ScratchOf<T>* BeginInto(T& out, SizeHint* hint) {
        const std::size_t guess = hint ? hint->load(std::memory_order_relaxed) : 0;
        if (guess > 0) {
            out.reserve(guess);
            return nullptr;
        }
        return ScratchPool<ScratchOf<T>>::Take();
    }
    template <class T>
    static void EndInto(T& out, ScratchOf<T>* scratch, SizeHint* hint) {
        if (scratch) {
            if constexpr (IsVector<T>::value)
                scratch->MoveInto(out);
            else
                out.TakeFrom(*scratch);
        } else if (out.size() != out.capacity()) {
            if constexpr (IsVector<T>::value)
                out = T(std::make_move_iterator(out.begin()), std::make_move_iterator(out.end()));
            else
                out.ShrinkToSize();
        }
        if (hint) {
            const std::size_t n = out.size();
            const std::size_t guess = hint->load(std::memory_order_relaxed);
            if (n > guess || n * 4 < guess) hint->store(n, std::memory_order_relaxed);
        }
    }
    // An empty list or map: no room kept from an earlier copy of its key.
    template <class T>
    static bool EndEmpty(T& out, SizeHint* hint) {
        out = T{};
        EndInto(out, nullptr, hint);
        return true;
    }
    template <class T>
    struct GiveBack {
        ScratchOf<T>* scratch;
        ~GiveBack() {
            if (scratch) ScratchPool<ScratchOf<T>>::Give(scratch);
        }
    };

    template <class T>
    bool List(T& out, SizeHint* hint, int depth) {
        if (depth > kMaxDepth) return false;
        out.clear();
        bool ok;
        if (OpenEmpty(']', ok)) return EndEmpty(out, hint);
        if (!ok) return false;
        GiveBack<T> scratch{BeginInto(out, hint)};
        for (bool ended = false; !ended;) {
            auto& element = scratch.scratch ? scratch.scratch->EmplaceBack() : out.emplace_back();
            if (!Take(element, nullptr, true, depth) || !Next(']', ended)) return false;
        }
        EndInto(out, scratch.scratch, hint);
        return true;
    }

    template <class T>
    bool Map(T& out, SizeHint* hint, int depth) {
        if (depth > kMaxDepth) return false;
        out.clear();
        bool ok;
        if (OpenEmpty('}', ok)) return EndEmpty(out, hint);
        if (!ok) return false;
        GiveBack<T> scratch{BeginInto(out, hint)};
        T& into = scratch.scratch ? *scratch.scratch : out;
        std::uint64_t keyBits = 0;
        for (bool ended = false; !ended;) {
            std::string_view text;
            if (!KeyAt(text)) return false;
            auto* value = MapEntry(into, text, keyBits, ctx_);
            if (!value || !Take(*value, nullptr, true, depth) || !Next('}', ended)) return false;
        }
        EndInto(out, scratch.scratch, hint);
        return true;
    }

    template <class T>
    bool RecordAt(T& out, bool fresh, int depth) {
        if (depth > kMaxDepth) return false;
        if (!fresh) out = T{};
        bool ok;
        if (OpenEmpty('}', ok)) return true;
        if (!ok) return false;
        using Table = DirectTable<T>;
        const auto& entries = Table::kEntries;
        std::size_t after = 0;   // the field after the last one read
        std::uint64_t read = 0;  // a bit for each field read
        for (bool ended = false; !ended;) {
            std::string_view key;
            if (!KeyAt(key)) return false;
            // Files list the fields in declaration order.
            std::size_t found = Table::N;
            for (std::size_t k = 0; k < Table::N; ++k) {
                std::size_t idx = after + k;
                if (idx >= Table::N) idx -= Table::N;
                if (entries[idx].name == key) {
                    found = idx;
                    break;
                }
            }
            if (found == Table::N) {
                // A key without a field: its value is skipped.
                if (!parser_.TakeValue(depth)) return false;
            } else {
                // A field met again (a repeated key) holds the value read before.
                const std::uint64_t bit = found < 64 ? std::uint64_t{1} << found : 0;
                const bool first = bit != 0 && (read & bit) == 0;
                read |= bit;
                if (!entries[found].take(*this, &out, entries[found].sizeHint, first, depth)) return false;
                after = found + 1;
            }
            if (!Next('}', ended)) return false;
        }
        return true;
    }

    NumberCatch catch_;
    JsonParser<NumberCatch> parser_;
    // For the scalar readers; a refusal only makes the reader give up.
    ReadContext ctx_;
};

template <class T>
template <std::size_t... I>
constexpr std::array<typename DirectTable<T>::Entry, DirectTable<T>::N> DirectTable<T>::Make(std::index_sequence<I...>) {
    return {{Entry{std::get<I>(kFields).name,
                   [](DirectReader& reader, void* record, SizeHint* hint, bool fresh, int depth) {
                       return reader.Take(static_cast<T*>(record)->*(std::get<I>(kFields).member), hint, fresh, depth);
                   },
                   &SaxRecordTable<T>::sizes[I]}...}};
}

}  // namespace detail

// Reads the text into out as json::Read does, with the same result, value
// or error; the plain case goes straight into the target.
template <class T>
std::optional<Error> ReadDirect(std::string_view text, T& out, std::string_view file = {}) {
    if constexpr (!detail::HasCustom<T>()) {
        try {
            T value{};
            detail::DirectReader reader(text);
            if (reader.Whole(value)) {
                out = std::move(value);
                return std::nullopt;
            }
        } catch (const std::exception&) {
            // Out of memory, say: json::Read tells.
        }
    }
    return Read(text, out, file);
}

}  // namespace json
