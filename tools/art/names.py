"""Every picture name the shipped tables and templates use, with what it shows.

Folders follow the loaders: item pictures under "Image/", card frames and the
other interface pictures under "Ui/"; template sprites carry their folder."""
import glob
import json
import os


def rows(assets, rel):
    path = os.path.join(assets, "StreamingAssets", rel)
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    if len(data) == 1:
        v = next(iter(data.values()))
        return v if isinstance(v, list) else [v]
    return [data]


def used(v):
    return isinstance(v, str) and v not in ("", "none")


def _chapter(name):
    parts = name.split("_")
    return int(parts[1]) if len(parts) > 1 and parts[1].isdigit() else 1


def table_pictures(assets):
    """name -> (kind, info) for every picture a table row names (without folder)."""
    out = {}

    def put(name, kind, **info):
        if used(name):
            out.setdefault(name, (kind, info))

    groups = rows(assets, "role_config/monstergroup_config.json")
    chapter_of = {}
    for g in groups:
        ch = _chapter(g["Name"])
        for role in (g.get("Enemy") or {}).values():
            chapter_of.setdefault(role, ch)
    roles = {r["Name"]: r for r in rows(assets, "role_config/hero_config.json")}
    for r in roles.values():
        ch = chapter_of.get(r["Name"], 0)
        put(r.get("Pic"), "body", role=r["Name"], chapter=ch, type=r.get("Type"))
        put(r.get("Pic1"), "portrait", body=r.get("Pic"), chapter=ch, type=r.get("Type"))
    for g in groups:
        members = [roles[m]["Pic"] for _, m in sorted((g.get("Enemy") or {}).items(), key=lambda kv: int(kv[0]))
                   if m in roles and used(roles[m].get("Pic"))]
        put(g.get("pic"), "group", members=members, chapter=_chapter(g["Name"]))
    specials = {r["Number"]: r for r in rows(assets, "skill_config/special_config.json")}
    for f in ("skill_config/skill1_config.json", "skill_config/skill2_config.json", "weapon_config/weapon_skill.json",
              "weapon_config/att_skill.json"):
        for r in rows(assets, f):
            sp = specials.get("sp_" + r["Number"])
            put(r.get("Pic1"), "card" if f.endswith("skill1_config.json") else "skill",
                number=r["Number"], title=r.get("Des_name", ""), text=r.get("Des", ""),
                special=sp["Special"] if sp else "", help=r.get("help"), rare=r.get("rare"))
    for r in specials.values():
        put(r.get("Pic"), "special", special=r.get("Special", ""), title=r.get("Des_name", ""), text=r.get("Des1", ""))
    for r in rows(assets, "skill_config/buff_config.json"):
        put(r.get("Pic"), "buff", type=r.get("Type", ""), title=r.get("Des_name", ""), text=r.get("Des", ""))
        if r.get("Type") in ("bianshen",):
            put((r.get("String") or {}).get("1"), "body", role="", chapter=0, type="transform")
    for r in rows(assets, "skill_config/ring_config.json"):
        put(r.get("Pic"), "special", special="ring", title=r.get("Des_name", ""), text=r.get("Des", ""))
    for r in rows(assets, "weapon_config/weapon_config.json"):
        put(r.get("Pic1"), "equip", type=r.get("Type"), rare=r.get("Rare"), title=r.get("Des1", ""))
        put(r.get("Pic2"), "equip_bg", rare=r.get("Rare"))
    for r in rows(assets, "scene_config/medic_config.json"):
        put(r.get("pic"), "potion", text=r.get("des", ""))
    for r in rows(assets, "scene_config/scene_config.json"):
        ch = int(r["Name"].split("_")[1]) if r["Name"].split("_")[-1].isdigit() else 1
        put(r.get("Bg"), "background", chapter=ch)
    for r in rows(assets, "scene_config/event_config.json"):
        put(r.get("Pic"), "event", big=False)
        put(r.get("Pic2"), "event", big=True)
    for f in ("shop_config", "fish_roll", "Train_config", "rest_config", "Pray_config", "Post_config", "Grave_config",
              "Next_config", "Win_config"):
        for r in rows(assets, "scene_config/%s.json" % f):
            put(r.get("Pic"), "node")
            put(r.get("Pic2"), "node")
    for r in rows(assets, "achieve_config/achieve_config.json"):
        for k in ("Pic", "pic", "icon"):
            put(r.get(k), "special", special="achieve", title=r.get("Name", ""), text=r.get("Des", ""))
    return out


def ui_table_pictures(assets):
    out = {}
    for r in rows(assets, "card_config/card_pic.json"):
        if used(r.get("Bg1")):
            out[r["Bg1"]] = ("card_bg", {"rare": r["Rare"]})
        if used(r.get("Bg2")):
            out[r["Bg2"]] = ("card_frame", {"rare": r["Rare"]})
    return out


# Pictures the program itself names.
PROGRAM_PICTURES = {"Ui/Replay": ("ui_icon", {"glyph": "swap"}),
                    "Ui/flag1": ("flag", {}), "Ui/flag2": ("flag", {}), "Ui/flag3": ("flag", {}), "Ui/flag4": ("flag", {})}

SPRITE_FIELDS = ("sprite", "textureName", "texture")


def template_pictures(assets):
    """Full resource names ("Ui/button") of every sprite a template names."""
    out = {}

    def walk(o):
        if isinstance(o, dict):
            for k, v in o.items():
                if k in SPRITE_FIELDS and used(v):
                    out.setdefault(v, True)
                else:
                    walk(v)
        elif isinstance(o, list):
            for v in o:
                walk(v)

    for path in sorted(glob.glob(os.path.join(assets, "Resources", "Profabs", "**", "*.json"), recursive=True)):
        try:
            with open(path, encoding="utf-8") as f:
                walk(json.load(f))
        except (OSError, ValueError):
            pass
    return out


# Interface pictures the templates name, with their painters.
TEMPLATE_PICTURES = {"Ui/title_bg": ("title_bg", {}), "Ui/button_gold": ("button", {}),
                     "Ui/button_violet": ("button", {}), "Ui/medal": ("medal", {}),
                     "Ui/reward_potion": ("reward", {}), "Ui/reward_stat": ("reward", {})}


def all_pictures(assets):
    """resource name ("Image/hero_1") -> (kind, info)."""
    out = {}
    for name, v in table_pictures(assets).items():
        out["Image/" + name] = v
    for name, v in ui_table_pictures(assets).items():
        out["Ui/" + name] = v
    out.update(PROGRAM_PICTURES)
    for name in template_pictures(assets):
        out.setdefault(name, TEMPLATE_PICTURES.get(name, ("template", {})))
    return out
