"""Bodies of heroes, monsters and summons, drawn in a 200 x 250 box that
stands on y = 240 and faces right. Each archetype takes a palette and options."""

from svg import OUTLINE, darken, lighten, mix

GROUND = 240


def shadow(s, w=60):
    s.ellipse(100, GROUND, w, 7, fill="#000000", stroke=None, opacity=0.28)


def eye(s, x, y, r=3.2, color="#ffffff", glow=None):
    if glow:
        s.circle(x, y, r * 2.6, fill=s.glow(glow, 0.8, 0), stroke=None)
    s.circle(x, y, r, fill=color, stroke=OUTLINE, sw=1.5)
    if not glow:
        s.circle(x + r * 0.35, y, r * 0.45, fill=OUTLINE, stroke=None)


# ---------------------------------------------------------------- weapons

def weapon(s, kind, x, y, p):
    metal = p.get("metal", "#c8ccd8")
    wood = p.get("wood", "#8a5a32")
    glowc = p.get("glow", "#ffd866")
    if kind == "sword":
        s.poly([(x - 3, y - 6), (x + 3, y - 6), (x + 4, y - 64), (x, y - 74), (x - 4, y - 64)], s.shade(metal), sw=2.5)
        s.rect(x - 12, y - 8, 24, 6, s.shade(p.get("hilt", "#d8a040")), sw=2, rx=2)
        s.rect(x - 3, y - 2, 6, 14, s.shade(wood), sw=2, rx=2)
    elif kind == "greatsword":
        s.poly([(x - 6, y - 8), (x + 6, y - 8), (x + 7, y - 90), (x, y - 104), (x - 7, y - 90)], s.shade(metal), sw=2.5)
        s.rect(x - 18, y - 12, 36, 7, s.shade(p.get("hilt", "#d8a040")), sw=2, rx=2)
        s.rect(x - 3, y - 5, 7, 18, s.shade(wood), sw=2, rx=2)
    elif kind == "dagger":
        s.poly([(x - 3, y - 4), (x + 3, y - 4), (x + 2, y - 34), (x, y - 42), (x - 2, y - 34)], s.shade(metal), sw=2)
        s.rect(x - 8, y - 6, 16, 4, s.shade(p.get("hilt", "#6a3a8a")), sw=2, rx=2)
    elif kind == "staff":
        s.rect(x - 3, y - 80, 6, 110, s.shade(wood), sw=2.5, rx=3)
        s.circle(x, y - 88, 16, fill=s.glow(glowc, 0.9, 0), stroke=None)
        s.circle(x, y - 88, 9, fill=s.shade(glowc, 0.5, 0.2), sw=2.5)
    elif kind == "axe":
        s.rect(x - 3, y - 70, 6, 90, s.shade(wood), sw=2.5, rx=3)
        s.path("M%d %d Q%d %d %d %d L%d %d Q%d %d %d %d Z" % (x + 2, y - 66, x + 34, y - 74, x + 30, y - 40,
                                                            x + 2, y - 46, x + 14, y - 56, x + 2, y - 66), s.shade(metal), sw=2.5)
    elif kind == "hammer":
        s.rect(x - 3, y - 60, 6, 80, s.shade(wood), sw=2.5, rx=3)
        s.rect(x - 18, y - 80, 36, 24, s.shade(metal), sw=2.5, rx=4)
    elif kind == "mace":
        s.rect(x - 3, y - 50, 6, 64, s.shade(wood), sw=2.5, rx=3)
        s.circle(x, y - 56, 12, fill=s.shade(metal), sw=2.5)
        for dx, dy in ((-13, -56), (13, -56), (0, -70)):
            s.circle(x + dx, y + dy, 3, fill=metal, sw=1.5)
    elif kind == "bow":
        s.path("M%d %d Q%d %d %d %d" % (x, y - 60, x + 30, y - 10, x, y + 40), None, OUTLINE, 7)
        s.path("M%d %d Q%d %d %d %d" % (x, y - 60, x + 30, y - 10, x, y + 40), None, wood, 4)
        s.line(x, y - 60, x, y + 40, stroke=lighten(metal, 0.3), sw=1.5)
    elif kind == "orb":
        s.circle(x, y - 10, 22, fill=s.glow(glowc, 0.85, 0), stroke=None)
        s.circle(x, y - 10, 11, fill=s.shade(glowc, 0.6, 0.2), sw=2.5)
    elif kind == "scythe":
        s.rect(x - 3, y - 90, 6, 120, s.shade(wood), sw=2.5, rx=3)
        s.path("M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (x, y - 88, x - 30, y - 104, x - 58, y - 70,
                                                    x - 30, y - 86, x, y - 76), s.shade(metal), sw=2.5)
    elif kind == "book":
        s.rect(x - 14, y - 18, 28, 22, s.shade(p.get("hilt", "#7a2a2a")), sw=2.5, rx=2)
        s.line(x, y - 18, x, y + 4, stroke=lighten(p.get("hilt", "#7a2a2a"), 0.4), sw=2)
    elif kind == "lantern":
        s.line(x, y - 8, x, y + 6, sw=2)
        s.circle(x, y + 16, 14, fill=s.glow("#ffd060", 0.8, 0), stroke=None)
        s.rect(x - 7, y + 6, 14, 18, fill="#ffd870", sw=2.5, rx=3)
    elif kind == "pick":
        s.rect(x - 3, y - 60, 6, 80, s.shade(wood), sw=2.5, rx=3)
        s.path("M%d %d Q%d %d %d %d L%d %d Q%d %d %d %d Z" % (x - 30, y - 50, x, y - 76, x + 30, y - 50,
                                                            x + 28, y - 56, x, y - 66, x - 28, y - 56), s.shade(metal), sw=2.5)
    elif kind == "whip":
        s.rect(x - 3, y - 12, 6, 18, s.shade(wood), sw=2, rx=2)
        s.path("M%d %d Q%d %d %d %d Q%d %d %d %d" % (x, y - 12, x + 30, y - 40, x + 10, y - 60, x - 10, y - 80,
                                                  x + 20, y - 96), None, darken(wood, 0.3), 3)


