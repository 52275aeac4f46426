/*
 * Reads JSON two ways and writes JSON text. Document::Parse builds a whole tree that Node looks
 * into; SaxRead builds none and has a Binder pass parser events straight to the slots of a target.
 * SaxRead tries JsonParser first and, when that gives up, starts over with the library's parser,
 * whose message describes a broken text. On both of its paths a syntax error outranks a value that
 * does not fit, and ReadContext keeps the first misfit with its path. The writing half formats
 * numbers and strings through TextSink, which works directly in the caller's string.
 */
#include "engine/json/Json.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Utf8.h"
#include "engine/json/JsonParser.h"

namespace json {

using Value = nlohmann::ordered_json;

// The parser's message in plain words: "line 2, column 8: unexpected '}';
// expected string literal", without the library's exception id.
std::string PlainMessage(std::string_view what) {
    std::string s(what);
    if (s.rfind("[json.exception.", 0) == 0) {
        const auto close = s.find("] ");
        if (close != std::string::npos) s.erase(0, close + 2);
    }
    for (std::string_view lead : {"parse error at ", "parse error: "})
        if (s.rfind(lead, 0) == 0) s.erase(0, lead.size());
    const auto syntax = s.find("syntax error while parsing ");
    if (syntax != std::string::npos) {
        const auto dash = s.find(" - ", syntax);
        // The 3 is the length of " - ", so the erased stretch ends just before the parser's actual
        // complaint.
        if (dash != std::string::npos) s.erase(syntax, dash + 3 - syntax);
    }
    return s;
}

// Empty parts are left out together with their separators. With all three set the result reads
// like "units.json: at /items/2: expected a number, found a text".
std::string Error::ToString() const {
    std::string s;
    if (!file.empty()) s += file + ": ";
    if (!path.empty()) s += "at " + path + ": ";
    s += message;
    return s;
}

// The phrases carry their own article because Expected puts them straight after "found ".
const char* KindName(Node::Kind kind) {
    switch (kind) {
        case Node::Kind::Null: return "null";
        case Node::Kind::Bool: return "true or false";
        case Node::Kind::Integer: return "a whole number";
        case Node::Kind::Float: return "a number";
        case Node::Kind::String: return "a text";
        case Node::Kind::Array: return "a list";
        case Node::Kind::Object: return "an object";
        case Node::Kind::Other: break;
    }
    return "something else";
}

// Signed and unsigned integers are one kind here, since the library stores them as separate types;
// GetInt sorts out the range. Types without a kind of their own, such as binary, become Other.
Node::Kind Node::kind() const {
    switch (v_->type()) {
        case Value::value_t::null: return Kind::Null;
        case Value::value_t::boolean: return Kind::Bool;
        case Value::value_t::number_integer:
        case Value::value_t::number_unsigned: return Kind::Integer;
        case Value::value_t::number_float: return Kind::Float;
        case Value::value_t::string: return Kind::String;
        case Value::value_t::array: return Kind::Array;
        case Value::value_t::object: return Kind::Object;
        default: return Kind::Other;
    }
}

bool Node::GetBool(bool& out) const {
    if (!v_->is_boolean()) return false;
    out = v_->get_ref<const Value::boolean_t&>();
    return true;
}

// Succeeds only when the value is whole and fits: 3 and 3.0 both give 3, while 3.5 and an unsigned
// 9223372036854775808 (one past the largest int64) return false. On false, out is left as it was.
bool Node::GetInt(std::int64_t& out) const {
    switch (v_->type()) {
        case Value::value_t::number_integer:
            out = v_->get_ref<const Value::number_integer_t&>();
            return true;
        case Value::value_t::number_unsigned: {
            auto u = v_->get_ref<const Value::number_unsigned_t&>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
            out = static_cast<std::int64_t>(u);
            return true;
        }
        case Value::value_t::number_float: {
            double d = v_->get_ref<const Value::number_float_t&>();
            // A whole value written as 3.0 still counts as 3.
            if (!std::isfinite(d) || std::trunc(d) != d || d < -9.2e18 || d > 9.2e18) return false;
            // The bounds of 9.2e18 lie just inside the int64 limit of about 9.223e18, so this cast
            // cannot overflow; a cast of an out-of-range double would be undefined.
            out = static_cast<std::int64_t>(d);
            return true;
        }
        default: return false;
    }
}

// Takes integers as well as floats. Beyond 2^53 an integer is rounded to the nearest double, so
// 9007199254740993 comes out as 9007199254740992; use GetInt where each digit counts.
bool Node::GetNumber(double& out) const {
    switch (v_->type()) {
        case Value::value_t::number_integer:
            out = static_cast<double>(v_->get_ref<const Value::number_integer_t&>());
            return true;
        case Value::value_t::number_unsigned:
            out = static_cast<double>(v_->get_ref<const Value::number_unsigned_t&>());
            return true;
        case Value::value_t::number_float:
            out = v_->get_ref<const Value::number_float_t&>();
            return true;
        default: return false;
    }
}

// The pointer leads into the parsed tree, not to a copy, so it must not outlive that tree.
const std::string* Node::GetString() const {
    if (!v_->is_string()) return nullptr;
    return &v_->get_ref<const Value::string_t&>();
}

std::size_t Node::size() const {
    if (v_->is_array()) return v_->get_ref<const Value::array_t&>().size();
    if (v_->is_object()) return v_->get_ref<const Value::object_t&>().size();
    return 0;
}

// The index is not checked: i must be below size(), which also rules out scalars, whose size is 0.
// The ordered object keeps its members in a vector in text order, so at(i) and keyAt(i) reach the
// same member by plain offset.
Node Node::at(std::size_t i) const {
    if (v_->is_array()) return Node(&v_->get_ref<const Value::array_t&>()[i]);
    return Node(&(v_->get_ref<const Value::object_t&>().begin() + static_cast<std::ptrdiff_t>(i))->second);
}

const std::string& Node::keyAt(std::size_t i) const {
    return (v_->get_ref<const Value::object_t&>().begin() + static_cast<std::ptrdiff_t>(i))->first;
}

std::string Node::Dump() const { return v_->dump(); }

// Compares the keys one after another, so the cost grows with the object. A missing key and a node
// that is no object both give nullopt, whereas a member holding null gives a Node of kind Null.
std::optional<Node> Node::find(std::string_view key) const {
    if (!v_->is_object()) return std::nullopt;
    for (const auto& [k, v] : v_->get_ref<const Value::object_t&>())
        if (k == key) return Node(&v);
    return std::nullopt;
}

Document::Document() = default;
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

// Counts brackets without checking the syntax, so a broken text may pass and is left to the
// parser. With maxDepth 2, "[[1],[2]]" passes because the depth falls back to 1 between the lists,
// while "[[[" fails at its third bracket.
bool NestingWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string and brackets after
            // it are still taken as text.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > maxDepth) return false;
                break;
            case ']':
            case '}':
                // Surplus closing brackets stop at 0; a negative depth would let later openings go
                // deeper than the limit.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return true;
}

