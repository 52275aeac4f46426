/*
 * Builds a potion by copying its template row's descriptive fields, then rolling its four effect
 * slots. Each slot pairs an effect key with its own range, and accepted rolls are collected in
 * Effect.
 */
#include "core/state/MedicProperty.h"

#include "engine/Log.h"
#include "engine/Random.h"

MedicProperty::MedicProperty(const MedicData& data)
    : Number(data.Number), des(data.des), Price(static_cast<float>(data.Price)), pic(data.pic) {
    AddMedic(data);
}

void MedicProperty::AddMedic(const MedicData& data) {
    const decltype(data.Num1)* ranges[] = {&data.Num1, &data.Num2, &data.Num3, &data.Num4};
    for (int n = 1; n <= 4; ++n) {
        const auto& range = *ranges[n - 1];
        const std::string* type = data.Effect.Get("Effect" + std::to_string(n));
        const int* min = range.Get("min");
        const int* max = range.Get("max");
        AddMedic2(type ? *type : std::string("none"), min ? *min : 0, max ? *max : 0);
    }
}

void MedicProperty::AddMedic2(const std::string& type, int min, int max) {
    // Drawn before the checks so that every slot uses one draw, even an unused one; moving it
    // would shift later random results.
    const int amount = engine::Random::Range(min, max);
    if (type == "none") return;
    if (Effect.contains(type)) {
        // A repeated effect key in one row is a table error; the first one counts.
        engine::Log::Error("medic " + Number + ": repeated effect " + type);
        return;
    }
    Effect[type] = static_cast<float>(amount);
}
