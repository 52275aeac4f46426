#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/SceneRecords.h"
#include "core/config/SkillRecords.h"
#include "core/state/EquipProperty.h"
#include "core/state/SceneGameData.h"
#include "screens/NodeSceneUI.h"

// The event node (template "event scene"): a short story with up to four
// choices.  A choice charges its cost, rolls once between its reward and its
// punishment, applies the outcome and shows it in the reward popup, whose OK
// applies the outcome's end code (2: the choice is used up, 3: leave the
// event, otherwise the choice stays).
class EventSceneUI : public NodeSceneUI {
public:
    // A cost word of an event choice (Cost_type): its price label, whether
    // the price is that share of the gold, and what paying does (false when
    // the choice is refused).  A word without a row costs nothing and is
    // labelled as stamina.
    struct CostWord {
        std::string_view word;
        std::string_view label;
        bool goldShare;
        bool (*pay)(float num);
    };
    static const std::vector<CostWord>& CostWords();
    // What an outcome's argument (reward / Punish) names.
    enum class OutcomeArg { none, cardSkill, cardRoll, weapon, weaponRoll, fight };
    // An outcome word of an event choice (Reward_type, Punish_type): what it
    // does with the amount n and the argument, and what the argument names.
    struct OutcomeWord {
        std::string_view word;
        void (*apply)(EventSceneUI& screen, int n, const std::string& arg);
        OutcomeArg arg;
    };
    static const std::vector<OutcomeWord>& OutcomeWords();

    SceneGameData _data;
    // The event row; unset when the node names no row (then no choice shows).
    std::optional<EventConfigData> _event;
    int _endNum = 0;
    int _buttonNum = 0;

    void UpdateUi(const SceneGameData& data);
    void Init();
    // The price label of a choice: empty for 0, else "(label:amount)".
    static std::string GetCostStr(const std::string& type, float num);
    void OnButton1();
    void OnButton2();
    void OnButton3();
    void OnButton4();
    void DealEvent(const ChooseData& data, int buttonNum);
    void DealResult(const ChooseData& data);
    void OnReward(const std::string& type, float num, const std::string& tip, const std::string& str);
    // Applies the end code of the last outcome (the OK of every outcome popup).
    void DeadReasultUi();

private:
    // Opens the fight of a "Battle" outcome against a group of the row str.
    void Battle(const std::string& str);
    // The reward popup whose OK applies the end code.
    void Popup(const std::string& kind, const std::string& text, const std::vector<SkillData>& cards,
               const std::vector<EquipProperty>& equips);
};
