/*
 * Keeps an editable text, its display and the keyboard focus in step. Each change of the text goes
 * through Apply, which repairs and cuts it, stores it, refreshes the display and then notifies.
 * One file-wide handle names the focused field, so focusing a field ends editing in the previous
 * one. Focus and content type restrict typed input only; SetText works without either.
 */
#include "engine/ui/InputField.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/Utf8.h"
#include "engine/ui/Text.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(InputField);

namespace {
Handle<InputField> g_focused;

// Judges the whole text, since a minus sign is accepted only in front: "-5" passes and "5-" does
// not. Bytes outside ASCII fail every type but Standard.
bool Allowed(InputField::ContentType type, const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        switch (type) {
            case InputField::ContentType::Standard: break;
            case InputField::ContentType::IntegerNumber:
                if (!(c >= '0' && c <= '9') && !(c == '-' && i == 0)) return false;
                break;
            case InputField::ContentType::DecimalNumber:
                if (!(c >= '0' && c <= '9') && c != '.' && !(c == '-' && i == 0)) return false;
                break;
            case InputField::ContentType::Alphanumeric:
                if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
                break;
        }
    }
    return true;
}
}  // namespace

InputField* InputField::Focused() { return g_focused.get(); }

void InputField::Awake() { Show(); }

void InputField::SetText(const std::string& t) { Apply(t, true); }
void InputField::SetTextWithoutNotify(const std::string& t) { Apply(t, false); }

void InputField::Apply(std::string t, bool notify) {
    // Repaired first, because the length and the cut below count characters.
    utf8::Repair(t);
    // Cut at a character boundary.
    if (characterLimit > 0 && utf8::Length(t) > size_t(characterLimit)) t = utf8::Prefix(t, size_t(characterLimit));
    // Compared after the cut, so typing into a full field changes nothing and notifies nobody.
    if (t == text_) return;
    text_ = std::move(t);
    Show();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::Show() {
    if (Text* tc = textComponent.get()) tc->text = text_;
    if (GameObject* ph = placeholder.get()) ph->SetActive(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    // The other field's onEndEdit runs here, before this field takes the focus.
    if (InputField* other = g_focused.get(); other && other != this) other->DeactivateInputField();
    focused_ = true;
    g_focused = this;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that calls this again returns early.
    focused_ = false;
    if (g_focused.get() == this) g_focused.reset();
    onEndEdit.Invoke(text_);
}

void InputField::InsertText(const std::string& utf8) {
    // The insertion is taken or refused as a whole: "12a" adds nothing to an integer field.
    if (!focused_ || !Allowed(contentType, text_ + utf8)) return;
    SetText(text_ + utf8);
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    std::string t = text_;
    utf8::PopBack(t);
    SetText(t);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::Fields(FieldReader& f) {
    Selectable::Fields(f);
    f("textComponent", textComponent);
    f("placeholder", placeholder);
    f("characterLimit", characterLimit);
    std::string s;
    if (f("contentType", s)) {
        if (s == "Standard") contentType = ContentType::Standard;
        else if (s == "IntegerNumber") contentType = ContentType::IntegerNumber;
        else if (s == "DecimalNumber") contentType = ContentType::DecimalNumber;
        else if (s == "Alphanumeric") contentType = ContentType::Alphanumeric;
        else f.Problem("contentType", "is not a content type");
    }
    // Read after characterLimit so that the limit already applies, and without notifying, so
    // loading does not look like an edit.
    if (f("text", s)) SetTextWithoutNotify(s);
}

}  // namespace engine
