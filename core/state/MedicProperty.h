#pragma once
#include <string>

#include "engine/json/Json.h"
#include "core/config/SceneRecords.h"

// One potion with its rolled effects (effect key -> amount).
struct MedicProperty {
    std::string Number;
    std::string des;
    float Price = 0;
    std::string pic;
    OrderedMap<std::string, float> Effect;

    MedicProperty() = default;
    // Rolls a potion from its template row (draws from the engine's random source).
    explicit MedicProperty(const MedicData& data);

    void AddMedic(const MedicData& data);
    // Draws a whole number in [min, max) (min when they are equal) and, unless
    // type is "none", records type -> that number.  The draw happens either way.
    void AddMedic2(const std::string& type, int min, int max);
};
QB_JSON_RECORD(MedicProperty, Number, des, Price, pic, Effect)
