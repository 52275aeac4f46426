#pragma once
#include <memory>
#include <string_view>
#include <vector>

class BaseRole;
class BaseSkill;
class EffectControl;
struct EffectData;
struct EffectCall;

// The type words of the effect table that the effect rules act on, one row
// each: the action, the parameters it reads and its flags.  The effect
// executor runs the action of a record's word, and the content checker asks
// for the keys; a word without a row does nothing.
struct EffectWordEntry {
    std::string_view word;
    void (*action)(EffectCall&) = nullptr;
    std::vector<const char*> floatKeys = {};
    std::vector<const char*> stringKeys = {};
    // The summon words walk every key that both maps hold.
    bool pairedMaps = false;
    // Every String entry names another effect row.
    bool effectStrings = false;

    // Runs the action on `recipient` for `caster`.
    void Run(EffectControl& ec, BaseRole& recipient, BaseRole* caster, const std::shared_ptr<BaseSkill>& card,
             const EffectData& data, int pos, float damageEx) const;
};

const std::vector<EffectWordEntry>& EffectWords();
// The entry of a word (exact, case-sensitive), or nothing.
const EffectWordEntry* FindEffectWord(std::string_view word);
