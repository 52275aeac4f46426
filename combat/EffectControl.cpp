#include "combat/EffectControl.h"

#include <algorithm>
#include <limits>

#include "combat/ConfigRead.h"

void EffectControl::AddEffect(const std::string& type, const EffectData& data) {
    for (auto& entry : Effects)
        if (entry.first == type) {
            entry.second.push_back(&data);
            return;
        }
    Effects.emplace_back(type, std::vector<const EffectData*>{&data});
}

float EffectControl::UseEffect(const std::string& type) {
    std::vector<const EffectData*>* list = nullptr;
    for (auto& entry : Effects)
        if (entry.first == type) list = &entry.second;
    if (!list || list->empty()) return 0.0f;
    float value = 0.0f;
    if (type == "shanbi") {
        value = 1.0f;
    } else if (type == "gangyi") {
        value = std::numeric_limits<float>::infinity();
        for (const auto* e : *list) value = std::min(value, ReadFloat(e->Float, "1", e->Number));
    } else if (type == "zheshe") {
        value = 1.0f;
        for (const auto* e : *list) value *= 1.0f - ReadFloat(e->Float, "1", e->Number);
    } else {
        for (const auto* e : *list) value += ReadFloat(e->Float, "1", e->Number);
    }
    list->clear();
    return value;
}

void EffectControl::OnEffect(const std::shared_ptr<BaseSkill>&, const EffectData& data, BaseRole*, int, float) {
    static const char* const stored[] = {"zheshe", "gangyi",  "shanbi",  "baoji1",    "baoji2",
                                         "baoji3", "pojia1", "pojia2", "wushangup", "fanji"};
    for (const char* kind : stored)
        if (data.Type == kind) {
            AddEffect(data.Type, data);
            return;
        }
}
