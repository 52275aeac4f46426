"""Painters: one per kind of picture. Each returns an Svg."""
import hashlib
import math

import bodies
import creatures
import glyphs as G
from palette import CARD_RARITY, ELEMENT, EQUIP_RARITY, REGIONS, UI
from svg import OUTLINE, Svg, darken, lighten, mix


def seed(name):
    return int(hashlib.sha1(name.encode("utf-8")).hexdigest()[:8], 16)


# ---------------------------------------------------------------- symbols by meaning

def _sw(c="#d8dce8"):
    return lambda s: G.sword(s, {"metal": c})


SPECIAL_GLYPH = {
    "modun": ("arcane", lambda s: (G.shield(s, {"main": "#4a78e0"}), G.plus(s, "#c8e0ff", 72, 32, 0.4)), 0),
    "siwang": ("shadow", lambda s: G.skull(s, "#d8d0f0"), 0),
    "xianji": ("fire", lambda s: G.sun(s, 50, 50, 1.0, "#ff8a30"), 0),
    "jianci": ("nature", lambda s: (G.shield(s, {"main": "#5a8a40"}), G.leaf(s, "#b6d86a", 70, 34, 0.5, 30)), 0),
    "fanshang": ("arcane", lambda s: (G.shield(s, {"main": "#9a7cf0"}), G.swap_arrows(s, 50, 52, 0.6, "#f4f0ff")), 0),
    "fudu": ("poison", lambda s: G.drop(s, "#7ab838"), 0),
    "zibao": ("fire", lambda s: G.starburst(s, "#ff6a1a", 50, 50, 1.1, 10), 0),
    "ring": ("holy", lambda s: G.runes(s, "#f2c94c"), 0),
    # kind word -> (element, draw, pips)
    "gongji": ("physical", _sw(), 0), "gongji2": ("physical", _sw(), 0), "gongji3": ("physical", lambda s: (G.sword(s, {}, 58, 44, 0.8), G.fist(s, "#e8b890", 34, 64, 0.5)), 0),
    "hujia": ("neutral", lambda s: G.shield(s, {"main": "#7a8ab0"}), 0), "hujia2": ("neutral", lambda s: G.shield(s, {"main": "#8a9ac8"}), 0),
    "hujia3": ("neutral", lambda s: G.shield(s, {"main": "#a0a8c0"}), 0),
    "sudu": ("storm", lambda s: G.boot(s), 0), "sudu2": ("storm", lambda s: G.boot(s, "#6a7a9a"), 0),
    "sudu3": ("storm", lambda s: G.boot(s, "#9a6a3a"), 0), "sudu4": ("storm", lambda s: (G.boot(s, "#8a5a3a", 38, 50, 0.7), G.boot(s, "#6a7a9a", 64, 54, 0.7)), 0),
    "huixue": ("nature", lambda s: (G.heart(s, "#e03848", 50, 54, 0.9), G.plus(s, "#70f080", 70, 30, 0.55)), 0),
    "huimo": ("arcane", lambda s: (G.drop(s, "#4a90f0", 48, 54, 0.9), G.plus(s, "#90d0ff", 72, 30, 0.55)), 0),
    "shengming": ("blood", lambda s: G.heart(s), 0), "hpmax": ("blood", lambda s: (G.heart(s, "#e03848", 50, 52, 1.1)), 0),
    "moli": ("arcane", lambda s: G.crystal(s, "#5a9aff"), 0),
    "baoji2": ("fire", lambda s: G.starburst(s, "#ffb030"), 0),
    "shuxing1": ("holy", lambda s: G.gems3(s), 0), "shuxing2": ("holy", lambda s: G.gems3(s), 0), "shuxing4": ("holy", lambda s: (G.gems3(s), G.sword(s, {}, 50, 50, 0.5)), 0),
    "haoyun": ("nature", lambda s: G.clover(s), 0), "jinbi": ("gold", lambda s: G.coin(s), 0), "tanlan": ("gold", lambda s: G.bag(s), 0),
    "qitu": ("earth", lambda s: G.scroll_map(s), 0), "xingdong": ("earth", lambda s: G.boot(s, "#7a5a3a", wing=False), 0),
    "nandu": ("shadow", lambda s: G.skull(s), 0), "fangyu": ("neutral", lambda s: (G.shield(s, {"main": "#6a9a8a"}), G.up_arrow(s, "#e05040", 72, 72, 0.4, down=True)), 0),
    "shanbi": ("storm", lambda s: (G.swirl(s, "#e0f4ff"),), 0),
    "wukang": ("physical", lambda s: (G.shield(s, {"main": "#9a8a70"}), G.sword(s, {}, 50, 50, 0.55, -45)), 0),
    "wukang2": ("physical", lambda s: (G.shield(s, {"main": "#b09a70"}), G.sword(s, {}, 50, 50, 0.55, -45)), 0),
    "mokang": ("arcane", lambda s: (G.shield(s, {"main": "#5a6ab0"}), G.runes(s, "#c0d0ff", 50, 50, 0.55)), 0),
    "mokang2": ("arcane", lambda s: (G.shield(s, {"main": "#6a5ab0"}), G.runes(s, "#e0c0ff", 50, 50, 0.55)), 0),
    "shifa1": ("arcane", lambda s: (G.drop(s, "#4a90f0", 46, 54, 0.85), G.up_arrow(s, "#ffd040", 72, 70, 0.4, down=True)), 0),
    "shifa2": ("arcane", lambda s: (G.drop(s, "#6a70f0", 46, 54, 0.85), G.up_arrow(s, "#ffd040", 72, 70, 0.4, down=True)), 0),
    "cd1": ("storm", lambda s: G.hourglass(s), 0), "cd2": ("storm", lambda s: G.hourglass(s, "#e07a40"), 0),
    "buff1": ("holy", lambda s: (G.hourglass(s, "#70e080", 44, 50, 0.85), G.up_arrow(s, "#60e070", 74, 34, 0.4)), 0),
    "buff2": ("fire", lambda s: (G.hourglass(s, "#ff9040", 44, 50, 0.85), G.up_arrow(s, "#60e070", 74, 34, 0.4)), 0),
    "debuff1": ("earth", lambda s: (G.hourglass(s, "#9a9aa4", 44, 50, 0.85), G.up_arrow(s, "#e05040", 74, 66, 0.4, down=True)), 0),
    "kuangbao": ("blood", lambda s: (G.heart(s, "#a02030", 42, 56, 0.7), G.boot(s, "#8a5a3a", 68, 40, 0.5)), 0),
    "kuangbao1": ("blood", lambda s: (G.heart(s, "#a02030", 42, 56, 0.7), G.shield(s, {}, 68, 40, 0.5)), 0),
    "kuangbao2": ("blood", lambda s: (G.heart(s, "#a02030", 42, 56, 0.7), G.sword(s, {}, 66, 40, 0.55)), 0),
    "kuangbao3": ("blood", lambda s: (G.heart(s, "#a02030", 42, 56, 0.7), G.plus(s, "#70f080", 68, 36, 0.5)), 0),
    "kuangbao4": ("blood", lambda s: (G.heart(s, "#a02030", 42, 56, 0.7), G.starburst(s, "#ffb030", 68, 38, 0.45)), 0),
    "kuangbao6": ("blood", lambda s: (G.heart(s, "#a02030", 42, 56, 0.7), G.runes(s, "#c0d0ff", 68, 38, 0.45)), 0),
    "ring": ("star", lambda s: G.runes(s, "#e0d0ff"), 0),
}

