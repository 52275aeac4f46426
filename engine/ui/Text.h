#pragma once
#include <string>
#include <vector>

#include "engine/RichText.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
// "UpperLeft" ... "LowerRight"; false for an unknown name.
bool ParseTextAnchor(std::string_view name, TextAnchor& out);

// A text widget.  text may hold rich-text tags (see RichText); Runs() gives
// the styled pieces that drawing and the tree dump use.
class Text : public Graphic {
public:
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 24;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    float lineSpacing = 1;
    bool wrap = true;  // horizontal overflow wraps
    bool bestFit = false;

    void SetText(std::string t) { text = std::move(t); }
    // The styled pieces (one plain run when rich text is off).
    std::vector<TextRun> Runs() const;
    // The text without tags.
    std::string PlainText() const;

    void Fields(FieldReader& f) override;
};

}  // namespace engine
