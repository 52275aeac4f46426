#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The confirmation box ("message1 scene", two buttons) and the notice box
// ("message2 scene", one button).  Each button runs its action once and then
// closes the box; the action runs first, so it may open another box or switch
// screens.
class MessageBoxUI : public engine::Component {
public:
    engine::Handle<engine::Button> btn1;  // "center/Image/queding", confirm
    engine::Handle<engine::Button> btn2;  // "center/Image/quxiao", cancel; absent in the notice box
    engine::Handle<engine::Text> text;    // "center/Image/Text", the message
    std::function<void()> func_ok;
    std::function<void()> func_no;

    void Awake() override;
    // Shows str and keeps the two actions (either may be empty).
    void Init(const std::string& str, std::function<void()> ok, std::function<void()> no);
    void Click_OK();
    void Click_No();

private:
    void Close(std::function<void()>& action);
    // Set by the first press: the box is on its way out and ignores further
    // presses (also a press of the other button in the same frame).
    bool closed_ = false;
};
