#pragma once
#include "core/config/SkillRecords.h"
#include "engine/Component.h"
#include "engine/Object.h"

class Card1UI;
class SkillIconUI;

// The card detail popup (template "card des"): the card face and one skill
// block and one block per named buff; a click closes it.
class CardDesUI : public engine::Component {
public:
    engine::Handle<engine::GameObject> list;  // the description blocks
    engine::Handle<engine::GameObject> card;  // "skill", carrying the inner face
    engine::Handle<Card1UI> _cardUi;          // the face that opened it, may be empty
    engine::Handle<SkillIconUI> _iconUi;      // the icon that opened it, may be empty

    void Fields(engine::FieldReader& f) override;
    void UpdateUi(const SkillData& cardData, Card1UI* ui, SkillIconUI* iconUi);
    void OnPointerClick(engine::PointerEventData&) override;
};
