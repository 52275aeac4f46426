#pragma once
#include <vector>

#include "core/state/EquipProperty.h"
#include "screens/BagSellUI.h"

// The equipment sell screen (template "weapon sell"): every piece of the
// equipment bag as an icon in "center/weapon pack bg/Image", "Image (1)", ...;
// a sale takes each chosen piece.
class EquipSellUI : public BagSellUI {
public:
    static engine::Handle<EquipSellUI> _instance;

    void Awake() override;

protected:
    SelectUI::Chooser Kind() const override { return SelectUI::Chooser::EquipSell; }
    const char* ListPath() const override { return "center/weapon pack bg"; }
    const char* ClosePath() const override { return "center/Button"; }
    std::string SlotName(int n) const override { return n == 1 ? "Image" : "Image (" + std::to_string(n - 1) + ")"; }
    int IndexOf(int n) const override { return n - 1; }
    int ItemCount() const override;
    engine::GameObject* MakeItem(engine::GameObject* slot, int n) override;
    std::optional<float> UnitPrice(engine::GameObject* widget) const override;
    const char* BoxText() const override { return "是否出售选中的卡牌装备?"; }
    bool TakeForSale(engine::GameObject* widget) override;
    std::function<void()> TakeRemoval() override;

private:
    std::vector<EquipProperty> sale_;
};
