#pragma once
#include <functional>

#include "screens/CardChooser.h"

// The permanent card unlock (run end, achievements, credits): one of the
// offered locked cards is unlocked for good, then the caller's action runs.
class ChooseCardUnlockUI : public CardChooser {
public:
    static engine::Handle<ChooseCardUnlockUI> _instance;
    static ChooseCardUnlockUI* GetMe() { return _instance.get(); }

    // Run when the chooser closes, a card unlocked or not; may be empty.
    std::function<void()> _action;

    // Also sets the title "center/Image/title/Text" to "解锁卡牌".
    void Awake() override;
    void InitCards(const std::vector<SkillData>& cards, std::function<void()> func);
    void Click_OK() override;
    void Click_No() override;
    void OnBack() override;

protected:
    SelectUI::Chooser Kind() const override { return SelectUI::Chooser::ChooseCardUnlock; }
};