# ---------------------------------------------------------------- humanoid

def humanoid(s, p):
    """Options: skin, main, second, accent, robe (long), head (helmet, hood, hat,
    crown, horns, hair, skull, halo, none), weapon, offhand, cape, bones, ghost, glow."""
    skin, main, second = p["skin"], p["main"], p["second"]
    accent = p.get("accent", "#e8c050")
    bones = p.get("bones", False)
    shadow(s, 44)
    if p.get("aura"):
        s.ellipse(100, 140, 76, 104, fill=s.glow(p["aura"], 0.45, 0), stroke=None)
    if p.get("cape"):
        s.path("M72 120 Q60 190 58 232 L142 232 Q140 190 128 120 Z", s.shade(p["cape"]), sw=3)
    # back arm and off-hand item
    s.path("M74 124 Q62 150 64 178", None, OUTLINE, 15)
    s.path("M74 124 Q62 150 64 178", None, darken(second if not bones else skin, 0.15), 10)
    s.circle(64, 180, 6.5, fill=s.shade(skin), sw=2.5)
    if p.get("offhand"):
        weapon(s, p["offhand"], 62, 186, p)
    # legs
    if p.get("robe"):
        s.path("M74 150 L64 234 Q100 242 136 234 L126 150 Z", s.shade(second), sw=3)
        s.path("M70 200 Q100 208 130 200", None, accent, 3)
    else:
        for x in (86, 114):
            if bones:
                s.path("M%d 188 L%d 232" % (x, x), None, OUTLINE, 9)
                s.path("M%d 188 L%d 232" % (x, x), None, skin, 5)
            else:
                s.rect(x - 9, 186, 18, 44, s.shade(second), sw=3, rx=5)
            s.path("M%d 238 L%d 226 Q%d 222 %d 230 L%d 238 Z" % (x - 11, x - 10, x + 2, x + 14, x + 14),
                   s.shade(p.get("boots", "#4a3426")), sw=2.5)
    # torso
    if bones:
        s.path("M84 120 L116 120 L112 190 L88 190 Z", None, OUTLINE, 3)
        s.rect(96, 118, 8, 74, skin, sw=2.5, rx=3)
        for y in (132, 146, 160):
            s.path("M84 %d Q100 %d 116 %d" % (y, y + 6, y), None, OUTLINE, 6)
            s.path("M84 %d Q100 %d 116 %d" % (y, y + 6, y), None, skin, 3)
        s.ellipse(100, 186, 18, 8, s.shade(skin), sw=2.5)
    else:
        s.path("M76 122 Q100 110 124 122 L130 192 Q100 200 70 192 Z", s.shade(main), sw=3)
        s.path("M100 118 L100 194", None, darken(main, 0.25), 2)
        s.rect(72, 176, 56, 9, s.shade(accent), sw=2.5, rx=3)
        if p.get("armour"):
            s.ellipse(78, 124, 14, 10, s.shade(p["armour"]), sw=2.5)
            s.ellipse(122, 124, 14, 10, s.shade(p["armour"]), sw=2.5)
            s.path("M86 134 Q100 128 114 134 L112 158 Q100 164 88 158 Z", s.shade(p["armour"]), sw=2)
        if p.get("emblem"):
            s.circle(100, 150, 6, fill=p["emblem"], sw=2)
    # head
    hx, hy = 102, 92
    if bones:
        s.circle(hx, hy, 21, fill=s.shade(skin), sw=3)
        s.rect(hx - 9, hy + 14, 18, 10, s.shade(skin), sw=2.5, rx=3)
        s.circle(hx - 2, hy, 5.5, fill=OUTLINE, stroke=None)
        s.circle(hx + 10, hy, 5.5, fill=OUTLINE, stroke=None)
        s.circle(hx + 10, hy, 2.2, fill=p.get("eyes", "#ff8030"), stroke=None)
        s.circle(hx - 2, hy, 2.2, fill=p.get("eyes", "#ff8030"), stroke=None)
    elif p.get("ghost"):
        s.circle(hx, hy, 22, fill=s.shade(skin), sw=3)
        eye(s, hx + 2, hy - 1, 3.5, "#ffffff", glow=p.get("eyes", "#ffffff"))
        eye(s, hx + 13, hy - 1, 3.5, "#ffffff", glow=p.get("eyes", "#ffffff"))
    else:
        s.circle(hx, hy, 22, fill=s.shade(skin), sw=3)
        s.ellipse(hx + 21, hy + 2, 4, 6, s.shade(skin), sw=2)
        eye(s, hx + 3, hy - 2, 3.3)
        eye(s, hx + 14, hy - 2, 3.3)
        s.path("M%d %d Q%d %d %d %d" % (hx + 4, hy + 11, hx + 9, hy + 14, hx + 15, hy + 10), None, OUTLINE, 2)
        if p.get("beard"):
            s.path("M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (hx - 14, hy + 4, hx - 6, hy + 34, hx + 8, hy + 32,
                                                        hx + 22, hy + 26, hx + 20, hy + 8), s.shade(p["beard"]), sw=2.5)
    head = p.get("head", "none")
    hc = p.get("headc", main)
    if head == "helmet":
        s.path("M%d %d Q%d %d %d %d L%d %d L%d %d Z" % (hx - 24, hy - 6, hx, hy - 48, hx + 24, hy - 6, hx + 24, hy - 12,
                                                     hx - 24, hy - 12), s.shade(hc), sw=3)
        s.rect(hx - 26, hy - 14, 52, 7, s.shade(accent), sw=2.5, rx=3)
        s.rect(hx - 26, hy - 10, 8, 24, s.shade(hc), sw=2.5, rx=3)
        if p.get("plume"):
            s.path("M%d %d Q%d %d %d %d" % (hx - 4, hy - 26, hx - 30, hy - 44, hx - 40, hy - 20), None, OUTLINE, 11)
            s.path("M%d %d Q%d %d %d %d" % (hx - 4, hy - 26, hx - 30, hy - 44, hx - 40, hy - 20), None, p["plume"], 7)
    elif head == "hood":
        s.path("M%d %d Q%d %d %d %d Q%d %d %d %d Q%d %d %d %d Z" % (
            hx - 28, hy + 22, hx - 34, hy - 34, hx + 6, hy - 32, hx + 30, hy - 24, hx + 26, hy - 4,
            hx + 4, hy - 16, hx - 10, hy + 22), s.shade(hc), sw=3)
    elif head == "hat":
        s.ellipse(hx, hy - 16, 36, 8, s.shade(hc), sw=3)
        s.path("M%d %d Q%d %d %d %d L%d %d Z" % (hx - 20, hy - 18, hx - 4, hy - 50, hx - 24, hy - 76, hx + 20, hy - 18),
               s.shade(hc), sw=3)
        s.circle(hx - 24, hy - 76, 5, fill=accent, sw=2)
    elif head == "crown":
        s.poly([(hx - 20, hy - 14), (hx - 22, hy - 38), (hx - 10, hy - 26), (hx, hy - 42), (hx + 10, hy - 26),
                (hx + 22, hy - 38), (hx + 20, hy - 14)], s.shade(accent, 0.4), sw=2.5)
        s.circle(hx, hy - 24, 3.5, fill=p.get("gem", "#e03040"), sw=1.5)
    elif head == "horns":
        for side in (-1, 1):
            s.path("M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (hx + side * 12, hy - 16, hx + side * 30, hy - 30,
                                                        hx + side * 26, hy - 50, hx + side * 22, hy - 32,
                                                        hx + side * 4, hy - 20), s.shade(hc), sw=2.5)
    elif head == "hair":
        s.path("M%d %d Q%d %d %d %d Q%d %d %d %d Q%d %d %d %d Z" % (
            hx - 24, hy + 26, hx - 32, hy - 30, hx + 4, hy - 28, hx + 28, hy - 24, hx + 20, hy - 10,
            hx, hy - 16, hx - 12, hy + 30), s.shade(hc), sw=2.5)
    elif head == "halo":
        s.ellipse(hx, hy - 30, 20, 6, None, accent, 4)
    elif head == "mask":
        s.path("M%d %d L%d %d L%d %d L%d %d Z" % (hx - 14, hy - 12, hx + 24, hy - 12, hx + 22, hy + 6, hx - 12, hy + 6),
               s.shade(hc), sw=2.5)
        s.rect(hx + 2, hy - 5, 7, 3, fill=p.get("eyes", "#ff5030"), stroke=None)
        s.rect(hx + 13, hy - 5, 7, 3, fill=p.get("eyes", "#ff5030"), stroke=None)
    if p.get("pointed_ears"):
        s.path("M%d %d L%d %d L%d %d Z" % (hx - 18, hy - 2, hx - 34, hy - 18, hx - 16, hy + 8), s.shade(skin), sw=2.5)
    # front arm and weapon
    s.path("M126 124 Q140 150 138 176", None, OUTLINE, 15)
    s.path("M126 124 Q140 150 138 176", None, darken(main, 0.05) if not bones else skin, 10)
    if p.get("weapon"):
        weapon(s, p["weapon"], 140, 180, p)
    s.circle(138, 178, 6.5, fill=s.shade(skin), sw=2.5)


