#pragma once
#include "screens/CardChooser.h"

// The card reward after a won fight: the group's card roll, one pick into
// the card bag, then the equipment draw of the fight screen.
class ChooseCardUI : public CardChooser {
public:
    static engine::Handle<ChooseCardUI> _instance;
    static ChooseCardUI* GetMe() { return _instance.get(); }

    void Awake() override;
    // Offers GetCardCountEx() + Card_num cards of the group's card roll.
    void Init(const MonsterGroupData& monsterGroupData);
    void Click_OK() override;
    void Click_No() override;
    void OnBack() override;

protected:
    SelectUI::Chooser Kind() const override { return SelectUI::Chooser::ChooseCard; }
};
