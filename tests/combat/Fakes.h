/*
 * Replaces the screen side of combat with objects that store what the rules send them, so tests
 * can read it back. The view, fight and map fakes append calls to public vectors or counters in
 * the order they arrive, and the few getters answer from plain fields that a test sets beforehand.
 * The spawner hands out effect handles and keeps them too, so a test can still examine an effect
 * after the rules have let it go.
 */
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/CombatViews.h"

// Recording stand-ins for the screen side of the combat rules.

struct FakeEffect : IEffectHandle {
    std::string name;
    bool alive = true;
    int shutdowns = 0;
    int destroys = 0;
    bool Alive() const override { return alive; }
    void Shutdown() override {
        // The counter rises on every call, even for an effect that has already ended, so a test
        // can notice a repeated shutdown.
        ++shutdowns;
        alive = false;
    }
    void Destroy() override {
        ++destroys;
        alive = false;
    }
};

struct FakeSpawner : IEffectSpawner {
    std::vector<std::shared_ptr<FakeEffect>> spawned;
    EffectHandle Spawn(BaseRole&, const std::string& cue, const std::string&) override {
        auto e = std::make_shared<FakeEffect>();
        e->name = cue;
        spawned.push_back(e);
        return e;
    }
    // Returns the earliest effect with this cue, ended or not, and null when there is none, so
    // check the result before using it.
    std::shared_ptr<FakeEffect> First(const std::string& cue) const {
        for (auto& e : spawned)
            if (e->name == cue) return e;
        return nullptr;
    }
    int CountOf(const std::string& cue) const {
        int n = 0;
        // Counts effects spawned so far, including those no longer alive.
        for (auto& e : spawned) n += e->name == cue;
        return n;
    }
};

struct FakeRoleView : IRoleView {
    std::vector<std::pair<float, float>> hpBars, mpBars, sheildBars;
    // Each update stores a full copy of the row. The shared pointers keep removed buffs alive
    // here, so object lifetimes cannot be judged while the view exists.
    std::vector<std::vector<std::shared_ptr<BaseBuff>>> buffRows;
    int shutdowns = 0;
    float gauge = 0;
    float GetGaugeTime() const override { return gauge; }
    void SetGaugeTime(float t) override { gauge = t; }
    void SetHpBar(float c, float m) override { hpBars.emplace_back(c, m); }
    void SetMpBar(float c, float m) override { mpBars.emplace_back(c, m); }
    void SetSheildBar(float c, float m) override { sheildBars.emplace_back(c, m); }
    void UpdateBuff(const std::vector<std::shared_ptr<BaseBuff>>& b) override { buffRows.push_back(b); }
    void Shutdown() override { ++shutdowns; }
    struct Number {
        int kind;
        float amount;
        int colour;
    };
    std::vector<Number> numbers;
    void DropHp(int kind, float amount, int colour) override { numbers.push_back({kind, amount, colour}); }
    std::vector<std::pair<bool, std::string>> channel;
    std::vector<float> channelBar;
    void ShowChannel(bool show, const std::string& name) override { channel.emplace_back(show, name); }
    void SetChannelBar(float share) override { channelBar.push_back(share); }
    // The "role" child: the shown picture, the textures that exist, the alpha.
    std::string picture = "hero.png";
    std::vector<std::string> textures;
    float alpha = 1;
    std::string RolePicture() const override { return picture; }
    bool SetRolePicture(const std::string& p) override {
        // The default picture is accepted without being listed; another name must be in textures
        // first. On failure the old picture stays, which lets a test act out a missing texture.
        if (p != "hero.png" && std::find(textures.begin(), textures.end(), p) == textures.end()) return false;
        picture = p;
        return true;
    }
    void SetRoleAlpha(float a) override { alpha = a; }
    std::vector<std::string> names;  // the texts floated over the combatant
    void ShowSkillName(const std::string& n) override { names.push_back(n); }
};

struct FakeFight : IFightPresenter {
    std::vector<std::pair<std::string, std::string>> texts;
    int heroPanels = 0, enemyPanels = 0;
    void SetStatText(const std::string& f, const std::string& t) override { texts.emplace_back(f, t); }
    void UpdateRoleDesHero() override { ++heroPanels; }
    void UpdateRoleDesEnemy() override { ++enemyPanels; }
    int handRedraws = 0, iconRedraws = 0;
    void UpdateCurSkills() override { ++handRedraws; }
    void UpdateRoleIconHero() override { ++iconRedraws; }
    void UpdateRoleIconEnemy() override { ++iconRedraws; }
    std::vector<std::string> toasts;
    void Toast(const std::string& t) override { toasts.push_back(t); }
    float gold[2] = {0, 0};  // enemy side, player side
    float Gold(bool playerSide) const override { return gold[playerSide ? 1 : 0]; }
    // Spending arrives as a negative amount, and there is no floor: going below zero would show in
    // the field.
    void AddGold(bool playerSide, float amount) override { gold[playerSide ? 1 : 0] += amount; }
    bool challenge = false;
    bool IsChallenge() const override { return challenge; }
    std::vector<size_t> iconStrips;
    void ShowSkillIcons(const BaseRole&, const std::vector<const SkillData*>& cards) override {
        // Only the number of cards is kept, because the pointers may not outlive the call.
        iconStrips.push_back(cards.size());
    }
    std::string Last(const std::string& field) const {
        // Searches from the end for the latest text of the field. An empty result means either no
        // write or an empty text; look in texts to tell them apart.
        for (auto it = texts.rbegin(); it != texts.rend(); ++it)
            if (it->first == field) return it->second;
        return "";
    }
};

struct FakeMap : IMapPresenter {
    std::vector<std::pair<std::string, std::string>> texts;
    void SetStatText(const std::string& f, const std::string& t) override { texts.emplace_back(f, t); }
};