std::optional<Error> Document::Parse(std::string_view text, std::string_view file) {
    // The old tree goes first, so after a failure root() shows null rather than the previous
    // contents. Nodes taken from the old tree are invalid from here on.
    value_.reset();
    if (!NestingWithin(text, kMaxDepth))
        return Error{std::string(file), {}, "nesting deeper than " + std::to_string(kMaxDepth) + " levels"};
    try {
        value_ = std::make_unique<Value>(Value::parse(text.begin(), text.end()));
    } catch (const std::exception& e) {
        return Error{std::string(file), {}, PlainMessage(e.what())};
    }
    return std::nullopt;
}

Node Document::root() const {
    static const Value kNull;
    // Before a successful Parse the shared null stands in, so a Node from here has a value to
    // point to.
    return Node(value_ ? value_.get() : &kNull);
}

// Only the first error is kept, as later ones may merely follow from it. The path is taken at this
// moment, so call this before the segment of the offending value is popped. Returning false lets a
// caller write "return ctx.Fail(...)".
bool ReadContext::Fail(std::string_view message) {
    if (!error_) error_ = Error{file_, Path(), std::string(message)};
    return false;
}

bool ReadContext::Expected(std::string_view what, Node::Kind found) {
    return Fail("expected " + std::string(what) + ", found " + KindName(found));
}

