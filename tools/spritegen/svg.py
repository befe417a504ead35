"""Small SVG writer for the chrome: only shapes nanosvg draws (rects, circles,
ellipses, paths, polygons, linear and radial gradients; no filters, text or
CSS). Shadows are drawn in as offset translucent copies of a shape."""
import math

# The palette (also in assets/sprites/PALETTE.md).
CREAM = "#FFF6E6"
CREAM_LIGHT = "#FFFBF3"
CREAM_DEEP = "#F3E2C4"
BROWN = "#8A5A44"
BROWN_DARK = "#5B4034"
PEACH = "#FFC49B"
CORAL = "#F47C6A"
CORAL_DEEP = "#D65A4C"
MINT = "#A8DDB5"
MINT_DEEP = "#5FA873"
SKY = "#9FD3F0"
SKY_DEEP = "#4F9BC8"
BUTTER = "#FFE08A"
BUTTER_DEEP = "#E0A93A"
LAVENDER = "#CDB8EA"
LAVENDER_DEEP = "#8E6CC0"
ROSE = "#F7AFC0"
GREY = "#CFC6BA"
GREY_DEEP = "#9A8F83"
WHITE = "#FFFFFF"


def mix(a, b, t):
    pa = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    pb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02X" % round(x + (y - x) * t) for x, y in zip(pa, pb))


def lighter(c, t=0.35):
    return mix(c, WHITE, t)


def darker(c, t=0.25):
    return mix(c, BROWN_DARK, t)


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._ids = 0

    def _id(self, stem):
        self._ids += 1
        return "%s%d" % (stem, self._ids)

    def linear(self, top, bottom, x2=0, y2=1):
        gid = self._id("g")
        self.defs.append(
            '<linearGradient id="%s" x1="0" y1="0" x2="%g" y2="%g">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
            % (gid, x2, y2, top, bottom))
        return "url(#%s)" % gid

    def radial(self, inner, outer, inner_opacity=1.0, outer_opacity=0.0):
        gid = self._id("r")
        self.defs.append(
            '<radialGradient id="%s" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="%s" stop-opacity="%g"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="%g"/></radialGradient>'
            % (gid, inner, inner_opacity, outer, outer_opacity))
        return "url(#%s)" % gid

    @staticmethod
    def _paint(fill, stroke, width, opacity):
        s = ' fill="%s"' % fill if fill else ' fill="none"'
        if stroke:
            s += ' stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round"' % (stroke, width)
        if opacity < 1:
            s += ' opacity="%g"' % opacity
        return s

    def rect(self, x, y, w, h, r, fill, stroke=None, width=0, opacity=1.0):
        self.body.append('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" ry="%g"%s/>'
                         % (x, y, w, h, r, r, self._paint(fill, stroke, width, opacity)))

    def circle(self, cx, cy, r, fill, stroke=None, width=0, opacity=1.0):
        self.body.append('<circle cx="%g" cy="%g" r="%g"%s/>' % (cx, cy, r, self._paint(fill, stroke, width, opacity)))

    def ellipse(self, cx, cy, rx, ry, fill, stroke=None, width=0, opacity=1.0):
        self.body.append('<ellipse cx="%g" cy="%g" rx="%g" ry="%g"%s/>'
                         % (cx, cy, rx, ry, self._paint(fill, stroke, width, opacity)))

    def path(self, d, fill, stroke=None, width=0, opacity=1.0):
        self.body.append('<path d="%s"%s/>' % (d, self._paint(fill, stroke, width, opacity)))

    def polygon(self, points, fill, stroke=None, width=0, opacity=1.0):
        pts = " ".join("%.2f,%.2f" % p for p in points)
        self.body.append('<polygon points="%s"%s/>' % (pts, self._paint(fill, stroke, width, opacity)))

    def polyline(self, points, stroke, width, opacity=1.0):
        pts = " ".join("%.2f,%.2f" % p for p in points)
        self.body.append('<polyline points="%s"%s/>' % (pts, self._paint(None, stroke, width, opacity)))

    # Composite pieces used across the chrome.
    def soft_shadow_rect(self, x, y, w, h, r, drop=6):
        self.rect(x, y + drop, w, h, r, BROWN, opacity=0.10)
        self.rect(x + 1, y + drop * 0.5, w - 2, h, r, BROWN, opacity=0.12)

    def panel(self, x, y, w, h, r, base, edge=None, drop=6, shine=True):
        """A rounded card: soft shadow, gradient body, edge line, top shine."""
        self.soft_shadow_rect(x, y, w, h, r, drop)
        self.rect(x, y, w, h, r, self.linear(lighter(base, 0.25), base), edge or darker(base, 0.3), 3)
        if shine and h > 24:
            inset = max(6, r * 0.5)
            self.rect(x + inset, y + 5, w - 2 * inset, min(h * 0.3, 40), min(r, h * 0.15), WHITE, opacity=0.35)

    def glow(self, cx, cy, rx, ry, colour, strength=0.5, rings=6):
        """A soft glow as stacked translucent ellipses (denser at the centre)."""
        for i in range(rings):
            t = 1 - i / rings
            self.ellipse(cx, cy, rx * t, ry * t, colour, opacity=strength / rings * 1.6)

    def round_button(self, cx, cy, r, base, drop=6):
        self.circle(cx, cy + drop, r, BROWN, opacity=0.14)
        self.circle(cx, cy, r, self.linear(lighter(base, 0.3), base), darker(base, 0.3), 3)
        self.ellipse(cx, cy - r * 0.45, r * 0.6, r * 0.3, WHITE, opacity=0.35)

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                '<defs>%s</defs>\n%s\n</svg>\n'
                % (self.w, self.h, self.w, self.h, "".join(self.defs), "\n".join(self.body)))


