#!/usr/bin/env python3
"""Writes the activity buildings: the table FitmentActivityConfig, the
packaged defaults of "FitmentActivityData", two building templates per
activity (assets/layouts/FitmentActivity<NN>Outdoor.json and ...Indoor.json),
their drawings (assets/sprites/activity/) and their catalogue entries.

An activity is a little shop seen from the street (the outdoor building)
and the shop's own room behind its door (the indoor building). Each
template's child 0 is its base drawing and children 1..n are its pieces.
Every piece has a place where such a thing sits: outside on the pavement,
on a window sill, hanging from the awning (a kite, a balloon or a bee in
the air beside the shop); inside on the shelves, counters, benches and the
floor the room draws for it. Outdoor piece 1 is the door, drawn to fill its
frame exactly; once every outdoor piece is placed it turns into the open
door and leads inside. The sign above the awning carries the shop's name (a
text under the base, so it reads in the player's language).

Records: N outdoor and M indoor pieces make N + M piece records; outdoor
piece k is record k, indoor piece j is record N + j. The pieces' order and
count are what saved games refer to: change places and drawings freely,
never the order or the number of pieces.

Size against the puzzle: activities are free to build (no fragment per
piece); each pays 200 coins and 20 fragments (400 / 40 with the advert) and
is opened by one rewarded advert, so they are a bonus beside the main line
(tools/decoration/make_decoration.py holds the fragment arithmetic).

Run from anywhere: python3 tools/decoration/make_activities.py
"""
import json
import math
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.path.insert(0, str(ROOT / "tools" / "spritegen"))
sys.path.insert(0, str(HERE))

import emoji_font  # noqa: E402
import make_decoration as rooms  # noqa: E402
from svg import (BROWN, BROWN_DARK, BUTTER, CORAL, CREAM, CREAM_DEEP, CREAM_LIGHT, LAVENDER, MINT, PEACH, SKY,  # noqa: E402
                 WHITE, Svg, darker, dashed_stroke, ellipse_outline, lighter, mix, rounded_rect_outline)

ASSETS = ROOT / "assets"
W, H = 640, 600          # both buildings: the room covers the dimmed street
BG_W, BG_H = 720, 1560
TILE_W, TILE_H = 300, 300
LINE = mix(BROWN, WHITE, 0.45)
PALE = lighter(CREAM_LIGHT, 0.2)

# The street: facade, pavement, door, windows and the sign, in SVG units.
FACADE = (120, 150, 400, 404)          # x, y, w, h; its foot stands on the pavement
PAVEMENT = 566                         # where things outside stand
AWNING_EDGE = 196                      # the scallops' lower edge
DOOR = (258, 374, 124, 180)            # x, y, w, h of the door and of its frame
WINDOWS = ((140, 250, 90, 128), (410, 250, 90, 128))
SILL = 378
SIGN = (210, 60, 220, 50)


def ground(x, size):
    """A thing standing on the pavement: (x, centre y, size)."""
    return (x, PAVEMENT - size * 0.45, size)


def sill(window, size):
    wx, _, ww, _ = WINDOWS[window]
    return (wx + ww / 2, SILL - size * 0.45, size)


def hanging(x, size):
    """Hung from the awning on a short cord (drawn with the facade)."""
    return (x, AWNING_EDGE + 14 + size * 0.5, size)


def air(x, y, size):
    """Things that fly: a kite, a balloon tied to the awning, a bee."""
    return (x, y, size)


