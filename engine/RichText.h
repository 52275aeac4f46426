#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

// A stretch of text with one style.  size 0 and no colour mean the text
// widget's own font size and colour.
struct TextRun {
    std::string text;
    int size = 0;
    std::optional<Color> color;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextRun&) const = default;
};

// Rich-text tags: <size=N>..</size>, <color=#RRGGBB>, <color=#RRGGBBAA>,
// <color='#rrggbb'>, <color="#rrggbb">, <color=white> (named colours),
// <b>..</b>, <i>..</i>.  Tags nest; a closing tag ends the latest open tag of
// its kind.  Anything that is not a well-formed tag (an unknown tag, a bad
// value, a closing tag with nothing open) stays in the text as written.  An
// open tag that is never closed lasts to the end.
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view text);
    // The text without its tags.
    static std::string Strip(std::string_view text);
};

}  // namespace engine
