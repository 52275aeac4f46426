/*
 * Splits tagged text into runs of one style. Parse() scans for tags, lets Apply() change the
 * current State, and has Emit() append the text between tags as runs. Sizes and colours are stacks
 * whose top is in force, while bold and italic are depth counters. The kinds are independent, so
 * tags of different kinds may close in any order.
 */
#include "engine/RichText.h"

#include <charconv>

namespace engine {
namespace {

struct State {
    std::vector<int> sizes;
    std::vector<Color> colors;
    int bold = 0;
    int italic = 0;
};

void Emit(std::vector<TextRun>& runs, const State& st, std::string_view piece) {
    // Adjacent tags leave nothing between them, and no empty run is made.
    if (piece.empty()) return;
    TextRun r;
    r.size = st.sizes.empty() ? 0 : st.sizes.back();
    if (!st.colors.empty()) r.color = st.colors.back();
    r.bold = st.bold > 0;
    r.italic = st.italic > 0;
    if (!runs.empty()) {
        TextRun& last = runs.back();
        // Joins text whose style did not really change: "a<b></b>c" gives one run, "ac".
        if (last.size == r.size && last.color == r.color && last.bold == r.bold && last.italic == r.italic) {
            last.text.append(piece);
            return;
        }
    }
    r.text = std::string(piece);
    runs.push_back(std::move(r));
}

std::string_view Unquote(std::string_view v) {
    // Needs two characters, so a lone quote is not taken as both opening and closing.
    if (v.size() >= 2 && (v.front() == '\'' || v.front() == '"') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Applies the tag body (between < and >) when it is a known, well-formed tag.
bool Apply(State& st, std::string_view tag) {
    if (tag == "b") return ++st.bold, true;
    if (tag == "i") return ++st.italic, true;
    if (tag == "/b") {
        // False tells Parse() to leave the tag in the text; it also keeps the counter from going
        // below zero.
        if (st.bold == 0) return false;
        return --st.bold, true;
    }
    if (tag == "/i") {
        if (st.italic == 0) return false;
        return --st.italic, true;
    }
    if (tag == "/size") {
        if (st.sizes.empty()) return false;
        return st.sizes.pop_back(), true;
    }
    if (tag == "/color") {
        if (st.colors.empty()) return false;
        return st.colors.pop_back(), true;
    }
    if (tag.starts_with("size=")) {
        std::string_view v = Unquote(tag.substr(5));
        int n = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // The whole value must be a positive number: "12px" stops at 'p' and is refused, and so is
        // 0, which means no size in a run.
        if (ec != std::errc() || end != v.data() + v.size() || n <= 0) return false;
        st.sizes.push_back(n);
        return true;
    }
    if (tag.starts_with("color=")) {
        Color c;
        if (!Color::Parse(Unquote(tag.substr(6)), c)) return false;
        st.colors.push_back(c);
        return true;
    }
    return false;
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text) {
    std::vector<TextRun> runs;
    State st;
    // plainStart marks the first character not yet emitted; i is the scan position.
    size_t plainStart = 0, i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view body = text.substr(i + 1, close - i - 1);
                // Apply() changes the state in place, but the text before the tag still belongs to
                // the old style, hence the copy.
                State before = st;
                // Emit what came before with the style in force until now.
                if (Apply(st, body)) {
                    State now = st;
                    st = before;
                    Emit(runs, st, text.substr(plainStart, i - plainStart));
                    st = now;
                    i = close + 1;
                    plainStart = i;
                    continue;
                }
            }
        }
        // After a refused tag only the '<' is passed, so a real tag inside is still found: in
        // "<x<b>" the text "<x" stays and <b> applies.
        ++i;
    }
    // Emits the rest, including a '<' without a '>', in whatever style is still open.
    Emit(runs, st, text.substr(plainStart));
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (const TextRun& r : Parse(text)) out += r.text;
    return out;
}

}  // namespace engine
