/*
 * Builds a complete small run out of hand-made rows, so that a test of a node screen needs no
 * shipped tables. Set-up goes from the rows to the profile, then to the hero, round, bag and
 * chapter stored in it, and last to the view links and the combatant, since each step reads what
 * the earlier ones left. A test then calls Queue to put its node in slot 0 and open a map over it,
 * and drives the screen through canvas paths: Press acts, while Plain, Shown, Reward and Toast
 * read the result. The state lives in the static FileMgr::GameData, so the helpers see changes
 * made by the screens at once.
 */
#pragma once
// A run on the map for the node screens: a hero with a player combatant,
// gold, stamina and a queue, and the hub's run links.
#include <string>

#include "battle/RoleMgr.h"
#include "core/hub/SceneMgr.h"
#include "core/state/RunViews.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/screens/ScreenRows.h"

class NodeScreens : public ScreenRows {
protected:
    void SetUp() override {
        ScreenRows::SetUp();
        // A fixed seed makes the random draws of a screen the same on every run.
        engine::Random::InitState(5);
        AiData ai;
        // The hero row below refers to this row by the same string in Ai_type.
        ai.Number = "ai";
        JsonDataMgr::RoleConfig.ai_config.push_back(ai);
        RoleData hero;
        hero.Name = "hero";
        hero.Level = 1;
        hero.Ai_type = "ai";
        hero.att_type = "none";
        hero.Quality["Health"] = 155;
        hero.Quality["Mana"] = 40;
        JsonDataMgr::RoleConfig.hero_config.push_back(hero);
        LvData lv;
        for (int level = 1; level <= 3; ++level) {
            lv.level = level;
            lv.Exp = 100;
            JsonDataMgr::RoleConfig.lv_config.push_back(lv);
        }
        // Profile emplaces a new GameData, so it has to run before the reference below is taken
        // and before anything is stored in it.
        Profile();
        GameData& g = *FileMgr::GameData;
        g.PlayerData->IsGuide = 1;  // no help page over the map
        g.HeroData = RoleMgr::GetRoleByName(*JsonDataMgr::GetRoleDataByName("hero"), 1);
        g.CurGameRoundData.emplace().Gold = 301;
        g.CurGameRoundData->IsGuide = 1;
        g.BackpackData.emplace().curSkills.resize(7);
        g.BackpackData->curEquips.resize(5);
        SceneLevelData& chapter = g.SceneData.emplace();
        chapter.MaxTili = 20;
        chapter.Tili = 10;
        chapter.scene = 1;
        RunViews::Reset();
        SceneMgr::ConnectRunViews();
        // The role manager is shared by all tests, so an earlier roster is dropped before this
        // hero joins.
        RoleMgr::GetMe()->Shutdown();
        RoleMgr::GetMe()->CreatePlayer({}, &*g.HeroData, nullptr);
    }
    void TearDown() override {
        // The combatant was created from a pointer to the hero inside GameData, so the roster goes
        // first and the base class resets GameData afterwards.
        RoleMgr::GetMe()->Shutdown();
        RunViews::Reset();
        ScreenRows::TearDown();
    }

    static GameData& G() { return *FileMgr::GameData; }
    static float Gold() { return FileMgr::GetGold(); }
    // -1 tells a hero without current values apart from one whose health is 0.
    static float Hp() { return G().HeroData->CurChangeValue ? G().HeroData->CurChangeValue->curHp : -1; }
    static EventProperty Gains() { return G().HeroData->EventProperty.value_or(EventProperty{}); }

    // A node of the queue in slot 0, and a new map over it (the map's slot is 0).
    static SceneGameData& Queue(const std::string& type, const std::string& scene = "") {
        // The returned reference points into the chapter's scenes, so it ends with the next Queue
        // call or anything else that replaces that list. Without a scene argument the type serves
        // for both: Queue("shop") gives type and scene "shop".
        SceneGameData node;
        node.type = type;
        node.scene = scene.empty() ? type : scene;
        node.cost = 1;
        node.icon = "node_pray";
        node.ExpPer = 1;
        node.trainDatas = {0, 0, 0, 0};
        G().SceneData->scenes = {node, Named("common_9")};
        SceneMgr::MainScene(false);
        return G().SceneData->scenes[0];
    }
    static SceneGameData Named(const std::string& type) {
        SceneGameData node;
        node.type = type;
        node.scene = type;
        return node;
    }

    static engine::Text* TextAt(const std::string& path) {
        GameObject* o = OnCanvas(path);
        return o ? o->GetComponent<engine::Text>() : nullptr;
    }
    static std::string Plain(const std::string& path) {
        engine::Text* t = TextAt(path);
        return t ? t->PlainText() : "<none>";
    }
    static bool Shown(const std::string& path) {
        GameObject* o = OnCanvas(path);
        return o && o->activeSelf();
    }
    static void Press(const std::string& path) {
        GameObject* o = OnCanvas(path);
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<engine::Button>()->Press();
    }
    // The text of the newest reward popup ("" when none is open).
    static std::string Reward() {
        // Each later popup overwrites the text, so the last one in child order wins. Inside a
        // popup the last active section wins too. One showing only a card or a weapon gives
        // "(open)".
        std::string text;
        for (GameObject* c : Canvas()->Children()) {
            if (!c->IsAlive() || c->name != "reward scene") continue;
            text = "";
            for (const char* section : {"Gold", "Quality", "Medic"})
                if (GameObject* s = c->FindChild(std::string("center/") + section); s && s->activeSelf())
                    if (auto* t = c->FindChild(std::string("center/") + section + "/Text")->GetComponent<engine::Text>())
                        text = t->PlainText();
            if (text.empty()) text = "(open)";
        }
        return text;
    }
    // Presses OK on the newest reward popup.
    void RewardOk() {
        GameObject* popup = nullptr;
        for (GameObject* c : Canvas()->Children())
            if (c->IsAlive() && c->name == "reward scene") popup = c;
        ASSERT_NE(popup, nullptr);
        // Only the first active section in this order is pressed: with Gold and Card both active,
        // Gold gets the press. The loop stops there because the press may close the popup.
        for (const char* section : {"Gold", "Quality", "Medic", "Card", "weapon"})
            if (GameObject* s = popup->FindChild(std::string("center/") + section); s && s->activeSelf()) {
                popup->FindChild(std::string("center/") + section + "/Button")->GetComponent<engine::Button>()->Press();
                break;
            }
        Frames(1);
    }
    static std::string Toast() {
        GameObject* t = OnCanvas(std::string(SceneMgr::kToastName) + "/center/Text");
        engine::Text* text = t ? t->GetComponent<engine::Text>() : nullptr;
        return text ? text->PlainText() : "";
    }
    // Destroys everything on the canvas (toasts too).
    void Clear() {
        for (GameObject* child : Canvas()->Children()) engine::Destroy(child);
        Frames(1);
    }

    using GameObject = engine::GameObject;
};
