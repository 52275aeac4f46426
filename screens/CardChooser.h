#pragma once
#include <vector>

#include "core/config/SceneRecords.h"
#include "core/config/SkillRecords.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "screens/SelectUI.h"

namespace engine {
class Button;
}  // namespace engine

// What the two card choosers on the template "card choose" share: a row of
// card faces of which at most one is chosen (its glow "Texiao" shown), an OK
// button that needs a choice and a close button.  The hub adds the chooser's
// component to the template.
class CardChooser : public engine::Component {
public:
    engine::Handle<engine::Button> btn1;          // OK, "center/Image/queding"
    engine::Handle<engine::Button> btn2;          // close, "center/Image/close"
    engine::Handle<engine::GameObject> panel;     // the card row, "center/Image/skill card/bg"
    engine::Handle<engine::GameObject> selectCard;  // the chosen card face, or none

    void Awake() override;
    // One card face (count 0) with a SelectUI under panel per row; nothing chosen.
    void InitCards(const std::vector<SkillData>& cards);
    // Single choice: the chosen face again clears it, another face moves it.
    void ChooseCard(engine::GameObject* obj);
    // The row of the chosen face; nullptr without a choice.
    const SkillData* Chosen() const;

    virtual void Click_OK() = 0;
    virtual void Click_No() = 0;
    virtual void OnBack() = 0;

protected:
    // Which chooser registers with the click router.
    virtual SelectUI::Chooser Kind() const = 0;
    // Destroys the chooser once; false when it was already leaving.
    bool Leave();

private:
    bool left_ = false;
};
