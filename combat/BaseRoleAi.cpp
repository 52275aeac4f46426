// The AI's skill choice.
#include <charconv>
#include <string>

#include "combat/BaseRole.h"
#include "engine/Random.h"

// The first ai row whose HP and MP bands both hold the current fractions supplies the weights;
// with no such row nothing is cast. Bands exclude the lower end and include the upper: hp of
// exactly 0.5 fits 0.2 to 0.5, not 0.5 to 1.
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
    std::vector<std::vector<std::shared_ptr<BaseSkill>>> buckets(6);
    for (const auto& card : SkillControl->Skills)
        if (card && card->SkillData) {
            const int c = card->SkillData->Skill_ai;
            // Cards outside classes 0 to 5 go into no bucket, so they cannot be picked here.
            if (c >= 0 && c <= 5) buckets[static_cast<size_t>(c)].push_back(card);
        }
    if (n <= 0) return;
    const auto weights = entry->skills;  // a cast may change the record's owner
    for (int i = 0; i < n; ++i) DealSkill(weights, buckets);
}

void BaseRole::DealSkill(const OrderedMap<std::string, float>& weights,
                         const std::vector<std::vector<std::shared_ptr<BaseSkill>>>& buckets) {
    float total = 0;
    for (const auto& [k, w] : weights) total += w;
    // Running sums map the draw to an entry: with weights 2, 3 and 5, a draw of 4 passes over the
    // first (sum 2) and is reached at the second (sum 5).
    const float r = engine::Random::Range(0.0f, total);
    float sum = 0;
    for (const auto& [k, w] : weights) {
        if (w <= 0) continue;
        sum += w;
        if (!(r <= sum)) continue;
        int cls = -1;
        const auto [end, ec] = std::from_chars(k.data(), k.data() + k.size(), cls);
        // The whole key must be a number: 3x is rejected, not read as 3.
        if (ec != std::errc() || end != k.data() + k.size()) cls = -1;
        if (cls < 0 || cls > 5 || buckets[static_cast<size_t>(cls)].empty()) continue;
        const auto& bucket = buckets[static_cast<size_t>(cls)];
        auto card = bucket[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(bucket.size())))];
        if (dynamic_cast<ChangeSkill*>(card.get()) && card->IsOpen) continue;
        if (card == SkillControl->CurLeaderSkill) continue;
        card->OnSkill(nullptr, 0, false);
    }
}
