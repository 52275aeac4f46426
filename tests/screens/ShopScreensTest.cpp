/*
 * Drives the shop and the two selling screens through their open calls and handlers, without touch
 * input. A purchase or sale runs in a fixed order: choose a face, call the buy or sell handler,
 * then press OK in the message box, and gold and bag change at that last step. The screens share
 * the run's gold and bags, and card prices come from the global card table, so a test prepares
 * these before the step that reads them. Slots are named from 1 in the shop, while its offer lists
 * count from 0.
 */
#include <gtest/gtest.h>

#include "core/hub/BackKey.h"
#include "engine/Input.h"
#include "screens/CardSellUI.h"
#include "screens/EquipSellUI.h"
#include "screens/Shop1UI.h"
#include "screens/SkillIndex.h"
#include "screens/UiFind.h"
#include "tests/screens/RunScreens.h"

using engine::GameObject;

namespace {

class ShopScreens : public RunScreens {
protected:
    void SetUp() override {
        RunScreens::SetUp();
        // No gold specials: sales and purchases move exactly their prices.
        EmptyBags();
    }
    // A node with nothing but a type is enough to open the shop. The instance is null if no shop
    // opened, so a test checks it where that is in question.
    Shop1UI* OpenShop() {
        SceneGameData node;
        node.type = "shop_1";
        SceneMgr::ShopUi(node);
        return Shop1UI::_instance.get();
    }
    // The first cards of the card table with their skill rows, priced as asked.
    static std::vector<SkillData> PricedCards(std::vector<int> prices) {
        // The prices are written into the shared card table, not into the returned skills, so they
        // hold for every later lookup of these cards.
        std::vector<SkillData> out;
        for (CardData& row : JsonDataMgr::SkillConfig.card_config) {
            if (out.size() == prices.size()) break;
            const SkillData* skill = JsonDataMgr::GetSkillDataByName(row.Skill);
            if (!skill) continue;
            // The size of the result picks the price, so a row without a skill is passed over and
            // uses none up. If the table runs out first, fewer cards come back than prices were
            // given.
            row.price = prices[out.size()];
            out.push_back(*skill);
        }
        return out;
    }
    // Builds the path of one widget in a slot. Slot 1 belongs to entry 0 of the row's list.
    static GameObject* Offer(const std::string& row, int slot, const std::string& widget) {
        return OnCanvas("shop/center/" + row + "/" + std::to_string(slot) + "/" + widget);
    }
    // ASSERT can be used only in a function returning void. On failure it leaves this helper, not
    // the calling test, which goes on with its next line.
    static void Ok() {
        ASSERT_NE(Box(), nullptr);
        Box()->Click_OK();
    }
};

TEST_F(ShopScreens, OpensWithTheRowsOffersAndItsRenewCost) {
    Gold() = 37.9f;
    Shop1UI* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->_data);
    EXPECT_EQ(TextAt("shop/center/price/Text"), "37");
    EXPECT_EQ(TextAt("shop/center/renew/tili/Text"), std::to_string(shop->_data->Renew_cost));
    // Each row shows as many slots as its roll gave offers.
    for (int k = 1; k <= 5; ++k) {
        // A roll may give fewer offers than the five slots. Slot k belongs to entry k - 1, so it
        // shows while k is not above the number of offers.
        EXPECT_EQ(Shown("shop/center/card/" + std::to_string(k)), k <= int(shop->_cardsData.size())) << k;
        EXPECT_EQ(Shown("shop/center/weapon/" + std::to_string(k)), k <= int(shop->_equipsData.size())) << k;
    }
    ASSERT_FALSE(shop->_medicDatas.empty());
    GameObject* potion = Offer("medic", 1, "medic button");
    ASSERT_NE(potion->GetComponent<SkillIndex>(), nullptr);
    // The id joins the row's kind with the list index, so slot 1 carries 0.
    EXPECT_EQ(potion->GetComponent<SkillIndex>()->id, "medic_0");
    EXPECT_EQ(TextAt("shop/center/medic/1/price/Text"), ui::NumberText(shop->_medicDatas[0].Price));
}