BUFF_GLYPH = {
    "mana": ("arcane", lambda s: G.crystal(s), True), "doom": ("shadow", lambda s: G.skull(s, "#c8b8e8"), False),
    "posion": ("poison", lambda s: G.drop(s, "#7ab838"), False), "shuimian": ("arcane", lambda s: G.swirl(s, "#c8d8ff"), False),
    "cure": ("nature", lambda s: G.leaf(s), True), "momian": ("holy", lambda s: G.shield(s, {"main": "#f2c94c"}), True),
    "xuwu": ("shadow", lambda s: G.eye_symbol(s, "#c8b8ff"), True), "bianyang": ("nature", lambda s: G.swirl(s, "#b6d86a"), False),
    "fanbei": ("physical", lambda s: (G.fist(s), G.up_arrow(s, "#60e070", 74, 32, 0.4)), True),
    "bianshen": ("fire", lambda s: G.claw(s, "#ffb060"), True), "xianji": ("blood", lambda s: G.heart(s), True),
    "jingxiang": ("star", lambda s: G.star(s, "#f4f0ff"), True), "yaozhu1": ("nature", lambda s: G.leaf(s, "#5a8a40"), False),
    "yaozhu2": ("nature", lambda s: G.leaf(s, "#5a8a40"), False), "juedou1": ("physical", lambda s: G.sword(s, {}), False),
    "juedou2": ("physical", lambda s: G.sword(s, {}), False),
    "fire": ("fire", lambda s: G.flame(s), False), "blood": ("blood", lambda s: G.drop(s, "#d02030"), False),
    "stun": ("storm", lambda s: G.stun_stars(s), False),
    "attup1": ("physical", lambda s: (G.sword(s, {}, 44, 54, 0.85), G.up_arrow(s, "#60e070", 72, 32, 0.45)), True),
    "attup2": ("fire", lambda s: (G.sword(s, {"metal": "#ffc080"}, 44, 54, 0.85), G.up_arrow(s, "#60e070", 72, 32, 0.45)), True),
    "attdown1": ("neutral", lambda s: (G.sword(s, {}, 44, 46, 0.85), G.up_arrow(s, "#e05040", 72, 68, 0.45, down=True)), False),
    "fushi": ("earth", lambda s: G.crack_shield(s), False),
    "speeddown1": ("ice", lambda s: (G.boot(s, "#6a8ab0", 46, 50, 0.85, wing=False), G.up_arrow(s, "#e05040", 72, 68, 0.45, down=True)), False),
    "speedup2": ("storm", lambda s: (G.boot(s, "#8a5a3a", 46, 52, 0.85), G.up_arrow(s, "#60e070", 74, 30, 0.45)), True),
    "ice1": ("ice", lambda s: G.snowflake(s), False),
    "shouhu": ("holy", lambda s: G.shield(s, {"main": "#e8c860"}), True),
    "fengyin": ("shadow", lambda s: G.lock(s), False), "silent": ("shadow", lambda s: G.mute(s), False),
    "shuxing2": ("shadow", lambda s: (G.gems3(s, 46, 50, 0.9), G.up_arrow(s, "#e05040", 74, 70, 0.4, down=True)), False),
    "hpup2": ("nature", lambda s: (G.heart(s, "#e03848", 46, 54, 0.85), G.plus(s, "#70f080", 72, 30, 0.5)), True),
    "hpdown1": ("blood", lambda s: (G.heart(s, "#a02030", 46, 50, 0.85), G.up_arrow(s, "#e05040", 74, 70, 0.4, down=True)), False),
}

