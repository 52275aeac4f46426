#pragma once
#include <string>

#include "core/config/SkillRecords.h"
#include "engine/Object.h"
#include "screens/LongPressWidget.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The card face (template "skill"): picture, title with level, effect text,
// type word and rarity frames; a long press opens the card detail.
class Card1UI : public LongPressWidget {
public:
    engine::Handle<engine::Image> icon;     // "Image"
    engine::Handle<engine::Text> tittle;    // "Button/Text"
    engine::Handle<engine::Text> des;       // "Button/Des"
    engine::Handle<engine::Text> type;      // "Button/Type"
    engine::Handle<engine::Image> typebg;   // "Button/Typebg"
    bool isDrag = false;                    // set by the drag code while this card is dragged
    SkillData cardData;                     // the configuration row shown

    void Awake() override;
    // Fills the face from the row of card.SkillData.Number and card.Count;
    // nothing when the card or its row is empty.
    void UpdateUi(const BackCard& card);
    // "flag2", "flag3", "flag4" for types 1, 2, 3; "flag1" otherwise.
    static std::string GetTypeBg(int type);

protected:
    void ShowDes() override;
    bool Dragging() const override { return isDrag; }
};
