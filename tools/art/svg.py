"""A small SVG writer with the house style: dark outline, light from the upper left."""

OUTLINE = "#1e1626"


def clamp(v):
    return max(0, min(255, int(round(v))))


def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(t):
    return "#%02x%02x%02x" % tuple(clamp(v) for v in t)


def mix(a, b, t):
    ra, rb = rgb(a), rgb(b)
    return hexc(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


def fmt(v):
    if isinstance(v, float):
        s = ("%.2f" % v).rstrip("0").rstrip(".")
        return s if s not in ("", "-0") else "0"
    return str(v)


class Svg:
    """Collects elements and shared gradients; `str()` gives the document."""

    def __init__(self, width, height, view=None):
        self.width, self.height = width, height
        self.view = view or (0, 0, width, height)
        self.defs = {}
        self.items = []
        self.stack = [self.items]

    # --- document structure
    def add(self, text):
        self.stack[-1].append(text)

    def begin(self, transform=None, opacity=None, clip=None, extra=""):
        attrs = ""
        if transform:
            attrs += ' transform="%s"' % transform
        if opacity is not None:
            attrs += ' opacity="%s"' % fmt(float(opacity))
        if clip:
            attrs += ' clip-path="url(#%s)"' % clip
        self.add("<g%s%s>" % (attrs, extra))

    def end(self):
        self.add("</g>")

    def define(self, key, text):
        self.defs.setdefault(key, text)
        return key

    # --- paints
    def shade(self, color, light=0.28, dark=0.32):
        """A fill lit from the upper left: lighter top-left, darker bottom-right."""
        key = "s" + color.lstrip("#") + "_%d_%d" % (light * 100, dark * 100)
        self.define(key, '<linearGradient id="%s" x1="0.15" y1="0" x2="0.85" y2="1">'
                    '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/>'
                    '<stop offset="1" stop-color="%s"/></linearGradient>'
                    % (key, lighten(color, light), color, darken(color, dark)))
        return "url(#%s)" % key

    def vertical(self, top, bottom, mid=None):
        key = "v" + top.lstrip("#") + bottom.lstrip("#") + (mid or "").lstrip("#")
        stops = '<stop offset="0" stop-color="%s"/>' % top
        if mid:
            stops += '<stop offset="0.5" stop-color="%s"/>' % mid
        stops += '<stop offset="1" stop-color="%s"/>' % bottom
        self.define(key, '<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">%s</linearGradient>' % (key, stops))
        return "url(#%s)" % key

    def fade(self, color, top, mid, bottom):
        """A vertical band of one colour whose opacity goes top -> middle -> bottom."""
        key = "f" + color.lstrip("#") + "_%d_%d_%d" % (top * 100, mid * 100, bottom * 100)
        self.define(key, '<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
                    '<stop offset="0" stop-color="%s" stop-opacity="%s"/>'
                    '<stop offset="0.5" stop-color="%s" stop-opacity="%s"/>'
                    '<stop offset="1" stop-color="%s" stop-opacity="%s"/></linearGradient>'
                    % (key, color, fmt(float(top)), color, fmt(float(mid)), color, fmt(float(bottom))))
        return "url(#%s)" % key

    def glow(self, color, inner=1.0, outer=0.0):
        key = "g" + color.lstrip("#") + "_%d_%d" % (inner * 100, outer * 100)
        self.define(key, '<radialGradient id="%s"><stop offset="0" stop-color="%s" stop-opacity="%s"/>'
                    '<stop offset="1" stop-color="%s" stop-opacity="%s"/></radialGradient>'
                    % (key, color, fmt(float(inner)), color, fmt(float(outer))))
        return "url(#%s)" % key

    def radial(self, centre, edge, cx=0.38, cy=0.32):
        key = "r" + centre.lstrip("#") + edge.lstrip("#") + "%d%d" % (cx * 100, cy * 100)
        self.define(key, '<radialGradient id="%s" cx="%s" cy="%s" r="0.75"><stop offset="0" stop-color="%s"/>'
                    '<stop offset="1" stop-color="%s"/></radialGradient>' % (key, fmt(cx), fmt(cy), centre, edge))
        return "url(#%s)" % key

    def clip_circle(self, key, cx, cy, r):
        return self.define(key, '<clipPath id="%s"><circle cx="%s" cy="%s" r="%s"/></clipPath>'
                           % (key, fmt(cx), fmt(cy), fmt(r)))

    def clip_rect(self, key, x, y, w, h, rx=0):
        return self.define(key, '<clipPath id="%s"><rect x="%s" y="%s" width="%s" height="%s" rx="%s"/></clipPath>'
                           % (key, fmt(x), fmt(y), fmt(w), fmt(h), fmt(rx)))

    # --- shapes
    def _style(self, fill, stroke, sw, opacity, extra):
        s = ' fill="%s"' % (fill or "none")
        if stroke:
            s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, fmt(float(sw)))
        if opacity is not None:
            s += ' opacity="%s"' % fmt(float(opacity))
        return s + extra

    def path(self, d, fill=None, stroke=OUTLINE, sw=3, opacity=None, extra=""):
        self.add('<path d="%s"%s/>' % (d, self._style(fill, stroke, sw, opacity, extra)))

    def circle(self, cx, cy, r, fill=None, stroke=OUTLINE, sw=3, opacity=None, extra=""):
        self.add('<circle cx="%s" cy="%s" r="%s"%s/>' % (fmt(cx), fmt(cy), fmt(r),
                                                         self._style(fill, stroke, sw, opacity, extra)))

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=OUTLINE, sw=3, opacity=None, extra=""):
        self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (fmt(cx), fmt(cy), fmt(rx), fmt(ry),
                                                                  self._style(fill, stroke, sw, opacity, extra)))

    def rect(self, x, y, w, h, fill=None, stroke=OUTLINE, sw=3, rx=0, opacity=None, extra=""):
        self.add('<rect x="%s" y="%s" width="%s" height="%s" rx="%s"%s/>' % (
            fmt(x), fmt(y), fmt(w), fmt(h), fmt(rx), self._style(fill, stroke, sw, opacity, extra)))

    def poly(self, pts, fill=None, stroke=OUTLINE, sw=3, opacity=None, closed=True, extra=""):
        d = "M" + " L".join("%s %s" % (fmt(float(x)), fmt(float(y))) for x, y in pts) + (" Z" if closed else "")
        self.path(d, fill, stroke, sw, opacity, extra)

    def line(self, x1, y1, x2, y2, stroke=OUTLINE, sw=3, opacity=None):
        self.path("M%s %s L%s %s" % (fmt(float(x1)), fmt(float(y1)), fmt(float(x2)), fmt(float(y2))),
                  None, stroke, sw, opacity)

    def __str__(self):
        vb = " ".join(fmt(float(v)) for v in self.view)
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s">\n'
                % (self.width, self.height, vb))
        defs = "<defs>\n" + "\n".join(self.defs[k] for k in sorted(self.defs)) + "\n</defs>\n" if self.defs else ""
        return head + defs + "\n".join(self.items) + "\n</svg>\n"