// Builds a JSON Pointer: index 2 below the key "a/b" gives "/a~1b/2". Segments beyond kMaxPath are
// left out, so a very deep place is named by its outer part only.
std::string ReadContext::Path() const {
    std::string p;
    for (std::size_t i = 0; i < std::min(depth_, kMaxPath); ++i) {
        const Segment& s = path_[i];
        p.push_back('/');
        // A segment without a key is a list index, and its size field then holds that index.
        if (!s.key) {
            p += std::to_string(s.size);
            continue;
        }
        for (char c : std::string_view(s.key, s.size)) {
            // The tilde must be escaped as well, otherwise a key that contains "~1" would read
            // like an escaped slash.
            if (c == '~')
                p += "~0";
            else if (c == '/')
                p += "~1";
            else
                p.push_back(c);
        }
    }
    return p;
}

namespace detail {
namespace {

// Feeds the parser's events into the slots and frames of the target.
class Binder {
public:
    // With member null, the root slot takes the whole text. Otherwise the text must be an object
    // and root takes the value of that one member; if the member does not occur, the target stays
    // untouched and no error is raised here.
    Binder(Slot root, const std::string_view* member, ReadContext& ctx) : root_(root), member_(member), ctx_(ctx) {}
    Binder(const Binder&) = delete;
    Binder& operator=(const Binder&) = delete;
    // Lists and maps still open (the read failed) give back their scratch.
    ~Binder() {
        // Frames that OnEnd closed are already popped, so none is ended twice; the false tells end
        // that the list or map is incomplete.
        for (Frame& f : frames_)
            if (f.scratch) f.ops->end(f, false);
    }

    // After a value that does not fit, the rest of the text is still parsed,
    // so that a broken text reports its syntax error rather than the misfit.
    void Null() { OnScalar(Scalar{}); }
    void Bool(bool v) {
        Scalar s;
        s.kind_ = Node::Kind::Bool;
        s.b_ = v;
        OnScalar(s);
    }
    void Integer(std::int64_t v) {
        Scalar s;
        s.kind_ = Node::Kind::Integer;
        s.i_ = v;
        OnScalar(s);
    }
    void Unsigned(std::uint64_t v) {
        Scalar s;
        s.kind_ = Node::Kind::Integer;
        s.unsigned_ = true;
        s.u_ = v;
        OnScalar(s);
    }
    void Float(double v) {
        Scalar s;
        s.kind_ = Node::Kind::Float;
        s.d_ = v;
        OnScalar(s);
    }
    void String(std::string_view v) {
        Scalar s;
        s.kind_ = Node::Kind::String;
        s.s_ = v;
        OnScalar(s);
    }
    void BeginObject() { OnBegin(true); }
    void BeginArray() { OnBegin(false); }
    void EndObject() { OnEnd(); }
    void EndArray() { OnEnd(); }
    void Binary() { Check(ctx_.Fail("unexpected binary value")); }

    // The key stays in the path while its value is read: the caller keeps it
    // valid until then.
    void Key(std::string_view k) {
        if (failed_) return;
        Frame& f = frames_.back();
        // Inside skipped values no segment is pushed, and Finish pops none there. The two
        // conditions must match, or the path drifts.
        if (f.kind == FrameKind::Skip) return;
        ctx_.PushKey(k);
        if (f.kind == FrameKind::Select) {
            // An empty slot marks the value of another member to be passed over; a nested one
            // opens a Skip frame in OnBegin.
            pending_ = (k == *member_) ? root_ : Slot{};
            return;
        }
        Check(f.ops->key(f, k, pending_, ctx_));
    }

    // Open objects and arrays.
    std::size_t depth() const { return frames_.size(); }

private:
    // The slot of the value that starts now; selecting is true for the
    // top-level object of a member read.
    Slot Take(bool& selecting) {
        // Called exactly once for each value that starts, because for a list it also moves the
        // index on and pushes its path segment. Finish takes that segment off again when the value
        // is complete.
        selecting = false;
        if (frames_.empty()) {
            if (member_) {
                selecting = true;
                return Slot{};
            }
            return root_;
        }
        Frame& f = frames_.back();
        switch (f.kind) {
            case FrameKind::Skip: return Slot{};
            case FrameKind::Array:
                ctx_.PushIndex(f.index++);
                return f.ops->element(f);
            default: return pending_;
        }
    }
    // The value in the top frame is complete: drop its path segment.
    void Finish() {
        // For a container this runs after its own frame is popped, so the top frame is the parent
        // whose key or index is on the path. At the root there is no frame and nothing was pushed.
        if (!frames_.empty() && frames_.back().kind != FrameKind::Skip) ctx_.Pop();
    }

