#pragma once
// The game's own JSON parser, for engine/json/Json.cpp, the direct reader
// of engine/json/JsonDirect.h (and the fuzz target that holds it against
// the JSON library) alone: one pass over
// the text, its events handed to a handler, texts without escapes handed
// over as views into the text (no copy, no allocation), numbers converted
// without streams or locales.
//
// It takes exactly the texts the JSON library takes, with the same values,
// or gives up: Run() is false for anything it does not take for sure (a
// syntax error, nesting deeper than kMaxDepth, a byte-order mark, a number
// whose exact value it leaves to the library). The caller then reads the
// text with the library, which gives its own error message (or, should the
// parser have given up on a good text, the same values).
//
// Handler:
//   void Null(); void Bool(bool); void Integer(std::int64_t) (negative whole
//   numbers); void Unsigned(std::uint64_t) (the others); void Float(double)
//   (numbers with a fraction or an exponent, and whole numbers past 64 bits);
//   void String(std::string_view); void Key(std::string_view) (the view stays
//   valid until the member's value has ended); void BeginObject();
//   void EndObject(); void BeginArray(); void EndArray().
#include <charconv>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <system_error>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/Utf8.h"

namespace json::detail {

template <class Handler>
class JsonParser {
public:
    JsonParser(std::string_view text, Handler& handler, int maxDepth)
        : p_(reinterpret_cast<const unsigned char*>(text.data())), end_(p_ + text.size()), h_(handler),
          maxDepth_(maxDepth) {}

    // True when the whole text was one JSON value (white space around it).
    bool Run() {
        // A byte-order mark is the library's to skip.
        if (p_ != end_ && *p_ == 0xEF) return false;
        SkipSpace();
        if (p_ == end_ || !Value(0)) return false;
        SkipSpace();
        return p_ == end_;
    }

    // The pieces, for a reader that walks the text itself and takes the
    // values it expects straight into their targets (engine/json/JsonDirect.h).
    // Each is false where the whole parse would be.
    [[gnu::always_inline]] bool AtEnd() const { return p_ == end_; }
    // The byte at the cursor (not at the end).
    [[gnu::always_inline]] unsigned char Peek() const { return *p_; }
    [[gnu::always_inline]] void Advance() { ++p_; }
    [[gnu::always_inline]] void Space() { SkipSpace(); }
    // A text at the cursor (at its quote): a view into the text, or into a
    // scratch text kept until the next text.
    bool TakeText(std::string_view& out) { return Text(out, textScratch_); }
    // A number at the cursor, handed to the handler.
    bool TakeNumber() { return Number(); }
    // "null", "true" or "false" at the cursor.
    bool TakeLiteral(const char* word, std::size_t length) { return Literal(word, length); }
    // Any value at the cursor, its events handed to the handler; depth is
    // the nesting of the value's container.
    bool TakeValue(int depth) { return Value(depth); }

private:
    static constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    static constexpr std::uint64_t kHigh = 0x8080808080808080ULL;

    // The high bit of each zero byte of the word. Only the lowest one is
    // sure (a borrow may flag bytes above it), which is all that is used.
    static std::uint64_t ZeroBytes(std::uint64_t w) { return (w - kOnes) & ~w & kHigh; }

    // The bytes that end or escape a text, or need a closer look (a quote, a
    // backslash, a control character, a byte past ASCII) flagged by their
    // high bit; the lowest flag is the first such byte.
    static std::uint64_t Special(std::uint64_t w) {
        return (ZeroBytes(w ^ (kOnes * '"')) | ZeroBytes(w ^ (kOnes * '\\')) | ((w - kOnes * 0x20) & ~w) | w) &
               kHigh;
    }

    // Moves p_ to the first special byte of the next 16 (true), or past
    // them when there is none (false). At least 16 bytes are left.
    bool FindSpecial16() {
#if defined(__SSE2__)
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_));
        // Signed: bytes past ASCII are negative, so below 0x20 as well.
        const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')),
                                                          _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))),
                                             _mm_cmplt_epi8(v, _mm_set1_epi8(0x20)));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(special));
        if (mask == 0) {
            p_ += 16;
            return false;
        }
        p_ += __builtin_ctz(mask);
        return true;
#else
        for (int half = 0; half < 2; ++half) {
            std::uint64_t w;
            std::memcpy(&w, p_, 8);
            if (const std::uint64_t m = Special(w)) {
                p_ += __builtin_ctzll(m) >> 3;
                return true;
            }
            p_ += 8;
        }
        return false;
