// The AI's skill choice.
#include <charconv>
#include <string>

#include "combat/BaseRole.h"
#include "combat/Lent.h"
#include "engine/Random.h"

void BaseRole::DealAi() {
    const float hp = CurHp / GetMaxHp();
    const float mp = CurMp / GetMaxMp();
    const RoleAiData* entry = nullptr;
    for (const auto& a : Config->ai)
        if (a.hpPerMin < hp && hp <= a.hpPerMax && a.mpPerMin < mp && mp <= a.mpPerMax) {
            entry = &a;
            break;
        }
    if (!entry) return;
    const int n = engine::Random::Range(1, entry->skillNum);
    // The cards by class, each class in hand order; they stay held for the
    // whole turn, also when a cast changes the hand.
    // The hand and the weights in room lent for the turn; giving it back
    // drops the cards held for the turn.
    Lent<std::vector<std::shared_ptr<BaseSkill>>> cards;
    Lent<std::vector<AiWeight>> lentWeights;
    AiHand hand{*cards};
    std::vector<AiWeight>& weights = *lentWeights;
    std::array<size_t, 6> count{};
    for (const auto& card : SkillControl->Skills)
        if (card && card->SkillData) {
            const int c = card->SkillData->Skill_ai;
            if (c >= 0 && c <= 5) ++count[static_cast<size_t>(c)];
        }
    for (size_t c = 0; c < 6; ++c) hand.from[c + 1] = hand.from[c] + count[c];
    hand.cards.resize(hand.from[6]);
    std::array<size_t, 6> next{};
    for (size_t c = 0; c < 6; ++c) next[c] = hand.from[c];
    for (const auto& card : SkillControl->Skills)
        if (card && card->SkillData) {
            const int c = card->SkillData->Skill_ai;
            if (c >= 0 && c <= 5) hand.cards[next[static_cast<size_t>(c)]++] = card;
        }
    if (n <= 0) return;
    // Read once: a cast may change the record's owner.
    weights.reserve(entry->skills.size());
    for (const auto& [k, w] : entry->skills) {
        int cls = -1;
        if (k.size() == 1 && k[0] >= '0' && k[0] <= '5') {
            cls = k[0] - '0';  // the tables' keys: one digit
        } else {
            const auto [end, ec] = std::from_chars(k.data(), k.data() + k.size(), cls);
            if (ec != std::errc() || end != k.data() + k.size() || cls < 0 || cls > 5) cls = -1;
        }
        weights.push_back({cls, w});
    }
    for (int i = 0; i < n; ++i) DealSkill(weights, hand);
}

void BaseRole::DealSkill(const std::vector<AiWeight>& weights, const AiHand& hand) {
    float total = 0;
    for (const AiWeight& a : weights) total += a.weight;
    const float r = engine::Random::Range(0.0f, total);
    float sum = 0;
    for (const AiWeight& a : weights) {
        if (a.weight <= 0) continue;
        sum += a.weight;
        if (!(r <= sum)) continue;
        if (a.cls < 0) continue;
        const size_t from = hand.from[static_cast<size_t>(a.cls)], to = hand.from[static_cast<size_t>(a.cls) + 1];
        if (from == to) continue;
        auto card = hand.cards[from + static_cast<size_t>(engine::Random::Range(0, static_cast<int>(to - from)))];
        if (card->IsOpen && dynamic_cast<ChangeSkill*>(card.get())) continue;
        if (card == SkillControl->CurLeaderSkill) continue;
        card->OnSkill(nullptr, 0, false);
    }
}