# Per activity: name, awning, facade wall, the outdoor pieces after the door
# with their places, the room (see draw_*_room) and its pieces with places.
BAKERY = {
    "name": "甜甜面包店", "awning": CORAL, "wall": "#FFE3C2",
    "outdoor": [("🪧", ground(205, 78)), ("🏮", hanging(244, 58)), ("🪴", ground(425, 84)),
                ("🚲", ground(548, 124)), ("🪑", ground(112, 92)), ("🌷", sill(1, 62))],
    "room": "bakery",
    # Breads on the rack, cakes on the counter, biscuits on its shelf.
    "indoor": [("🥐", (105, 236 - 40, 84)), ("🍞", (225, 236 - 40, 84)), ("🥖", (105, 356 - 40, 84)),
               ("🥨", (225, 356 - 40, 84)), ("🧁", (375, 372 - 36, 76)), ("🍰", (470, 372 - 36, 76)),
               ("🎂", (565, 372 - 42, 90)), ("🍪", (385, 478 - 32, 68)), ("🍩", (470, 478 - 32, 68)),
               ("🥧", (555, 478 - 32, 68))],
}
GREENHOUSE = {
    "name": "绿意花房", "awning": MINT, "wall": "#E9F5E4",
    "outdoor": [("🪧", ground(205, 78)), ("🪴", sill(0, 66)), ("🌻", ground(540, 132)),
                ("🧺", ground(428, 82)), ("🪣", ground(110, 82)), ("🐝", air(600, 418, 46))],
    "room": "greenhouse",
    # Flowers in the pots of the bench and the hanging plank; a cactus, a
    # water tub and a mushroom on the floor.
    "indoor": [("🌷", (90, 400 - 48, 72)), ("🌼", (205, 400 - 48, 72)), ("🌸", (320, 400 - 48, 72)),
               ("🌺", (435, 400 - 48, 72)), ("🪻", (550, 400 - 48, 72)), ("🌹", (190, 222 - 44, 66)),
               ("🌿", (320, 222 - 44, 66)), ("🍀", (450, 222 - 44, 66)), ("🌵", (95, 566 - 42, 92)),
               ("🪷", (320, 540 - 30, 70)), ("🍄", (545, 566 - 36, 78))],
}
TOYSHOP = {
    "name": "童心玩具店", "awning": LAVENDER, "wall": "#F1E8FA",
    "outdoor": [("🪧", ground(205, 78)), ("🎈", air(92, 58, 86)), ("🪁", air(566, 58, 92)),
                ("🛴", ground(548, 112)), ("🧸", sill(0, 72)), ("🎠", ground(430, 88))],
    "room": "toyshop",
    # Nine toys in the cubbies, the piñata hanging, a train and a dinosaur
    # on the rug.
    "indoor": [("🧸", (115, 208 - 36, 78)), ("🪀", (245, 208 - 36, 78)), ("🎲", (375, 208 - 36, 78)),
               ("🧩", (115, 330 - 36, 78)), ("🚂", (215, 560 - 46, 100)), ("🤖", (245, 330 - 36, 78)),
               ("🪆", (375, 330 - 36, 78)), ("🎮", (115, 452 - 36, 78)), ("🦖", (470, 560 - 50, 108)),
               ("🚀", (245, 452 - 36, 78)), ("🎨", (375, 452 - 36, 78)), ("🪅", (540, 230, 92))],
}
ACTIVITIES = [BAKERY, GREENHOUSE, TOYSHOP]


# --- drawing helpers -----------------------------------------------------------

def dashed_ring(s, x, y, r):
    s.circle(x, y, r, WHITE, opacity=0.35)
    s.body.append(dashed_stroke(ellipse_outline(x, y, r, r), 10, 8, LINE, 4, "round"))


def dashed_box(s, x, y, w, h, r):
    s.rect(x, y, w, h, r, WHITE, opacity=0.35)
    s.body.append(dashed_stroke(rounded_rect_outline(x, y, w, h, r), 12, 9, LINE, 4, "round"))


def foot_shadow(s, x, y, size):
    """The soft spot where a piece stands (its centre at y)."""
    s.ellipse(x, y + size * 0.44, size * 0.36, size * 0.07, BROWN, opacity=0.14)


def scallops(s, x0, x1, y, colour, count):
    r = (x1 - x0) / count / 2
    for i in range(count):
        s.circle(x0 + r * (2 * i + 1), y, r, colour, darker(colour, 0.35), 3)


def striped_awning(s, awning, top, bottom, inset):
    s.polygon([(100, bottom), (W - 100, bottom), (W - 100 - inset, top), (100 + inset, top)],
              s.linear(lighter(awning, 0.2), awning), darker(awning, 0.35), 4)
    stripes = 8
    span = W - 200 - 2 * inset
    for i in range(0, stripes, 2):
        x0, x1 = 100 + inset + span * i / stripes, 100 + inset + span * (i + 1) / stripes
        b0, b1 = 100 + (W - 200) * i / stripes, 100 + (W - 200) * (i + 1) / stripes
        s.polygon([(b0, bottom), (b1, bottom), (x1, top), (x0, top)], WHITE, opacity=0.45)
    scallops(s, 100, W - 100, bottom + 2, awning, 8)