#endif
    }

    [[gnu::always_inline]] void SkipSpace() {
        if (p_ != end_ && *p_ > ' ') return;
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    // p_ is at the first byte of a value (not the end).
    bool Value(int depth) {
        switch (*p_) {
            case '{': return Object(depth + 1);
            case '[': return Array(depth + 1);
            case '"': {
                std::string_view s;
                if (!Text(s, textScratch_)) return false;
                h_.String(s);
                return true;
            }
            case 't':
                if (!Literal("true", 4)) return false;
                h_.Bool(true);
                return true;
            case 'f':
                if (!Literal("false", 5)) return false;
                h_.Bool(false);
                return true;
            case 'n':
                if (!Literal("null", 4)) return false;
                h_.Null();
                return true;
            default: return Number();
        }
    }

    bool Literal(const char* word, std::size_t length) {
        if (static_cast<std::size_t>(end_ - p_) < length || std::memcmp(p_, word, length) != 0) return false;
        p_ += length;
        return true;
    }

    bool Object(int depth) {
        if (depth > maxDepth_) return false;
        ++p_;
        h_.BeginObject();
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            h_.EndObject();
            return true;
        }
        std::string& keyScratch = KeyScratch(depth);
        for (;;) {
            if (p_ == end_ || *p_ != '"') return false;
            std::string_view key;
            if (!Text(key, keyScratch)) return false;
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            SkipSpace();
            if (p_ == end_) return false;
            h_.Key(key);
            if (!Value(depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ',') {
                ++p_;
                SkipSpace();
                continue;
            }
            if (*p_ != '}') return false;
            ++p_;
            h_.EndObject();
            return true;
        }
    }

    bool Array(int depth) {
        if (depth > maxDepth_) return false;
        ++p_;
        h_.BeginArray();
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            h_.EndArray();
            return true;
        }
        for (;;) {
            if (p_ == end_ || !Value(depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ',') {
                ++p_;
                SkipSpace();
                continue;
            }
            if (*p_ != ']') return false;
            ++p_;
            h_.EndArray();
            return true;
        }
    }

    // Keys of each depth keep their own scratch text (in a deque, so that it
    // never moves): a key with escapes must outlive the values under it.
    std::string& KeyScratch(int depth) {
        if (static_cast<std::size_t>(depth) >= keyScratch_.size()) keyScratch_.resize(static_cast<std::size_t>(depth) + 1);
        return keyScratch_[static_cast<std::size_t>(depth)];
    }

    // Moves p_ past the plain bytes of a text (no quote, backslash or control
    // character; well-formed UTF-8). False on a malformed sequence.
    bool SkipPlain() {
        for (;;) {
            while (end_ - p_ >= 16 && !FindSpecial16()) {
            }
            if (p_ == end_) return true;
            const unsigned c = *p_;
            if (c < 0x80) {
                if (c == '"' || c == '\\' || c < 0x20) return true;
                ++p_;
                continue;
            }
            const std::size_t n = engine::utf8::SequenceLength(p_, static_cast<std::size_t>(end_ - p_));
            if (n == 0) return false;
            p_ += n;
        }
    }

    // p_ is at the opening quote. Without escapes, out views the text;
    // with them, the decoded text in scratch.
    bool Text(std::string_view& out, std::string& scratch) {
        ++p_;
        const unsigned char* start = p_;
        if (!SkipPlain() || p_ == end_ || *p_ < 0x20) return false;
        if (*p_ == '"') {
            out = std::string_view(reinterpret_cast<const char*>(start), static_cast<std::size_t>(p_ - start));
            ++p_;
            return true;
        }
        scratch.assign(reinterpret_cast<const char*>(start), static_cast<std::size_t>(p_ - start));
        for (;;) {
            // p_ is at a backslash.
            if (!Escape(scratch)) return false;
            start = p_;
            if (!SkipPlain() || p_ == end_ || *p_ < 0x20) return false;
            scratch.append(reinterpret_cast<const char*>(start), static_cast<std::size_t>(p_ - start));
            if (*p_ == '"') {
                ++p_;
                out = scratch;
                return true;
            }
        }
    }

    // Four hex digits at p_ (moved past them), or -1.
    int Hex4() {
        if (end_ - p_ < 4) return -1;
        int v = 0;
        for (int k = 0; k < 4; ++k) {
            const unsigned c = *p_++;
            int d;
            if (c >= '0' && c <= '9')
                d = static_cast<int>(c - '0');
            else if (c >= 'a' && c <= 'f')
                d = static_cast<int>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                d = static_cast<int>(c - 'A' + 10);
            else
                return -1;
            v = v * 16 + d;
        }
        return v;
    }

    bool Escape(std::string& out) {
        ++p_;
        if (p_ == end_) return false;
        const unsigned c = *p_++;
        switch (c) {
            case '"': out.push_back('"'); return true;
            case '\\': out.push_back('\\'); return true;
            case '/': out.push_back('/'); return true;
            case 'b': out.push_back('\b'); return true;
            case 'f': out.push_back('\f'); return true;
            case 'n': out.push_back('\n'); return true;
            case 'r': out.push_back('\r'); return true;
            case 't': out.push_back('\t'); return true;
            case 'u': break;
            default: return false;
        }
        int cp = Hex4();
        if (cp < 0 || (cp >= 0xDC00 && cp <= 0xDFFF)) return false;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A high surrogate takes the low one that must follow.
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            const int low = Hex4();
            if (low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        engine::utf8::Append(out, static_cast<char32_t>(cp));
        return true;
    }

    // p_ is at the first byte of something that should be a number.
    bool Number() {
        const unsigned char* const start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_) return false;
        // Up to 19 significant digits are gathered exactly.
        std::uint64_t mantissa = 0;
        int digits = 0;         // significant digits gathered
        bool dropped = false;   // more digits than gathered
        int exponent = 0;       // of the gathered digits
        if (*p_ == '0') {
            ++p_;
        } else if (*p_ >= '1' && *p_ <= '9') {
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') {
                if (digits < 19) {
                    mantissa = mantissa * 10 + (*p_ - '0');
                    ++digits;
                } else {
                    dropped = true;
                }
                ++p_;
            }
        } else {
            return false;
        }
        bool whole = true;
        if (p_ != end_ && *p_ == '.') {
            whole = false;
            ++p_;
            const unsigned char* first = p_;
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') {
                if (digits < 19) {
                    if (mantissa != 0 || *p_ != '0') {
                        mantissa = mantissa * 10 + (*p_ - '0');
                        ++digits;
                    }
                    --exponent;
                } else {
                    dropped = true;
                }
                ++p_;
            }
            if (p_ == first) return false;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            bool minus = false;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) minus = *p_++ == '-';
            const unsigned char* first = p_;
            int e = 0;
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') {
                if (e < 100000) e = e * 10 + (*p_ - '0');
                ++p_;
            }
            if (p_ == first) return false;
            exponent += minus ? -e : e;
        }
        const char* const tokenBegin = reinterpret_cast<const char*>(start);
        const char* const tokenEnd = reinterpret_cast<const char*>(p_);
        if (whole && !dropped) {
            // At most 19 digits: the value fits 64 bits.
            if (!negative) {
                h_.Unsigned(mantissa);
                return true;
            }
            if (mantissa <= std::uint64_t{1} << 63) {
                h_.Integer(static_cast<std::int64_t>(0 - mantissa));
                return true;
            }
        } else if (whole && !negative) {
            std::uint64_t v = 0;
            const auto r = std::from_chars(tokenBegin, tokenEnd, v);
            if (r.ec == std::errc() && r.ptr == tokenEnd) {
                h_.Unsigned(v);
                return true;
            }
        }
        // Exact in one step: a mantissa below 2^53 times or by a power of ten
        // below 10^23, both doubles without rounding.
        if (!dropped && mantissa <= (std::uint64_t{1} << 53) && exponent >= -22 && exponent <= 22) {
            static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
            // Zeros at the end of the fraction change nothing but cost a
            // division: 340.0 is 340, not 3400 / 10 (the same double).
            while (exponent < 0 && mantissa != 0 && mantissa % 10 == 0) {
                mantissa /= 10;
                ++exponent;
            }
            double d = static_cast<double>(mantissa);
            if (mantissa != 0 && exponent != 0) d = exponent < 0 ? d / kPowers[-exponent] : d * kPowers[exponent];
            h_.Float(negative ? -d : d);
            return true;
        }
        double d = 0;
        const auto r = std::from_chars(tokenBegin, tokenEnd, d);
        // Out of range (or anything unusual): the library's to judge.
        if (r.ec != std::errc() || r.ptr != tokenEnd) return false;
        h_.Float(d);
        return true;
    }

    const unsigned char* p_;
    const unsigned char* const end_;
    Handler& h_;
    const int maxDepth_;
    std::string textScratch_;
    std::deque<std::string> keyScratch_;
};

}  // namespace json::detail
