/*
 * Describes every configuration file as one ConfigTable entry: its path, its root key, the names
 * of its record and key field, a list name, a reader and a layout function. The helper templates
 * take pointers to store members and derive the store, the row type and the reader from them at
 * compile time, so an entry cannot read rows of the wrong type into a list. Nothing is loaded
 * here: a caller walks ConfigTables() and passes each entry's file text, with the entry itself, to
 * its reader, which writes into the static stores of JsonDataMgr.
 */
#include "core/config/ConfigTables.h"

#include <iterator>

#include "core/config/JsonDataMgr.h"

namespace {

// Declared without a body, so using it with something other than a pointer to member fails to
// compile.
template <class P>
struct MemberOf;
// Splits a member pointer into its class and member type: &RoleConfig::ai_config gives Owner
// RoleConfig and Type std::vector<AiData>.
template <class Store, class M>
struct MemberOf<M Store::*> {
    using Owner = Store;
    using Type = M;
};

// The store object of each store type.
template <class Store>
Store& StoreOf();
// The general StoreOf has no definition, so each store type named in the table needs a
// specialisation like this one. It returns a reference, which is what lets a reader change the
// real store and not a copy.
template <>
RoleConfig& StoreOf<RoleConfig>() { return JsonDataMgr::RoleConfig; }
template <>
EquipConfigAll& StoreOf<EquipConfigAll>() { return JsonDataMgr::EquipConfig; }
template <>
SkillConfig& StoreOf<SkillConfig>() { return JsonDataMgr::SkillConfig; }
template <>
SceneConfig& StoreOf<SceneConfig>() { return JsonDataMgr::SceneConfig; }

// Turns a compile-time member pointer into the live member: Target<&SceneConfig::gift_level>() is
// JsonDataMgr::SceneConfig.gift_level.
template <auto Member>
auto& Target() {
    // The owner is deduced from the pointer, so an entry never names its store separately and the
    // two cannot disagree. The auto& return type keeps this a reference.
    return StoreOf<typename MemberOf<decltype(Member)>::Owner>().*Member;
}

// Gives AddLayout a plain function form with one signature for all record types, so that its
// address can be kept in a ConfigTable that knows nothing of T.
template <class T>
void Layout(json::RecordLayouts& out) {
    json::AddLayout<T>(out);
}

// A table whose rows fill the store list List, named by the field Key.
template <auto List, auto Key>
ConfigTable Rows(const char* path, const char* rootKey, const char* list) {
    using Row = typename MemberOf<decltype(List)>::Type::value_type;
    // The lambda captures nothing: List is a template argument, and the root key and path come
    // from the entry passed in. One reader is therefore generated per list and holds no state.
    auto read = [](std::string_view text, const ConfigTable& t) {
        // Reads straight into the store list with no temporary in between; lists that several
        // files share go through MoreRows instead.
        return json::ReadMember(text, t.rootKey, Target<List>(), t.path);
    };
    // Record and field names come from the types, but the list name is free text and may differ
    // from the member, as it does for skill1_config. Key has to be a field of Row; nothing here
    // checks that.
    return {path, rootKey, json::RecordName<Row>(), json::FieldName(Key), list, read, &Layout<Row>};
}

// A table whose rows are appended to a list that several tables fill.
template <auto List, auto Key>
ConfigTable MoreRows(const char* path, const char* rootKey, const char* list) {
    using Row = typename MemberOf<decltype(List)>::Type::value_type;
    // The return type is spelled out because the body returns both an error and std::nullopt, from
    // which no common type could be deduced.
    auto read = [](std::string_view text, const ConfigTable& t) -> std::optional<json::Error> {
        // The rows go into a temporary first, so what earlier files put into the shared list is
        // not touched while this one is being read.
        std::vector<Row> rows;
        // On an error the function leaves before the append, so the shared list gets all rows of a
        // file or none of them.
        if (auto e = json::ReadMember(text, t.rootKey, rows, t.path)) return e;
        auto& target = Target<List>();
        // Moves the new rows behind the existing ones: 3 rows already there and 2 read give 5, the
        // new ones at indexes 3 and 4. Nothing is cleared or compared, so reading the same table
        // twice stores its rows twice.
        target.insert(target.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
        // An absent error means success, for this reader as for the others.
        return std::nullopt;
    };
    return {path, rootKey, json::RecordName<Row>(), json::FieldName(Key), list, read, &Layout<Row>};
}

// A file that holds one object, read whole into Member.
template <auto Member>
ConfigTable WholeObject(const char* path, const char* list) {
    using Object = typename MemberOf<decltype(Member)>::Type;
    // Passes the whole text to Read, without looking for a root key; the path goes along as it
    // does in the other readers.
    auto read = [](std::string_view text, const ConfigTable& t) { return json::Read(text, Target<Member>(), t.path); };
    // There is no root key and no key field to name, since the object has no rows; the layout is
    // that of the object itself.
    return {path, "", json::RecordName<Object>(), "", list, read, &Layout<Object>};
}

}  // namespace

// The list is built on the first call and shared afterwards. Entry order matters for the appended
// lists: read in order, role animations precede bullet ones. File name, root key, member and list
// name are independent, so copy them with care: pos_config.json has its rows under "card_config",
// yet they go to pos_config. The skill1_config, skill2_config and weapon_skill entries fill three
// separate members while sharing the list name "skill_config", and the skill store's quality table
// is listed as "skill quality_config" to differ from the role store's.
const std::vector<ConfigTable>& ConfigTables() {
    using R = RoleConfig;
    using E = EquipConfigAll;
    using S = SkillConfig;
    using C = SceneConfig;
    // clang-format off
    static const std::vector<ConfigTable> tables = {
        Rows<&R::hero_config, &RoleData::Name>("role_config/hero_config.json", "hero_config", "hero_config"),
        Rows<&R::lv_config, &LvData::level>("role_config/lv_config.json", "lv_config", "lv_config"),
        WholeObject<&R::quality_config>("quality_config/quality_config.json", "quality_config"),
        Rows<&R::ai_config, &AiData::Number>("ai_config/ai_config.json", "ai_config", "ai_config"),
        Rows<&E::weapon_config, &EquipData::Number>("weapon_config/weapon_config.json", "weapon_config", "weapon_config"),
        Rows<&E::att_skill, &SkillData::Number>("weapon_config/att_skill.json", "att_skill", "att_skill"),
        Rows<&E::quality_random, &QualityRandomData::Number>("weapon_config/quality_random.json", "quality_random", "quality_random"),
        Rows<&E::skill_random, &SkillRandomData::Number>("weapon_config/skill_random.json", "skill_random", "skill_random"),
        Rows<&E::weapon_rare, &WeaponRareData::Rare>("weapon_config/weapon_rare.json", "weapon_rare", "weapon_rare"),
        Rows<&S::buff_config, &BuffData::Number>("skill_config/buff_config.json", "buff_config", "buff_config"),
        // Cards are looked up by their Skill and named by their Number.
        Rows<&S::card_config, &CardData::Number>("card_config/card_config.json", "card_config", "card_config"),
        Rows<&S::cost_config, &CostData::Number>("skill_config/cost_config.json", "cost_config", "cost_config"),
        Rows<&S::damage_config, &DamageData::Number>("skill_config/damage_config.json", "damage_config", "damage_config"),
        Rows<&S::effect_config, &EffectData::Number>("skill_config/effect_config.json", "effect_config", "effect_config"),
        Rows<&S::quality_config, &QualityData::Number>("skill_config/quality_config.json", "quality_config", "skill quality_config"),
        Rows<&S::pos_config, &PosData::Number>("skill_config/pos_config.json", "card_config", "pos_config"),
        Rows<&S::skill1_config, &SkillData::Number>("skill_config/skill1_config.json", "skill1_config", "skill_config"),
        Rows<&S::skill2_config, &SkillData::Number>("skill_config/skill2_config.json", "skill2_config", "skill_config"),
        MoreRows<&S::animator_config, &AnimatorData::Number>("animator/role_animator.json", "role_animator", "animator_config"),
        Rows<&S::texiao_config, &TexiaoData::Number>("animator/texiao_config.json", "texiao_config", "texiao_config"),
        Rows<&S::weapon_skill, &SkillData::Number>("weapon_config/weapon_skill.json", "weapon_skill", "skill_config"),
        Rows<&S::card_tag, &CardTagData::Tag>("card_config/card_tag.json", "card_tag", "card_tag"),
        Rows<&S::special_config, &SpecialData::Number>("skill_config/special_config.json", "special_config", "special_config"),
        MoreRows<&S::animator_config, &AnimatorData::Number>("animator/bullet_animator.json", "bullet_animator", "animator_config"),
        MoreRows<&S::event_animator, &AnimatorEventData::Number>("animator/event_animator.json", "event_animator", "event_animator"),
        MoreRows<&S::event_animator, &AnimatorEventData::Number>("animator/texiao_animator.json", "texiao_animator", "event_animator"),
        Rows<&S::card_pic, &CardPic::Rare>("card_config/card_pic.json", "card_config", "card_pic"),
        Rows<&S::partical_config, &ParticalData::Number>("animator/partical_config.json", "partical_config", "partical_config"),
        Rows<&S::line_config, &ParticalData::Number>("animator/line_config.json", "line_animator", "line_config"),
        Rows<&S::skill1_random, &SkillRandomData2::Number>("skill_config/skill1_random.json", "skill1_random", "skill1_random"),
        Rows<&S::skill2_random, &SkillRandomData2::Number>("skill_config/skill2_random.json", "skill2_random", "skill2_random"),
        Rows<&S::ring_config, &SpecialData::Number>("skill_config/ring_config.json", "ring_config", "ring_config"),
        Rows<&C::scene_config, &SceneData::Name>("scene_config/scene_config.json", "scene_config", "scene_config"),
        Rows<&C::enemylist_config, &EnemyListData::Name>("scene_config/enemylist_config.json", "enemylist_config", "enemylist_config"),
        Rows<&C::monstergroup_config, &MonsterGroupData::Name>("role_config/monstergroup_config.json", "enemylist_config", "monstergroup_config"),
        Rows<&C::card_roll, &CardRollData::Number>("card_config/card_roll.json", "card_roll", "card_roll"),
        Rows<&C::weapon_roll, &WeaponRollData::Number>("weapon_config/weapon_roll.json", "weapon_roll", "weapon_roll"),
        Rows<&C::eventlist_config, &EventListData::Name>("scene_config/eventlist_config.json", "eventlist_config", "eventlist_config"),
        Rows<&C::event_config, &EventConfigData::Name>("scene_config/event_config.json", "rest_config", "event_config"),
        Rows<&C::shop_config, &ShopData::Name>("scene_config/shop_config.json", "shop_config", "shop_config"),
        Rows<&C::fish_roll, &FishRollData::Number>("scene_config/fish_roll.json", "fish_roll", "fish_roll"),
        Rows<&C::Train_config, &TrainData::Name>("scene_config/Train_config.json", "Train_config", "Train_config"),
        Rows<&C::rest_config, &RestData::Name>("scene_config/rest_config.json", "rest_config", "rest_config"),
        Rows<&C::Pray_config, &PrayData::Name>("scene_config/Pray_config.json", "Pray_config", "Pray_config"),
        Rows<&C::post_config, &PostData::Name>("scene_config/Post_config.json", "Train_config", "Post_config"),
        Rows<&C::Grave_config, &GraveData::Name>("scene_config/Grave_config.json", "Grave_config", "Grave_config"),
        Rows<&C::gift_config, &GiftData::Number>("gift_config/gift_config.json", "gift_config", "gift_config"),
        Rows<&C::gift_level, &GiftLevelData::level>("gift_config/gift_level.json", "gift_level", "gift_level"),
        Rows<&C::reward_medic, &RewardMedicData::Number>("scene_config/reward_medic.json", "reward_medic", "reward_medic"),
        Rows<&C::medic_config, &MedicData::Number>("scene_config/medic_config.json", "medic_config", "medic_config"),
        Rows<&C::reward_gold, &RewardGoldData::Number>("scene_config/reward_gold.json", "reward_gold", "reward_gold"),
        Rows<&C::Next_config, &NextData::Name>("scene_config/Next_config.json", "Next_config", "Next_config"),
        Rows<&C::win_config, &WinData::Name>("scene_config/Win_config.json", "Win_config", "Win_config"),
        WholeObject<&C::music_config>("music_config/music_config.json", "music_config"),
        Rows<&C::achieve_config, &AchieveConfigData::Number>("achieve_config/achieve_config.json", "achieve_config", "achieve_config"),
    };
    // clang-format on
    return tables;
}
