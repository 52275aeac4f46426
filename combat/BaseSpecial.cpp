#include "combat/BaseSpecial.h"

#include <cmath>

#include "combat/BaseRole.h"
#include "combat/BaseSkill.h"
#include "combat/CombatCues.h"
#include "combat/ConfigRead.h"
#include "combat/SpecialControl.h"

float BaseSpecial::F(const char* key) const { return ReadFloat(SpecialData->Float, key, SpecialData->Number); }
std::string BaseSpecial::S(const char* key) const {
    return ReadString(SpecialData->String, key, SpecialData->Number);
}


BaseSpecial::BaseSpecial(::SpecialControl* control, const ::SpecialData* data, std::shared_ptr<BaseSkill> skill)
    : SpecialControl(control), SpecialData(data), Skill(std::move(skill)) {
    const std::string& t = data->Type;
    if (t == "shuxing2") {
        Str = F("1"), Agi = F("2"), Int = F("3"), Luck = F("4");
    } else if (t == "shuxing1") {
        StrPer = F("1"), AgiPer = F("2"), IntPer = F("3"), LuckPer = F("4");
    } else if (t == "shuxing3") {
        StrPer = F("1"), AgiPer = F("2"), IntPer = F("3"), LuckPer = F("4");
        Isshuxing3 = true;
    } else if (t == "nandu") {
        StrPer = AgiPer = IntPer = F("1");
        PhyResPer = F("2"), MagResPer = F("3"), DamageRes = F("4");
    } else if (t == "shuxing4") {
        HpGain = F("1"), ArmorGain = F("2"), AttGain = F("3"), SpdGain = F("4"), AttGain2 = F("5"), MpGain = F("6");
    } else if (t == "shengming") {
        HpMax = F("1"), HpGain = F("2");
    } else if (t == "hpmax") {
        HpMaxPer = F("1");
    } else if (t == "moli") {
        MpMax = F("1"), MpGain = F("2");
    } else if (t == "huixue") {
        HpRecovery = F("1");
    } else if (t == "huimo") {
        MpRecovery = F("1");
    } else if (t == "shifa1") {
        MpReducePer = F("1");
    } else if (t == "shifa2") {
        MpReduce = F("1");
    } else if (t == "gongji") {
        Attack = F("1");
    } else if (t == "gongji2") {
        AttackPer = F("1");
    } else if (t == "gongji3") {
        Attack = F("1"), AttGain = F("2");
    } else if (t == "hujia") {
        Armor = F("1");
    } else if (t == "hujia2") {
        Armor = F("1"), ArmorGain = F("2");
    } else if (t == "hujia3") {
        ArmorPer = F("1");
    } else if (t == "jianci") {
        Armor = F("1");
        IsJianci = true;
    } else if (t == "fangyu") {
        Armor = F("1"), DamageRes = F("2"), SpeedPer = F("3");
    } else if (t == "sudu") {
        Speed = F("1");
    } else if (t == "sudu2") {
        Speed = F("1"), SpdGain = F("2");
    } else if (t == "sudu3") {
        SpeedPer = F("1");
    } else if (t == "sudu4") {
        sudu4 = F("1");
    } else if (t == "kuangbao5") {
        Speed = F("1");
    } else if (t == "kuangbao7") {
        Speed = F("1");
        Isshuxing3 = true;
    } else if (t == "shanbi") {
        Dod = F("1"), DodGain = F("2");
    } else if (t == "wukang") {
        PhyResPer = F("1");
    } else if (t == "wukang2") {
        PhyResPer = F("1"), PhyResGain = F("2");
    } else if (t == "mokang") {
        MagResPer = F("1");
    } else if (t == "mokang2") {
        MagResPer = F("1"), MagResGain = F("2");
    } else if (t == "baoji2") {
        CritDamage = F("1");
    } else if (t == "cd2") {
        cd = F("1");
    } else if (t == "cd1") {
        cdper = F("1");
    } else if (t == "buff1") {
        BuffTimePer = F("1");
    } else if (t == "buff2") {
        BuffTime = F("1");
    } else if (t == "debuff1") {
        Isdebuff1 = true;
    } else if (t == "jinbi") {
        jinbiPer = F("1");
    } else if (t == "zhaohuan") {
        zhaohuan = F("1");
    } else if (t == "zhaohuan2") {
        zhaohuanLevel = F("1");
    } else if (t == "jiqun") {
        Isjiqun = true;
    } else if (t == "xuwu") {
        Isxuwu = true;
    } else if (t == "none") {
        Isnone = true;
    } else if (t == "siyan") {
        IsSiyan = true;
    } else if (t == "p2m") {
        Isp2m = true;
    } else if (t == "xinyan") {
        Isxinyan = true;
    } else if (t == "momian") {
        Ismomian = true;
    } else if (t == "huyou") {
        Ishuyou = true;
    } else if (t == "weaponup") {
        Isweaponup = true;
    } else if (t == "modun") {
        Ismodun = true;
    } else if (t == "fanshang") {
        Isfanshang = true;
    } else if (t == "fudu") {
        Isfudu = true;
    } else if (t == "siwang") {
        Issiwang = true;
    } else if (t == "xianji") {
        Isxianji = true;
    } else if (t == "zibao") {
        Iszibao = true;
    }
}

std::shared_ptr<BaseSpecial> BaseSpecial::Create(::SpecialControl* control, const ::SpecialData* data,
                                                 std::shared_ptr<BaseSkill> skill) {
    const std::string& t = data->Type;
    if (t == "kuangbao1" || t == "kuangbao" || t == "kuangbao2" || t == "kuangbao3" || t == "kuangbao4" ||
        t == "kuangbao6")
        return std::make_shared<HpReduceSpecial>(control, data, std::move(skill));
    return std::make_shared<BaseSpecial>(control, data, std::move(skill));
}

void BaseSpecial::ShowSpecial() {
    if (texiaoui_start || !SpecialControl || !SpecialControl->Role) return;
    texiaoui_start = SpawnCue(*SpecialControl->Role, SpecialData->Texiao);
}

void BaseSpecial::Shutdown() {
    if (texiaoui_start) {
        texiaoui_start->Shutdown();
        texiaoui_start.reset();
    }
}

void HpReduceSpecial::OnCast() {
    BaseRole* role = SpecialControl ? SpecialControl->Role : nullptr;
    if (!role) return;
    const float m = role->GetMaxHp();
    const float h = role->GetCurHp();
    const float step = F("1");
    float n = std::floor(((m - h) / m) / step);
    // A zero step or a zero maximum would give an infinite or undefined count.
    if (!std::isfinite(n)) n = 0;
    const std::string& t = SpecialData->Type;
    if (t == "kuangbao1") {
        Armor = n * F("2");
    } else if (t == "kuangbao") {
        Speed = n * F("2");
    } else if (t == "kuangbao2") {
        Attack = n * F("2");
    } else if (t == "kuangbao3") {
        HpRecovery = n * F("2");
    } else if (t == "kuangbao4") {
        CritRate = n * F("2");
        CritDamage = n * F("3");
    } else if (t == "kuangbao6") {
        PhyResPer = n * F("2");
        MagResPer = n * F("3");
    }
}