CARD_ART = {
    "card_1": ("earth", lambda s: (G.sword(s, {}, 50, 44, 1.05), G.wall(s, 50, 78, 0.45, "#a08060"))),
    "card_2": ("storm", lambda s: (G.swirl(s, "#e0f4ff", 44, 50, 0.8), G.dagger(s, {}, 58, 48, 1.0))),
    "card_3": ("fire", lambda s: (G.orb(s, "#ff7020", 50, 52, 1.2), G.flame(s, 50, 50, 0.7))),
    "card_4": ("ice", lambda s: (G.arrow(s, "#a0e0ff", 50, 50, 1.1, -35, "#d8f4ff"), G.snowflake(s, "#d8f4ff", 72, 72, 0.35))),
    "card_5": ("holy", lambda s: (G.sun(s, 50, 50, 1.0, "#fff0a0"), G.heart(s, "#ff7080", 50, 52, 0.55))),
    "card_6": ("earth", lambda s: (G.shield(s, {"main": "#a08a6a"}, 50, 52, 1.15), G.wall(s, 50, 54, 0.35, "#8a7a60"))),
    "card_7": ("storm", lambda s: (G.bolt(s, "#ffe040", 50, 50, 1.15),)),
    "card_8": ("physical", lambda s: (G.swirl(s, "#f0f0ff", 50, 50, 1.1), G.sword(s, {}, 50, 50, 0.7, 90))),
    "card_9": ("earth", lambda s: (G.hammer(s, 50, 42, 0.9), G.stun_stars(s, 50, 76, 0.55))),
    "card_10": ("physical", lambda s: (G.sword(s, {}, 40, 52, 0.85, 30), G.sword(s, {}, 60, 52, 0.85, -30), G.up_arrow(s, "#ffd040", 50, 22, 0.4))),
    "card_11": ("shadow", lambda s: (G.arrow(s, "#6a3a9a", 50, 50, 1.1, -35, "#c080ff"), G.eye_symbol(s, "#c060ff", 30, 72, 0.4))),
    "card_12": ("holy", lambda s: (G.heart(s, "#ff6070", 30, 60, 0.55), G.heart(s, "#ff6070", 70, 60, 0.55), G.heart(s, "#ff6070", 50, 38, 0.65))),
    "card_13": ("neutral", lambda s: (G.wall(s, 50, 54, 1.0, "#8a8a98"),)),
    "card_14": ("storm", lambda s: (G.boot(s, "#6a8ab0", 50, 50, 1.1),)),
    "card_15": ("nature", lambda s: (G.leaf(s, "#6ac04a", 40, 52, 0.85, -25), G.leaf(s, "#8ad060", 62, 50, 0.7, 30), G.drop(s, "#80e0a0", 52, 70, 0.4))),
    "card_16": ("fire", lambda s: (G.meteor(s, 50, 50, 1.1),)),
    "card_17": ("blood", lambda s: (G.runes(s, "#ff8080", 50, 50, 1.1), G.dagger(s, {}, 50, 50, 1.0, 45))),
    "card_18": ("holy", lambda s: (G.sun(s, 50, 36, 0.75), G.sword(s, {"metal": "#fff4c0"}, 50, 58, 0.9, 0))),
    "card_19": ("ice", lambda s: (G.crystal(s, "#a0e8ff", 50, 50, 1.2), G.snowflake(s, "#ffffff", 50, 50, 0.45))),
    "card_20": ("physical", lambda s: (G.crack_shield(s, 50, 52, 1.05), G.hammer(s, 70, 34, 0.45))),
    "card_21": ("arcane", lambda s: (G.orb(s, "#a070ff", 50, 50, 1.15), G.fist(s, "#e8b890", 50, 52, 0.6))),
    "card_22": ("arcane", lambda s: (G.drop(s, "#d02030", 34, 54, 0.7), G.drop(s, "#4a90f0", 66, 54, 0.7), G.swirl(s, "#c0d0ff", 50, 50, 0.5))),
    "card_23": ("poison", lambda s: (G.dagger(s, {"metal": "#b0f070"}, 50, 50, 1.2), G.drop(s, "#80d040", 72, 74, 0.35))),
    "card_24": ("arcane", lambda s: (G.orb(s, "#80b0ff", 28, 66, 0.55), G.orb(s, "#80b0ff", 50, 46, 0.55), G.orb(s, "#80b0ff", 72, 28, 0.55))),
    "card_25": ("fire", lambda s: (G.runes(s, "#ffb070", 50, 54, 1.1), G.flame(s, 50, 50, 0.8))),
}

ATTACK_GLYPH = {
    "att_quan": ("physical", lambda s: G.fist(s)), "att_jian": ("physical", lambda s: G.sword(s, {})),
    "att_fu": ("physical", lambda s: G.axe(s)), "att_bi": ("poison", lambda s: G.dagger(s, {})),
    "att_gong": ("nature", lambda s: G.bow(s)), "att_zhang": ("arcane", lambda s: G.staff(s)),
    "att_chui": ("storm", lambda s: G.hammer(s)), "att_zhua": ("blood", lambda s: G.claw(s)),
    "att_fa": ("shadow", lambda s: G.orb(s, "#b070ff")), "att_boss": ("fire", lambda s: (G.claw(s, x=44), G.swirl(s, "#ffd0a0", 60, 56, 0.6))),
}

WS_GLYPH = {  # weapon-skill kinds drawn by skill_random
    0: ("neutral", lambda s: G.gems3(s)), 1: ("physical", lambda s: G.sword(s, {})),
    2: ("neutral", lambda s: G.shield(s, {"main": "#7a8ab0"})), 3: ("storm", lambda s: G.boot(s)),
    4: ("nature", lambda s: (G.heart(s, "#e03848", 40, 56, 0.7), G.drop(s, "#4a90f0", 66, 44, 0.55))),
    5: ("storm", lambda s: (G.sword(s, {}, 50, 50, 0.9), G.bolt(s, "#ffe040", 70, 34, 0.4))),
    6: ("gold", lambda s: G.clover(s)),
}

# Meanings read from a row's title and text when no kind word says it.
KEYWORDS = [
    ("召唤|唤醒|唤起", ("shadow", lambda s: (G.runes(s, "#a0ffa0"), G.skull(s, "#e8e0cc", 50, 50, 0.55, "#60ff60")))),
    ("毒", ("poison", lambda s: G.drop(s, "#80d040"))), ("火|焰|灼", ("fire", lambda s: G.flame(s))),
    ("星|陨", ("star", lambda s: G.meteor(s))), ("治|愈", ("nature", lambda s: G.heart(s, "#ff7080"))),
    ("护盾", ("shadow", lambda s: G.shield(s, {"main": "#6a4ab0"}))), ("眩晕|重击", ("earth", lambda s: G.stun_stars(s))),
    ("咆哮|怒", ("blood", lambda s: (G.claw(s), G.up_arrow(s, "#ffd040", 74, 26, 0.35)))),
    ("状态持续", ("shadow", lambda s: G.hourglass(s))), ("扑|咬|撕", ("blood", lambda s: G.claw(s))),
    ("难度", ("shadow", lambda s: G.skull(s))), ("祈|福", ("holy", lambda s: G.candle(s))),
    ("金币", ("gold", lambda s: G.coin(s))), ("卡牌", ("gold", lambda s: G.bag(s))), ("地图", ("earth", lambda s: G.scroll_map(s))),
    ("体力", ("earth", lambda s: G.boot(s, wing=False))), ("暴击", ("fire", lambda s: G.starburst(s, "#ffb030"))),
    ("法力", ("arcane", lambda s: G.crystal(s))), ("生命", ("blood", lambda s: G.heart(s))),
    ("护甲", ("neutral", lambda s: G.shield(s, {"main": "#7a8ab0"}))), ("速度", ("storm", lambda s: G.boot(s))),
    ("攻击", ("physical", _sw())), ("属性|力量|敏捷|智力", ("holy", lambda s: G.gems3(s))),
]