TEST_F(ShopScreens, GoldEqualToThePriceBuysAndLeavesNothing) {
    Shop1UI* shop = OpenShop();
    // The rolled offers are replaced by one card of known price. Updating all five slots
    // afterwards also hides the four that have lost their offer.
    shop->_cardsData = PricedCards({40});
    for (int k = 0; k < 5; ++k) shop->UpdateCard(k);
    EXPECT_EQ(TextAt("shop/center/card/1/price/Text"), "40");
    EXPECT_FALSE(Shown("shop/center/card/2"));
    // Exactly the price, so a strict comparison in the purchase would fail here.
    Gold() = 40;
    GameObject* card = Offer("card", 1, "skill");
    shop->ChooseCard(card);
    EXPECT_TRUE(Shown("shop/center/card/1/skill/Texiao"));
    shop->OnCardBuy();
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(TextAt("message1 scene/center/Image/Text"), "购买卡牌:" + shop->_cardsData[0].Des_name);
    Ok();
    EXPECT_FLOAT_EQ(Gold(), 0);
    EXPECT_EQ(TextAt("shop/center/price/Text"), "0");
    // The bought entry is still read from the list: the purchase hides the slot but keeps the
    // entry, so the other slots keep their indices.
    EXPECT_TRUE(Bag().cards.contains(shop->_cardsData[0].Number));
    EXPECT_FALSE(Shown("shop/center/card/1"));
    EXPECT_FALSE(shop->selectCard);
}

TEST_F(ShopScreens, TooLittleGoldToastsAndKeepsTheChoice) {
    Shop1UI* shop = OpenShop();
    ASSERT_FALSE(shop->_equipsData.empty());
    // Half a coin short. The check has to use the exact amount, and it comes before the message
    // box, so no box opens and the choice stays.
    Gold() = shop->_equipsData[0].price - 0.5f;
    shop->ChooseCard(Offer("weapon", 1, "weapon"));
    shop->OnEquipBuy();
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(Toast(), "金币不足!");
    EXPECT_EQ(shop->selectCard.get(), Offer("weapon", 1, "weapon"));
    EXPECT_TRUE(Bag().equips.empty());
}

TEST_F(ShopScreens, ABuyButtonBuysOnlyFromItsOwnRow) {
    Shop1UI* shop = OpenShop();
    ASSERT_FALSE(shop->_cardsData.empty());
    // Gold is plentiful, so a missing message box can only come from the choice.
    Gold() = 10000;
    shop->ChooseCard(Offer("card", 1, "skill"));
    shop->ChooseCard(Offer("medic", 1, "medic button"));  // one choice for the whole shop
    EXPECT_FALSE(Shown("shop/center/card/1/skill/Texiao"));
    // The choice now lies in the potion row, so the buttons of the card and equipment rows find
    // nothing of their own to buy.
    shop->OnCardBuy();
    shop->OnEquipBuy();
    EXPECT_EQ(Box(), nullptr);
    shop->ChooseCard(Offer("medic", 1, "medic button"));  // a second click takes it back
    EXPECT_FALSE(shop->selectCard);
    // Even the button of the right row does nothing once the choice is empty.
    shop->OnMedicBuy();
    EXPECT_EQ(Box(), nullptr);
}

TEST_F(ShopScreens, APotionAppliesAtOnceAndCostsItsPrice) {
    Shop1UI* shop = OpenShop();
    // A copy, so that price and text stay available whatever the purchase does to the list.
    const MedicProperty potion = shop->_medicDatas.at(0);
    Gold() = potion.Price + 3;
    shop->ChooseCard(Offer("medic", 1, "medic button"));
    shop->OnMedicBuy();
    EXPECT_EQ(TextAt("message1 scene/center/Image/Text"), "购买药水:" + potion.des);
    Ok();
    EXPECT_FLOAT_EQ(Gold(), 3);
    EXPECT_FALSE(Shown("shop/center/medic/1"));
}

TEST_F(ShopScreens, AFullCardBagRefusesANewKindAfterOkAndChargesNothing) {
    std::vector<SkillData> cards = PricedCards(std::vector<int>(13, 20));
    ASSERT_EQ(cards.size(), 13u);
    // Twelve different kinds fill the card bag, and the thirteenth is kept as the new one.
    for (int i = 0; i < 12; ++i) FileMgr::AddCard(cards[i]);
    Shop1UI* shop = OpenShop();
    // Slot 1 offers the kind that is not in the bag, slot 2 one that is.
    shop->_cardsData = {cards[12], cards[0]};
    for (int k = 0; k < 5; ++k) shop->UpdateCard(k);
    Gold() = 100;
    shop->ChooseCard(Offer("card", 1, "skill"));
    shop->OnCardBuy();
    Ok();
    EXPECT_EQ(Toast(), "技能包已满");
    // The place in the bag is decided at OK and before payment, so a refusal leaves gold, offer
    // and choice as they were.
    EXPECT_FLOAT_EQ(Gold(), 100);
    EXPECT_TRUE(Shown("shop/center/card/1"));
    EXPECT_EQ(shop->selectCard.get(), Offer("card", 1, "skill"));
    // A kind already in the bag is always taken: its stack grows.
    shop->ChooseCard(Offer("card", 2, "skill"));
    shop->OnCardBuy();
    Ok();
    // The second card costs 20 of the 100. It takes no new place: its count goes from 1 to 2.
    EXPECT_FLOAT_EQ(Gold(), 80);
    EXPECT_EQ(Bag().cards.Get(cards[0].Number)->Count, 2);
}

