/*
 * Holds a text widget's string and style settings and hands the string out either as styled runs
 * or as plain text. supportRichText decides whether RichText interprets the tags or the string
 * passes through untouched.
 */
#include "engine/ui/Text.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text);

bool ParseTextAnchor(std::string_view name, TextAnchor& out) {
    static constexpr const char* kNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight", "MiddleLeft", "MiddleCenter",
                                             "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    // The index becomes the enum value, so kNames must keep the order of TextAnchor;
    // "MiddleCenter" at index 4 is one example.
    for (int i = 0; i < 9; ++i)
        if (name == kNames[i]) {
            out = TextAnchor(i);
            return true;
        }
    return false;
}

std::vector<TextRun> Text::Runs() const {
    if (!supportRichText) {
        // Empty text gives no runs at all, not one empty run.
        if (text.empty()) return {};
        TextRun r;
        r.text = text;
        return {r};
    }
    return RichText::Parse(text);
}

std::string Text::PlainText() const { return supportRichText ? RichText::Strip(text) : text; }

void Text::Fields(FieldReader& f) {
    Graphic::Fields(f);
    f("text", text);
    f("fontSize", fontSize);
    std::string s;
    if (f("fontStyle", s)) {
        if (s == "Normal") fontStyle = FontStyle::Normal;
        else if (s == "Bold") fontStyle = FontStyle::Bold;
        else if (s == "Italic") fontStyle = FontStyle::Italic;
        else if (s == "BoldAndItalic") fontStyle = FontStyle::BoldAndItalic;
        else f.Problem("fontStyle", "is not Normal, Bold, Italic or BoldAndItalic");
    }
    // An unknown name is reported and leaves the alignment as it was, since ParseTextAnchor writes
    // only on a match.
    if (f("alignment", s) && !ParseTextAnchor(s, alignment)) f.Problem("alignment", "is not an alignment name");
    f("richText", supportRichText);
    f("lineSpacing", lineSpacing);
    f("wrap", wrap);
    f("bestFit", bestFit);
}

}  // namespace engine