# ---------------------------------------------------------------- beasts

def quadruped(s, p):
    """head: boar, wolf, stag, hound; main, second, accent; flames."""
    main, second = p["main"], p["second"]
    head = p.get("head", "wolf")
    shadow(s, 70)
    if p.get("aura"):
        s.ellipse(110, 160, 96, 72, fill=s.glow(p["aura"], 0.5, 0), stroke=None)
    s.path("M44 150 Q24 140 20 120", None, OUTLINE, 10)
    s.path("M44 150 Q24 140 20 120", None, main, 6)
    for x, dx in ((58, -4), (82, 0)):
        s.rect(x - 8, 180, 16, 56, s.shade(darken(main, 0.2)), sw=3, rx=6)
    s.ellipse(100, 166, 64, 36, s.shade(main), sw=3)
    s.path("M60 176 Q100 196 146 172", None, lighten(second, 0.1), 8, opacity=0.7)
    for x in (120, 142):
        s.rect(x - 8, 182, 16, 54, s.shade(main), sw=3, rx=6)
    if p.get("flames"):
        for i, x in enumerate(range(56, 150, 18)):
            h = 22 + (i % 2) * 12
            s.path("M%d 140 Q%d %d %d %d Q%d %d %d 140 Z" % (x - 8, x - 6, 120 - h // 2, x, 130 - h, x + 6,
                                                          120 - h // 2, x + 8), s.shade(p["flames"], 0.4, 0.1), sw=2)
    hx, hy = 164, 136
    if head == "boar":
        s.ellipse(hx - 4, hy + 6, 30, 26, s.shade(main), sw=3)
        s.ellipse(hx + 24, hy + 14, 12, 10, s.shade(second), sw=2.5)
        s.circle(hx + 28, hy + 12, 2, fill=OUTLINE, stroke=None)
        s.path("M%d %d Q%d %d %d %d" % (hx + 14, hy + 22, hx + 30, hy + 30, hx + 26, hy + 4), s.shade("#f4ecd8"), sw=2.5)
        s.path("M%d %d L%d %d L%d %d Z" % (hx - 20, hy - 14, hx - 24, hy - 34, hx - 6, hy - 18), s.shade(main), sw=2.5)
        for i in range(5):
            s.line(60 + i * 16, 132, 56 + i * 16, 118, sw=4)
        eye(s, hx + 4, hy - 4, 3, "#ffd040")
    elif head == "stag":
        s.path("M140 150 L150 112 L172 112 L166 150 Z", s.shade(main), sw=3)
        s.ellipse(hx + 2, hy - 30, 20, 17, s.shade(main), sw=3)
        s.path("M%d %d Q%d %d %d %d" % (hx + 14, hy - 28, hx + 34, hy - 22, hx + 34, hy - 14), s.shade(second), sw=3)
        for side in (-1, 1):
            bx = hx - 2 + side * 6
            s.path("M%d %d Q%d %d %d %d M%d %d L%d %d M%d %d L%d %d" % (
                bx, hy - 44, bx + side * 10, hy - 80, bx - side * 4, hy - 112,
                bx + side * 6, hy - 70, bx + side * 26, hy - 84,
                bx + 1, hy - 92, bx - side * 14, hy - 104), None, OUTLINE, 7)
            s.path("M%d %d Q%d %d %d %d M%d %d L%d %d M%d %d L%d %d" % (
                bx, hy - 44, bx + side * 10, hy - 80, bx - side * 4, hy - 112,
                bx + side * 6, hy - 70, bx + side * 26, hy - 84,
                bx + 1, hy - 92, bx - side * 14, hy - 104), None, p.get("antler", "#e8dcc0"), 4)
        eye(s, hx + 8, hy - 34, 3, "#ffffff", glow=p.get("eyes"))
    else:  # wolf / hound
        s.path("M140 156 L150 118 L176 124 L168 160 Z", s.shade(main), sw=3)
        s.ellipse(hx + 4, hy - 18, 22, 18, s.shade(main), sw=3)
        s.path("M%d %d L%d %d L%d %d Z" % (hx + 16, hy - 26, hx + 44, hy - 12, hx + 18, hy - 4), s.shade(second), sw=2.5)
        s.path("M%d %d L%d %d L%d %d Z" % (hx - 12, hy - 30, hx - 10, hy - 56, hx + 4, hy - 34), s.shade(main), sw=2.5)
        s.path("M%d %d L%d %d L%d %d" % (hx + 26, hy - 6, hx + 30, hy + 2, hx + 34, hy - 8), s.shade("#f4ecd8"), sw=1.5)
        eye(s, hx + 12, hy - 22, 3, "#ffffff", glow=p.get("eyes"))
        if head == "wolf":
            s.path("M136 126 Q150 104 172 112 Q160 132 140 140 Z", s.shade(second), sw=2.5)


def slime(s, p):
    main = p["main"]
    shadow(s, 56)
    if p.get("aura"):
        s.circle(100, 170, 80, fill=s.glow(p["aura"], 0.55, 0), stroke=None)
    s.path("M44 236 Q36 160 100 130 Q164 160 156 236 Z", s.shade(main, 0.35, 0.3), sw=3)
    s.ellipse(76, 166, 12, 8, fill="#ffffff", stroke=None, opacity=0.55)
    for x, y, r in p.get("bits", ((70, 210, 6), (120, 200, 5), (136, 222, 4))):
        s.circle(x, y, r, fill=p.get("second", darken(main, 0.3)), stroke=None, opacity=0.8)
    eye(s, 104, 186, 6)
    eye(s, 128, 186, 6)
    s.path("M106 206 Q116 214 126 206", None, OUTLINE, 2.5)
    if p.get("moss"):
        s.path("M58 170 Q80 140 110 142 Q140 146 150 176 Q120 160 100 166 Q76 160 58 170 Z", s.shade(p["moss"]), sw=2.5)


def flame_spirit(s, p):
    main = p["main"]
    shadow(s, 40)
    s.circle(100, 170, 70, fill=s.glow(main, 0.6, 0), stroke=None)
    s.path("M64 220 Q48 170 78 130 Q80 160 92 150 Q90 110 112 84 Q112 130 128 132 Q132 118 128 104 Q160 150 140 220 Q100 240 64 220 Z",
           s.shade(main, 0.45, 0.1), sw=3)
    s.path("M82 218 Q74 186 96 166 Q100 186 110 182 Q114 166 116 156 Q136 190 122 218 Q100 228 82 218 Z",
           s.shade(p.get("core", "#ffe070"), 0.5, 0.05), stroke=None)
    eye(s, 96, 196, 4.5, "#ffffff", glow=None)
    eye(s, 114, 196, 4.5, "#ffffff", glow=None)


def wisp(s, p):
    main = p["main"]
    shadow(s, 36)
    s.circle(100, 130, 84, fill=s.glow(main, 0.5, 0), stroke=None)
    s.path("M62 140 Q60 74 104 70 Q148 74 142 140 Q140 190 118 206 Q120 186 104 196 Q98 222 86 200 Q80 214 74 226 Q66 190 62 140 Z",
           s.shade(main, 0.45, 0.2), sw=3)
    eye(s, 100, 122, 6, "#ffffff", glow=p.get("eyes", "#ffffff"))
    eye(s, 124, 122, 6, "#ffffff", glow=p.get("eyes", "#ffffff"))
    for x, y in ((50, 80), (156, 100), (44, 170), (160, 190)):
        s.circle(x, y, 3.5, fill=lighten(main, 0.6), stroke=None)


def toad(s, p):
    main, second = p["main"], p["second"]
    shadow(s, 80)
    for x in (40, 160):
        s.ellipse(x, 222, 28, 16, s.shade(darken(main, 0.15)), sw=3)
    s.path("M24 228 Q20 120 100 112 Q180 120 176 228 Z", s.shade(main), sw=3)
    s.path("M50 228 Q56 170 100 166 Q150 170 150 228 Z", s.shade(second), sw=2.5)
    for x, y, r in ((60, 150, 7), (140, 140, 6), (96, 136, 5), (40, 190, 6), (164, 180, 7)):
        s.circle(x, y, r, fill=darken(main, 0.25), sw=1.5)
    for x in (120, 156):
        s.circle(x, 112, 16, fill=s.shade(main), sw=3)
        eye(s, x + 2, 110, 7, "#f0d040")
    s.path("M110 148 Q150 160 178 140", None, OUTLINE, 3)
    if p.get("crown"):
        s.poly([(120, 92), (118, 72), (128, 82), (138, 66), (148, 82), (158, 72), (156, 92)], s.shade(p["crown"], 0.4), sw=2.5)


def bats(s, p):
    main = p["main"]
    shadow(s, 50)
    for (x, y, k) in ((70, 90, 1.0), (130, 120, 0.85), (84, 170, 0.7)):
        s.begin("translate(%d %d) scale(%s)" % (x, y, k))
        s.path("M0 0 Q-30 -26 -60 -10 Q-46 -6 -44 6 Q-30 -2 -22 10 Q-14 2 0 8 Q14 2 22 10 Q30 -2 44 6 Q46 -6 60 -10 Q30 -26 0 0 Z",
               s.shade(p.get("wing", darken(main, 0.2))), sw=2.5)
        s.ellipse(0, 6, 14, 16, s.shade(main), sw=2.5)
        s.poly([(-9, -6), (-7, -20), (-2, -8)], s.shade(main), sw=2)
        s.poly([(9, -6), (7, -20), (2, -8)], s.shade(main), sw=2)
        eye(s, -5, 2, 2.6, "#ffffff", glow=p.get("eyes", "#ff4040"))
        eye(s, 6, 2, 2.6, "#ffffff", glow=p.get("eyes", "#ff4040"))
        s.end()


def beetle(s, p):
    main, second = p["main"], p["second"]
    shadow(s, 70)
    for i, x in enumerate((60, 92, 124)):
        s.path("M%d 190 L%d 236" % (x, x - 14 + i * 6), None, OUTLINE, 7)
    s.ellipse(96, 176, 62, 46, s.shade(main), sw=3)
    s.path("M96 130 L96 222", None, OUTLINE, 3)
    s.ellipse(76, 160, 14, 8, fill="#ffffff", stroke=None, opacity=0.35)
    s.ellipse(160, 184, 22, 20, s.shade(second), sw=3)
    s.path("M172 170 Q196 150 186 128", None, OUTLINE, 8)
    s.path("M172 170 Q196 150 186 128", None, lighten(second, 0.3), 4)
    eye(s, 168, 182, 3.5, "#ffffff", glow=p.get("eyes", "#ffb020"))
    for i, x in enumerate((70, 104, 136)):
        s.path("M%d 200 L%d 238" % (x, x + 10 - i * 4), None, OUTLINE, 7)


def treant(s, p):
    main, second = p["main"], p["second"]
    shadow(s, 64)
    s.ellipse(100, 70, 80, 50, s.shade(second), sw=3)
    s.ellipse(50, 92, 34, 26, s.shade(darken(second, 0.1)), sw=3)
    s.ellipse(150, 90, 36, 26, s.shade(darken(second, 0.1)), sw=3)
    s.path("M70 238 Q60 200 72 160 Q66 120 80 96 L124 96 Q136 120 128 160 Q142 200 134 238 Q120 226 112 238 Q100 222 90 238 Q80 226 70 238 Z",
           s.shade(main), sw=3)
    s.path("M84 120 Q88 160 84 200 M114 130 Q110 170 118 210", None, darken(main, 0.35), 2.5)
    s.path("M74 140 Q40 130 30 100 M128 136 Q160 126 172 98", None, OUTLINE, 12)
    s.path("M74 140 Q40 130 30 100 M128 136 Q160 126 172 98", None, main, 8)
    s.ellipse(92, 132, 7, 5, fill=OUTLINE, stroke=None)
    s.ellipse(116, 132, 7, 5, fill=OUTLINE, stroke=None)
    s.circle(92, 132, 2.5, fill=p.get("eyes", "#c8f060"), stroke=None)
    s.circle(116, 132, 2.5, fill=p.get("eyes", "#c8f060"), stroke=None)
    s.path("M92 156 Q104 148 118 156", None, OUTLINE, 3)
    for x, y in ((60, 60), (120, 50), (150, 80), (84, 40)):
        s.circle(x, y, 5, fill=p.get("accent", "#a05a8a"), sw=1.5)


def golem(s, p):
    main, second = p["main"], p["second"]
    core = p.get("core", "#ff8030")
    shadow(s, 66)
    if p.get("aura"):
        s.ellipse(100, 150, 96, 110, fill=s.glow(p["aura"], 0.45, 0), stroke=None)
    for x in (74, 126):
        s.rect(x - 16, 190, 32, 48, s.shade(darken(main, 0.1)), sw=3, rx=6)
    s.path("M48 96 L152 96 L160 196 L40 196 Z", s.shade(main), sw=3)
    s.path("M60 118 L88 112 M120 160 L140 150 M70 170 L84 184", None, darken(main, 0.35), 2.5)
    s.circle(100, 146, 18, fill=s.glow(core, 0.9, 0), stroke=None)
    s.poly([(100, 132), (112, 146), (100, 160), (88, 146)], s.shade(core, 0.5, 0.1), sw=2.5)
    for x in (36, 164):
        s.rect(x - 16, 104, 32, 84, s.shade(second), sw=3, rx=10)
        s.rect(x - 18, 178, 36, 26, s.shade(darken(second, 0.1)), sw=3, rx=8)
    s.rect(76, 56, 48, 42, s.shade(second), sw=3, rx=8)
    s.rect(86, 72, 30, 8, fill=OUTLINE, stroke=None)
    s.rect(88, 74, 10, 4, fill=p.get("eyes", core), stroke=None)
    s.rect(104, 74, 10, 4, fill=p.get("eyes", core), stroke=None)
    if p.get("spikes"):
        for x in (60, 100, 140):
            s.poly([(x - 10, 98), (x, 70 if x != 100 else 52), (x + 10, 98)], s.shade(p["spikes"], 0.5), sw=2.5)


def wyrm(s, p):
    main, second = p["main"], p["second"]
    shadow(s, 80)
    s.ellipse(100, 236, 80, 10, fill=darken(p.get("rock", "#4a3d34"), 0.2), sw=3)
    for i, (x, y, r) in enumerate(((70, 218, 34), (86, 180, 32), (104, 144, 30), (118, 110, 28))):
        s.circle(x, y, r, fill=s.shade(main if i % 2 == 0 else darken(main, 0.08)), sw=3)
        s.path("M%d %d Q%d %d %d %d" % (x - r + 6, y + 6, x, y + r * 0.7, x + r - 6, y + 6), None, second, 4)
    s.circle(128, 72, 34, fill=s.shade(main), sw=3)
    s.circle(142, 76, 20, fill=s.shade(p.get("maw", "#5a1a22")), sw=3)
    for a in range(0, 360, 45):
        import math
        x = 142 + 17 * math.cos(math.radians(a))
        y = 76 + 17 * math.sin(math.radians(a))
        x2 = 142 + 9 * math.cos(math.radians(a))
        y2 = 76 + 9 * math.sin(math.radians(a))
        s.poly([(x - 2, y - 2), (x2, y2), (x + 2, y + 2)], fill="#f4ecd8", sw=1.2)
    eye(s, 118, 52, 3.5, "#ffffff", glow=p.get("eyes", "#ffb020"))


def winged(s, p):
    main, second = p["main"], p["second"]
    shadow(s, 40)
    for side in (-1, 1):
        s.path("M100 120 Q%d 40 %d 60 Q%d 100 %d 140 Q%d 130 100 150 Z" % (
            100 + side * 60, 100 + side * 96, 100 + side * 84, 100 + side * 80, 100 + side * 40),
            s.shade(p.get("wing", second), 0.4), sw=3)
    p2 = dict(p)
    p2.setdefault("skin", main)
    p2.setdefault("head", "hair")
    humanoid(s, dict(p2, cape=None, aura=None))


def dragon(s, p):
    main, second = p["main"], p["second"]
    shadow(s, 84)
    if p.get("aura"):
        s.ellipse(100, 150, 100, 96, fill=s.glow(p["aura"], 0.45, 0), stroke=None)
    s.path("M70 130 Q20 40 -4 70 Q10 90 16 120 Q30 110 40 130 Q50 120 70 150 Z", s.shade(p.get("wing", second), 0.4), sw=3)
    s.path("M40 200 Q4 196 -4 160", None, OUTLINE, 14)
    s.path("M40 200 Q4 196 -4 160", None, main, 9)
    for x in (54, 80):
        s.rect(x - 10, 190, 20, 46, s.shade(darken(main, 0.2)), sw=3, rx=7)
    s.ellipse(96, 180, 58, 36, s.shade(main), sw=3)
    s.path("M60 196 Q96 216 140 192", None, lighten(second, 0.2), 9, opacity=0.8)
    for x in (118, 140):
        s.rect(x - 10, 192, 20, 44, s.shade(main), sw=3, rx=7)
    s.path("M130 170 Q150 120 152 90 L172 90 Q170 130 154 180 Z", s.shade(main), sw=3)
    s.path("M120 140 Q150 40 200 60 Q186 80 188 104 Q170 96 160 118 Q150 110 140 150 Z", s.shade(p.get("wing", second), 0.4), sw=3)
    s.ellipse(168, 78, 24, 17, s.shade(main), sw=3)
    s.path("M180 70 L206 78 L182 92 Z", s.shade(main), sw=2.5)
    for dx in (-10, 4):
        s.path("M%d 66 Q%d 44 %d 36" % (160 + dx, 150 + dx, 142 + dx), None, OUTLINE, 7)
        s.path("M%d 66 Q%d 44 %d 36" % (160 + dx, 150 + dx, 142 + dx), None, p.get("horn", "#e8dcc0"), 4)
    eye(s, 176, 74, 3.5, "#ffffff", glow=p.get("eyes", "#ffd040"))
    for i in range(6):
        s.poly([(70 + i * 14, 146), (76 + i * 14, 134), (82 + i * 14, 148)], fill=p.get("spine", second), sw=2)


def devourer(s, p):
    main, second = p["main"], p["second"]
    import math
    s.circle(100, 130, 100, fill=s.glow(p.get("aura", "#6a3ab8"), 0.55, 0), stroke=None)
    for i in range(6):
        a = math.radians(200 + i * 28)
        x, y = 100 + 70 * math.cos(a), 200 + 30 * math.sin(a)
        s.path("M100 170 Q%d %d %d %d" % ((100 + x) / 2 + 20, (170 + y) / 2 + 30, x, y + 40), None, OUTLINE, 14)
        s.path("M100 170 Q%d %d %d %d" % ((100 + x) / 2 + 20, (170 + y) / 2 + 30, x, y + 40), None, second, 9)
    s.circle(100, 120, 70, fill=s.shade(main), sw=3)
    s.circle(108, 128, 42, fill=s.radial("#000000", p.get("maw", "#3a0a40"), 0.5, 0.5), sw=3)
    for k in range(14):
        a = math.radians(k * 360 / 14)
        x, y = 108 + 42 * math.cos(a), 128 + 42 * math.sin(a)
        x2, y2 = 108 + 28 * math.cos(a), 128 + 28 * math.sin(a)
        s.poly([(x + 4 * math.sin(a), y - 4 * math.cos(a)), (x2, y2), (x - 4 * math.sin(a), y + 4 * math.cos(a))],
               fill="#f0e6ff", sw=1.2)
    for x, y, r in ((70, 74, 6), (132, 68, 7), (54, 118, 5), (150, 104, 5), (100, 60, 4)):
        eye(s, x, y, r, "#ffffff", glow=p.get("eyes", "#ff60e0"))


def heart_core(s, p):
    """A beating ore heart: crystal cluster with a glowing core."""
    main, second = p["main"], p["second"]
    shadow(s, 64)
    s.circle(100, 150, 90, fill=s.glow(p.get("core", "#ff7030"), 0.5, 0), stroke=None)
    for (x, h, w) in ((46, 70, 22), (154, 80, 22), (70, 110, 26), (132, 120, 26)):
        s.poly([(x - w, 236), (x - w * 0.6, 236 - h), (x, 236 - h - 24), (x + w * 0.6, 236 - h), (x + w, 236)],
               s.shade(second, 0.4), sw=3)
    s.path("M100 220 Q40 170 58 120 Q72 90 100 112 Q128 90 142 120 Q160 170 100 220 Z", s.shade(main, 0.4), sw=3)
    s.path("M80 130 Q100 150 90 180 M120 124 Q112 160 124 186", None, p.get("core", "#ffb040"), 4)
    s.circle(100, 150, 14, fill=s.glow("#fff0c0", 0.9, 0), stroke=None)


def statue(s, p):
    p2 = dict(p)
    p2.update(skin=p["main"], main=p["main"], second=darken(p["main"], 0.15), accent=darken(p["main"], 0.25),
              head="helmet", headc=p["main"], weapon="sword", metal=lighten(p["main"], 0.15), wood=p["main"],
              hilt=p["main"], eyes=p.get("eyes", "#80e0ff"), ghost=True)
    s.rect(50, 226, 100, 14, s.shade(darken(p["main"], 0.2)), sw=3, rx=3)
    humanoid(s, p2)


ARCHETYPES = dict(humanoid=humanoid, quadruped=quadruped, slime=slime, flame=flame_spirit, wisp=wisp, toad=toad,
                  bats=bats, beetle=beetle, treant=treant, golem=golem, wyrm=wyrm, winged=winged, dragon=dragon,
                  devourer=devourer, heart=heart_core, statue=statue)


def draw(s, design, facing="right"):
    """Draws `design` = (archetype, palette) into s's current group."""
    kind, p = design
    if facing == "left":
        s.begin("translate(200 0) scale(-1 1)")
    ARCHETYPES[kind](s, p)
    if facing == "left":
        s.end()
