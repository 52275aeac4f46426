#pragma once
#include <vector>

#include "core/config/SkillRecords.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The card codex (template "tujian scene"): every card of the card table, 12
// a page, filtered by 18 tag toggles; locked cards carry both overlays.
class BookScene : public engine::Component {
public:
    engine::Handle<engine::Button> btn1;       // previous page
    engine::Handle<engine::Button> btn2;       // next page
    engine::Handle<engine::Button> btn3;       // close, "center/bg/close"
    engine::Handle<engine::Text> tip;          // shown when no card passes the filter
    engine::Handle<engine::GameObject> cards;  // the slots "skill1".."skill12"
    engine::Handle<engine::GameObject> types;  // "center/card type"
    int _curPage = 1;
    int _maxPage = 0;
    std::vector<CardData> _cardsData;
    std::vector<int> _cardsType;
    int _typesNum = 18;
    int _cardsNum = 12;

    void Fields(engine::FieldReader& f) override;
    void Awake() override;
    void OnEnable() override;
    // The Back key does what the close button does.
    void Update() override;
    // The first frame: the toggles and the card list.
    void Start() override;

    void InitToggles();
    void UpdateCardsData();
    void UpdateCards();
    void UpdateToggle(int num);
    void UpdateCard(int num);
    void OnToggleClick(engine::GameObject* toggle, bool value);
    void pre();
    void next();
    void Tuichu();
};