def by_keywords(*texts):
    import re
    for pattern, v in KEYWORDS:
        for t in texts:
            if t and re.search(pattern, t):
                return v
    return ("neutral", lambda s: G.star(s, "#e0e0f0"))


def pips(s, n, color="#f4eedc"):
    for i in range(n):
        s.circle(86 - i * 9, 88, 3.5, fill=color, sw=1.5)


# ---------------------------------------------------------------- frames

def icon_frame(s, element, shape="square"):
    base = ELEMENT.get(element, ELEMENT["neutral"])
    fill = s.radial(lighten(base, 0.25), darken(base, 0.55))
    if shape == "round":
        s.circle(50, 50, 46, fill=fill, sw=4)
        s.circle(50, 50, 40, None, lighten(base, 0.45), 1.5, opacity=0.7)
    elif shape == "hex":
        pts = [(50 + 47 * math.cos(math.radians(a)), 50 + 47 * math.sin(math.radians(a))) for a in range(-90, 270, 60)]
        s.poly(pts, fill, sw=4)
        s.poly([(50 + (x - 50) * 0.86, 50 + (y - 50) * 0.86) for x, y in pts], None, UI["gold"], 2, opacity=0.8)
    else:
        s.rect(4, 4, 92, 92, fill, sw=4, rx=16)
        s.rect(10, 10, 80, 80, None, lighten(base, 0.45), 1.5, rx=12, opacity=0.7)


def icon(size, element, draw, shape="square", npips=0):
    s = Svg(size, size, (0, 0, 100, 100))
    icon_frame(s, element, shape)
    s.begin("translate(50 50) scale(0.82) translate(-50 -50)")
    draw(s)
    s.end()
    pips(s, npips)
    return s


def variant(name):
    """Trailing digit of a kind word ("hujia2" -> 2) tells related pictures apart."""
    tail = "".join(ch for ch in reversed(name) if ch.isdigit())[::-1]
    return int(tail) if tail and len(tail) == 1 else 0


# ---------------------------------------------------------------- painters

def paint_body(name, info):
    design = bodies.BODIES.get(name)
    s = Svg(256, 320, (0, 0, 200, 250))
    if design is None:
        design = fallback_body(name)
    creatures.draw(s, design, bodies.facing(name))
    return s


def fallback_body(name):
    r = seed(name)
    hue = ["#8a5a3a", "#4a7a5a", "#5a5a9a", "#9a4a4a", "#7a7a7a"][r % 5]
    return ("humanoid", dict(skin="#e0c0a0", main=hue, second=darken(hue, 0.3), head=["hood", "helmet", "hair"][r % 3],
                             weapon=["sword", "staff", "axe", "dagger"][(r >> 3) % 4]))


def region_of(info):
    return REGIONS.get(info.get("chapter") or 0)


def paint_portrait(name, info):
    body = info.get("body") or ""
    design = bodies.BODIES.get(body) or fallback_body(body)
    reg = region_of(info)
    s = Svg(128, 128, (0, 0, 100, 100))
    top, bottom = (reg["sky"][1], reg["near"]) if reg else (UI["panel_light"], UI["panel"])
    s.clip_circle("pc", 50, 50, 44)
    s.circle(50, 50, 46, fill=s.radial(lighten(top, 0.15), bottom), sw=4)
    cx, cy, half = bodies.portrait_window(design, body)
    if bodies.facing(body) == "left":
        cx = 200 - cx
    k = 44.0 / half
    s.begin(clip="pc")
    s.begin("translate(50 54) scale(%s) translate(%s %s)" % (round(k, 3), -cx, -cy))
    creatures.draw(s, design, bodies.facing(body))
    s.end()
    s.end()
    ring = {"boss": UI["gold"], "elite": "#c050ff"}.get(info.get("type"), "#d8d0c0")
    s.circle(50, 50, 45, None, OUTLINE, 5)
    s.circle(50, 50, 45, None, ring, 2.5)
    return s


def paint_card(name, info):
    """Card art fills the card's picture window (216 x 118 on a 240 x 340 card)."""
    element, draw = CARD_ART.get(name) or by_keywords(info.get("title"), info.get("text"))
    base = ELEMENT[element]
    s = Svg(432, 236, (-41.5, 0, 183, 100))
    s.rect(-41.5, 0, 183, 100, s.radial(lighten(base, 0.35), darken(base, 0.7), 0.5, 0.42), stroke=None)
    r = seed(name)
    for i in range(14):
        x, y = -40 + (r >> (i % 20)) % 180, (r >> ((i * 2 + 5) % 24)) % 100
        s.circle(x, y, 1.2 + (i % 3) * 0.6, fill=lighten(base, 0.6), stroke=None, opacity=0.6)
    s.circle(50, 50, 46, fill=s.glow(lighten(base, 0.5), 0.45, 0), stroke=None)
    s.begin("translate(50 52) scale(0.9) translate(-50 -50)")
    draw(s)
    s.end()
    return s


def paint_skill(name, info):
    npips = 0
    if name in ATTACK_GLYPH:
        element, draw = ATTACK_GLYPH[name]
        return icon(128, element, draw, "round")
    if name.startswith("skill_ws_"):
        element, draw = WS_GLYPH.get(int(name.rsplit("_", 1)[1]), WS_GLYPH[0])
        return icon(128, element, draw, "square")
    sp = info.get("special")
    if sp and sp in SPECIAL_GLYPH:
        element, draw, _ = SPECIAL_GLYPH[sp]
        npips = variant(sp)
    else:
        element, draw = by_keywords(info.get("title"), info.get("text"))
    shape = "hex" if name.startswith("gift_") else "round"
    return icon(128, element, draw, shape, npips)


def paint_special(name, info):
    sp = info.get("special", "")
    if sp in SPECIAL_GLYPH:
        element, draw, _ = SPECIAL_GLYPH[sp]
    else:
        element, draw = by_keywords(info.get("title"), info.get("text"))
    return icon(128, element, draw, "square", variant(sp))