TEST_F(ShopScreens, RenewingCostsStaminaAndShowsEverySlotAgain) {
    Shop1UI* shop = OpenShop();
    const int cost = shop->_data->Renew_cost;
    ASSERT_GT(cost, 0);
    Gold() = 10000;
    shop->ChooseCard(Offer("card", 2, "skill"));
    shop->OnCardBuy();
    Ok();
    EXPECT_FALSE(Shown("shop/center/card/2"));
    // Exactly the cost of one renewal, so the first succeeds and leaves 0 and the second is
    // refused.
    FileMgr::GameData->SceneData->Tili = float(cost);
    shop->OnRefresh();
    EXPECT_FLOAT_EQ(FileMgr::GetTili(), 0);
    // Renewing brings back slot 2 as well, which the purchase had hidden.
    for (int k = 1; k <= int(shop->_cardsData.size()); ++k) EXPECT_TRUE(Shown("shop/center/card/" + std::to_string(k)));
    shop->OnRefresh();
    EXPECT_EQ(Toast(), "体力不足!");
}

TEST_F(ShopScreens, ACardPricedFiveSoldAloneShowsOneAndPaysOneAndAHalf) {
    // A sale brings three tenths of the price, so each of these cards is worth 1.5.
    std::vector<SkillData> cards = PricedCards({5, 5});
    FileMgr::AddCard(cards[0]);
    FileMgr::AddCard(cards[1]);
    // The shop stays open behind the selling screen, because its gold label must follow the sale
    // too.
    OpenShop();
    SceneMgr::CardSellUi();
    CardSellUI* screen = CardSellUI::_instance.get();
    ASSERT_NE(screen, nullptr);
    GameObject* first = OnCanvas("card sell/center/card bg/Image (1)/skill");
    GameObject* second = OnCanvas("card sell/center/card bg/Image (2)/skill");
    ASSERT_TRUE(first && second);
    // The index on the first card face is 2, whereas the equipment faces start at 0; a test must
    // not mix the two.
    EXPECT_EQ(first->GetComponent<SkillIndex>()->index, 2);
    Gold() = 0;
    screen->ChooseCard(first);
    EXPECT_EQ(TextAt("card sell/center/Price"), "1");
    screen->ChooseCard(second);
    // The label cuts the sum, not the single values: 1.5 + 1.5 gives 3, where cutting first would
    // give 2.
    EXPECT_EQ(TextAt("card sell/center/Price"), "3");
    screen->ChooseCard(second);
    EXPECT_EQ(TextAt("card sell/center/Price"), "1");
    screen->OnSell();
    EXPECT_EQ(TextAt("message1 scene/center/Image/Text"), "是否出售选中的卡牌?");
    Ok();
    // The fraction hidden by the label is still paid, and the shop's label cuts the 1.5 to 1
    // again.
    EXPECT_FLOAT_EQ(Gold(), 1.5f);
    EXPECT_FALSE(Bag().cards.contains(cards[0].Number));
    EXPECT_TRUE(Bag().cards.contains(cards[1].Number));
    EXPECT_EQ(TextAt("card sell/center/Price"), "0");
    EXPECT_EQ(TextAt("shop/center/price/Text"), "1");
}

TEST_F(ShopScreens, SellingAStackOfThreeLeavesTwo) {
    std::vector<SkillData> cards = PricedCards({5});
    for (int i = 0; i < 3; ++i) FileMgr::AddCard(cards[0]);
    SceneMgr::CardSellUi();
    EXPECT_EQ(TextAt("card sell/center/card bg/Image (1)/skill/Button/num"), "X3");
    // One click on a stack stands for one card of it, so the sale takes one and leaves two. No
    // shop is open here, and selling works without one.
    CardSellUI::_instance->ChooseCard(OnCanvas("card sell/center/card bg/Image (1)/skill"));
    CardSellUI::_instance->OnSell();
    Ok();
    Frames(1);  // the old faces go at the end of the frame
    EXPECT_EQ(Bag().cards.Get(cards[0].Number)->Count, 2);
    EXPECT_EQ(TextAt("card sell/center/card bg/Image (1)/skill/Button/num"), "X2");
}

