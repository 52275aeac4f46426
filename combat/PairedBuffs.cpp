#include "combat/PairedBuffs.h"

#include "combat/BaseRole.h"
#include "combat/BaseSkill.h"
#include "combat/BuffControl.h"

void DisplaceAll(BuffList& list) {
    // The list is emptied before the first Shutdown runs, so code reached from there does not meet
    // the displaced buffs in it.
    const BuffList gone = std::move(list);
    list.clear();
    for (const auto& b : gone)
        if (b->_special) {
            b->_special->Shutdown();
            b->_special.reset();
        }
}

void EndPartner(BaseBuff& ended, const char* word1, const char* word2) {
    BaseRole* partner = ended.Target.get();
    if (!partner || !partner->BuffControl || partner->BuffControl->Buffs.empty()) return;
    ::BuffControl& store = *partner->BuffControl;
    for (const char* word : {word1, word2})
        if (BuffList* list = store.FindList(word)) DisplaceAll(*list);
    // The partner's speed and sums read the lists just emptied: re-selecting
    // tells it so and redraws its icons.
    store.Actives();
}

void CloseChannelOf(BaseRole* role) {
    if (!role || !role->SkillControl || !role->SkillControl->CurLeaderSkill) return;
    auto running = role->SkillControl->CurLeaderSkill;  // closing clears the slot
    if (auto* channel = dynamic_cast<LeaderSkill*>(running.get())) channel->CloseSkill();
}
