/*
 * Holds the logic of a paged card grid without keeping state of its own. InitToggle wires the tag
 * toggles, TogglePosition turns a toggle's name back into an index, Filter applies the resulting
 * flags, and the page functions count and wrap. The caller keeps the flags, the filtered list and
 * the current page.
 */
#include "screens/CardPages.h"

#include <charconv>

#include "core/config/JsonDataMgr.h"
#include "engine/Log.h"
#include "engine/ui/Toggle.h"
#include "screens/UiFind.h"

namespace cardpages {

std::vector<CardData> Filter(const std::vector<CardData>& cards, const std::vector<int>& cardsType) {
    std::vector<int> on;
    for (int i = 0; i < int(cardsType.size()); ++i)
        if (cardsType[i] == 1) on.push_back(i);
    if (on.empty()) return cards;
    std::vector<CardData> out;
    for (const CardData& c : cards) {
        bool pass = true;
        for (int i : on) {
            if (i >= int(c.Tag.size())) continue;
            // Tag is read by position and not by key, so its entry order has to match the toggle
            // order. With toggles 0 and 2 on, entries 1, 0, 1 pass and 1, 1, 0 fail.
            if ((c.Tag.begin() + i)->second != 1) {
                pass = false;
                break;
            }
        }
        if (pass) out.push_back(c);
    }
    return out;
}

// Adding perPage - 1 rounds up: 25 cards at 12 a page give (25 + 11) / 12 = 3, and 0 cards give 0
// pages.
int PageCount(size_t count, int perPage) { return perPage > 0 ? int((count + perPage - 1) / perPage) : 0; }

int Previous(int page, int maxPage) {
    int p = page - 1;
    if (p < 1) p = maxPage;
    // With maxPage 0 the wrap above yields 0, which is raised to 1 here.
    return p < 1 ? 1 : p;
}

int Next(int page, int maxPage) {
    int p = page + 1;
    if (p > maxPage) p = 1;
    return p;
}

void InitToggle(engine::GameObject* types, int num, std::function<void(engine::GameObject*, bool)> onClick) {
    engine::GameObject* toggle = types ? types->FindChild("Toggle" + std::to_string(num + 1)) : nullptr;
    engine::Toggle* t = toggle ? toggle->GetComponent<engine::Toggle>() : nullptr;
    if (!t) return;
    // Switching off without notification keeps a reset from running handlers, and clearing the
    // listeners keeps a repeated setup from calling onClick twice.
    t->SetIsOnWithoutNotify(false);
    t->onValueChanged.RemoveAllListeners();
    t->onValueChanged.AddListener([toggle, onClick](bool value) { onClick(toggle, value); });
    const auto& tags = JsonDataMgr::SkillConfig.card_tag;
    if (num < int(tags.size())) ui::SetText(toggle, "Label", tags[num].Des);
}

int TogglePosition(const std::string& name) {
    constexpr std::string_view prefix = "Toggle";
    if (name.rfind(prefix, 0) != 0) return -1;
    int n = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    auto r = std::from_chars(first, last, n);
    // The whole rest of the name must be a number, so "Toggle" and "Toggle7a" both give -1.
    if (r.ec != std::errc() || r.ptr != last) return -1;
    return n - 1;
}

void LogToggle(const engine::GameObject* toggle, bool value) {
    engine::Log::Info("toggle change " + (toggle ? toggle->name : std::string()) + (value ? "On" : "Off"));
}

}  // namespace cardpages
