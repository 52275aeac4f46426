// A component for the item widgets' driver script: loads the tables when the
// bare scene has none, lays out card faces, equipment and potion icons and a
// skill icon, puts two one-hand weapons into the hero's hands, and opens the
// reward popup of each kind.
#include <string>
#include <vector>

#include "core/config/JsonDataMgr.h"
#include "core/hub/SceneMgr.h"
#include "core/state/FileMgr.h"
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/FieldReader.h"
#include "engine/GameObject.h"
#include "screens/MedicUI.h"
#include "screens/SkillIconUI.h"

namespace {
// Each piece gets the same attributes, price and icon; the arguments alone set the number, name,
// rarity, level and skills. The rarity also picks the background, so a rarity of 4 gives
// "equip_bg4".
EquipProperty Piece(const std::string& number, const std::string& name, int rare, int level,
                    std::vector<std::string> skills) {
    EquipProperty e;
    e.number = number;
    e.type = EquipType::onehand;
    e.level = level;
    e.rare = rare;
    e.name = name;
    e.icon = "weapon_sword1";
    e.bg = "equip_bg" + std::to_string(rare);
    e.price = 95;
    e.propertys["Att"] = 12.4f;
    e.propertys["Strength"] = 3;
    e.propertys["Crit_rate"] = 0.125f;
    // The zero is stored as an entry, not left out, so the widgets are also given a property that
    // is present but adds nothing.
    e.propertys["Agility"] = 0;
    e.attachpropertys["Life_steal"] = 0.05f;
    e.skills = std::move(skills);
    // The lookup needs the tables, so Awake loads them before it builds its first piece. Without a
    // row for "att_quan" the mode keeps its default.
    if (const SkillData* att = JsonDataMgr::GetAttSkillDataByName("att_quan")) e.mode = *att;
    return e;
}
}  // namespace

class WidgetProbe : public engine::Component {
public:
    engine::Handle<engine::GameObject> cards, equips, potion, icon;

    void Fields(engine::FieldReader& f) override {
        f("cards", cards);
        f("equips", equips);
        f("potion", potion);
        f("icon", icon);
    }
    // Prepares what Start reads: Start dereferences the game data, the backpack and the first
    // equipment slot unchecked, so all three must be filled here. The emplace replaces game data
    // that an earlier scene left.
    void Awake() override {
        if (JsonDataMgr::SkillConfig.skill1_config.empty()) JsonDataMgr().Init();
        FileMgr::GameData.emplace();
        BackpackData& bag = FileMgr::GameData->BackpackData.emplace();
        // The resize comes first because the two lines below write by index; slots 2 to 4 get no
        // piece.
        bag.curEquips.resize(5);
        bag.curEquips[0] = Piece("w_worn_0", "守誓长剑", 2, 3, {"ws_0_1"});
        bag.curEquips[1] = Piece("w_worn_1", "旅者短剑", 1, 1, {});
    }
    // Builds the widgets and names the card faces and equipment, so that they can be told apart by
    // object name. A table row or widget that is not found is passed over, and the rest are still
    // built.
    void Start() override {
        for (auto [number, count] : std::vector<std::pair<std::string, int>>{{"z_1_1", 1}, {"z_3_2", 2}, {"z_1_3", 3}})
            if (const SkillData* s = JsonDataMgr::GetSkillDataByName(number))
                if (engine::GameObject* face = SceneMgr::CardUI(cards.get(), BackCard{*s, count})) face->name = number;
        if (engine::GameObject* w = SceneMgr::EquipUI(equips.get(), *FileMgr::GameData->BackpackData->curEquips[0]))
            w->name = "worn";
        if (engine::GameObject* w =
                SceneMgr::EquipUI(equips.get(), Piece("w_new", "星辉之刃", 4, 5, {"ws_0_1", "ws_0_2", "ws_0_3"})))
            w->name = "new";
        // The handle is tested before use, so a layout without a potion widget shows none.
        if (const MedicData* m = JsonDataMgr::GetMedicConfigByNumber("p_1"))
            if (MedicUI* ui = potion ? potion->GetComponent<MedicUI>() : nullptr) ui->UpdateUi(Medic(*m));
        if (const SkillData* s = JsonDataMgr::GetSkillDataByName("z_4_2"))
            if (SkillIconUI* ui = icon ? icon->GetComponent<SkillIconUI>() : nullptr) ui->UpdateUi(*s);
    }
    // Copies the table row into a potion and sets one effect with a value and one at zero, like
    // the zero property in Piece.
    static MedicProperty Medic(const MedicData& m) {
        MedicProperty p(m);
        p.Effect["HpPer"] = 25;
        p.Effect["Strength"] = 0;
        return p;
    }

    // In each reward call the first argument is the kind, and of the three lists only the one for
    // that kind is filled; gold and quality leave all three empty and pass their text instead.
    void RewardGold() { SceneMgr::GetRewardUi("gold", "金币+120", nullptr, "gold", {}, {}, {}, ""); }
    // A number without a table row is skipped, so the popup may offer fewer than three cards.
    void RewardCard() {
        std::vector<SkillData> c;
        for (const char* n : {"z_1_1", "z_3_2", "z_4_2"})
            if (const SkillData* s = JsonDataMgr::GetSkillDataByName(n)) c.push_back(*s);
        SceneMgr::GetRewardUi("card", "", nullptr, "", c, {}, {}, "选择一张卡牌");
    }
    void RewardWeapon() {
        SceneMgr::GetRewardUi("weapon", "", nullptr, "", {},
                              {Piece("w_a", "粗制战斧", 1, 1, {}), Piece("w_b", "星辉之刃", 4, 5, {})}, {}, "");
    }
    void RewardMedic() {
        std::vector<MedicProperty> m;
        for (const char* n : {"p_1", "p_2"})
            if (const MedicData* d = JsonDataMgr::GetMedicConfigByNumber(n)) m.push_back(Medic(*d));
        SceneMgr::GetRewardUi("medic", "", nullptr, "potion_red1", {}, {}, m, "");
    }
    void RewardQuality() { SceneMgr::GetRewardUi("quality", "力量+2 敏捷+1 智力+1", nullptr, "", {}, {}, {}, ""); }
};

ENGINE_REGISTER_COMPONENT(WidgetProbe);
ENGINE_REGISTER_METHOD(WidgetProbe, RewardGold);
ENGINE_REGISTER_METHOD(WidgetProbe, RewardCard);
ENGINE_REGISTER_METHOD(WidgetProbe, RewardWeapon);
ENGINE_REGISTER_METHOD(WidgetProbe, RewardMedic);
ENGINE_REGISTER_METHOD(WidgetProbe, RewardQuality);