def paint_buff(name, info):
    t = info.get("type", "")
    if t in BUFF_GLYPH:
        element, draw, good = BUFF_GLYPH[t]
    else:
        element, draw = by_keywords(info.get("title"), info.get("text"))
        good = not any(w in (info.get("text") or "") for w in ("降低", "无法", "失效", "伤害", "损失"))
    s = Svg(64, 64, (0, 0, 100, 100))
    icon_frame(s, element, "round")
    s.begin("translate(50 50) scale(0.8) translate(-50 -50)")
    draw(s)
    s.end()
    s.circle(50, 50, 46, None, UI["good"] if good else UI["bad"], 4)
    pips(s, variant(t))
    return s


EQUIP_MATERIAL = {1: ("#a8a8b0", "#8a6a4a"), 2: ("#c8d8e8", "#6a4a8a"), 3: ("#d0b8ff", "#4a3a8a"), 4: ("#ffe090", "#c04020")}


def paint_equip(name, info):
    word = name.rstrip("0123456789b")
    tier = variant(name.rstrip("b")) or info.get("rare") or 1
    metal, hilt = EQUIP_MATERIAL.get(tier, EQUIP_MATERIAL[1])
    if name.endswith("b"):
        metal, hilt = "#fff4c8", "#e8b030"
    c = {"metal": metal, "hilt": hilt}
    glowc = {1: "#a0c0ff", 2: "#80e0ff", 3: "#ff9040", 4: "#ffe070"}[min(max(tier, 1), 4)]
    s = Svg(128, 128, (0, 0, 100, 100))
    s.circle(50, 50, 44, fill=s.glow(EQUIP_RARITY.get(info.get("rare") or 1, "#c8c8c8"), 0.35, 0), stroke=None)
    draw = {
        "weapon_sword": lambda: G.sword(s, c, 50, 50, 1.25),
        "weapon_axe": lambda: G.axe(s, 50, 50, 1.2),
        "weapon_bow": lambda: G.bow(s, 50, 50, 1.15),
        "weapon_staff": lambda: G.staff(s, glowc, 50, 56, 1.2),
        "weapon_dagger": lambda: G.dagger(s, c, 50, 52, 1.35),
        "weapon_hammer": lambda: (G.hammer(s, 50, 54, 1.2), G.bolt(s, "#ffe040", 70, 28, 0.35)),
        "weapon_shield": lambda: G.shield_item(s, "#9a6a3a", 50, 50, 1.15),
        "weapon_mace": lambda: G.mace_item(s, 50, 54, 1.2),
        "armor_cloth": lambda: G.armour(s, "#c8b890", 50, 50, 1.1, "cloth"),
        "armor_leather": lambda: G.armour(s, "#9a6a40", 50, 50, 1.1, "leather"),
        "armor_mail": lambda: G.armour(s, "#b8c8e0", 50, 50, 1.1, "mail"),
        "armor_dragon": lambda: G.armour(s, "#c04a30", 50, 50, 1.1, "scale"),
        "armor_robe": lambda: G.armour(s, "#5a6ab0", 50, 50, 1.1, "robe"),
        "armor_ring": lambda: G.armour(s, "#8a8a94", 50, 50, 1.1, "ring"),
        "ring_copper": lambda: G.ring(s, "#40c0a0", "#c8804a", 50, 52, 1.1),
        "amulet_falcon": lambda: G.amulet(s, "#40a0e0", 50, 52, 1.1, "falcon"),
        "necklace_star": lambda: G.amulet(s, "#a070ff", 50, 52, 1.1, "star"),
        "heart": lambda: (G.heart(s, "#ff4060", 50, 52, 1.15), G.runes(s, "#ffe0a0", 50, 50, 0.45)),
        "coin": lambda: (G.coin(s, 50, 50, 1.1), G.clover(s, 72, 72, 0.3)),
        "badge": lambda: G.amulet(s, "#e0c080", 50, 52, 1.1, "badge"),
    }.get(word)
    if draw:
        draw()
    else:
        kind = info.get("type")
        {1: lambda: G.sword(s, c, 50, 50, 1.3), 2: lambda: G.dagger(s, c, 50, 50, 1.3),
         3: lambda: G.armour(s, metal, 50, 50, 1.1), 4: lambda: G.ring(s, hilt, "#d0904a", 50, 52, 1.1)}.get(kind, lambda: G.star(s))()
    return s


def paint_equip_bg(name, info):
    color = EQUIP_RARITY.get(info.get("rare") or 1, "#c8c8c8")
    s = Svg(128, 128, (0, 0, 100, 100))
    s.rect(3, 3, 94, 94, s.radial(mix(color, UI["panel"], 0.55), darken(color, 0.75), 0.5, 0.4), OUTLINE, 4, rx=14)
    s.rect(8, 8, 84, 84, None, color, 3, rx=10)
    for x, y in ((14, 14), (86, 14), (14, 86), (86, 86)):
        s.poly([(x, y - 5), (x + 5, y), (x, y + 5), (x - 5, y)], fill=lighten(color, 0.3), sw=1.5)
    return s


POTIONS = {
    "potion_red1": ("#e03040", "round", None), "potion_red2": ("#c01830", "round", "big"),
    "potion_blue1": ("#3a80f0", "round", None), "potion_str": ("#e07a20", "tall", "fist"),
    "potion_agi": ("#40c060", "tall", "boot"), "potion_int": ("#8a50e0", "tall", "eye"),
    "potion_life": ("#ff5080", "heart", None), "potion_mana": ("#40c8f0", "crystal", None),
}


def paint_potion(name, info):
    liquid, shape, mark = POTIONS.get(name, (["#e03040", "#3a80f0", "#40c060"][seed(name) % 3], "round", None))
    s = Svg(128, 128, (0, 0, 100, 100))
    k = 1.15 if mark == "big" else 0.95
    G.flask(s, liquid, shape, 50, 54, k)
    if mark == "fist":
        G.fist(s, "#f0d0a0", 50, 68, 0.3)
    elif mark == "boot":
        G.boot(s, "#f0e0c0", 50, 68, 0.3, wing=False)
    elif mark == "eye":
        G.eye_symbol(s, "#e0c0ff", 50, 68, 0.32)
    return s


