#pragma once

// Permanent costs a combatant paid during this fight (its `Xiaohao`).  They are
// subtracted from max HP, max MP and the four attributes, and only grow.
struct Cost {
    float Hp = 0, Mana = 0, Strength = 0, Agility = 0, Intellect = 0, Lucky = 0;

    float GetHp() const { return Hp; }
    float GetMana() const { return Mana; }
    float GetStrength() const { return Strength; }
    float GetAgility() const { return Agility; }
    float GetIntellect() const { return Intellect; }
    float GetLucky() const { return Lucky; }
    void AddHp(float v) { Hp += v; }
    void AddMana(float v) { Mana += v; }
    void AddStrength(float v) { Strength += v; }
    void AddAgility(float v) { Agility += v; }
    void AddIntellect(float v) { Intellect += v; }
    void AddLucky(float v) { Lucky += v; }
};
