#pragma once
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "core/state/SceneGameData.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// What the event, pray, rest and train screens share: the template
// kTemplate with its picture "center/Image/Pic", its text
// "center/Image/Text", its close button "center/Image/close" and the choice
// buttons "center/Image/choose1".."choose4" (each with a "Text" and a "cost"
// child).  Leaving (the close button or the Back key, when this screen is
// the topmost one) takes the node out of the queue and shows the map anew.
class NodeSceneUI : public engine::Component {
public:
    // The template of the four node screens (the hub opens it, the bot reads it).
    static constexpr const char* kTemplate = "event scene";

    engine::Handle<engine::Image> image;  // "center/Image/Pic"
    engine::Handle<engine::Text> text;    // "center/Image/Text"
    engine::Handle<engine::Button> btn1, btn2, btn3, btn4;
    engine::Handle<engine::Button> exit;  // "center/Image/close"

    void OnEnable() override;
    void Update() override;

    // Leaves the node: SceneMgr::NextLevelScene.
    virtual void Tuichu();

protected:
    // A copy of the node's row found, else one log line ("no <what> <name>:
    // its choices stay hidden") and nothing.
    template <class Row>
    static std::optional<Row> NodeRow(const Row* found, const std::string& what, const std::string& name) {
        if (found) return *found;
        engine::Log::Error("no " + what + " " + name + ": its choices stay hidden");
        return std::nullopt;
    }
    // Finds the children (FindChildren) and wires choice n to handlers[n - 1].
    void WireChoices(std::initializer_list<std::function<void()>> handlers);
    // Finds the children and wires the close button to Tuichu.
    void FindChildren();
    // Choice n (1..4): its button, nullptr when the template lacks it.
    engine::Button* Choice(int n) const;
    void SetChoiceText(int n, const std::string& des);
    void SetChoiceCost(int n, const std::string& label);
    void ShowChoice(int n, bool shown);
    // "Image/" + name into the picture; nothing when it is missing.
    void ShowPicture(const std::string& name);
    void SetText(const std::string& des);
};