# --- the street ----------------------------------------------------------------

def draw_storefront(act):
    awning, wall = act["awning"], act["wall"]
    s = Svg(W, H)
    fx, fy, fw, fh = FACADE
    # Pavement and the shop's shadow.
    s.rect(0, H - 60, W, 60, 0, s.linear("#E8DCC8", "#D9C7A8"))
    s.polyline([(0, H - 60), (W, H - 60)], "#CDBA98", 3)
    s.ellipse(W / 2, fy + fh + 2, fw * 0.62, 12, BROWN, opacity=0.16)
    # Facade with its siding.
    s.rect(fx + 6, fy + 6, fw, fh, 20, BROWN, opacity=0.12)
    s.rect(fx, fy, fw, fh, 20, s.linear(lighter(wall, 0.3), wall), darker(wall, 0.35), 4)
    for y in range(fy + 40, fy + fh - 10, 34):
        s.polyline([(fx + 12, y), (fx + fw - 12, y)], darker(wall, 0.12), 2, opacity=0.5)
    striped_awning(s, awning, 100, 176, 30)
    # The sign board (its name is a text above it) on two posts.
    x, y, w, h = SIGN
    for px in (x + 30, x + w - 30):
        s.rect(px - 4, y + h - 4, 8, 48, 3, darker(BUTTER, 0.45), None)
    s.rect(x + 4, y + 6, w, h, 18, BROWN, opacity=0.14)
    s.rect(x, y, w, h, 18, s.linear(lighter(BUTTER, 0.45), BUTTER), darker(BUTTER, 0.4), 4)
    s.rect(x + 10, y + 6, w - 20, 12, 6, WHITE, opacity=0.4)
    # Shop windows with their sills.
    for wx, wy, ww, wh in WINDOWS:
        s.rect(wx, wy, ww, wh, 14, s.linear(lighter(SKY, 0.35), SKY), darker(wall, 0.4), 5)
        s.polyline([(wx + ww / 2, wy + 2), (wx + ww / 2, wy + wh - 2)], darker(wall, 0.4), 3)
        s.polygon([(wx + 14, wy + 10), (wx + 30, wy + 10), (wx + 14, wy + 40)], WHITE, opacity=0.5)
        s.rect(wx - 8, SILL, ww + 16, 14, 6, darker(wall, 0.22), darker(wall, 0.4), 2)
    # The door's frame: the door fills it exactly.
    dx, dy, dw, dh = DOOR
    s.rect(dx - 10, dy - 10, dw + 20, dh + 10, 14, darker(wall, 0.3), darker(wall, 0.45), 3)
    s.rect(dx, dy, dw, dh, 10, darker(wall, 0.5), None, opacity=0.55)
    s.rect(dx - 14, dy + dh - 4, dw + 28, 10, 4, "#CDBA98", darker("#CDBA98", 0.3), 2)
    # Where the outdoor things go: hooks, spots on the pavement.
    for glyph, (px, py, size) in act["outdoor"]:
        if py + size * 0.45 >= PAVEMENT - 1:
            foot_shadow(s, px, py, size)
        elif abs(py - size * 0.5 - AWNING_EDGE - 14) < 1:
            s.polyline([(px, AWNING_EDGE - 4), (px, py - size * 0.45)], darker(awning, 0.45), 3)
    return s


def draw_storefront_outline(act):
    s = Svg(W, H)
    fx, fy, fw, fh = FACADE
    s.polyline([(10, H - 60), (W - 10, H - 60)], LINE, 4, opacity=0.7)
    s.rect(fx, fy, fw, fh, 20, PALE, LINE, 5, opacity=0.9)
    s.polygon([(100, 176), (W - 100, 176), (W - 130, 100), (130, 100)], PALE, LINE, 5, opacity=0.9)
    x, y, w, h = SIGN
    s.rect(x, y, w, h, 18, PALE, LINE, 4, opacity=0.9)
    for wx, wy, ww, wh in WINDOWS:
        s.rect(wx, wy, ww, wh, 14, None, LINE, 4, opacity=0.6)
        s.polyline([(wx - 8, SILL), (wx + ww + 8, SILL)], LINE, 4, opacity=0.6)
    dashed_box(s, *DOOR, 10)
    for _, (px, py, size) in act["outdoor"]:
        dashed_ring(s, px, py, size * 0.42)
    return s


