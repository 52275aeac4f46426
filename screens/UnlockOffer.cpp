/*
 * Thin forwarding: the offered cards come from DropMgr, and SceneMgr opens the chooser with the
 * caller's callback.
 */
#include "screens/UnlockOffer.h"

#include <utility>

#include "core/hub/SceneMgr.h"
#include "core/state/DropMgr.h"

std::vector<SkillData> UnlockOffer() { return DropMgr::GetUnlockCardList(); }

void OpenUnlockChooser(const std::vector<SkillData>& cards, std::function<void()> done) {
    SceneMgr::ChooseCardUnlockUi(cards, std::move(done));
}
