/*
 * Fills a GameData with one fixed, well-stocked run, so that saving it has to handle nested
 * records, empty optional slots, non-ASCII text and several kinds of map. FillMidRun is the entry
 * point: it rebuilds the round, hero, bag and scene records with emplace, which drops whatever
 * they held, and takes the repeated parts from SampleSkill and SampleEquip. The graves instead go
 * into the PlayerData already present in the argument. Values come from constants and loop
 * indices, so repeated calls describe the same run.
 */
#pragma once
// A profile in the middle of a run with full bags, for save tests and the
// save benchmark.  Needs FileMgr::GameData to hold a profile already.
#include <string>

#include "core/state/FileMgr.h"

inline SkillData SampleSkill(const std::string& number) {
    SkillData s;
    s.Number = number;
    s.Level = 1;
    s.Des_name = "火球术";
    s.Cd = 1.5f;
    return s;
}

// The index varies the piece: for i = 7 the type is 7 % 5 = 2, rare is 1 + 7 % 4 = 4, the price is
// 19.5 and Att is 17.
inline EquipProperty SampleEquip(int i) {
    EquipProperty e;
    e.number = "w_" + std::to_string(i);
    e.type = static_cast<EquipType>(i % 5);
    e.level = i;
    e.rare = 1 + i % 4;
    e.name = "铁剑" + std::to_string(i);
    e.icon = "icon_w";
    e.bg = "bg_1";
    e.price = 12.5f + static_cast<float>(i);
    e.propertys["Att"] = 10.0f + static_cast<float>(i);
    e.propertys["Crit_rate"] = 0.05f;
    e.attachpropertys["Dodge"] = 0.02f;
    e.skills = {"ws_1", "ws_2"};
    e.mode = SampleSkill("att_1");
    return e;
}

inline void FillMidRun(GameData& g) {
    CurGameRoundData& round = g.CurGameRoundData.emplace();
    round.common = 12;
    round.elite = 2;
    round.boss = 1;
    round.Gold = 345.75f;
    round.Exp = 18.2f;
    round.buzhuo = "none";
    round.StrengthPer = 0.1f;
    round.eventNames = {"event_1", "event_7"};
    for (int i = 0; i < 40; ++i) {
        CardData c;
        c.Number = "c_" + std::to_string(i);
        c.Skill = "z_" + std::to_string(i) + "_1";
        c.Tag["1"] = 1;
        round.card_config.push_back(c);
        EquipData w;
        w.Number = "w_" + std::to_string(i);
        // Runs 0 to 3, one lower than the 1 to 4 that SampleEquip gives its rare.
        w.Rare = i % 4;
        w.price = 30;
        round.weapon_config.push_back(w);
    }

    RoleProperty& hero = g.HeroData.emplace();
    hero.name = "h_1";
    hero.Pic = "hero1";
    hero.Pic1 = "hero1_icon";
    hero.mode = SampleSkill("att_hero");
    hero.des = "剑士";
    hero.level = 7;
    hero.price = 0;
    hero.scale = 1;
    for (const char* k : {"Strength", "Agility", "Intellect", "Lucky", "Health", "Mana", "Att", "Armor", "Speed"})
        hero.propertys[k] = 10;
    hero.CurChangeValue = CurChangeValue{80, 20, 15, 0};
    hero.EventProperty = EventProperty{2, 1, 0, 3, 0.5f};
    hero.type = "hero";
    hero.exp = 0;
    hero.skills = {"z_1_1", "z_2_1"};
    RoleAiData ai;
    ai.hpPerMax = 1;
    ai.skills["z_1_1"] = 0.5f;
    hero.ai.push_back(ai);

    BackpackData& pack = g.BackpackData.emplace();
    for (int i = 0; i < 5; ++i) {
        // An empty optional in the middle keeps its place, so a save has to write the gap and not
        // close it up.
        if (i == 3) pack.curEquips.emplace_back();
        else pack.curEquips.emplace_back(SampleEquip(i));
    }
    for (int i = 0; i < 9; ++i) {
        if (i == 4) pack.curSkills.emplace_back();
        else pack.curSkills.emplace_back(SampleSkill("z_" + std::to_string(i) + "_1"));
    }
    for (int i = 0; i < 16; ++i) pack.equips.push_back(SampleEquip(10 + i));
    for (int i = 0; i < 12; ++i) {
        BackCard card;
        card.SkillData = SampleSkill("k_" + std::to_string(i) + "_2");
        // Cycles through 1, 2 and 3. The map key below repeats the card's skill number, so change
        // both together.
        card.Count = 1 + i % 3;
        pack.cards["k_" + std::to_string(i) + "_2"] = card;
    }
    pack.medics["Strength"] = 3;
    // A zero entry is present in the map, which is not the same as a missing key.
    pack.medics["Agility"] = 0;
    pack.medics["Intellect"] = 1;

    SceneLevelData& scene = g.SceneData.emplace();
    scene.Tili = 7.5f;
    scene.MaxTili = 20;
    scene.bg = "bg_scene2";
    scene.scene = 2;
    scene.prayNum = 1;
    for (int i = 0; i < 14; ++i) {
        SceneGameData node;
        node.canClose = i % 2;
        node.type = "common_2";
        node.scene = "group_" + std::to_string(i);
        node.cost = 1;
        node.icon = "icon";
        node.des = "一群野狼";
        node.closeTip = "跳过?";
        node.Button_text = "战斗";
        node.trainDatas = {0, 0, 0, 0};
        node.ExpPer = 1;
        scene.scenes.push_back(node);
    }

    DeadData grave;
    grave.equips.push_back(SampleEquip(3));
    BackCard card;
    card.SkillData = SampleSkill("z_9_1");
    card.Count = 2;
    grave.skills.push_back(card);
    // PlayerData is dereferenced unchecked and must hold a value. The two maps get different keys,
    // 1 and 3 against 1 alone, so mixing them up would show.
    g.PlayerData->DeadDatas[1] = grave;
    g.PlayerData->DeadDatas[3] = grave;
    g.PlayerData->DeadDatasCur[1] = grave;
}