def draw_door(awning, wall, open_):
    """The door at its frame's size; open, warm light and the room beyond."""
    _, _, dw, dh = DOOR
    s = Svg(dw, dh)
    wood = darker(wall, 0.55) if not open_ else darker(awning, 0.1)
    if open_:
        s.rect(0, 0, dw, dh, 10, s.linear(lighter(BUTTER, 0.55), BUTTER), darker(BUTTER, 0.4), 3)
        s.glow(dw * 0.55, dh * 0.5, dw * 0.42, dh * 0.44, WHITE, 0.7)
        s.rect(dw * 0.3, dh * 0.82, dw * 0.6, dh * 0.1, 4, darker(BUTTER, 0.2), None, opacity=0.5)
        # The door leaf swung open to the left.
        s.polygon([(0, 0), (dw * 0.3, dh * 0.06), (dw * 0.3, dh), (0, dh)], s.linear(lighter(wood, 0.2), wood),
                  darker(wood, 0.35), 3)
        s.circle(dw * 0.22, dh * 0.55, 5, BUTTER, darker(BUTTER, 0.5), 2)
        return s
    s.rect(0, 0, dw, dh, 10, s.linear(lighter(wood, 0.25), wood), darker(wood, 0.35), 3)
    s.rect(14, 14, dw - 28, dh * 0.42, 8, s.linear(lighter(SKY, 0.3), SKY), darker(wood, 0.35), 3)
    s.polyline([(dw / 2, 16), (dw / 2, 14 + dh * 0.42 - 2)], darker(wood, 0.35), 3)
    s.rect(18, dh * 0.58, dw - 36, dh * 0.32, 8, None, darker(wood, 0.3), 3)
    s.circle(dw - 20, dh * 0.52, 6, BUTTER, darker(BUTTER, 0.5), 2)
    return s


# --- the rooms -------------------------------------------------------------------
# Each room fills the street's frame: a valance in the shop's awning colour
# along the top, the back wall, the floor and the furniture its pieces sit on.

ROOM = (0, 0, W, H)  # the whole street's frame, so none of it shows at the edges


def room_shell(s, act, wall, floor, floor_top, pattern):
    x, y, w, h = ROOM
    # Square at the foot, where the street's pavement would peek out.
    s.rect(x, y + h / 2, w, h / 2, 0, darker(floor, 0.2))
    s.rect(x, y, w, h, 30, s.linear(lighter(wall, 0.35), wall), darker(wall, 0.4), 4)
    pattern(s)
    s.rect(x + 4, floor_top, w - 8, y + h - floor_top - 4, 26, s.linear(lighter(floor, 0.1), darker(floor, 0.12)),
           darker(floor, 0.35), 3)
    s.rect(x + 4, floor_top - 6, w - 8, 12, 6, lighter(CREAM, 0.2), darker(wall, 0.3), 2)
    # The valance: the awning outside, seen from within.
    awning = act["awning"]
    s.rect(x, y, w, 44, 30, s.linear(lighter(awning, 0.2), awning), darker(awning, 0.35), 3)
    scallops(s, x + 10, x + w - 10, y + 44, awning, 10)


def shelf(s, x0, x1, y, colour=CREAM_DEEP):
    s.rect(x0 + 4, y + 4, x1 - x0, 14, 6, BROWN, opacity=0.14)
    s.rect(x0, y, x1 - x0, 14, 6, s.linear(lighter(colour, 0.2), darker(colour, 0.15)), darker(colour, 0.4), 2)


def pendant(s, x, colour):
    s.polyline([(x, 52), (x, 96)], BROWN_DARK, 3, opacity=0.6)
    s.path("M%g 96 L%g 96 L%g 124 L%g 124 Z" % (x - 12, x + 12, x + 26, x - 26), colour, darker(colour, 0.4), 3)
    s.glow(x, 140, 40, 22, BUTTER, 0.35)