NODES = {
    "node_grave": ("earth", G.tombstone), "node_next": ("star", G.stairs), "node_post": ("gold", G.envelope),
    "node_pray": ("holy", G.candle), "node_train": ("physical", G.dummy), "node_win": ("gold", G.trophy),
    "node_fish": ("ice", G.fish), "node_rest": ("fire", G.campfire), "node_rest2": ("nature", G.tent),
    "node_rewardshop": ("gold", G.chest), "node_shop": ("gold", G.scales),
}


def paint_node(name, info):
    element, fn = NODES.get(name, ("neutral", G.star))
    return icon(192, element, lambda s: fn(s), "round")


EVENTS = {
    "event_spring": ("ice", lambda s, x, y, k: (G.drop(s, "#60c8f0", x, y, k),)),
    "event_merchant": ("gold", lambda s, x, y, k: (G.bag(s, x, y, k),)),
    "event_altar": ("holy", lambda s, x, y, k: (G.altar(s, x, y, k),)),
    "event_adventurer": ("earth", lambda s, x, y, k: (G.scroll_map(s, x, y, k),)),
    "event_courier": ("shadow", lambda s, x, y, k: (G.winged_letter(s, x, y, k),)),
}

EVENT_SCENE = {
    "event_spring": dict(sky=("#2a4a5a", "#9ac8c0"), ground="#3a6a4a", figure=None),
    "event_merchant": dict(sky=("#3a3050", "#d8a070"), ground="#6a5a3a", figure="merchant"),
    "event_altar": dict(sky=("#1a1a30", "#6a5a8a"), ground="#4a4a5a", figure=None),
    "event_adventurer": dict(sky=("#2a3a3a", "#8aa08a"), ground="#4a5a3a", figure="adventurer"),
    "event_courier": dict(sky=("#141428", "#4a3a6a"), ground="#2a2a40", figure="courier"),
}


def paint_event(name, info):
    base = name[:-4] if name.endswith("_big") else name
    element, fn = EVENTS.get(base, ("neutral", lambda s, x, y, k: G.star(s, "#e0e0f0", x, y, k)))
    if not info.get("big"):
        return icon(192, element, lambda s: fn(s, 50, 50, 1.0), "round")
    sc = EVENT_SCENE.get(base, dict(sky=("#2a2438", "#6a5a7a"), ground="#3a3448", figure=None))
    s = Svg(640, 360, (0, 0, 640, 360))
    s.rect(0, 0, 640, 360, s.vertical(*sc["sky"]), stroke=None)
    s.path("M0 230 Q120 170 240 210 Q380 160 520 200 Q600 180 640 200 L640 360 L0 360 Z", darken(sc["sky"][1], 0.35), stroke=None)
    s.path("M0 280 Q200 250 360 270 Q520 240 640 268 L640 360 L0 360 Z", s.vertical(sc["ground"], darken(sc["ground"], 0.5)), stroke=None)
    if base == "event_spring":
        s.ellipse(320, 296, 170, 34, s.vertical("#9ae0f0", "#3a80a0"), sw=4)
        s.ellipse(280, 290, 60, 8, fill="#ffffff", stroke=None, opacity=0.4)
        for x in (120, 520):
            s.rect(x - 8, 170, 16, 110, s.shade("#5a3a22"), sw=3)
            s.circle(x, 160, 50, fill=s.shade("#3e7a3a"), sw=3)
    elif base == "event_altar":
        s.circle(320, 190, 110, fill=s.glow("#ffe0a0", 0.5, 0), stroke=None)
        s.rect(250, 220, 140, 70, s.shade("#8a8a98"), sw=4, rx=4)
        s.rect(236, 206, 168, 20, s.shade("#a0a0b0"), sw=4, rx=4)
        G.candle(s, 320, 160, 0.9)
    if sc["figure"]:
        design = {"merchant": ("humanoid", dict(skin="#e8c0a0", main="#8a4a2a", second="#5a3a22", accent="#e8b030", head="hat",
                                                  headc="#6a3a1a", weapon="lantern")),
                  "adventurer": ("humanoid", dict(skin="#e8c0a0", main="#5a6a4a", second="#4a3a2a", accent="#a08040", head="hair",
                                                    headc="#6a4a2a", weapon="sword", cape="#6a2a2a")),
                  "courier": ("humanoid", dict(skin="#c8b8d8", main="#2a2244", second="#1a1430", accent="#c0a0ff", head="hood",
                                                 headc="#221a3a", weapon="book", hilt="#c03030", cape="#140e24"))}[sc["figure"]]
        s.begin("translate(360 76) scale(1.1)")
        creatures.draw(s, design, "left")
        s.end()
        if base == "event_merchant":
            s.rect(130, 200, 170, 90, s.shade("#8a5a32"), sw=4, rx=6)
            s.path("M120 204 Q215 130 310 204 Z", s.shade("#c03030"), sw=4)
            for x in (160, 215, 270):
                G.coin(s, x, 250, 0.5)
    s.circle(90, 70, 40, fill=s.glow("#fff4d0", 0.5, 0), stroke=None)
    return s


def paint_group(name, info):
    reg = REGIONS.get(info.get("chapter") or 1, REGIONS[1])
    members = info.get("members") or []
    s = Svg(480, 270, (0, 0, 480, 270))
    s.rect(0, 0, 480, 270, s.vertical(*reg["sky"]), stroke=None)
    s.path("M0 150 Q100 100 200 140 Q300 90 400 130 Q450 110 480 120 L480 270 L0 270 Z", reg["far"], stroke=None)
    s.path("M0 220 Q160 200 240 214 Q360 196 480 216 L480 270 L0 270 Z", s.vertical(reg["ground"], darken(reg["ground"], 0.5)), stroke=None)
    n = max(1, len(members))
    k = 1.0 if n == 1 else 0.82 if n == 2 else 0.66
    span = 480 / (n + 1)
    order = sorted(range(n), key=lambda i: -i)
    for i in order[:n]:
        if i >= len(members):
            continue
        body = members[i]
        design = bodies.BODIES.get(body) or fallback_body(body)
        x = span * (i + 1)
        s.begin("translate(%s %s) scale(%s)" % (round(x - 100 * k, 2), round(252 - 240 * k, 2), k))
        creatures.draw(s, design, bodies.facing(body))
        s.end()
    s.rect(0, 0, 480, 270, None, OUTLINE, 6)
    return s