    void Check(bool ok) {
        if (!ok) failed_ = true;
    }

    void OnScalar(const Scalar& v) {
        if (failed_) return;
        bool selecting;
        Slot s = Take(selecting);
        if (selecting) return Check(ctx_.Expected("an object", v.kind()));
        // A slot without ops swallows the value but still reaches Finish, since its key or index
        // was pushed.
        if (s.ops && !s.ops->scalar(s.target, v, ctx_)) return Check(false);
        Finish();
    }

    void OnBegin(bool object) {
        if (failed_) return;
        bool selecting;
        Slot s = Take(selecting);
        Frame f;
        if (selecting) {
            if (!object) return Check(ctx_.Expected("an object", Node::Kind::Array));
            f.kind = FrameKind::Select;
        } else if (!s.ops) {
            f.kind = FrameKind::Skip;
        } else if (!(object ? s.ops->beginObject(s.target, s.ops, s.sizeHint, s.fresh, f, ctx_)
                            : s.ops->beginArray(s.target, s.ops, s.sizeHint, f, ctx_))) {
            // The frame is not pushed on failure, so the destructor will not call end for it.
            return Check(false);
        }
        // Pushing may move the frames, so no reference to an earlier frame may be held across it.
        frames_.push_back(f);
    }

    void OnEnd() {
        if (failed_) return;
        Frame f = frames_.back();
        frames_.pop_back();
        // Only maps and lists have closing work to do; the other kinds just lose their frame.
        if (f.kind == FrameKind::Map || f.kind == FrameKind::Array) f.ops->end(f, true);
        Finish();
    }

    Slot root_;
    const std::string_view* member_;
    ReadContext& ctx_;
    std::vector<Frame> frames_;
    // Set by Key and used by the Take that follows it, when the value starts.
    Slot pending_;
    // Once set, the event handlers return at once while the parser runs on to the end of the text.
    bool failed_ = false;
};

// The library's parser events, for texts the game's own parser gave up on.
class LibraryEvents final : public nlohmann::json_sax<Value> {
public:
    explicit LibraryEvents(Binder& binder) : b_(binder) {}

    // These handlers return true even after a misfit, since false would stop the library before it
    // could find a later syntax error.
    bool null() override { return b_.Null(), true; }
    bool boolean(bool v) override { return b_.Bool(v), true; }
    bool number_integer(number_integer_t v) override { return b_.Integer(v), true; }
    bool number_unsigned(number_unsigned_t v) override { return b_.Unsigned(v), true; }
    bool number_float(number_float_t v, const string_t&) override { return b_.Float(v), true; }
    bool string(string_t& v) override { return b_.String(v), true; }
    bool binary(binary_t&) override { return b_.Binary(), true; }
    bool start_object(std::size_t) override { return ++depth_, b_.BeginObject(), true; }
    bool start_array(std::size_t) override { return ++depth_, b_.BeginArray(), true; }
    bool end_object() override { return --depth_, b_.EndObject(), true; }
    bool end_array() override { return --depth_, b_.EndArray(), true; }
    bool key(string_t& k) override {
        // The library reuses its text: each depth keeps a copy while the value is read.
        if (keys_.size() < depth_) keys_.resize(depth_);
        // Depth counts lists too, so an object inside a list inside an object uses keys_[0] and
        // keys_[2]. Outer keys stay in place while inner ones change.
        keys_[depth_ - 1] = k;
        b_.Key(keys_[depth_ - 1]);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        parseMessage_ = PlainMessage(ex.what());
        return false;
    }

