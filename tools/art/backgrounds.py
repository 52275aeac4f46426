"""Chapter backgrounds: 2400 x 1080 paintings of the four regions, in layers
from the sky to the ground, each layer mixed further into the fog."""
import math

from palette import REGIONS
from svg import Svg, darken, lighten, mix

W, H = 2400, 1080


def _noise(seed, i):
    """A well-mixed hash of (seed, i) in [0, 1): scattered, never in lines."""
    h = (seed * 0x9E3779B1 + (i + 1) * 0x85EBCA77) & 0xFFFFFFFF
    h ^= h >> 15
    h = (h * 0x2C1B3C6D) & 0xFFFFFFFF
    h ^= h >> 12
    h = (h * 0x297A2D39) & 0xFFFFFFFF
    h ^= h >> 15
    return h / 4294967296.0


def ridge(s, seed, base, amp, color, step=60, rough=0.3, opacity=None):
    pts = [(0, H)]
    for i, x in enumerate(range(0, W + step, step)):
        y = base - amp * (0.55 + 0.45 * math.sin(x * 0.0031 + seed % 7) * math.cos(x * 0.0011 + seed % 5))
        y -= amp * rough * (_noise(seed, i) - 0.5)
        pts.append((x, y))
    pts.append((W, H))
    s.poly(pts, color, stroke=None, opacity=opacity)


def fog(s, y, height, color, strength):
    s.rect(0, y - height / 2, W, height, s.fade(color, 0, strength, 0), stroke=None)


def pine(s, x, ground, h, color):
    w = h * 0.36
    s.rect(x - h * 0.03, ground - h * 0.2, h * 0.06, h * 0.22, fill=color, stroke=None)
    for k in range(4):
        top = ground - h + k * h * 0.2
        half = w * (0.45 + k * 0.2)
        s.poly([(x, top), (x + half, top + h * 0.34), (x - half, top + h * 0.34)], color, stroke=None)


def forest(s, seed, reg):
    s.circle(700, 300, 260, fill=s.glow(reg["light"], 0.5, 0), stroke=None)
    ridge(s, seed, 560, 180, mix(reg["far"], reg["fog"], 0.45))
    fog(s, 600, 260, reg["fog"], 0.5)
    layers = [(720, 300, mix(reg["mid"], reg["fog"], 0.5), 150), (840, 420, mix(reg["mid"], reg["fog"], 0.2), 190),
              (960, 560, reg["near"], 260)]
    for li, (ground, h, color, gap) in enumerate(layers):
        for i, x in enumerate(range(-40, W + gap, gap)):
            jitter = (_noise(seed + li, i) - 0.5) * gap * 0.6
            hh = h * (0.75 + 0.5 * _noise(seed + 3 * li, i))
            pine(s, x + jitter, ground, hh, color)
        if li < 2:
            fog(s, ground - 40, 200, reg["fog"], 0.35)
    s.rect(0, 940, W, 140, s.vertical(reg["ground"], darken(reg["ground"], 0.6)), stroke=None)
    for i in range(40):  # fireflies
        x, y = _noise(seed, i * 3) * W, 500 + _noise(seed, i * 3 + 1) * 420
        s.circle(x, y, 10, fill=s.glow(reg["accent"], 0.8, 0), stroke=None)
        s.circle(x, y, 2.5, fill=lighten(reg["accent"], 0.5), stroke=None)


def mine(s, seed, reg):
    # the cave: a far glow through the tunnel, walls, timber, rails
    s.ellipse(1200, 560, 700, 360, fill=s.glow(mix(reg["light"], reg["far"], 0.5), 0.45, 0), stroke=None)
    ridge(s, seed, 700, 200, reg["far"], rough=0.8)
    fog(s, 700, 260, reg["fog"], 0.25)
    # ceiling with hanging rock
    pts = [(0, 0), (W, 0)]
    for i, x in enumerate(range(W, -60, -60)):
        pts.append((x, 120 + 120 * _noise(seed, i) + (160 if i % 5 == 0 else 0)))
    s.poly(pts, reg["near"], stroke=None)
    for x in range(100, W, 520):
        s.rect(x, 330, 46, 640, s.vertical(lighten("#4a3422", 0.1), "#2a1c12"), stroke=None)
        s.rect(x + 380, 330, 46, 640, s.vertical(lighten("#4a3422", 0.1), "#2a1c12"), stroke=None)
        s.rect(x - 30, 300, 486, 50, s.vertical("#5a4030", "#2e2016"), stroke=None)
        s.circle(x + 213, 420, 110, fill=s.glow(reg["light"], 0.55, 0), stroke=None)
        s.rect(x + 198, 390, 30, 44, fill=reg["light"], stroke="#1e1626", sw=5, rx=5)
        s.line(x + 213, 350, x + 213, 390, stroke="#1e1626", sw=4)
    for i in range(30):  # ore glints
        x, y = _noise(seed, i * 5) * W, 380 + _noise(seed, i * 5 + 2) * 500
        s.poly([(x, y - 14), (x + 8, y), (x, y + 14), (x - 8, y)], fill=reg["accent"], stroke=None, opacity=0.75)
    s.rect(0, 930, W, 150, s.vertical(reg["ground"], darken(reg["ground"], 0.6)), stroke=None)
    for y, wdt in ((975, 8), (1030, 10)):
        s.rect(0, y, W, wdt, fill="#8a8a94", stroke=None)
    for x in range(0, W, 90):
        s.rect(x, 965, 26, 80, fill="#3a2a1e", stroke=None, opacity=0.9)


