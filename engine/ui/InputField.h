#pragma once
#include <string>

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

// An editable text.  The text component shows the text; the placeholder
// shows while it is empty.  Typing arrives through InsertText / Backspace
// from the window back end while the field is focused.
class InputField : public Selectable {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

    Handle<Text> textComponent;
    Handle<GameObject> placeholder;
    int characterLimit = 0;  // 0 = no limit (counted in characters, not bytes)
    ContentType contentType = ContentType::Standard;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();  // ends editing (onEndEdit)
    void InsertText(const std::string& utf8);
    void Backspace();

    void Awake() override;
    void OnPointerClick(PointerEventData&) override;
    void Fields(FieldReader& f) override;

    // The focused field, if any.
    static InputField* Focused();

private:
    void Apply(std::string t, bool notify);
    void Show();
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