def draw_bakery_room(act, outline=False):
    s = Svg(W, H)
    floor_top = 500
    wall, floor = PEACH, "#E9D6BD"
    if outline:
        return room_outline(s, act, floor_top, [(50, 300, 236), (50, 300, 356)],
                            [(330, 610, 372, 480)], [])
    def tiles(s):
        for y in range(70, floor_top, 34):
            s.polyline([(14, y), (W - 14, y)], WHITE, 2, opacity=0.3)
        for i, y in enumerate(range(70, floor_top, 34)):
            for x in range(14 + (i % 2) * 24, W - 14, 48):
                s.polyline([(x, y), (x, y + 34)], WHITE, 2, opacity=0.3)
    room_shell(s, act, wall, floor, floor_top, tiles)
    for x in range(60, W - 20, 64):  # chequered floor
        s.rect(x, floor_top + 12, 32, 32, 2, darker(floor, 0.15), None, opacity=0.5)
        s.rect(x + 32, floor_top + 44, 32, 32, 2, darker(floor, 0.15), None, opacity=0.5)
    # The bread rack on the left wall: a frame with two shelves.
    s.rect(44, 120, 262, 380, 16, darker("#C98E62", 0.1), darker("#C98E62", 0.45), 4)
    s.rect(58, 134, 234, 366, 10, lighter("#C98E62", 0.45), None)
    for y in (236, 356):
        shelf(s, 50, 300, y, "#C98E62")
    # Flour sacks under the rack.
    for x in (110, 230):
        s.ellipse(x, 494, 46, 8, BROWN, opacity=0.14)
        s.path("M%g 494 L%g 494 L%g 412 Q%g 398 %g 412 Z" % (x - 44, x + 44, x + 34, x, x - 34),
               s.linear(CREAM_LIGHT, CREAM_DEEP), darker(CREAM_DEEP, 0.35), 3)
        s.rect(x - 30, 410, 60, 10, 4, darker(CREAM_DEEP, 0.3), None)
        s.circle(x, 456, 12, None, darker(CREAM_DEEP, 0.35), 3)
    # The chalk menu above the counter.
    s.rect(362, 84, 220, 150, 14, "#5E6B5E", "#8A5A44", 6)
    for i, width in enumerate((150, 120, 160, 100)):
        s.polyline([(388, 120 + i * 28), (388 + width, 120 + i * 28)], WHITE, 4, opacity=0.55)
    pendant(s, 334, act["awning"])
    # The counter: cakes on top, biscuits on the shelf behind its glass.
    s.rect(330, 372, 280, 128, 14, s.linear(lighter("#C98E62", 0.2), "#C98E62"), darker("#C98E62", 0.45), 4)
    s.rect(344, 392, 252, 92, 10, s.linear(lighter(SKY, 0.55), lighter(SKY, 0.3)), darker("#C98E62", 0.3), 3)
    shelf(s, 324, 616, 366, CREAM_DEEP)
    shelf(s, 348, 592, 478, CREAM_DEEP)
    for _, (x, y, size) in act["indoor"]:
        foot_shadow(s, x, y, size)
    return s


def draw_greenhouse_room(act, outline=False):
    s = Svg(W, H)
    floor_top = 470
    wall, floor = lighter(MINT, 0.3), "#CBB59A"
    pots = [(x, 400) for x in (90, 205, 320, 435, 550)] + [(x, 222) for x in (190, 320, 450)]
    if outline:
        return room_outline(s, act, floor_top, [(120, 520, 222)], [(40, 600, 400, 470)], pots)
    def panes(s):
        for x in range(14, W - 14, 78):
            s.polyline([(x, 52), (x, floor_top)], WHITE, 6, opacity=0.7)
        for y in range(130, floor_top, 110):
            s.polyline([(14, y), (W - 14, y)], WHITE, 6, opacity=0.7)
        for x, y, r in ((120, 150, 40), (470, 120, 56)):
            s.circle(x, y, r, WHITE, opacity=0.35)
    room_shell(s, act, wall, floor, floor_top, panes)
    for x in range(40, W - 20, 70):  # flagstones
        s.ellipse(x, floor_top + 52 + (x % 3) * 10, 26, 12, darker(floor, 0.15), None, opacity=0.45)
    # The hanging plank on two ropes.
    for x in (130, 510):
        s.polyline([(x, 52), (x, 222)], BROWN, 3, opacity=0.7)
    shelf(s, 120, 520, 222, "#C98E62")
    # The potting bench.
    s.rect(40, 400, 560, 18, 6, s.linear(lighter("#C98E62", 0.2), "#C98E62"), darker("#C98E62", 0.45), 3)
    for x in (60, 566):
        s.rect(x, 418, 14, 70, 4, darker("#C98E62", 0.2), None)
    s.rect(60, 452, 520, 10, 4, darker("#C98E62", 0.1), None)
    # A terracotta pot for every flower on the bench and the plank.
    for x, y in pots:
        s.path("M%g %g L%g %g L%g %g L%g %g Z" % (x - 24, y - 30, x + 24, y - 30, x + 18, y, x - 18, y),
               s.linear("#E59A6E", "#C9764E"), darker("#C9764E", 0.35), 3)
        s.rect(x - 28, y - 36, 56, 10, 4, "#E8A57C", darker("#C9764E", 0.35), 2)
    # The lotus's water tub on the floor.
    s.ellipse(320, 540, 70, 20, s.linear(lighter(SKY, 0.2), SKY), darker(SKY, 0.4), 3)
    for _, (x, y, size) in act["indoor"]:
        if y + size * 0.45 > floor_top:
            foot_shadow(s, x, y, size)
    return s