def ashcity(s, seed, reg):
    s.circle(1500, 460, 420, fill=s.glow("#ff7a30", 0.45, 0), stroke=None)
    ridge(s, seed, 700, 160, mix(reg["far"], reg["fog"], 0.3))
    # the palace far behind
    px = 1500
    s.rect(px - 160, 300, 320, 420, mix(reg["mid"], reg["fog"], 0.25), stroke=None)
    for dx, h in ((-200, 380), (200, 380), (0, 520)):
        s.rect(px + dx - 50, 720 - h, 100, h, mix(reg["mid"], reg["fog"], 0.25), stroke=None)
        s.poly([(px + dx - 64, 720 - h), (px + dx, 720 - h - 120), (px + dx + 64, 720 - h)],
               mix(reg["mid"], reg["fog"], 0.25), stroke=None)
    fog(s, 720, 220, reg["fog"], 0.3)
    for i, x in enumerate(range(40, W, 210)):  # ruined towers and walls
        h = 220 + 200 * _noise(seed, i)
        top = 900 - h
        s.rect(x, top, 110, h, reg["near"], stroke=None)
        broken = [(x, top), (x + 30, top - 40 * _noise(seed, i + 9)), (x + 60, top + 10), (x + 110, top - 30), (x + 110, top)]
        s.poly(broken, reg["near"], stroke=None)
        if _noise(seed, i + 4) > 0.4:
            s.rect(x + 44, top + 60, 22, 44, fill=reg["accent"], stroke=None, opacity=0.85)
        s.rect(x + 110, 900 - h * 0.45, 100, h * 0.45, darken(reg["near"], 0.1), stroke=None)
    s.rect(0, 900, W, 180, s.vertical(reg["ground"], darken(reg["ground"], 0.6)), stroke=None)
    for i in range(90):  # embers in the air
        x, y = _noise(seed, i * 7) * W, 120 + _noise(seed, i * 7 + 3) * 860
        r = 2 + 4 * _noise(seed, i * 7 + 5)
        s.circle(x, y, r * 3, fill=s.glow(reg["accent"], 0.6, 0), stroke=None)
        s.circle(x, y, r, fill=lighten(reg["accent"], 0.3), stroke=None)


def starpeak(s, seed, reg):
    for i in range(260):
        x, y = _noise(seed, i * 2) * W, _noise(seed, i * 2 + 1) * 760
        s.circle(x, y, 1 + 3 * _noise(seed, i * 11), fill="#ffffff", stroke=None, opacity=0.35 + 0.6 * _noise(seed, i * 13))
    for cx, cy, r, c in ((600, 260, 420, "#7a50d0"), (1800, 200, 360, "#4060c0")):
        s.ellipse(cx, cy, r, r * 0.5, fill=s.glow(c, 0.35, 0), stroke=None)
    s.path("M300 60 Q800 220 1320 420", None, "#f4f0ff", 12, opacity=0.3)
    s.path("M300 60 Q800 220 1320 420", None, "#ffffff", 4, opacity=0.8)
    s.circle(1324, 422, 40, fill=s.glow("#ffffff", 0.9, 0), stroke=None)
    # crystal peaks in three depths
    for li, (base, h, color) in enumerate(((800, 460, mix(reg["far"], reg["fog"], 0.3)), (900, 380, reg["mid"]),
                                           (1000, 300, reg["near"]))):
        for i, x in enumerate(range(-100, W + 200, 320 - li * 40)):
            hh = h * (0.6 + 0.6 * _noise(seed + li, i))
            xx = x + (_noise(seed + 2 * li, i) - 0.5) * 160
            s.poly([(xx - 170, base), (xx - 30, base - hh), (xx, base - hh - 40), (xx + 40, base - hh + 20), (xx + 190, base)],
                   color, stroke=None)
            s.poly([(xx - 30, base - hh), (xx, base - hh - 40), (xx + 10, base - hh * 0.4)],
                   lighten(color, 0.25), stroke=None, opacity=0.6)
        fog(s, base - 40, 180, reg["fog"], 0.22 - li * 0.05)
    for i in range(8):  # floating rocks
        x, y = 200 + i * 290 + (_noise(seed, i) - 0.5) * 120, 380 + _noise(seed, i + 40) * 260
        w = 40 + 60 * _noise(seed, i + 80)
        s.circle(x, y + w * 0.2, w * 1.6, fill=s.glow(reg["accent"], 0.25, 0), stroke=None)
        s.poly([(x - w, y), (x + w, y), (x + w * 0.4, y + w * 0.9), (x - w * 0.3, y + w * 0.7)],
               s.vertical(darken(reg["near"], 0.2), darken(reg["near"], 0.5)), stroke=None)
        s.poly([(x - w, y), (x - w * 0.6, y - w * 0.25), (x + w * 0.7, y - w * 0.2), (x + w, y)],
               lighten(reg["mid"], 0.2), stroke=None)
    s.rect(0, 960, W, 120, s.vertical(reg["ground"], darken(reg["ground"], 0.6)), stroke=None)


PAINT = {1: forest, 2: mine, 3: ashcity, 4: starpeak}


def paint(name, chapter, seed):
    reg = REGIONS.get(chapter, REGIONS[1])
    s = Svg(W, H, (0, 0, W, H))
    s.rect(0, 0, W, H, s.vertical(reg["sky"][0], reg["sky"][1]), stroke=None)
    PAINT.get(chapter, forest)(s, seed, reg)
    # a soft vignette keeps the edges quiet under the screens' panels
    s.rect(0, 0, W, 200, s.fade("#000000", 0.35, 0.1, 0), stroke=None)
    s.rect(0, H - 200, W, 200, s.fade("#000000", 0, 0.15, 0.4), stroke=None)
    return s