def arc_points(cx, cy, rx, ry, a0, a1, steps=24):
    """Points along an ellipse from angle a0 to a1 (degrees, clockwise with y down)."""
    out = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


def rounded_polygon_path(points, radius):
    """A closed path through the points with rounded corners (hexagons, tags)."""
    n = len(points)
    d = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        v0 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l0, l2 = math.hypot(*v0), math.hypot(*v2)
        a = (p1[0] + v0[0] / l0 * radius, p1[1] + v0[1] / l0 * radius)
        b = (p1[0] + v2[0] / l2 * radius, p1[1] + v2[1] / l2 * radius)
        d.append(("M" if i == 0 else "L") + "%.2f %.2f Q%.2f %.2f %.2f %.2f" % (a[0], a[1], p1[0], p1[1], b[0], b[1]))
    return " ".join(d) + " Z"


# Dashed lines are cut here into separate strokes: the rasteriser's own dashing
# reads uninitialised memory, so a dashed outline came out a little different
# at every load.
def ellipse_outline(cx, cy, rx, ry, steps=360):
    """A closed outline from (cx + rx, cy), clockwise with y down."""
    return arc_points(cx, cy, rx, ry, 0, 360, steps)


def rounded_rect_outline(x, y, w, h, r, steps=12):
    """A closed outline from (x + r, y), clockwise with y down."""
    out = [(x + r, y), (x + w - r, y)]
    out += arc_points(x + w - r, y + r, r, r, -90, 0, steps)[1:]
    out += [(x + w, y + h - r)]
    out += arc_points(x + w - r, y + h - r, r, r, 0, 90, steps)[1:]
    out += [(x + r, y + h)]
    out += arc_points(x + r, y + h - r, r, r, 90, 180, steps)[1:]
    out += [(x, y + r)]
    out += arc_points(x + r, y + r, r, r, 180, 270, steps)[1:]
    return out


def dash_path(points, dash, gap):
    """Path data of the dashes along a polyline, as separate open subpaths."""
    parts, current = [], []
    phase, on = 0.0, True  # distance into the current dash or gap
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        seg = math.hypot(x1 - x0, y1 - y0)
        done = 0.0
        while done < seg:
            left = (dash if on else gap) - phase
            step = min(left, seg - done)
            t0, t1 = done / seg, (done + step) / seg
            a = (x0 + (x1 - x0) * t0, y0 + (y1 - y0) * t0)
            b = (x0 + (x1 - x0) * t1, y0 + (y1 - y0) * t1)
            if on:
                if not current:
                    current.append(a)
                current.append(b)
            done += step
            phase += step
            if phase >= (dash if on else gap) - 1e-9:
                if on and len(current) > 1:
                    parts.append(current)
                current, phase, on = [], 0.0, not on
    if on and len(current) > 1:
        parts.append(current)
    return " ".join("M" + " L".join("%.2f %.2f" % p for p in part) for part in parts)


def dashed_stroke(points, dash, gap, stroke, width, linecap="butt"):
    """A <path> drawing the dashes of an outline (no fill)."""
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%g" stroke-linecap="%s"/>'
            % (dash_path(points, dash, gap), stroke, width, linecap))
