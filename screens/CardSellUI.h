#pragma once
#include <vector>

#include "core/config/SkillRecords.h"
#include "screens/BagSellUI.h"

// The card sell screen (template "card sell"): every stack of the card bag as
// a card face in "center/card bg/Image (n)"; a sale takes one copy of each
// chosen kind.
class CardSellUI : public BagSellUI {
public:
    static engine::Handle<CardSellUI> _instance;

    void Awake() override;

protected:
    SelectUI::Chooser Kind() const override { return SelectUI::Chooser::CardSell; }
    const char* ListPath() const override { return "center/card bg"; }
    const char* ClosePath() const override { return "center/close"; }
    std::string SlotName(int n) const override { return "Image (" + std::to_string(n) + ")"; }
    int IndexOf(int n) const override { return n + 1; }
    int ItemCount() const override;
    engine::GameObject* MakeItem(engine::GameObject* slot, int n) override;
    std::optional<float> UnitPrice(engine::GameObject* widget) const override;
    const char* BoxText() const override { return "是否出售选中的卡牌?"; }
    bool TakeForSale(engine::GameObject* widget) override;
    std::function<void()> TakeRemoval() override;

private:
    std::vector<SkillData> sale_;
};
