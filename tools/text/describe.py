#!/usr/bin/env python3
"""Fills the empty description slots of the skill tables from the rows' own numbers.

The card face reads  Des + "(" + Des_tar + ")\\n<" + Des_tar_3 + ">"  and the
skill description  Des2 + tip + "(" + Des_tar_2 + ")\\n<" + Des_tar_3 + ">",
so every skill a screen can show needs all five.  Only empty fields are
written: a text someone wrote by hand is kept.

    tools/text/describe.py            # fill the shipped tables
    tools/text/describe.py --dry-run  # print what would change
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "StreamingAssets")
SKILL_FILES = ["skill_config/skill1_config.json", "skill_config/skill2_config.json",
               "weapon_config/weapon_skill.json", "weapon_config/att_skill.json"]

TARGETS = {
    ("self", None): "自身",
    ("enemy", "single"): "敌方单体", ("enemy", "all"): "敌方全体", ("enemy", "area"): "敌方群体",
    ("enemy", "chain"): "敌方连锁", ("enemy", "chain1"): "敌方连锁", ("enemy", "random"): "随机敌人",
    ("friend", "single"): "友方单体", ("friend", "all"): "友方全体", ("friend", "area"): "友方群体",
    ("friend1", "single"): "其他友方", ("friend1", "all"): "其他友方",
    ("all", "area"): "全场群体", ("all", "all"): "全场所有人", ("all", "single"): "任意单体",
}

EVENTS = {
    "start": "战斗开始时", "end": "战斗胜利时", "round1": "行动开始时", "round2": "行动结束时",
    "gongji1": "攻击时", "gongji2": "攻击时", "gongji3": "受到攻击时", "gongji4": "受到攻击时",
    "damage1": "造成伤害时", "damage2": "造成伤害后", "damage3": "受到伤害时", "damage4": "受到伤害后",
    "physical1": "造成物理伤害时", "physical2": "造成物理伤害后",
    "physical3": "受到物理伤害时", "physical4": "受到物理伤害后",
    "magic1": "造成法术伤害时", "magic2": "造成法术伤害后",
    "magic3": "受到法术伤害时", "magic4": "受到法术伤害后",
    "kill1": "击杀敌人时", "kill2": "同伴阵亡时", "kill3": "同伴阵亡时", "dead": "阵亡时",
    "rebirth": "复活时", "hp1": "生命低于一半时", "hp2": "生命归零时",
    "jineng1": "施放技能后", "jineng2": "敌人施放技能后", "jineng3": "施放技能时", "jineng4": "敌人施放技能时",
}

DAMAGE_TYPES = {"physical": "物理伤害", "magic": "法术伤害", "pure": "真实伤害", "cure": "治疗"}
SCALES = [("att_per", "攻击"), ("Strength_per", "力量"), ("Agility_per", "敏捷"), ("Intellect_per", "智力")]
EXTRAS = {"Maxhp": "最大生命", "Armor": "护甲", "Hplose": "已损生命", "Hplose2": "目标已损生命", "Gold": "金币"}

# The kind of an always-on skill, by its type word.
ALWAYS_ON = {"装备技能": "装备即生效", "天赋": "开局即生效", "被动": "持有即生效", "怪物技能": "常驻生效"}


def num(v):
    """4.0 -> "4", 1.5 -> "1.5"."""
    return ("%.2f" % v).rstrip("0").rstrip(".")


def pct(v):
    return num(v * 100) + "%"


def load(rel):
    with open(os.path.join(ROOT, rel), encoding="utf-8") as f:
        d = json.load(f)
    (key, rows), = d.items()
    return key, rows


def by_number(rel):
    return {r["Number"]: r for r in load(rel)[1]}


def write(rel, key, rows):
    text = "{\"" + key + "\":[\n" + ",\n".join(
        "  " + json.dumps(r, ensure_ascii=False, separators=(",", ":")) for r in rows) + "\n]}\n"
    with open(os.path.join(ROOT, rel), "w", encoding="utf-8") as f:
        f.write(text)


class Tables:
    def __init__(self):
        self.damage = by_number("skill_config/damage_config.json")
        self.buff = by_number("skill_config/buff_config.json")
        self.effect = by_number("skill_config/effect_config.json")
        self.special = by_number("skill_config/special_config.json")
        self.ring = by_number("skill_config/ring_config.json")


def target_text(t):
    kind, scope = t.get("Target_type", "self"), t.get("Target_scope", "single")
    if kind == "self":
        return "自身"
    text = TARGETS.get((kind, scope)) or TARGETS.get((kind, "single"), "敌方单体")
    n = int(t.get("Number", 1) or 1)
    if scope in ("chain", "chain1", "random") and n > 1:
        text += "%d个" % n
    return text


def ring_target(r, tables):
    """An aura reaches a whole side, whoever the skill itself targets."""
    for x in ("Xiaoguo1", "Xiaoguo2"):
        ring = tables.ring.get((r.get(x) or {}).get("Ring", "none"))
        if ring:
            return "敌方全体" if "敌" in ring["Des1"] else "友方全体"
    return ""


def damage_text(row):
    d = row.get("Damage1") or {}
    kind = DAMAGE_TYPES.get(d.get("Damage_type"), "伤害")
    terms = []
    if d.get("Damage_base"):
        terms.append(num(d["Damage_base"]))
    for field, label in SCALES:
        if d.get(field):
            terms.append(pct(d[field]) + label)
    if d.get("Extra_per") and d.get("Extra_quality", "none") in EXTRAS:
        terms.append(pct(d["Extra_per"]) + EXTRAS[d["Extra_quality"]])
    return kind + ("+".join(terms) if terms else "")


def effect_text(e):
    t, f = e.get("Type", ""), e.get("Float") or {}
    v = f.get("1")
    if t == "hudun" and v:
        return "护盾%s" % num(v)
    if t == "mana" and v:
        return "法力+%s" % num(v)
    if t == "zhaohuan" and v:
        return "召唤%s个" % num(v)
    if t == "fenlie" and v:
        return "分裂为%s个" % num(v)
    if t == "maxhpdown" and v:
        return "最大生命-%s" % num(v)
    return ""


def numbers_line(r, tables):
    """The short line of the row's numbers: trigger, hits, states, values."""
    parts = []
    if r.get("Chufa_type", "none") != "none":
        p = r.get("Chufa_gailv", 0)
        event = EVENTS.get(r["Chufa_type"], "触发时")
        parts.append(event + ("触发" if p >= 1 else pct(p) + "几率"))
    always = []
    for x in ("Xiaoguo1", "Xiaoguo2"):
        b = r.get(x) or {}
        if b.get("Damage", "none") in tables.damage:
            parts.append(damage_text(tables.damage[b["Damage"]]))
        for k in ("buff1", "buff2"):
            buff = tables.buff.get(b.get(k, "none"))
            if buff and buff["Des_name"] + num(buff["Time"]) not in "".join(parts):
                parts.append("%s%s秒" % (buff["Des_name"], num(buff["Time"])))
        e = tables.effect.get(b.get("Effect", "none"))
        if e and effect_text(e):
            parts.append(effect_text(e))
        s = tables.special.get(b.get("Special", "none"))
        if s:
            always.append(s["Des1"])
        ring = tables.ring.get(b.get("Ring", "none"))
        if ring:
            always.append("光环：" + ring["Des1"])
    # An always-on value the main text already spells out reads as its kind.
    for a in always:
        if a and a not in r["Des"] and a not in parts:
            parts.append(a)
    if not parts and r.get("Cd", 0) > 0:
        parts.append("冷却%s秒" % num(r["Cd"]))
    if not parts:
        parts.append(ALWAYS_ON.get(r.get("Des_type", ""), "常驻生效"))
    return "，".join(parts[:3])


def fill(r, tables):
    changed = {}

    def put(field, value):
        if not r.get(field) and value:
            r[field] = value
            changed[field] = value

    tar = r.get("Des_tar") or ring_target(r, tables) or target_text(r.get("Target") or {})
    put("Des_tar", tar)
    put("Des_tar_2", r["Des_tar"])
    put("Des2", r["Des"])
    put("Des_tar_3", numbers_line(r, tables))
    return changed


def main():
    dry = "--dry-run" in sys.argv
    tables = Tables()
    total = 0
    for rel in SKILL_FILES:
        key, rows = load(rel)
        n = 0
        for r in rows:
            changed = fill(r, tables)
            if changed:
                n += 1
                if dry:
                    print(r["Number"], r["Des_name"], json.dumps(changed, ensure_ascii=False))
        if n and not dry:
            write(rel, key, rows)
        print("%s: %d rows filled" % (rel, n), file=sys.stderr)
        total += n
    print("%d rows in all" % total, file=sys.stderr)


if __name__ == "__main__":
    main()