def paint_background(name, info):
    import backgrounds
    return backgrounds.paint(name, info.get("chapter") or 1, seed(name))


def paint_card_bg(name, info):
    """The card's title bar (232 x 48 on the card), in its rarity colour."""
    color = CARD_RARITY.get(info.get("rare") or 1, "#d8d8d8")
    s = Svg(464, 96, (0, 0, 232, 48))
    s.rect(2, 2, 228, 44, s.vertical(mix(color, UI["panel"], 0.72), mix(color, "#000000", 0.82)), OUTLINE, 3, rx=8)
    s.rect(6, 5, 220, 12, fill="#ffffff", stroke=None, rx=6, opacity=0.08)
    s.rect(5, 5, 222, 38, None, lighten(color, 0.3), 1.5, rx=6, opacity=0.9)
    for x in (12, 220):
        s.poly([(x, 16), (x + 6, 24), (x, 32), (x - 6, 24)], s.shade(color, 0.5), sw=2)
    return s


def paint_card_frame(name, info):
    """The card's text panel (228 x 132 on the card): dark, edged in the
    rarity colour, one gem per rarity step in its lower right corner."""
    rare = info.get("rare") or 1
    color = CARD_RARITY.get(rare, "#d8d8d8")
    s = Svg(456, 264, (0, 0, 228, 132))
    s.rect(2, 2, 224, 128, s.vertical(mix(color, "#1a1524", 0.82), "#120e1a"), OUTLINE, 3, rx=8)
    s.rect(4, 4, 220, 124, None, color, 1.5, rx=7, opacity=0.85)
    for i in range(rare):
        x = 214 - i * 14
        s.poly([(x, 114), (x + 5, 120), (x, 126), (x - 5, 120)], s.shade(lighten(color, 0.2), 0.5), sw=1.5)
    return s


FLAGS = {"flag1": "#6a6a7a", "flag2": "#c89a30", "flag3": "#3a8a5a", "flag4": "#7a4ab8"}


def paint_flag(name, info):
    """The card-kind ribbon behind the kind text (84 x 30 on the card)."""
    color = FLAGS.get(name, "#6a6a7a")
    s = Svg(168, 60, (0, 0, 84, 30))
    s.path("M2 3 L76 3 L82 15 L76 27 L2 27 Z", s.vertical(lighten(color, 0.15), darken(color, 0.4)), OUTLINE, 2.5)
    s.path("M5 6 L74 6", None, "#ffffff", 1.2, opacity=0.35)
    return s


def paint_ui_icon(name, info):
    s = Svg(96, 96, (0, 0, 100, 100))
    s.circle(50, 50, 46, fill=s.radial(UI["panel_light"], UI["panel"]), sw=4)
    G.swap_arrows(s, 50, 50, 0.9)
    return s


def paint_template(name, info):
    """A picture a template names that no painter above knows: an interface
    panel, button or frame in the UI colours, read from its name."""
    low = name.lower()
    if any(w in low for w in ("button", "btn", "anniu")):
        s = Svg(240, 80, (0, 0, 240, 80))
        s.rect(3, 3, 234, 74, s.vertical(lighten(UI["gold"], 0.2), darken(UI["gold"], 0.35)), OUTLINE, 4, rx=18)
        s.rect(10, 9, 220, 24, fill="#ffffff", stroke=None, rx=12, opacity=0.18)
        return s
    if any(w in low for w in ("icon", "tubiao")):
        return icon(128, "neutral", lambda s: G.star(s, "#e0e0f0"), "round")
    s = Svg(256, 256, (0, 0, 256, 256))
    s.rect(4, 4, 248, 248, s.vertical(UI["panel_light"], UI["panel"]), OUTLINE, 5, rx=20)
    s.rect(14, 14, 228, 228, None, UI["gold"], 2.5, rx=14, opacity=0.8)
    return s


def paint_fx(name, info):
    s = Svg(64, 64, (0, 0, 100, 100))
    shape = info.get("shape", "glow")
    if shape == "glow":
        s.circle(50, 50, 48, fill=s.glow("#ffffff", 1.0, 0), stroke=None)
    elif shape == "spark":
        s.poly(G.star_points(50, 50, 48, 8, 4), fill=s.glow("#ffffff", 1.0, 0.6), stroke=None)
        s.circle(50, 50, 14, fill=s.glow("#ffffff", 1.0, 0), stroke=None)
    elif shape == "star":
        s.poly(G.star_points(50, 50, 46, 20, 5), fill="#ffffff", stroke=None)
    elif shape == "flame":
        s.path("M50 96 Q16 90 20 58 Q24 34 46 4 Q52 30 66 36 Q86 56 80 76 Q74 94 50 96 Z", fill=s.glow("#ffffff", 1.0, 0.3), stroke=None)
    elif shape == "ring":
        s.circle(50, 50, 40, None, "#ffffff", 10)
    elif shape == "cross":
        s.path("M50 8 L50 92 M8 50 L92 50", None, "#ffffff", 16)
    elif shape == "beam":
        s = Svg(128, 32, (0, 0, 128, 32))
        s.rect(0, 0, 128, 32, s.vertical("#ffffff00".replace("00", "") if False else "#000000", "#000000"), stroke=None, opacity=0)
        s.rect(0, 4, 128, 24, s.vertical("#202020", "#202020", "#ffffff"), stroke=None)
        for x in range(0, 128, 32):
            s.path("M%d 16 L%d 6 L%d 26 L%d 16" % (x, x + 10, x + 20, x + 32), None, "#ffffff", 3)
    return s


PAINTERS = dict(body=paint_body, portrait=paint_portrait, card=paint_card, skill=paint_skill, special=paint_special,
                buff=paint_buff, equip=paint_equip, equip_bg=paint_equip_bg, potion=paint_potion, node=paint_node,
                event=paint_event, group=paint_group, background=paint_background, card_bg=paint_card_bg,
                card_frame=paint_card_frame, flag=paint_flag, ui_icon=paint_ui_icon, template=paint_template, fx=paint_fx)


