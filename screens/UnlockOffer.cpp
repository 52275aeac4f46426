#include "screens/UnlockOffer.h"

#include "engine/Log.h"

// The unlock roll and the unlock chooser come with the loot rolls and the
// run-end screens; until they are there no card is offered.
std::vector<SkillData> UnlockOffer() { return {}; }

void OpenUnlockChooser(const std::vector<SkillData>& cards, std::function<void()>) {
    engine::Log::Info("card-unlock chooser with " + std::to_string(cards.size()) + " cards is not available yet");
}
