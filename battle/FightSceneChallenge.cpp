// Challenge fights: one of the player's stored heroes against a hero read
// from another player's QR code, with the tally of the challenge records.
#include "battle/FightScene.h"
#include "battle/RoleMgr.h"
#include "combat/Player.h"
#include "core/config/JsonDataMgr.h"
#include "core/hub/SceneMgr.h"
#include "core/state/EquipMgr.h"
#include "core/state/FileMgr.h"
#include "core/state/RoleBuilder.h"
#include "engine/Log.h"
#include "screens/Exp2UI.h"

namespace {

// The result points into `pieces`, so that vector must stay alive and unchanged while the list is
// in use. Empty slots become null pointers instead of being dropped, which keeps slot numbers: {A,
// none, B} gives {&A, nullptr, &B}.
EquipList Pointers(const std::vector<std::optional<EquipProperty>>& pieces) {
    EquipList list;
    for (const auto& p : pieces) list.push_back(p ? &*p : nullptr);
    return list;
}

}  // namespace

bool FightScene::GetRoleProperty(const Battle& battle, RoleProperty& role,
                                 std::vector<std::optional<EquipProperty>>& equips) {
    // The row is looked up before anything is written, so on false both `role` and `equips` are
    // still as the caller passed them.
    const RoleData* row = JsonDataMgr::GetRoleDataByName(battle.name);
    if (!row) {
        engine::Log::Error("没有这个role:" + battle.name);
        return false;
    }
    // Name, pictures, attack, level, price, experience, kind and AI from the row.
    role = RoleBuilder::GetRoleByName(*row, battle.level);
    // The stored stats and cards replace what the builder made from the row and level. An empty
    // card slot becomes an empty string, so later cards keep their positions.
    role.propertys = battle.propertys;
    role.skills.clear();
    for (const auto& s : battle.skills) role.skills.push_back(s ? *s : std::string());
    equips.clear();
    // Each pass adds exactly one entry, an empty one for a bare slot or a piece without a row, so
    // index i in `equips` is still slot i of the stored hero.
    for (const auto& entry : battle.equips) {
        if (!entry) {
            equips.emplace_back();
            continue;
        }
        const EquipData* data = JsonDataMgr::GetEquipDataByName(entry->name);
        if (!data) {
            engine::Log::Error("没有这个equip:" + entry->name);
            equips.emplace_back();
            continue;
        }
        EquipProperty piece = EquipMgr::GetNewEquipData(*data);
        piece.propertys = entry->propertys;
        piece.skills = entry->skills;
        // The attack mode is not read from the stored entry but looked up through the equipment
        // row; without a matching skill row the piece keeps the mode it was created with.
        if (const SkillData* mode = JsonDataMgr::GetAttSkillDataByName(data->att_skill)) piece.mode = *mode;
        equips.emplace_back(std::move(piece));
    }
    return true;
}

void FightScene::OnintBattle(int id, const Battle& battle) {
    _myId = id;
    _battle = battle;
    isBattle = true;
    if (Hooks().music) Hooks().music("battle3", true);
    if (id < 0 || static_cast<size_t>(id) >= FileMgr::Battles.size()) {
        engine::Log::Error("challenge: no stored hero " + std::to_string(id) + "; back to the hall of fame");
        SceneMgr::BattleEndScene();
        return;
    }
    const Battle own = FileMgr::Battles[static_cast<size_t>(id)];
    RoleProperty enemyRecord, ownRecord;
    // Both records are built before any combatant is created, so a failure on either side leaves
    // without a half-filled roster. The opponent is read first, and if that fails the own hero is
    // not read.
    if (!GetRoleProperty(battle, enemyRecord, enemyEquips_) || !GetRoleProperty(own, ownRecord, ownEquips_)) {
        SceneMgr::BattleEndScene();
        return;
    }
    ShowBackground();
    RoleMgr* roster = RoleMgr::GetMe();
    UseBoardViews();
    std::shared_ptr<::Player> hero = roster->CreatePlayer(Pointers(ownEquips_), nullptr, &ownRecord);
    std::shared_ptr<BaseRole> enemy =
        roster->CreateRole(Camp::enemy, battle.name, 5, Pointers(enemyEquips_), &enemyRecord, 0, true);
    if (hero) {
        hero->CardSpecials().ShowSpecial();
        hero->EquipSpecials().ShowSpecial();
        // Filled after the card and equipment specials have run, so full is measured against the
        // maximum as it stands then.
        hero->SetCurHp(hero->GetMaxHp());
        hero->SetCurMp(hero->GetMaxMp());
    }
    OnInit2();
    if (hero) hero->buzhuo = own.bz;
    if (enemy) enemy->buzhuo = battle.bz;
    gold = static_cast<float>(own.gl);
    goldB = static_cast<float>(battle.gl);
}

bool FightScene::HasBattle(bool isWin) {
    // With the result screen already open the tally is skipped, so a second call for the same end
    // counts nothing twice.
    if (Exp2UI::GetMe()) return isBattle;
    if (!isBattle) return false;
    // The index is checked again because OnintBattle stores it before testing its range.
    if (_battle && _myId >= 0 && static_cast<size_t>(_myId) < FileMgr::Battles.size()) {
        Battle& item = FileMgr::Battles[static_cast<size_t>(_myId)];
        bool matched = false;
        if (!_battle->UUid.empty()) {
            for (Fighter& f : FileMgr::Fighters) {
                if (f.UUid.empty() || f.UUid != _battle->UUid) continue;
                matched = true;
                // Beaten once by any own hero: nothing more is counted.
                if (f.win == 1) break;
                if (isWin) {
                    item.win += 1;
                    f.win = 1;
                } else {
                    f.lose = 1;
                }
            }
        }
        // Only an opponent not met before raises `all`. Lose, then win twice with the same hero:
        // the first fight gives all 1, the second win 1, the third changes nothing. An opponent
        // with an empty UUid matches no record, so each such fight adds a new one.
        if (!matched) {
            if (isWin) item.win += 1;
            item.all += 1;
            Fighter f;
            f.UUid = _battle->UUid;
            f.win = isWin ? 1 : 0;
            f.lose = isWin ? 0 : 1;
            FileMgr::Fighters.push_back(f);
        }
        // The tally and the record in one commit, so a replay after a crash
        // finds the opponent already met.
        FileMgr::SaveChallenge();
    }
    SceneMgr::Exp2Ui(isWin, _myId, _battle ? *_battle : Battle{});
    return true;
}