def draw_toyshop_room(act, outline=False):
    s = Svg(W, H)
    floor_top = 480
    wall, floor = lighter(LAVENDER, 0.1), "#C9A27E"
    if outline:
        return room_outline(s, act, floor_top, [(50, 440, y) for y in (208, 330, 452)], [], [])
    def stripes(s):
        for x in range(40, W - 20, 56):
            s.rect(x, 56, 20, floor_top - 60, 8, WHITE, opacity=0.25)
    room_shell(s, act, wall, floor, floor_top, stripes)
    # The rug the train and the dinosaur stand on.
    s.ellipse(340, 536, 270, 42, s.linear(lighter(CORAL, 0.35), lighter(CORAL, 0.1)), darker(CORAL, 0.3), 4)
    s.ellipse(340, 536, 220, 30, None, WHITE, 4, opacity=0.6)
    # The cubby shelf: three by three.
    s.rect(44, 92, 402, 374, 16, s.linear(lighter(BUTTER, 0.2), darker(BUTTER, 0.1)), darker(BUTTER, 0.45), 4)
    for row in range(3):
        for col in range(3):
            s.rect(58 + col * 130, 104 + row * 122, 114, 104, 10, lighter(LAVENDER, 0.55), darker(BUTTER, 0.35), 2)
    for y in (208, 330, 452):
        shelf(s, 50, 440, y, darker(BUTTER, 0.1))
    # The piñata's hook and cord.
    s.polyline([(540, 52), (540, 230 - 46)], BROWN, 3, opacity=0.7)
    s.circle(540, 56, 6, darker(LAVENDER, 0.4), None)
    # Bunting across the right of the room.
    for i, colour in enumerate((CORAL, BUTTER, MINT, SKY, CORAL)):
        x = 470 + i * 30
        s.polygon([(x, 70 + abs(2 - i) * 4), (x + 26, 70 + abs(2 - i) * 4), (x + 13, 98 + abs(2 - i) * 4)], colour,
                  darker(colour, 0.3), 2)
    for _, (x, y, size) in act["indoor"]:
        foot_shadow(s, x, y, size)
    return s


def room_outline(s, act, floor_top, shelves, tops, pots):
    """The room as a pale line drawing with a dashed ring where each piece goes."""
    x, y, w, h = ROOM
    s.rect(x, y, w, h, 30, PALE, LINE, 5)  # opaque: the dimmed street stays behind it
    s.polyline([(x + 14, 52), (x + w - 14, 52)], LINE, 4, opacity=0.6)
    s.polyline([(x + 14, floor_top), (x + w - 14, floor_top)], LINE, 4, opacity=0.7)
    for x0, x1, sy in shelves:
        s.polyline([(x0, sy), (x1, sy)], LINE, 4, opacity=0.7)
    for x0, x1, y0, y1 in tops:
        s.rect(x0, y0, x1 - x0, y1 - y0, 12, None, LINE, 4, opacity=0.6)
    for px, py in pots:
        s.polyline([(px - 24, py - 30), (px - 18, py), (px + 18, py), (px + 24, py - 30)], LINE, 3, opacity=0.6)
    for _, (px, py, size) in act["indoor"]:
        dashed_ring(s, px, py, size * 0.42)
    return s