    const std::optional<std::string>& parseMessage() const { return parseMessage_; }

private:
    Binder& b_;
    std::size_t depth_ = 0;
    // A deque, because growing it at the end leaves the existing strings where they are. A vector
    // would move them, and the keys held by the path would dangle.
    std::deque<std::string> keys_;
    std::optional<std::string> parseMessage_;
};

// The game's own parser over the whole text: false when it gave up (error
// then unset) or when reading ran out of memory (error set).
bool FastRead(std::string_view text, std::string_view file, Slot root, const std::string_view* member,
              ReadContext& ctx, std::optional<Error>& error) {
    try {
        // The binder lives only inside the try, so the scratch of a half-read text is given back
        // before SaxRead begins its second pass.
        Binder binder(root, member, ctx);
        JsonParser<Binder> parser(text, binder, kMaxDepth);
        return parser.Run();
    } catch (const std::exception& e) {
        error = Error{std::string(file), {}, PlainMessage(e.what())};
        return false;
    }
}

}  // namespace

bool SaxRead(std::string_view text, std::string_view file, Slot root, const std::string_view* member,
             ReadContext& ctx, std::optional<Error>& error) {
    if (FastRead(text, file, root, member, ctx, error)) {
        if (ctx.error()) {
            error = ctx.error();
            return false;
        }
        return true;
    }
    // An exception in the first pass is final; only a parser that gave up without an error gets
    // the second pass.
    if (error) return false;
    // The library reads it again from the start: its message for a broken
    // text, the same values for one the game's parser left to it.
    ctx.Restart();
    if (!NestingWithin(text, kMaxDepth)) {
        error = Error{std::string(file), {}, "nesting deeper than " + std::to_string(kMaxDepth) + " levels"};
        return false;
    }
    Binder binder(root, member, ctx);
    LibraryEvents events(binder);
    bool ok = false;
    try {
        ok = Value::sax_parse(text.begin(), text.end(), &events);
    } catch (const std::exception& e) {
        error = Error{std::string(file), {}, PlainMessage(e.what())};
        return false;
    }
    // Checked before ctx.error(), so a text that is both broken and misfitting reports the syntax
    // error.
    if (events.parseMessage() || !ok) {
        error = Error{std::string(file), {}, events.parseMessage().value_or("parse error")};
        return false;
    }
    if (ctx.error()) {
        error = ctx.error();
        return false;
    }
    return true;
}

}  // namespace detail