TEST_F(ShopScreens, ACancelledSaleLeavesNoStaleChoiceOnScreen) {
    // Three prices that give different sums for different choices: 10 and 30 together bring 40 x
    // 0.3 = 12, and 30 alone brings 9.
    Bag().equips = {Piece("甲", EquipType::onehand, 10), Piece("乙", EquipType::onehand, 20),
                    Piece("丙", EquipType::clothes, 30)};
    SceneMgr::EquipSellUi();
    EquipSellUI* screen = EquipSellUI::_instance.get();
    ASSERT_NE(screen, nullptr);
    GameObject* a = OnCanvas("weapon sell/center/weapon pack bg/Image/weapon");
    GameObject* b = OnCanvas("weapon sell/center/weapon pack bg/Image (1)/weapon");
    GameObject* c = OnCanvas("weapon sell/center/weapon pack bg/Image (2)/weapon");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->GetComponent<SkillIndex>()->index, 0);
    screen->ChooseCard(a);
    screen->ChooseCard(c);
    EXPECT_EQ(TextAt("weapon sell/center/Price"), "12");
    screen->OnSell();
    EXPECT_EQ(TextAt("message1 scene/center/Image/Text"), "是否出售选中的卡牌装备?");
    // Declining keeps the pieces and clears the whole choice: the marks, the price and the list
    // behind them.
    Box()->Click_No();
    EXPECT_EQ(Bag().equips.size(), 3u);
    EXPECT_FALSE(a->FindChild("Texiao")->activeSelf());
    EXPECT_FALSE(c->FindChild("Texiao")->activeSelf());
    EXPECT_EQ(TextAt("weapon sell/center/Price"), "0");
    // The next click starts a new choice of that item alone.
    screen->ChooseCard(c);
    EXPECT_TRUE(c->FindChild("Texiao")->activeSelf());
    EXPECT_FALSE(a->FindChild("Texiao")->activeSelf());
    // 9 is the third piece alone. Had the first one stayed in the choice unseen, the label would
    // show 12.
    EXPECT_EQ(TextAt("weapon sell/center/Price"), "9");
    screen->OnSell();
    Ok();
    ASSERT_EQ(Bag().equips.size(), 2u);
    // Selling the third piece leaves the first two in order. If the first had been removed
    // instead, the third would stand here.
    EXPECT_EQ(Bag().equips[1].name, "乙");
}

TEST_F(ShopScreens, SellingNothingAddsNoGoldAndRemovesNothing) {
    Bag().equips = {Piece("甲", EquipType::onehand, 10)};
    Gold() = 4;
    SceneMgr::EquipSellUi();
    // The message box opens even with an empty choice, so OK has to cope with an empty list.
    EquipSellUI::_instance->OnSell();
    Ok();
    EXPECT_FLOAT_EQ(Gold(), 4);
    EXPECT_EQ(Bag().equips.size(), 1u);
}

}  // namespace

namespace {

TEST_F(ShopScreens, TheEquipmentSellScreenListsEighteenPieces) {
    // Equipping can leave 18 pieces in the bag (16 plus one per hand pair).
    for (int i = 0; i < 18; ++i) Bag().equips.push_back(Piece("件" + std::to_string(i), EquipType::onehand, 10));
    SceneMgr::EquipSellUi();
    // The first slot is plain "Image" and the numbering begins with the second, so the eighteenth
    // is "Image (17)" and its index is 17.
    GameObject* last = OnCanvas("weapon sell/center/weapon pack bg/Image (17)/weapon");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetComponent<SkillIndex>()->index, 17);
}

TEST_F(ShopScreens, WithoutARunTheScreensOpenEmptyAndBuyNothing) {
    // Removes the whole run, so gold, bags and stamina are all absent. The screens must test for
    // that before they read any of them.
    FileMgr::GameData.reset();
    Shop1UI* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(TextAt("shop/center/price/Text"), "0");
    shop->OnCardBuy();
    shop->OnRefresh();
    SceneMgr::CardSellUi();
    SceneMgr::EquipSellUi();
    // The box is left unanswered and the pack opens on top of it; the two frames at the end let
    // all these screens update without a run.
    CardSellUI::_instance->OnSell();
    EXPECT_NE(Box(), nullptr);
    SceneMgr::BeibaoUi();
    EXPECT_NE(OnCanvas("Pack scene"), nullptr);
    Frames(2);
}

}  // namespace