ROOMS = {"bakery": draw_bakery_room, "greenhouse": draw_greenhouse_room, "toyshop": draw_toyshop_room}


def draw_background(awning):
    s = Svg(BG_W, BG_H)
    s.rect(0, 0, BG_W, BG_H, 0, s.linear(lighter(SKY, 0.55), lighter(SKY, 0.2)))
    for cx, cy, r in ((150, 260, 60), (560, 380, 80), (360, 180, 46)):
        s.circle(cx, cy, r, WHITE, opacity=0.55)
        s.circle(cx + r * 0.8, cy + 10, r * 0.7, WHITE, opacity=0.55)
    s.rect(0, BG_H * 0.62, BG_W, BG_H * 0.38, 0, s.linear(lighter(MINT, 0.35), MINT))
    s.ellipse(BG_W / 2, BG_H * 0.62, BG_W * 0.8, 60, lighter(MINT, 0.45))
    for x in range(40, BG_W, 90):
        s.circle(x, BG_H * 0.66 + (x % 3) * 30, 10, lighter(awning, 0.4), opacity=0.8)
    return s


def draw_tile(awning, wall, completed):
    s = Svg(TILE_W, TILE_H)
    edge = darker(BUTTER, 0.3) if completed else darker(wall, 0.35)
    s.rect(6, 12, TILE_W - 12, TILE_H - 18, 36, BROWN, opacity=0.14)
    s.rect(6, 6, TILE_W - 12, TILE_H - 18, 36, s.linear(lighter(SKY, 0.5), lighter(MINT, 0.3)), edge, 6)
    s.rect(60, 110, 180, 140, 14, s.linear(lighter(wall, 0.3), wall), darker(wall, 0.35), 4)
    s.polygon([(46, 124), (254, 124), (236, 76), (64, 76)], s.linear(lighter(awning, 0.2), awning), darker(awning, 0.35),
              4)
    s.rect(126, 170, 48, 80, 8, lighter(BUTTER, 0.3) if completed else darker(wall, 0.25), darker(wall, 0.4), 3)
    s.rect(76, 150, 40, 46, 8, lighter(SKY, 0.3), darker(wall, 0.4), 3)
    s.rect(184, 150, 40, 46, 8, lighter(SKY, 0.3), darker(wall, 0.4), 3)
    if completed:
        s.circle(244, 58, 34, s.linear(lighter(BUTTER, 0.3), BUTTER), darker(BUTTER, 0.4), 4)
        s.polyline([(228, 58), (240, 70), (262, 46)], WHITE, 8)
    return s


def layout_pos(x, y):
    """SVG point (y down) to a position in the template (centre origin, y up)."""
    return (x - W / 2, H / 2 - y)


def sign_text():
    """The shop's name on the sign board, set by the view in the player's language."""
    x, y, w, h = SIGN
    return {"name": "signText", "pos": list(layout_pos(x + w / 2, y + h / 2 + 2)), "size": [w - 28, h - 10],
            "components": [{"type": "Text", "text": "", "fontSize": 30, "color": "#7C4A2E", "bold": True},
                           {"type": "Text2DOutline", "color": "#FFF6E6", "width": 2}]}


