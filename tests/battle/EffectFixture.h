/*
 * Builds an engine scene by hand, places combatants in it and lets a test move it frame by frame.
 * SetUp creates the scene first, then the two root objects; Stand hangs a slot and a role view
 * under the board and gives the combatant states that only record. A test makes a strike with Hit,
 * advances time with Frames, and reads the outcome through Live and StatesOf.
 */
#pragma once
// A small board for the effect objects: the "Effects" layer, a slot per
// combatant with a real "Profabs/Role" view, and animation states that record
// what effects queue on them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../combat/CombatFixture.h"
#include "battle/LiziTexiaoDonghua.h"
#include "battle/RoleUI.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"

struct RecordingStates : IStateControl {
    std::vector<RoleStateData> requests;
    // Requests are kept in the order they were queued and never played, so a test can inspect what
    // an effect asked for.
    void AddStateList(RoleStateData r) override { requests.push_back(std::move(r)); }
    void Update(float) override {}
};

class EffectFixture : public CombatFixture {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        CombatFixture::SetUp();
        engine::Log::SetQuiet(true);
        engine::Files::SetAssetsDir(std::string(QUORBANT_SOURCE_DIR) + "/assets");
        scene = std::make_unique<engine::Scene>();
        effects = engine::GameObject::Create("Effects");
        board = engine::GameObject::Create("Battle ");
        engine::Time::Advance(kDt);  // steps taken by hand see one frame's time
    }
    void TearDown() override {
        scene.reset();
        engine::Log::SetQuiet(false);
        CombatFixture::TearDown();
    }

    // A combatant standing on a board slot at `at`, facing 1 or -1, its view scaled by `scale`.
    std::shared_ptr<BaseRole> Stand(engine::Vector3 at, int facing = -1, float scale = 1) {
        auto role = Make(Record({{"Health", 100}}), facing < 0 ? Camp::enemy : Camp::hero);
        engine::GameObject* slot = engine::GameObject::Create("slot" + std::to_string(role->RoleIndex), board);
        slot->transform()->SetLocalPosition(at);
        engine::GameObject* obj = engine::Instantiate("Profabs/Role", slot);
        EXPECT_NE(obj, nullptr);
        RoleUI* ui = obj->GetComponent<RoleUI>();
        ui->SetBody("none", 1, facing);
        // Written after SetBody, which can set the view's scale itself when it finds a picture;
        // the other order could lose `scale`.
        obj->transform()->SetLocalScale({scale, scale, scale});
        auto view = RoleUI::MakeView(ui, nullptr);
        // The fixture shares ownership, so the view lasts for the whole test even if the combatant
        // is released earlier.
        roleViews.push_back(view);
        role->RoleUi = view;
        auto states = std::make_shared<RecordingStates>();
        role->StateControl = states;
        return role;
    }
    // The cast is unchecked: it holds only for combatants made by Stand whose StateControl has not
    // been replaced since.
    RecordingStates& StatesOf(const BaseRole& r) { return static_cast<RecordingStates&>(*r.StateControl); }

    static std::shared_ptr<StateData> Hit(const std::shared_ptr<BaseRole>& by, const std::shared_ptr<BaseRole>& on,
                                          const std::string& animator = "hit", float damage = 10) {
        auto r = std::make_shared<StateData>(by, on);
        r->SetDamage(DropHpType::drop, animator, damage, DamageColour::physical);
        return r;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->Step(kDt);
    }

    template <class T>
    std::vector<T*> Live() const {
        std::vector<T*> out;
        // The search can still find objects that were already destroyed, so those no longer alive
        // are left out.
        for (T* t : effects->GetComponentsInChildren<T>(true))
            if (engine::IsAlive(t->gameObject())) out.push_back(t);
        return out;
    }

    std::unique_ptr<engine::Scene> scene;
    engine::GameObject* effects = nullptr;
    engine::GameObject* board = nullptr;
    std::vector<std::shared_ptr<IRoleView>> roleViews;
};
