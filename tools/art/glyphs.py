"""Symbols drawn in a 100 x 100 box, light from the upper left, dark outline."""
import math

from svg import OUTLINE, darken, lighten

W = "#f4eedc"  # the light symbol colour


def star_points(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sword(s, c, x=50, y=50, k=1.0, ang=45):
    s.begin("translate(%s %s) rotate(%s) scale(%s)" % (x, y, ang, k))
    s.poly([(-5, 18), (5, 18), (5, -30), (0, -40), (-5, -30)], s.shade(c.get("metal", "#d8dce8")), sw=3)
    s.rect(-16, 16, 32, 7, s.shade(c.get("hilt", "#d8a040")), sw=2.5, rx=3)
    s.rect(-4, 22, 8, 16, s.shade("#7a4a2a"), sw=2.5, rx=3)
    s.end()


def shield(s, c, x=50, y=52, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.path("M0 -34 Q22 -26 30 -28 Q32 10 0 36 Q-32 10 -30 -28 Q-22 -26 0 -34 Z", s.shade(c.get("main", "#7a8ab0")), sw=3.5)
    s.path("M0 -24 Q14 -19 20 -20 Q21 6 0 24 Q-21 6 -20 -20 Q-14 -19 0 -24 Z", None, lighten(c.get("main", "#7a8ab0"), 0.4), 2.5)
    s.end()


def flame(s, x=50, y=56, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.path("M0 34 Q-28 30 -26 4 Q-24 -14 -10 -24 Q-10 -8 0 -6 Q-4 -24 10 -40 Q12 -20 22 -12 Q32 2 24 20 Q16 34 0 34 Z",
           s.shade("#ff7a20", 0.45, 0.15), sw=3)
    s.path("M0 28 Q-14 26 -12 10 Q-10 0 -2 -6 Q0 4 6 6 Q14 10 12 20 Q8 28 0 28 Z", s.shade("#ffe070", 0.4, 0.05), stroke=None)
    s.end()


def drop(s, color, x=50, y=54, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.path("M0 -34 Q24 -4 24 12 Q24 32 0 32 Q-24 32 -24 12 Q-24 -4 0 -34 Z", s.shade(color, 0.4, 0.25), sw=3)
    s.ellipse(-9, 8, 5, 8, fill="#ffffff", stroke=None, opacity=0.5)
    s.end()


def heart(s, color="#e03848", x=50, y=52, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.path("M0 30 Q-34 6 -30 -12 Q-26 -30 -8 -26 Q-2 -24 0 -16 Q2 -24 8 -26 Q26 -30 30 -12 Q34 6 0 30 Z",
           s.shade(color, 0.35, 0.25), sw=3)
    s.ellipse(-14, -12, 6, 4, fill="#ffffff", stroke=None, opacity=0.55)
    s.end()


def snowflake(s, color="#bfeaff", x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    for a in range(0, 180, 60):
        s.begin("rotate(%d)" % a)
        s.path("M0 -34 L0 34 M-9 -26 L0 -18 L9 -26 M-9 26 L0 18 L9 26", None, OUTLINE, 9)
        s.path("M0 -34 L0 34 M-9 -26 L0 -18 L9 -26 M-9 26 L0 18 L9 26", None, color, 4.5)
        s.end()
    s.end()


def bolt(s, color="#ffe040", x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.poly([(6, -38), (-18, 6), (-2, 6), (-8, 38), (18, -8), (2, -8), (10, -38)], s.shade(color, 0.4, 0.2), sw=3)
    s.end()


def starburst(s, color="#ffd040", x=50, y=50, k=1.0, n=8):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.poly(star_points(0, 0, 36, 14, n), s.shade(color, 0.45, 0.2), sw=3)
    s.circle(0, 0, 8, fill="#ffffff", stroke=None, opacity=0.7)
    s.end()


def star(s, color="#ffe070", x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.poly(star_points(0, 0, 34, 15, 5), s.shade(color, 0.45, 0.2), sw=3)
    s.end()


def orb(s, color="#7ab0ff", x=50, y=50, k=1.0):
    s.circle(x, y, 34 * k, fill=s.glow(color, 0.8, 0), stroke=None)
    s.circle(x, y, 18 * k, fill=s.shade(color, 0.55, 0.25), sw=3)
    s.ellipse(x - 6 * k, y - 6 * k, 5 * k, 3.5 * k, fill="#ffffff", stroke=None, opacity=0.7)


def crystal(s, color="#60a0ff", x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.poly([(0, -36), (20, -10), (12, 32), (-12, 32), (-20, -10)], s.shade(color, 0.45, 0.25), sw=3)
    s.path("M0 -36 L-4 -8 L0 32 M-20 -10 L-4 -8 L20 -10", None, lighten(color, 0.5), 2)
    s.end()


def coin(s, x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.circle(0, 0, 30, fill=s.shade("#e8b030", 0.4, 0.25), sw=3)
    s.circle(0, 0, 21, fill=None, stroke=darken("#e8b030", 0.3), sw=2.5)
    s.rect(-7, -7, 14, 14, fill=darken("#e8b030", 0.35), stroke=None)
    s.end()


def clover(s, x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.path("M2 10 Q10 26 6 40", None, OUTLINE, 7)
    s.path("M2 10 Q10 26 6 40", None, "#3a8a3a", 3.5)
    for a in (0, 90, 180, 270):
        s.begin("rotate(%d)" % a)
        s.path("M0 0 Q-18 -8 -14 -22 Q-6 -30 0 -18 Q6 -30 14 -22 Q18 -8 0 0 Z", s.shade("#5cc05c", 0.35, 0.25), sw=2.5)
        s.end()
    s.end()


def boot(s, color="#8a5a3a", x=50, y=50, k=1.0, wing=True):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    if wing:
        s.path("M-14 -20 Q-40 -30 -38 -6 Q-30 -12 -26 -4 Q-20 -10 -14 -6 Z", s.shade("#f0f0ff", 0.2, 0.2), sw=2.5)
    s.path("M-12 -30 L10 -30 L10 10 L30 14 Q34 28 28 30 L-12 30 Z", s.shade(color), sw=3)
    s.rect(-14, -34, 26, 8, s.shade(lighten(color, 0.2)), sw=2.5, rx=2)
    s.end()


def hourglass(s, color="#d8b060", x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.path("M-18 -30 L18 -30 Q18 -8 2 0 Q18 8 18 30 L-18 30 Q-18 8 -2 0 Q-18 -8 -18 -30 Z", s.shade("#d8ecff", 0.3, 0.2), sw=3)
    s.path("M-10 -16 L10 -16 L0 -4 Z M-12 26 L12 26 L0 12 Z", s.shade(color), stroke=None)
    s.rect(-24, -36, 48, 7, s.shade("#8a5a3a"), sw=2.5, rx=2)
    s.rect(-24, 29, 48, 7, s.shade("#8a5a3a"), sw=2.5, rx=2)
    s.end()


def skull(s, color="#e8e0cc", x=50, y=50, k=1.0, eyes="#e04030"):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.path("M-26 2 Q-28 -32 0 -32 Q28 -32 26 2 Q24 14 14 16 L14 28 L-14 28 L-14 16 Q-24 14 -26 2 Z", s.shade(color), sw=3)
    s.circle(-10, -2, 7, fill=OUTLINE, stroke=None)
    s.circle(10, -2, 7, fill=OUTLINE, stroke=None)
    s.circle(-10, -2, 2.5, fill=eyes, stroke=None)
    s.circle(10, -2, 2.5, fill=eyes, stroke=None)
    s.path("M-6 22 L-6 28 M0 22 L0 28 M6 22 L6 28", None, OUTLINE, 2)
    s.end()


def bag(s, x=50, y=52, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.path("M-10 -22 Q-34 0 -28 22 Q-22 34 0 34 Q22 34 28 22 Q34 0 10 -22 Z", s.shade("#a07040"), sw=3)
    s.path("M-12 -22 L12 -22 L16 -34 L-16 -34 Z", s.shade("#8a5a30"), sw=2.5)
    s.rect(-13, -26, 26, 6, fill="#e8b030", sw=2, rx=2)
    coin(s, 0, 10, 0.42)
    s.end()


def scroll_map(s, x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.poly([(-34, -24), (-12, -30), (12, -24), (34, -30), (34, 26), (12, 32), (-12, 26), (-34, 32)],
           s.shade("#e8d8a8", 0.2, 0.2), sw=3)
    s.path("M-12 -30 L-12 26 M12 -24 L12 32", None, darken("#e8d8a8", 0.3), 2)
    s.path("M-24 16 Q-14 -4 0 4 Q14 12 22 -12", None, "#c03030", 3, extra=' stroke-dasharray="4 4"')
    s.path("M18 -18 L26 -8 M26 -18 L18 -8", None, "#c03030", 3)
    s.end()


def arrow(s, color, x=50, y=50, k=1.0, ang=0, head="#c8ccd8"):
    s.begin("translate(%s %s) rotate(%s) scale(%s)" % (x, y, ang, k))
    s.path("M-36 0 L24 0", None, OUTLINE, 9)
    s.path("M-36 0 L24 0", None, color, 4.5)
    s.poly([(20, -10), (40, 0), (20, 10)], s.shade(head), sw=2.5)
    s.poly([(-38, -8), (-26, 0), (-38, 8), (-30, 0)], fill=lighten(color, 0.3), sw=2)
    s.end()


def fist(s, color="#e8b890", x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.rect(-24, -22, 48, 40, s.shade(color), sw=3, rx=12)
    for dx in (-12, 0, 12):
        s.path("M%d -22 L%d -2" % (dx, dx), None, darken(color, 0.35), 2)
    s.rect(-20, 14, 32, 20, s.shade(darken(color, 0.05)), sw=3, rx=6)
    s.path("M-24 -2 Q-34 -2 -30 14 L-14 14", s.shade(color), sw=3)
    s.end()


def claw(s, color="#e8e0d0", x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    for dx in (-18, 0, 18):
        s.path("M%d -32 Q%d 0 %d 32" % (dx + 10, dx - 8, dx - 2), None, OUTLINE, 9)
        s.path("M%d -32 Q%d 0 %d 32" % (dx + 10, dx - 8, dx - 2), None, "#e04040", 4.5)
    s.end()


def bow(s, x=50, y=50, k=1.0):
    s.begin("translate(%s %s) rotate(45) scale(%s)" % (x, y, k))
    s.path("M-6 -38 Q30 0 -6 38", None, OUTLINE, 9)
    s.path("M-6 -38 Q30 0 -6 38", None, "#a06a3a", 5)
    s.line(-6, -38, -6, 38, stroke="#f0f0f0", sw=1.5)
    s.end()
    arrow(s, "#8a5a3a", x, y, 0.8 * k, -45)


def staff(s, glowc="#ffb040", x=50, y=50, k=1.0):
    s.begin("translate(%s %s) rotate(30) scale(%s)" % (x, y, k))
    s.rect(-3.5, -24, 7, 62, s.shade("#8a5a32"), sw=3, rx=3)
    s.circle(0, -30, 16, fill=s.glow(glowc, 0.9, 0), stroke=None)
    s.circle(0, -30, 9, fill=s.shade(glowc, 0.5, 0.2), sw=3)
    s.end()


def axe(s, x=50, y=50, k=1.0):
    s.begin("translate(%s %s) rotate(25) scale(%s)" % (x, y, k))
    s.rect(-3.5, -36, 7, 74, s.shade("#8a5a32"), sw=3, rx=3)
    s.path("M2 -34 Q36 -40 32 -4 L2 -10 Q14 -20 2 -34 Z", s.shade("#c8ccd8"), sw=3)
    s.end()


def hammer(s, x=50, y=50, k=1.0):
    s.begin("translate(%s %s) rotate(30) scale(%s)" % (x, y, k))
    s.rect(-3.5, -20, 7, 58, s.shade("#8a5a32"), sw=3, rx=3)
    s.rect(-22, -38, 44, 22, s.shade("#a0a8b8"), sw=3, rx=4)
    s.end()


def dagger(s, c, x=50, y=50, k=1.0, ang=45):
    s.begin("translate(%s %s) rotate(%s) scale(%s)" % (x, y, ang, k))
    s.poly([(-5, 6), (5, 6), (3, -26), (0, -36), (-3, -26)], s.shade(c.get("metal", "#d8dce8")), sw=3)
    s.rect(-12, 4, 24, 6, s.shade(c.get("hilt", "#6a3a8a")), sw=2.5, rx=3)
    s.rect(-3.5, 10, 7, 14, s.shade("#4a2a2a"), sw=2.5, rx=3)
    s.end()


def swirl(s, color="#c8f0ff", x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    d = "M0 0 Q14 -4 12 -16 Q6 -30 -12 -26 Q-34 -16 -30 8 Q-22 34 8 32 Q30 28 36 8"
    s.path(d, None, OUTLINE, 10)
    s.path(d, None, color, 5)
    s.end()


def wall(s, x=50, y=50, k=1.0, color="#9a9aa4"):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.rect(-34, -28, 68, 58, s.shade(color), sw=3, rx=3)
    for yy in (-10, 10):
        s.line(-34, yy, 34, yy, stroke=darken(color, 0.45), sw=2.5)
    for xx, y0, y1 in ((-12, -28, -10), (14, -28, -10), (0, -10, 10), (-22, -10, 10), (22, -10, 10), (-12, 10, 30), (14, 10, 30)):
        s.line(xx, y0, xx, y1, stroke=darken(color, 0.45), sw=2.5)
    for xx in (-28, -8, 12):
        s.rect(xx, -38, 16, 12, s.shade(color), sw=3)
    s.end()


def leaf(s, color="#6ac04a", x=50, y=50, k=1.0, ang=0):
    s.begin("translate(%s %s) rotate(%s) scale(%s)" % (x, y, ang, k))
    s.path("M0 34 Q-34 6 -4 -34 Q30 -6 0 34 Z", s.shade(color, 0.35, 0.25), sw=3)
    s.path("M0 30 Q-4 0 -2 -28", None, darken(color, 0.35), 2.5)
    s.end()


def eye_symbol(s, color="#80c0ff", x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.path("M-36 0 Q0 -30 36 0 Q0 30 -36 0 Z", s.shade("#f4f0e8", 0.2, 0.2), sw=3)
    s.circle(0, 0, 13, fill=s.shade(color, 0.4, 0.3), sw=2.5)
    s.circle(0, 0, 5.5, fill=OUTLINE, stroke=None)
    s.circle(-4, -4, 2.5, fill="#ffffff", stroke=None)
    s.end()


def lock(s, x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.path("M-16 -4 L-16 -18 Q-16 -34 0 -34 Q16 -34 16 -18 L16 -4", None, OUTLINE, 11)
    s.path("M-16 -4 L-16 -18 Q-16 -34 0 -34 Q16 -34 16 -18 L16 -4", None, "#b8bcc8", 6)
    s.rect(-26, -6, 52, 40, s.shade("#d8a040"), sw=3, rx=6)
    s.circle(0, 10, 5, fill=OUTLINE, stroke=None)
    s.rect(-2, 12, 4, 12, fill=OUTLINE, stroke=None)
    s.end()


def mute(s, x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.path("M-30 -8 Q-30 -30 0 -30 Q30 -30 30 -8 Q30 14 4 16 L-12 30 L-10 14 Q-30 10 -30 -8 Z", s.shade("#f0ecdc", 0.2, 0.2), sw=3)
    s.path("M-18 -22 L18 8", None, OUTLINE, 9)
    s.path("M-18 -22 L18 8", None, "#e04040", 5)
    s.end()


def stun_stars(s, x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.ellipse(0, 6, 34, 14, None, OUTLINE, 7)
    s.ellipse(0, 6, 34, 14, None, "#ffe070", 3)
    for (sx, sy, r) in ((-26, 2, 11), (6, -8, 13), (26, 14, 10)):
        s.poly(star_points(sx, sy, r, r * 0.45), s.shade("#ffe070", 0.4, 0.2), sw=2.5)
    s.end()


def crack_shield(s, x=50, y=52, k=1.0):
    shield(s, {"main": "#8a8a98"}, x, y, k)
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.path("M2 -34 L-6 -10 L8 0 L-4 14 L2 36", None, OUTLINE, 6)
    s.path("M2 -34 L-6 -10 L8 0 L-4 14 L2 36", None, "#ff5030", 2.5)
    s.end()


def meteor(s, x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    for (dx, dy, r) in ((-18, -18, 7), (18, -24, 6)):
        s.path("M%d %d L%d %d" % (dx - 16, dy - 16, dx, dy), None, "#ffb040", 5, opacity=0.8)
        s.circle(dx, dy, r, fill=s.shade("#ff7a20", 0.4), sw=2.5)
    s.path("M-30 -30 L6 8", None, "#ffd070", 12, opacity=0.6)
    s.circle(10, 12, 18, fill=s.shade("#ff6a20", 0.45, 0.2), sw=3)
    s.circle(6, 8, 6, fill="#ffe070", stroke=None)
    s.end()


def sun(s, x=50, y=50, k=1.0, color="#ffd850"):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.circle(0, 0, 40, fill=s.glow(color, 0.8, 0), stroke=None)
    for a in range(0, 360, 30):
        s.begin("rotate(%d)" % a)
        s.poly([(-4, -24), (0, -40), (4, -24)], fill=color, sw=2)
        s.end()
    s.circle(0, 0, 18, fill=s.shade(color, 0.5, 0.2), sw=3)
    s.end()


def plus(s, color="#60e070", x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.path("M-7 -22 L7 -22 L7 -7 L22 -7 L22 7 L7 7 L7 22 L-7 22 L-7 7 L-22 7 L-22 -7 L-7 -7 Z", s.shade(color, 0.4, 0.2), sw=3)
    s.end()


def up_arrow(s, color="#60e070", x=50, y=50, k=1.0, down=False):
    s.begin("translate(%s %s) scale(%s)%s" % (x, y, k, " rotate(180)" if down else ""))
    s.poly([(0, -30), (24, -4), (9, -4), (9, 28), (-9, 28), (-9, -4), (-24, -4)], s.shade(color, 0.4, 0.2), sw=3)
    s.end()


def gems3(s, x=50, y=50, k=1.0):
    for (dx, dy, c) in ((-18, 10, "#e04a3a"), (18, 10, "#4ac060"), (0, -16, "#4a80e0")):
        crystal(s, c, x + dx * k, y + dy * k, 0.5 * k)


def candle(s, x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.circle(0, -22, 22, fill=s.glow("#ffd060", 0.8, 0), stroke=None)
    s.rect(-10, -10, 20, 42, s.shade("#f0e8d0", 0.2, 0.2), sw=3, rx=3)
    s.path("M0 -14 Q-8 -24 0 -36 Q8 -24 0 -14 Z", s.shade("#ffb030", 0.5), sw=2.5)
    s.rect(-22, 30, 44, 8, s.shade("#a07040"), sw=2.5, rx=3)
    s.end()


def tombstone(s, x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.ellipse(0, 32, 36, 8, s.shade("#4a6a3a"), sw=3)
    s.path("M-22 32 L-22 -14 Q-22 -36 0 -36 Q22 -36 22 -14 L22 32 Z", s.shade("#9a9aa4"), sw=3)
    s.path("M0 -22 L0 8 M-10 -12 L10 -12", None, darken("#9a9aa4", 0.45), 4)
    s.end()


def stairs(s, x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.path("M-26 34 L-26 -14 Q-26 -38 0 -38 Q26 -38 26 -14 L26 34 Z", s.radial("#c8b0ff", "#2a1e5a", 0.5, 0.6), sw=3)
    for i in range(4):
        s.rect(-20 + i * 4, 26 - i * 10, 40 - i * 8, 8, s.shade("#a09070"), sw=2)
    s.end()


def envelope(s, x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.rect(-34, -22, 68, 46, s.shade("#efe2c2", 0.2, 0.2), sw=3, rx=3)
    s.path("M-34 -22 L0 6 L34 -22", None, OUTLINE, 3)
    s.circle(0, 6, 7, fill=s.shade("#c03030"), sw=2)
    s.end()


def dummy(s, x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.rect(-3, -4, 6, 40, s.shade("#8a5a32"), sw=3)
    s.rect(-30, -8, 60, 8, s.shade("#8a5a32"), sw=3, rx=3)
    s.ellipse(0, 8, 16, 20, s.shade("#d8c080"), sw=3)
    s.circle(0, -22, 13, fill=s.shade("#d8c080"), sw=3)
    s.circle(0, 8, 8, fill=None, stroke="#c03030", sw=3)
    s.circle(0, 8, 2.5, fill="#c03030", stroke=None)
    s.end()


def trophy(s, x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.path("M-20 -22 Q-36 -22 -32 -8 Q-28 4 -14 4 M20 -22 Q36 -22 32 -8 Q28 4 14 4", None, OUTLINE, 8)
    s.path("M-20 -22 Q-36 -22 -32 -8 Q-28 4 -14 4 M20 -22 Q36 -22 32 -8 Q28 4 14 4", None, "#f0c040", 4)
    s.path("M-22 -30 L22 -30 Q22 10 0 14 Q-22 10 -22 -30 Z", s.shade("#f0c040", 0.45, 0.25), sw=3)
    s.rect(-5, 12, 10, 12, s.shade("#d8a030"), sw=2.5)
    s.rect(-18, 22, 36, 10, s.shade("#8a5a32"), sw=2.5, rx=2)
    s.poly(star_points(0, -12, 9, 4), fill="#fff4c0", sw=1.5)
    s.end()


def fish(s, x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.path("M22 -38 L22 -4 Q22 6 14 6", None, OUTLINE, 3)
    s.path("M-30 14 Q-6 -10 18 14 Q-6 38 -30 14 Z", s.shade("#5aa8d8", 0.4, 0.25), sw=3)
    s.poly([(16, 14), (34, 2), (34, 26)], s.shade("#4a90c0"), sw=3)
    s.circle(-18, 10, 3, fill=OUTLINE, stroke=None)
    s.end()


def campfire(s, x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.path("M-30 30 L24 14 M30 30 L-24 14", None, OUTLINE, 11)
    s.path("M-30 30 L24 14 M30 30 L-24 14", None, "#8a5a32", 7)
    s.end()
    flame(s, x, y - 8 * k, 0.75 * k)


def tent(s, x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.poly([(0, -34), (38, 30), (-38, 30)], s.shade("#c89a5a"), sw=3)
    s.poly([(0, -4), (14, 30), (-14, 30)], fill="#3a2a20", sw=2.5)
    s.path("M0 -34 L0 -42 L12 -38 L0 -34", s.shade("#c03030"), sw=2)
    s.end()


def chest(s, x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.path("M-34 -4 L-34 -12 Q-34 -30 0 -30 Q34 -30 34 -12 L34 -4 Z", s.shade("#a0683a"), sw=3)
    s.rect(-34, -4, 68, 34, s.shade("#8a5a30"), sw=3, rx=2)
    s.path("M-20 -28 L-20 30 M20 -28 L20 30", None, "#e8b030", 4)
    s.rect(-7, -10, 14, 14, s.shade("#f0c040"), sw=2.5, rx=2)
    s.end()


def scales(s, x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.path("M0 -34 L0 30 M-22 30 L22 30 M-30 -22 L30 -22", None, OUTLINE, 7)
    s.path("M0 -34 L0 30 M-22 30 L22 30 M-30 -22 L30 -22", None, "#e8b030", 3.5)
    for side in (-1, 1):
        s.path("M%d -22 L%d 2 L%d 2 Z" % (side * 30, side * 40, side * 20), None, OUTLINE, 1.5)
        s.path("M%d 2 Q%d 14 %d 2 Z" % (side * 40, side * 30, side * 20), s.shade("#e8b030"), sw=2.5)
    coin(s, -30, -4, 0.25)
    s.end()


def swap_arrows(s, x=50, y=50, k=1.0, color="#f0c040"):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    for a in (0, 180):
        s.begin("rotate(%d)" % a)
        s.path("M-26 -6 Q-24 -30 4 -30 L12 -30", None, OUTLINE, 11)
        s.path("M-26 -6 Q-24 -30 4 -30 L12 -30", None, color, 6)
        s.poly([(10, -42), (28, -30), (10, -18)], s.shade(color), sw=2.5)
        s.end()
    s.end()


def flask(s, liquid, shape="round", x=50, y=50, k=1.0, emblem=None):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    glass = "#dfeef4"
    if shape == "round":
        body = "M-8 -22 L-8 -12 Q-30 -4 -30 14 Q-30 36 0 36 Q30 36 30 14 Q30 -4 8 -12 L8 -22 Z"
        fill = "M-27 10 Q-28 33 0 33 Q28 33 27 10 Q0 16 -27 10 Z"
    elif shape == "tall":
        body = "M-7 -26 L-7 -14 L-18 -4 L-18 30 Q-18 36 -12 36 L12 36 Q18 36 18 30 L18 -4 L7 -14 L7 -26 Z"
        fill = "M-16 2 L16 2 L16 30 Q16 34 12 34 L-12 34 Q-16 34 -16 30 Z"
    elif shape == "heart":
        body = "M-7 -24 L-7 -14 Q-22 -20 -28 -6 Q-32 10 0 34 Q32 10 28 -6 Q22 -20 7 -14 L7 -24 Z"
        fill = "M-26 0 Q-26 12 0 31 Q26 12 26 0 Q0 8 -26 0 Z"
    else:  # crystal
        body = "M-7 -24 L-7 -14 L-24 0 L-12 34 L12 34 L24 0 L7 -14 L7 -24 Z"
        fill = "M-20 6 L20 6 L10 32 L-10 32 Z"
    s.path(body, s.shade(glass, 0.1, 0.2), sw=3, opacity=None)
    s.path(fill, s.shade(liquid, 0.35, 0.25), stroke=None)
    s.path(body, None, OUTLINE, 3)
    s.rect(-10, -32, 20, 10, s.shade("#a07040"), sw=2.5, rx=3)
    s.ellipse(-12, 0, 4, 8, fill="#ffffff", stroke=None, opacity=0.6)
    s.end()
    if emblem:
        emblem(s)


def ring(s, gem="#e03040", band="#d0904a", x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.circle(0, 8, 26, None, OUTLINE, 13)
    s.circle(0, 8, 26, None, band, 8)
    s.path("M-14 -14 Q0 -22 14 -14", None, lighten(band, 0.4), 2)
    s.poly([(0, -36), (14, -24), (0, -12), (-14, -24)], s.shade(gem, 0.45), sw=3)
    s.end()


def amulet(s, gem="#40a0e0", x=50, y=50, k=1.0, shape="falcon"):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.path("M-24 -38 Q0 4 24 -38", None, OUTLINE, 6)
    s.path("M-24 -38 Q0 4 24 -38", None, "#c8a060", 3)
    if shape == "falcon":
        s.path("M0 -12 Q-34 -16 -38 6 Q-20 2 -12 14 Q-6 26 0 34 Q6 26 12 14 Q20 2 38 6 Q34 -16 0 -12 Z", s.shade("#c8a060"), sw=3)
        s.circle(0, 6, 7, fill=s.shade(gem, 0.5), sw=2.5)
    elif shape == "star":
        s.poly(star_points(0, 8, 28, 12), s.shade("#d8d8f0", 0.4, 0.2), sw=3)
        s.circle(0, 8, 8, fill=s.shade(gem, 0.5), sw=2.5)
    else:  # badge
        s.path("M-22 -14 L22 -14 L22 14 Q22 30 0 36 Q-22 30 -22 14 Z", s.shade("#b08050"), sw=3)
        s.path("M-10 20 L0 -4 L10 20", None, "#f0e0b0", 3.5)
    s.end()


def armour(s, color, x=50, y=50, k=1.0, kind="mail"):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    if kind == "robe":
        s.path("M-16 -34 L16 -34 L26 -24 L22 -10 L30 36 L-30 36 L-22 -10 L-26 -24 Z", s.shade(color), sw=3)
        s.path("M0 -34 L0 36", None, darken(color, 0.3), 2.5)
        s.rect(-22, 0, 44, 7, s.shade("#e8b64a"), sw=2.5, rx=2)
    else:
        s.path("M-14 -34 Q0 -26 14 -34 L34 -24 L30 -4 L22 -6 L22 34 L-22 34 L-22 -6 L-30 -4 L-34 -24 Z", s.shade(color), sw=3)
        s.path("M-14 -34 Q0 -20 14 -34", None, OUTLINE, 3)
        if kind == "mail":
            for yy in range(-14, 32, 9):
                s.path("M-20 %d Q-10 %d 0 %d Q10 %d 20 %d" % (yy, yy + 5, yy, yy + 5, yy), None, darken(color, 0.35), 1.8)
        elif kind == "scale":
            for yy in range(-12, 32, 10):
                for xx in range(-18, 22, 9):
                    s.path("M%d %d Q%d %d %d %d" % (xx - 4, yy, xx, yy + 8, xx + 4, yy), None, darken(color, 0.4), 1.8)
        elif kind == "ring":
            for yy in range(-12, 32, 10):
                for xx in range(-14, 18, 10):
                    s.circle(xx, yy, 3.5, None, darken(color, 0.4), 1.8)
        elif kind == "leather":
            s.rect(-22, 6, 44, 7, s.shade("#5a3a22"), sw=2.5)
            s.path("M-12 -20 L-12 30 M12 -20 L12 30", None, darken(color, 0.3), 2, extra=' stroke-dasharray="3 3"')
        elif kind == "cloth":
            s.path("M-22 10 L22 14", None, darken(color, 0.3), 2)
    s.end()


def shield_item(s, color, x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.circle(0, 0, 34, fill=s.shade(color), sw=3.5)
    s.circle(0, 0, 24, None, darken(color, 0.35), 2.5)
    s.path("M-34 -8 L34 -8 M-34 8 L34 8", None, darken(color, 0.35), 2)
    s.circle(0, 0, 8, fill=s.shade("#a0a8b8"), sw=2.5)
    s.end()


def mace_item(s, x=50, y=50, k=1.0, head="#f0d070"):
    s.begin("translate(%s %s) rotate(30) scale(%s)" % (x, y, k))
    s.rect(-3.5, -16, 7, 54, s.shade("#8a5a32"), sw=3, rx=3)
    s.circle(0, -24, 15, fill=s.shade(head, 0.4), sw=3)
    for dx, dy in ((-16, -24), (16, -24), (0, -40)):
        s.circle(dx, dy, 4, fill=head, sw=2)
    s.end()


def percent(s, x=80, y=80, k=1.0, color="#ffffff"):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.circle(-6, -6, 4.5, None, OUTLINE, 5)
    s.circle(6, 6, 4.5, None, OUTLINE, 5)
    s.path("M8 -10 L-8 10", None, OUTLINE, 6)
    s.circle(-6, -6, 4.5, None, color, 2.5)
    s.circle(6, 6, 4.5, None, color, 2.5)
    s.path("M8 -10 L-8 10", None, color, 3)
    s.end()


def runes(s, color="#a0c0ff", x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.circle(0, 0, 30, None, OUTLINE, 8)
    s.circle(0, 0, 30, None, color, 4)
    s.poly(star_points(0, 0, 26, 10, 6), None, color, 2.5)
    s.end()


def altar(s, x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    s.circle(0, -10, 34, fill=s.glow("#ffe0a0", 0.6, 0), stroke=None)
    s.rect(-26, 10, 52, 24, s.shade("#8a8a98"), sw=3, rx=2)
    s.rect(-32, 2, 64, 10, s.shade("#a0a0b0"), sw=3, rx=2)
    s.end()
    candle(s, x, y - 14 * k, 0.5 * k)


def winged_letter(s, x=50, y=50, k=1.0):
    s.begin("translate(%s %s) scale(%s)" % (x, y, k))
    for side in (-1, 1):
        s.path("M%d -6 Q%d -34 %d -26 Q%d -16 %d -12 Q%d -6 %d 0 Z" % (side * 26, side * 44, side * 50, side * 40,
                                                                  side * 46, side * 36, side * 26),
               s.shade("#f0f0ff", 0.2, 0.2), sw=2.5)
    s.end()
    envelope(s, x, y + 4 * k, 0.7 * k)