def main():
    points = emoji_font.mapped_code_points()
    problems = []
    sprites_doc = json.loads((ASSETS / "sprites.json").read_text(encoding="utf-8"))
    sprites = {k: v for k, v in sprites_doc["sprites"].items() if not k.startswith("fitmentActivity")}
    out_dir = ASSETS / "sprites" / "activity"
    out_dir.mkdir(parents=True, exist_ok=True)
    for old in out_dir.glob("*.svg"):
        old.unlink()
    for old in (ASSETS / "layouts").glob("FitmentActivity*.json"):
        old.unlink()

    def svg(name, drawing):
        (out_dir / (name + ".svg")).write_text(drawing.text(), encoding="utf-8")
        sprites[name] = {"file": "sprites/activity/%s.svg" % name, "w": drawing.w, "h": drawing.h}

    def piece(glyph):
        if ord(glyph) not in points:
            problems.append("glyph U+%04X missing from the emoji font" % ord(glyph))
        name = "fitmentActivityPiece_%04X" % ord(glyph)
        sprites[name] = {"emoji": glyph, "w": rooms.TILE, "h": rooms.TILE}
        return name

    def inside(x, y, size, what):
        if x - size / 2 < 0 or x + size / 2 > W or y - size / 2 < 0 or y + size / 2 > H:
            problems.append("%s leaves its building" % what)

    def pieces(run, first):
        out = []
        for k, (glyph, (x, y, size)) in enumerate(run, start=first):
            inside(x, y, size, glyph)
            out.append(rooms.node_image("piece%d" % k, piece(glyph), layout_pos(x, y), (size, size), preserve=True))
        return out

    rows = []
    for a, act in enumerate(ACTIVITIES, start=1):
        stem = "fitmentActivity%02d" % a
        for run in (act["outdoor"], act["indoor"]):
            glyphs = [g for g, _ in run]
            if len(set(glyphs)) != len(glyphs):
                problems.append("%s repeats a piece" % act["name"])
        svg(stem + "Outdoor", draw_storefront(act))
        svg(stem + "OutdoorLine", draw_storefront_outline(act))
        svg(stem + "ClosedDoor", draw_door(act["awning"], act["wall"], False))
        svg(stem + "Door", draw_door(act["awning"], act["wall"], True))
        svg(stem + "Background", draw_background(act["awning"]))
        svg(stem + "Page", draw_tile(act["awning"], act["wall"], False))
        svg(stem + "PageCompleted", draw_tile(act["awning"], act["wall"], True))
        svg(stem + "Indoor", ROOMS[act["room"]](act))
        svg(stem + "IndoorLine", ROOMS[act["room"]](act, outline=True))

        base = rooms.node_image("base", stem + "Outdoor", (0, 0), (W, H))
        base["children"] = [sign_text()]
        dx, dy, dw, dh = DOOR
        door = rooms.node_image("door", stem + "ClosedDoor", layout_pos(dx + dw / 2, dy + dh / 2), (dw, dh))
        outdoor_children = [base, door] + pieces(act["outdoor"], 2)
        indoor_children = [rooms.node_image("base", stem + "Indoor", (0, 0), (W, H))] + pieces(act["indoor"], 1)
        for suffix, children in (("Outdoor", outdoor_children), ("Indoor", indoor_children)):
            address = "FitmentActivity%02d%s" % (a, suffix)
            doc = {"name": address, "size": [W, H], "children": children}
            (ASSETS / "layouts" / (address + ".json")).write_text(json.dumps(doc, ensure_ascii=False, indent=1) + "\n",
                                                                  encoding="utf-8")
        rows.append({
            "FitmentActivityLevelID": a,
            "FitmentActivityPageAddress": stem + "Page",
            "FitmentActivityPageCompletedAddress": stem + "PageCompleted",
            "FitmentActivityBackGroundAddress": stem + "Background",
            "FitmentActivityBuildingAddress": "FitmentActivity%02dOutdoor" % a,
            "FitmentActivityBuildingName": act["name"],
            "FitmentActivityBuildingLine": stem + "OutdoorLine",
            "FitmentActivityBuildingChangeNumber": 1,
            "FitmentActivityBuildingChangeAddress": stem + "Door",
            "FitmentActivityIndoorBuildingAddress": "FitmentActivity%02dIndoor" % a,
            "FitmentActivityIndoorBuildingLine": stem + "IndoorLine",
            "ActivityPropAddress": stem + "Page",
            "ActivityPropName": act["name"],
        })
    if problems:
        sys.exit("\n".join(problems))

    def write_table(name, table):
        (ASSETS / "tables" / (name + ".json")).write_text(json.dumps(table, ensure_ascii=False) + "\n", encoding="utf-8")

    write_table("FitmentActivityConfig", rows)
    write_table("FitmentActivityData", [{"FitmentActivityLevelID": r["FitmentActivityLevelID"],
                                         "FitmentActivityLocked": False, "FitmentActivityFinished": False,
                                         "FitmentActivityAwardGet": False} for r in rows])
    sprites_doc["sprites"] = dict(sorted(sprites.items()))
    (ASSETS / "sprites.json").write_text(json.dumps(sprites_doc, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print("%d activities" % len(rows))


if __name__ == "__main__":
    main()
