#pragma once
#include <vector>

#include "core/config/SkillRecords.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The gift7 card picker (template "card xuanze"): the unlocked cards a slot
// may take, 8 a page, filtered by the 18 tag toggles.
class GiftCardUI : public engine::Component {
public:
    static engine::Handle<GiftCardUI> instance;
    static GiftCardUI* GetMe() { return instance.get(); }

    engine::Handle<engine::Button> btn1, btn2;  // previous, next page
    engine::Handle<engine::Button> btn;         // confirm, "center/bg/choose"
    engine::Handle<engine::Button> btn3;        // close, "center/bg/close"
    engine::Handle<engine::Text> tip;
    engine::Handle<engine::GameObject> cards;   // slots "skill1".."skill8"
    engine::Handle<engine::GameObject> types;   // toggles "Toggle1".."Toggle18"
    int _curPage = 1;
    int _maxPage = 0;
    std::vector<CardData> _cardsData;
    std::vector<int> _cardsType;
    int _typesNum = 18;
    int _cardsNum = 8;
    int _index = 0;
    engine::Handle<engine::GameObject> selectCard;

    void Fields(engine::FieldReader& f) override;
    void UpdateUi(int index);
    void InitToggles();
    void InitCards();
    void UpdateCardsData();
    void UpdateCards();
    void UpdateToggle(int num);
    void UpdateCard(int num);
    void OnToggleClick(engine::GameObject* toggle, bool value);
    void ChooseCard(engine::GameObject* card);
    void pre();
    void next();
    void enter();
    void Tuichu();
};
