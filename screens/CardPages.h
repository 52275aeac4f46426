#pragma once
// The paged, tag-filtered card grids of the codex and of the gift7 card
// picker: 18 tag toggles, a page of card slots, previous and next wrapping.
#include <functional>
#include <string>
#include <vector>

#include "core/config/SkillRecords.h"
#include "engine/GameObject.h"

namespace cardpages {

constexpr int kTypesNum = 18;

// The cards that pass the switched-on toggles: with none on, all of them;
// else each card whose i-th Tag entry (in stored order) is 1 for every
// position i that is on and below its number of entries.
std::vector<CardData> Filter(const std::vector<CardData>& cards, const std::vector<int>& cardsType);
// ceil(count / perPage).
int PageCount(size_t count, int perPage);
// One page back or on, wrapping; the page stays 1 when there is none.
int Previous(int page, int maxPage);
int Next(int page, int maxPage);

// Sets "Toggle" + (num + 1) under types off, wires it to onClick(toggle, value)
// and writes the Des of card tag row num into its "Label".
void InitToggle(engine::GameObject* types, int num,
                std::function<void(engine::GameObject*, bool)> onClick);
// The toggle's position from its name ("Toggle7" -> 6); -1 when it has none.
int TogglePosition(const std::string& name);
// Logs "toggle change " + name + "On"/"Off".
void LogToggle(const engine::GameObject* toggle, bool value);

}  // namespace cardpages
