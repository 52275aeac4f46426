#include "screens/UnlockOffer.h"

#include "core/state/DropMgr.h"
#include "engine/Log.h"

std::vector<SkillData> UnlockOffer() { return DropMgr::GetUnlockCardList(); }

// The chooser comes with the run-end screens; until then an offer opens
// nothing and the reward stays to be claimed.

void OpenUnlockChooser(const std::vector<SkillData>& cards, std::function<void()>) {
    engine::Log::Info("card-unlock chooser with " + std::to_string(cards.size()) + " cards is not available yet");
}