def paint_title_bg(name, info):
    """The title screen: the wanderer's road under the falling star, the four
    regions' skylines from the misty forest (left) to the star peak (right)."""
    W, Hh = 2400, 1080
    s = Svg(1920, 1080, (240, 0, 1920, Hh))  # the middle of the painting, 16:9
    s.rect(0, 0, W, Hh, s.vertical("#07061a", "#3a2a5a", "#161236"), stroke=None)
    r = seed(name)
    for i in range(220):
        x, y = (r * (i + 3) * 7919) % W, (r * (i + 11) * 104729) % 700
        s.circle(x, y, 1.2 + (i % 4) * 0.8, fill="#ffffff", stroke=None, opacity=0.3 + (i % 6) * 0.1)
    s.circle(1900, 300, 260, fill=s.glow("#c8b0ff", 0.55, 0), stroke=None)
    s.path("M1180 60 Q1560 180 1880 300", None, "#f4f0ff", 10, opacity=0.35)
    s.path("M1180 60 Q1560 180 1880 300", None, "#ffffff", 3, opacity=0.8)
    s.circle(1884, 302, 18, fill="#ffffff", stroke=None)
    # the star peak
    s.poly([(1400, 1080), (1900, 420), (1960, 470), (2050, 380), (2400, 820), (2400, 1080)], s.vertical("#4a3c8c", "#1a1640"), stroke=None)
    s.poly([(1900, 420), (1960, 470), (2050, 380), (2010, 520), (1940, 500)], fill="#d8d0ff", stroke=None, opacity=0.5)
    regions = [REGIONS[1], REGIONS[2], REGIONS[3], REGIONS[4]]
    for k, reg in enumerate(regions):
        x0 = k * 600
        pts = [(x0 - 40, 1080)]
        for j in range(0, 700, 70):
            pts.append((x0 + j, 760 - 70 * math.sin((j + k * 170) * 0.011) - 40 * math.cos(j * 0.023 + k)))
        pts.append((x0 + 660, 1080))
        s.poly(pts, mix(reg["far"], "#14102a", 0.45), stroke=None)
    for i, x in enumerate(range(40, 560, 90)):  # forest
        s.circle(x, 800 - (i % 3) * 30, 60, fill=mix(REGIONS[1]["near"], "#0c0a18", 0.4), stroke=None)
        s.rect(x - 8, 800, 16, 120, fill=mix(REGIONS[1]["near"], "#0c0a18", 0.4), stroke=None)
    for x in (720, 980):  # mine frames
        s.rect(x, 740, 24, 200, fill="#1c1a22", stroke=None)
        s.rect(x + 180, 740, 24, 200, fill="#1c1a22", stroke=None)
        s.rect(x - 10, 730, 224, 24, fill="#1c1a22", stroke=None)
        s.circle(x + 102, 790, 26, fill=s.glow(REGIONS[2]["light"], 0.6, 0), stroke=None)
    for i, x in enumerate(range(1260, 1560, 90)):  # ash towers
        h = 180 + (i % 3) * 60
        s.rect(x, 900 - h, 50, h, fill="#1e1416", stroke=None)
        s.poly([(x - 6, 900 - h), (x + 25, 900 - h - 50), (x + 56, 900 - h)], fill="#1e1416", stroke=None)
        s.rect(x + 20, 920 - h, 10, 18, fill=REGIONS[3]["accent"], stroke=None, opacity=0.8)
    s.rect(0, 900, W, 180, s.vertical("#141024", "#06050e"), stroke=None)
    # the wanderer, on the ground line above the screen's bottom band
    s.begin("translate(520 708) scale(0.8)")
    creatures.draw(s, ("humanoid", dict(skin="#c8b8a8", main="#2a2438", second="#1a1626", accent="#c9a24a", head="hood",
                                        headc="#221c30", weapon="lantern", cape="#14101e")), "right")
    s.end()
    return s


def paint_button(name, info):
    """Menu buttons: a bevelled plate in gold or violet, the shine along the top."""
    base = {"button_gold": "#8a6428", "button_violet": "#4e3d6e"}.get(name, "#8a6428")
    s = Svg(460, 110, (0, 0, 460, 110))
    s.rect(3, 3, 454, 104, s.vertical(lighten(base, 0.18), darken(base, 0.35)), OUTLINE, 5, rx=20)
    s.rect(10, 9, 440, 34, fill="#ffffff", stroke=None, rx=14, opacity=0.12)
    s.rect(10, 10, 440, 90, None, lighten(base, 0.45), 2, rx=15, opacity=0.8)
    return s


PAINTERS.update(title_bg=paint_title_bg, button=paint_button)


def paint_medal(name, info):
    """The achievement row's medal: a gold star medallion on a ribbon."""
    s = Svg(128, 128, (0, 0, 100, 100))
    s.poly([(30, 4), (44, 4), (52, 40), (38, 44)], s.vertical("#c04848", "#6a1c24"), OUTLINE, 2.5)
    s.poly([(70, 4), (56, 4), (48, 40), (62, 44)], s.vertical("#4a78e0", "#22386a"), OUTLINE, 2.5)
    s.circle(50, 60, 34, fill=s.radial(lighten(UI["gold"], 0.35), darken(UI["gold"], 0.35)), sw=3)
    s.circle(50, 60, 26, None, darken(UI["gold"], 0.45), 2.5, opacity=0.8)
    G.star(s, "#fff2c0", 50, 60, 0.42)
    s.circle(38, 46, 6, fill="#ffffff", stroke=None, opacity=0.45)
    return s


def paint_reward(name, info):
    """The reward popup's own pictures: a potion for a potion without a
    picture, a rising arrow over a star for a stat gain."""
    s = Svg(256, 256, (0, 0, 100, 100))
    if name.endswith("potion"):
        s.circle(50, 50, 46, fill=s.glow("#60c0ff", 0.35, 0), stroke=None)
        G.flask(s, "#e03040", "round", 50, 54, 0.95)
        return s
    s.circle(50, 50, 46, fill=s.glow(UI["gold"], 0.4, 0), stroke=None)
    G.starburst(s, "#ffd040", 50, 56, 0.8)
    G.up_arrow(s, UI["good"], 50, 46, 0.75)
    return s


PAINTERS.update(medal=paint_medal, reward=paint_reward)