namespace detail {

// While the sink is open, the string's size is the room for writing, not the length of the text;
// p_ marks where the text ends.
void TextSink::Open(std::size_t at) {
    // All the room the string has is open for writing.
    if (out_.size() < out_.capacity()) out_.resize(out_.capacity());
    p_ = out_.data() + at;
    end_ = out_.data() + out_.size();
}

void TextSink::Grow(std::size_t n) {
    // Kept as an offset because the resize may move the buffer and leave p_ pointing into the old
    // one.
    const std::size_t used = static_cast<std::size_t>(p_ - out_.data());
    // Doubling keeps many small writes cheap: with 600 bytes full and 20 wanted the string grows
    // to at least 1200, and an empty one starts at 256 or more. The second resize opens whatever
    // spare capacity came along.
    out_.resize(std::max({used + n, out_.size() * 2, std::size_t{256}}));
    out_.resize(out_.capacity());
    p_ = out_.data() + used;
    end_ = out_.data() + out_.size();
}

namespace {

// Whole values keep the plain form (100000000.0, not 1e+08) below this.
template <class F>
constexpr F kPlainWhole = F(1e15);
// Whole values below this are written digit for digit: every whole number
// of that size is exactly a value of the type, and its neighbours are at
// most 1 apart, so the shortest text that reads back as it is its own digits
// (what std::to_chars gives too, at a multiple of the cost).
template <class F>
constexpr F kExactWhole = std::min(F(1) / std::numeric_limits<F>::epsilon(), kPlainWhole<F>);

template <class F>
void PutFloating(TextSink& out, F value) {
    // Covers the direct writes through p below, which do no checking of their own.
    out.Reserve(64);
    char* p = out.cursor();
    // JSON has no form for infinity or NaN, so they are written as 0.0 and do not survive a round
    // trip.
    if (!std::isfinite(value)) {
        std::memcpy(p, "0.0", 3);
        out.Advance(p + 3);
        return;
    }
    const bool whole = std::trunc(value) == value;
    if (whole && std::fabs(value) < kExactWhole<F>) {
        // The sign bit is tested rather than value < 0, so that -0.0 keeps its sign and is written
        // as "-0.0".
        if (std::signbit(value)) *p++ = '-';
        p = std::to_chars(p, p + 24, static_cast<std::uint64_t>(std::fabs(value))).ptr;
        std::memcpy(p, ".0", 2);
        out.Advance(p + 2);
        return;
    }
    // The fixed form is for floats from 8388608 up to 1e15, such as 1e8, which gives "100000000";
    // for doubles both limits are 1e15, so they do not take it.
    char* const end = whole && std::fabs(value) < kPlainWhole<F> ? std::to_chars(p, p + 64, value, std::chars_format::fixed).ptr
                                                          : std::to_chars(p, p + 64, value).ptr;
    bool marked = false;
    for (const char* c = p; c != end; ++c) marked = marked || *c == '.' || *c == 'e';
    out.Advance(end);
    // Keeps the number recognisable as a float: the double 1234567890123456 comes out of to_chars
    // as bare digits and gets ".0", while "0.5" and "1e+20" stay as they are.
    if (!marked) out.Write(".0", 2);
}

// The bytes of a text that are written as they stand: printable ASCII
// other than the quote and the backslash.
bool Plain(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

}  // namespace

void PutFloat(TextSink& out, float value) { PutFloating(out, value); }
void PutDouble(TextSink& out, double value) { PutFloating(out, value); }

// Copies runs of plain bytes in one go and stops only at bytes that need care: a"b is written as
// "a\"b" in three pieces between the quotes.
void PutString(TextSink& out, std::string_view text) {
    static const char* kHex = "0123456789abcdef";
    // Room for the text and its quotes: most texts need no escape.
    out.Reserve(text.size() + 2);
    out.Put('"');
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t run = i;
        while (run < text.size() && Plain(bytes[run])) ++run;
        if (run > i) {
            out.Write(text.data() + i, run - i);
            i = run;
            // The run may have reached the end, where bytes[i] would lie outside the text.
            if (i == text.size()) break;
        }
        const unsigned char c = bytes[i];
        if (c >= 0x80) {
            // Broken bytes become U+FFFD so the file stays readable.
            std::string piece;
            // Next moves i past the whole sequence, well-formed or not, which is why the continue
            // must skip the ++i at the bottom. A well-formed character is encoded again to the
            // same bytes.
            engine::utf8::Append(piece, engine::utf8::Next(text, i));
            out.Write(piece);
            continue;
        }
        out.Reserve(6);
        switch (c) {
            case '"': out.Write("\\\"", 2); break;
            case '\\': out.Write("\\\\", 2); break;
            case '\b': out.Write("\\b", 2); break;
            case '\f': out.Write("\\f", 2); break;
            case '\n': out.Write("\\n", 2); break;
            case '\r': out.Write("\\r", 2); break;
            case '\t': out.Write("\\t", 2); break;
            default: {
                const char escape[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
                out.Write(escape, 6);
            }
        }
        ++i;
    }
    out.Put('"');
}

}  // namespace detail

void AppendFloat(std::string& out, float value) {
    // The sink writes into out itself, so out must not be used otherwise while the sink is open.
    detail::TextSink sink(out);
    detail::PutFloat(sink, value);
}
void AppendDouble(std::string& out, double value) {
    detail::TextSink sink(out);
    detail::PutDouble(sink, value);
}
void AppendString(std::string& out, std::string_view text) {
    detail::TextSink sink(out);
    detail::PutString(sink, text);
}

// True means that the text was changed, not that it was well-formed.
bool ReplaceBrokenUtf8(std::string& text) { return engine::utf8::Repair(text); }

// On failure text keeps its old contents, and the error carries the file path and the reason, with
// no place inside the JSON.
std::optional<Error> ReadFileText(const std::string& path, std::string& text) {
    std::string reason;
    auto t = engine::Files::ReadText(path, engine::Files::kReadLimit, &reason);
    if (!t) return Error{path, {}, reason};
    text = std::move(*t);
    return std::nullopt;
}

}  // namespace json
