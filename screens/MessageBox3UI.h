#pragma once
#include <string>

#include "engine/Component.h"

// The toast ("message3 scene", object name "Message3").  It has no closing
// logic of its own: the template's rise-and-fade animation removes the popup
// at its end (AnimaEvent::End).
class MessageBox3UI : public engine::Component {
public:
    // Puts str into "center/Text".
    void Init(const std::string& str);
};
