#!/usr/bin/env python3
"""Writes the decoration main line: the tables FitmentCollectionConfig,
FitmentLevelConfig (the activity tables: make_activities.py), the packaged defaults of the
four decoration saves, one building template per set
(assets/layouts/FitmentBuilding<NN>.json), the room drawings and their
outlines (assets/sprites/decoration/) and their catalogue entries.

A building is a little house cut open: child 0 is the room drawn as SVG
(roof, walls, window, shelves, floor), children 1..n are its pieces,
household things from the emoji font standing on the shelves and the floor.
The outline is the same room as a pale line drawing with a dashed ring where
each piece belongs.

How many pieces, against the puzzle (fragments are the currency):

  Income over the 100 small levels, no adverts: each level of ten small
  levels pays 1 fragment for eight of its wins, 3 for its fifth and 5 for
  its tenth (tools/levels/make_levels.py: AwardProb 0/1/2), so
  10 x (8x1 + 3 + 5) = 160 fragments. A finished set pays 10 fragments back;
  the last set's comes when nothing is left to buy, so 14 x 10 = 140 of them
  can be spent: 300 fragments in all.

  Cost: one fragment per piece. PIECES below sums to 282: the sets take
  all but about 18 of what a player earns without adverts, so the main line
  ends about when the tenth level does (the first sets are small: set 1 is
  done after six wins and its reward nearly pays set 2).

  Adverts go on top: the win double adds up to 10 x (8x1 + 3x2 + 5x4) = 340,
  each get-decoration advert 10 (five a day), an activity's reward 20
  (40 doubled); a player who watches them finishes the main line sooner.

Run from anywhere: python3 tools/decoration/make_decoration.py
"""
import json
import math
import pathlib
import random
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "spritegen"))

import emoji_font  # noqa: E402
from svg import (BROWN, BROWN_DARK, BUTTER, BUTTER_DEEP, CORAL, CORAL_DEEP, CREAM, CREAM_DEEP, CREAM_LIGHT,  # noqa: E402
                 LAVENDER, MINT, MINT_DEEP, PEACH, ROSE, SKY, WHITE, Svg, darker, dashed_stroke, ellipse_outline,
                 lighter, mix)
from chrome import padlock, star  # noqa: E402

ASSETS = ROOT / "assets"
TILE = 128  # native size of an emoji sprite
ROOM_W, ROOM_H = 600, 560

# (collection name, [(building name, wall, floor, wallpaper, pieces), ...]).
# Pieces are listed big first: the first ones stand on the floor.
COLLECTIONS = [
    ("暖暖小窝", [
        ("温馨客厅", PEACH, "#C98E62", "stripes", "🛋🪴📺🕰🖼🧸"),
        ("安睡卧室", LAVENDER, "#B98A6A", "dots", "🛏🧸🪞⏰👗🕯📖🎀"),
        ("香香厨房", MINT, "#D9C3A0", "tiles", "🍳🫖🥘🍞🧂🥛🍎🍯🧁🫙"),
        ("泡泡浴室", SKY, "#E8E1D6", "tiles", "🛁🚿🧴🧼🪥🧽🧻🦆🪞🫧🐚🌿"),
        ("小小书房", BUTTER, "#A97B58", "stripes", "🪑💻📚🌍🔭🕯📓🖊📐🗂📎📜⏳🧮"),
    ]),
    ("花园小镇", [
        ("阳光花房", MINT, "#BFA07E", "dots", "🪴🌵🌻🌷🌼🌸🌿🍀🌱🪻🌹🌺🪷🍄🐝🦋"),
        ("悠闲阳台", SKY, "#C9B08E", "stripes", "🪑🪴🧺🪁☂🍹🎐🐦🌞🏮🌻🌿🍋🪣📖☕🕯🌼"),
        ("团圆餐厅", PEACH, "#A97B58", "dots", "🍽🍰🍜🥗🍝🥖🍇🍉🫖🥤🍲🕯🧁🍎🥐🍯🧀🥛🍪🌷"),
        ("清香茶室", "#E7D9B8", "#B98A6A", "tiles", "🫖🍵🍡🍘🎋🏮🪭🎎🎐🌸🪷🍙🥮🪵🍶🥢🕯🪴🍊🍑🎑🧧"),
        ("彩虹画室", ROSE, "#C9A27E", "stripes", "🖼🎨🖌🖍🗿🪆📐✂🎭🧵🪡🧶📸🏺🪴🕯📏✏📌🖇📋🗃📓🪑"),
    ]),
    ("海边木屋", [
        ("童趣儿童房", BUTTER, "#C98E62", "dots", "🧸🪀🪁🎈🚂🧩🪆🎲🦖🚀🎠🤖🎨🪅🥁🎮🧃🛼🎁🦆🐢🪄🎃🧁"),
        ("音乐琴房", LAVENDER, "#8F6A52", "stripes", "🎹🎻🎸🥁🎷🎺🪗🪕🎤🎧📻🎼🪘🪇🪈🔔📯🕯🪴🖼🎵🎶🕰📚🪑☕"),
        ("神秘阁楼", "#D9C7A8", "#8F6A52", "stripes", "🧳📦🕰🗝🕯🪜🧵🪆📻🖼🎩🦉🕸🧺🪣🗺🧭📜🔭🪔🧸📚⏳🪞🎻🗃"),
        ("清爽洗衣房", SKY, "#DCD3C4", "tiles", "🧺🧦👕👖🧼🫧🧴🪣🧽👗🧣🧤🩳🧷🧹🪥🧻🦆🪴🕰👚👟🎀🧥🪞🧢🛁🌿"),
        ("欢迎玄关", CORAL, "#A97B58", "dots", "🚪🧥👢👟☂🔑🎒🧢🪞🪴🖼🕰🐕📬🧣👒🛍👜🎩🧤🪑🕯🌷🔔📦🗝🧸🐈"),
    ]),
]

PIECES = [len(p) for _, sets in COLLECTIONS for (_, _, _, _, p) in sets]

# The activities (outdoor and indoor buildings) and their tables are written
# by make_activities.py beside this file.


def glyphs(text):
    # Some pieces carry a variation selector in the source; the sprite is the
    # base code point.
    return [c for c in text if c not in "\ufe0f"]


def layout_rows(n):
    """Rows of pieces from the floor up: (count per row), big rows first."""
    cols = max(2, math.ceil(math.sqrt(n * 1.6)))
    rows = math.ceil(n / cols)
    out = []
    left = n
    for r in range(rows):
        k = math.ceil(left / (rows - r))
        out.append(k)
        left -= k
    return out


def piece_places(n, seed):
    """(x, y, size) per piece in SVG coordinates (y down), floor row first."""
    rnd = random.Random(seed)
    rows = layout_rows(n)
    inner_left, inner_right = 64, ROOM_W - 64
    floor_y = 500  # bottom of the floor row's pieces
    top_y = 200    # the highest shelf's pieces reach up to here
    row_h = (floor_y - top_y) / len(rows)
    places = []
    for r, count in enumerate(rows):
        base = floor_y - r * row_h
        span = (inner_right - inner_left) / count
        size = min(span * 0.86, row_h * (0.96 if r == 0 else 0.84), 170 if r == 0 else 130)
        for i in range(count):
            x = inner_left + span * (i + 0.5) + rnd.uniform(-span * 0.06, span * 0.06)
            y = base - size / 2
            places.append((x, y, size))
    return places, rows, row_h, floor_y


def shelf_lines(rows, row_h, floor_y):
    return [floor_y - r * row_h for r in range(1, len(rows))]


def draw_house_shape(s, wall, floor, outline_only=False, paper="stripes"):
    """The cut-open house: roof, back wall, floor; returns nothing."""
    w, h = ROOM_W, ROOM_H
    roof = [(w / 2, 8), (w - 10, 118), (10, 118)]
    if outline_only:
        line = mix(BROWN, WHITE, 0.45)
        s.polygon(roof, lighter(CREAM_LIGHT, 0.2), line, 5, opacity=0.9)
        s.rect(30, 110, w - 60, h - 130, 26, lighter(CREAM_LIGHT, 0.2), line, 5, opacity=0.9)
        s.polyline([(30, 470), (w - 30, 470)], line, 4, opacity=0.7)
        s.rect(w / 2 - 62, 140, 124, 96, 16, None, line, 4, opacity=0.6)
        return
    # Ground shadow and the roof.
    s.ellipse(w / 2, h - 10, w * 0.46, 12, BROWN, opacity=0.16)
    s.polygon([(x, y + 6) for x, y in roof], BROWN, opacity=0.12)
    s.polygon(roof, s.linear(lighter(CORAL, 0.2), darker(CORAL, 0.1)), darker(CORAL, 0.35), 4)
    s.polygon([(w / 2, 30), (w - 60, 108), (60, 108)], None, WHITE, 3, opacity=0.35)
    s.circle(w / 2, 76, 22, CREAM_LIGHT, darker(CORAL, 0.35), 4)
    s.circle(w / 2, 76, 12, SKY, None)
    # Walls.
    s.rect(30, 116, w - 60, h - 136, 24, BROWN, opacity=0.12)
    s.rect(30, 110, w - 60, h - 136, 24, s.linear(lighter(wall, 0.45), lighter(wall, 0.15)), darker(wall, 0.35), 4)
    if paper == "stripes":
        for x in range(70, w - 40, 48):
            s.rect(x, 122, 16, 340, 8, WHITE, opacity=0.22)
    elif paper == "dots":
        for row, y in enumerate(range(146, 460, 44)):
            for x in range(66 + (row % 2) * 22, w - 50, 44):
                s.circle(x, y, 5, WHITE, opacity=0.35)
    else:
        for y in range(130, 460, 36):
            s.polyline([(44, y), (w - 44, y)], WHITE, 2, opacity=0.3)
        for x in range(62, w - 40, 36):
            s.polyline([(x, 122), (x, 462)], WHITE, 2, opacity=0.3)
    # Window with sky and a little sun.
    s.rect(w / 2 - 62, 140, 124, 96, 16, s.linear(lighter(SKY, 0.3), SKY), darker(wall, 0.4), 5)
    s.circle(w / 2 + 30, 168, 12, BUTTER, None, opacity=0.9)
    s.polyline([(w / 2, 142), (w / 2, 234)], darker(wall, 0.4), 4)
    s.polyline([(w / 2 - 60, 188), (w / 2 + 60, 188)], darker(wall, 0.4), 4)
    # Floor.
    s.rect(34, 462, w - 68, h - 500, 18, s.linear(lighter(floor, 0.1), darker(floor, 0.1)), darker(floor, 0.35), 3)
    for x in range(90, w - 40, 70):
        s.polyline([(x, 468), (x - 14, h - 42)], darker(floor, 0.3), 2, opacity=0.5)
    s.rect(34, 456, w - 68, 12, 6, lighter(CREAM, 0.2), darker(wall, 0.3), 2)


def draw_room(wall, floor, paper, places, shelves):
    s = Svg(ROOM_W, ROOM_H)
    draw_house_shape(s, wall, floor, paper=paper)
    for y in shelves:
        s.rect(52, y, ROOM_W - 104, 12, 6, BROWN, opacity=0.14)
        s.rect(48, y - 4, ROOM_W - 96, 12, 6, s.linear(lighter(CREAM_DEEP, 0.2), darker(CREAM_DEEP, 0.15)),
               darker(CREAM_DEEP, 0.4), 2)
    # A soft spot on the shelf or floor where each piece stands.
    for x, y, size in places:
        s.ellipse(x, y + size * 0.46, size * 0.36, size * 0.07, BROWN, opacity=0.10)
    return s


def draw_outline(places, shelves):
    s = Svg(ROOM_W, ROOM_H)
    draw_house_shape(s, None, None, outline_only=True)
    line = mix(BROWN, WHITE, 0.45)
    for y in shelves:
        s.polyline([(56, y), (ROOM_W - 56, y)], line, 4, opacity=0.6)
    for x, y, size in places:
        r = size * 0.42
        s.circle(x, y, r, WHITE, opacity=0.35)
        # Dashes drawn one by one (the rasteriser's own dashes stray).
        dashes = max(8, int(2 * math.pi * r / 18))
        for i in range(dashes):
            a0 = 2 * math.pi * i / dashes
            a1 = a0 + 2 * math.pi / dashes * 0.55
            pts = [(x + r * math.cos(a0 + (a1 - a0) * t / 4), y + r * math.sin(a0 + (a1 - a0) * t / 4)) for t in range(5)]
            s.polyline(pts, line, 4)
    return s


def node_image(name, sprite, pos, size, raycast=True, preserve=False):
    comp = {"type": "Image", "sprite": sprite}
    if not raycast:
        comp["raycastTarget"] = False
    if preserve:
        comp["preserveAspect"] = True
    return {"name": name, "pos": [round(pos[0], 1), round(pos[1], 1)], "size": [round(size[0], 1), round(size[1], 1)],
            "components": [comp]}


def piece_sprite(glyph):
    return "fitmentPiece_%04X" % ord(glyph)




# --- the screen's own chrome ---------------------------------------------------

def ui_star(w, h):
    s = Svg(w, h)
    s.glow(w / 2, h / 2, w * 0.48, h * 0.48, BUTTER, 0.6)
    s.polygon(star(w / 2, h / 2 + 4, w * 0.36, w * 0.16), BROWN, opacity=0.15)
    s.polygon(star(w / 2, h / 2, w * 0.36, w * 0.16), s.linear(lighter(BUTTER, 0.4), BUTTER), BUTTER_DEEP, 4)
    s.circle(w * 0.42, h * 0.4, w * 0.05, WHITE, opacity=0.7)
    return s


def ui_lock(w, h):
    s = Svg(w, h)
    padlock(s, w / 2, h * 0.42, w * 0.62)
    return s


def ui_ribbon(w, h):
    s = Svg(w, h)
    s.path("M30 20 L0 20 L22 46 L0 72 L60 72 Z", darker(CORAL, 0.2), darker(CORAL, 0.4), 3)
    s.path("M%g 20 L%g 20 L%g 46 L%g 72 L%g 72 Z" % (w - 30, w, w - 22, w, w - 60), darker(CORAL, 0.2),
           darker(CORAL, 0.4), 3)
    s.rect(34, 14, w - 68, 66, 20, BROWN, opacity=0.14)
    s.rect(34, 8, w - 68, 66, 20, s.linear(lighter(CORAL, 0.25), CORAL), CORAL_DEEP, 3)
    s.rect(52, 14, w - 104, 14, 7, WHITE, opacity=0.35)
    return s


def ui_pill(w, h):
    s = Svg(w, h)
    s.rect(2, 6, w - 4, h - 8, (h - 8) / 2, BROWN, opacity=0.15)
    s.rect(2, 2, w - 4, h - 8, (h - 8) / 2, s.linear(lighter(MINT, 0.3), MINT), MINT_DEEP, 3)
    return s


def ui_badge(w, h):
    s = Svg(w, h)
    s.circle(w / 2, h / 2 + 3, w / 2 - 3, BROWN, opacity=0.15)
    s.circle(w / 2, h / 2, w / 2 - 3, s.linear(lighter(CORAL, 0.3), CORAL), CORAL_DEEP, 3)
    return s


def ui_empty_badge(w, h):
    """On the generator when no fragment is left: a plus in a white drop."""
    s = Svg(w, h)
    s.circle(w / 2, h / 2 + 3, w / 2 - 3, BROWN, opacity=0.15)
    s.circle(w / 2, h / 2, w / 2 - 3, WHITE, MINT_DEEP, 4)
    s.rect(w / 2 - 5, h * 0.25, 10, h * 0.5, 5, MINT_DEEP)
    s.rect(w * 0.25, h / 2 - 5, w * 0.5, 10, 5, MINT_DEEP)
    return s


def ui_hint(w, h):
    """The outline toggle: a dashed slot with a piece sliding in ("show the slots")."""
    s = Svg(w, h)
    s.round_button(w / 2, h / 2 - 3, w / 2 - 8, SKY)
    s.body.append(dashed_stroke([(28, 38), (66, 38), (66, 76), (28, 76), (28, 38)], 5.5, 4, WHITE, 4, "round"))
    s.rect(46, 24, 30, 30, 6, "#FFF1AB", "#8BA7B8", 3)
    return s


def ui_slot_ring(w, h):
    """Round the slot of the piece being dragged: a warm dashed ring."""
    s = Svg(w, h)
    r = w / 2 - 6
    s.glow(w / 2, h / 2, r, r, BUTTER, 0.35)
    s.body.append(dashed_stroke(ellipse_outline(w / 2, h / 2, r, r), 14, 10, BUTTER_DEEP, 8, "round"))
    s.body.append(dashed_stroke(ellipse_outline(w / 2, h / 2, r, r), 14, 10, WHITE, 3, "round"))
    return s


def ui_backdrop(w, h):
    s = Svg(w, h)
    s.rect(0, 0, w, h, 0, s.linear(lighter(PEACH, 0.6), lighter(MINT, 0.55)))
    for i, (x, y, r) in enumerate([(110, 180, 90), (620, 420, 120), (80, 900, 110), (650, 1250, 90), (360, 1450, 70)]):
        s.circle(x, y, r, WHITE, opacity=0.25)
    return s


UI_SPRITES = {
    "fitmentUiStar": (160, 160, ui_star),
    "fitmentUiLock": (96, 96, ui_lock),
    "fitmentUiRibbon": (520, 92, ui_ribbon),
    "fitmentUiPill": (130, 48, ui_pill),
    "fitmentUiBadge": (56, 56, ui_badge),
    "fitmentUiEmpty": (64, 64, ui_empty_badge),
    "fitmentUiHint": (104, 104, ui_hint),
    "fitmentUiSlotRing": (160, 160, ui_slot_ring),
    "fitmentUiBackdrop": (720, 1560, ui_backdrop),
}

# --- the screen's layout -----------------------------------------------------

BROWN_TEXT = "#5B4034"


def n(name, anchors="center", pos=(0, 0), size=(100, 100), comps=None, children=None, active=True, pivot=None,
      scale=None):
    d = {"name": name}
    if anchors != "center":
        d["anchors"] = anchors
    if pivot:
        d["pivot"] = list(pivot)
    d["pos"] = list(pos)
    d["size"] = list(size)
    if scale is not None:
        d["scale"] = scale
    if not active:
        d["active"] = False
    if comps:
        d["components"] = comps
    if children:
        d["children"] = children
    return d


def img(sprite, color=None, raycast=True, preserve=False):
    c = {"type": "Image", "sprite": sprite}
    if color:
        c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    if preserve:
        c["preserveAspect"] = True
    return c


def txt(text, size=32, color=BROWN_TEXT, bold=False, align=None):
    c = {"type": "Text", "text": text, "fontSize": size, "color": color}
    if bold:
        c["bold"] = True
    if align:
        c["alignment"] = align
    return c


def outline(color, width=3):
    return {"type": "Text2DOutline", "color": color, "width": width}


BUTTON = {"type": "Button"}


def label(text, size=36, color="#FFFFFF", edge="#7c5751", pos=(0, 4), box=(260, 80)):
    return n("label", pos=pos, size=box, comps=[txt(text, size, color, True), outline(edge)])


def counter(name, x, icon, text_name, button_name):
    return n(name, "top", (x, -80), (250, 80), [img("mainCounterBar")], [
        n("icon", pos=(-100, 3), size=(70, 70), comps=[img(icon, raycast=False)]),
        n(text_name, pos=(0, 3), size=(130, 56), comps=[txt("0", 34, BROWN_TEXT, True)]),
        n(button_name, pos=(104, 3), size=(60, 60), comps=[img("mainPlus"), BUTTON]),
    ])


def dark_bg(name):
    return n(name, "stretch", (0, 0), (0, 0), [img("", "#2B1D16B0"), BUTTON])


def card(title, w, h, children):
    return n("card", pos=(0, 0), size=(w, h), comps=[img("panelBackground")], children=[
        n("titleBar", "top", (0, -10), (w - 120, 100), [img("panelTitleBar", raycast=False)], [
            n("title", pos=(0, 6), size=(w - 160, 70), comps=[txt(title, 40, "#FFFFFF", True), outline("#7c5751")]),
        ]),
    ] + children)


def cell_template():
    return n("buildingExample", "top", (0, 0), (224, 252), [img("hexagonCell", raycast=False)], [
        n("normal", "stretch", (0, 0), (0, 0), None, [
            n("textDFName", pos=(0, 86), size=(190, 40), comps=[txt("", 28, BROWN_TEXT, True), outline("#FFFFFF", 3)]),
            n("dFCurrent", pos=(0, -88), size=(112, 44), comps=[img("fitmentUiPill", raycast=False)], children=[
                n("textDFCurrentNumber", pos=(0, 2), size=(104, 40),
                  comps=[txt("0/0", 28, "#FFFFFF", True), outline("#3F7A50", 2)]),
            ]),
            n("fitmentTreasureBoxFX", pos=(0, 0), size=(200, 200), comps=[img("fitmentTreasureBoxFX", raycast=False)]),
            n("fitmentTreasureBox", pos=(0, 0), size=(116, 116), comps=[img("fitmentTreasureBox"), BUTTON]),
        ]),
        n("darkUnderFrameFull", pos=(0, 0), size=(224, 252), comps=[img("darkUnderFrameFull", raycast=False)]),
        n("unLockedBuilding", pos=(0, 0), size=(180, 168), comps=[img("", "#FFFFFFC8", raycast=False, preserve=True)]),
        n("lockedTips", pos=(0, -20), size=(160, 150), children=[
            n("lockIcon", pos=(0, 10), size=(84, 84), comps=[img("fitmentUiLock", raycast=False)]),
            n("lockText", pos=(0, -54), size=(160, 40), comps=[txt("未解锁", 28, "#FFFFFF", True), outline("#5B4034")]),
        ]),
    ])


def panel_layout():
    templates = n("templates", pos=(0, 0), size=(0, 0), active=False, children=[
        n("collectionTitleExample", "top", (0, 0), (720, 150), pivot=(0.5, 1), children=[
            n("ribbon", "top", (0, -50), (520, 92), [img("fitmentUiRibbon", raycast=False)], [
                n("textCollectionTitleName", pos=(0, 6), size=(420, 64),
                  comps=[txt("", 38, "#FFFFFF", True), outline("#7c5751")]),
            ]),
        ]),
        cell_template(),
        n("awardExample", pos=(0, 0), size=(190, 190), comps=[img("hexagonCell", raycast=False)], children=[
            n("propImage", pos=(0, 16), size=(110, 110), comps=[img("", raycast=False, preserve=True)]),
            n("propNumber", pos=(0, -62), size=(170, 50), comps=[txt("0", 38, BROWN_TEXT, True), outline("#FFFFFF", 3)]),
        ]),
    ])
    column = n("scrollView", "stretch", (0, -125), (0, -250), [{"type": "ScrollView", "content": "buildingGenerator",
                                                                "horizontal": False, "vertical": True}], [
        n("buildingGenerator", "top-stretch", (0, 0), (0, 200), None, None, pivot=(0.5, 1)),
    ])
    tabs = n("tabs", "top", (0, -190), (720, 110), None, [
        n("btnMainThread", pos=(-160, 0), size=(300, 110), comps=[img("btnMainThreadSelect"), BUTTON],
          children=[label("主线")]),
        n("btnActivities", pos=(160, 0), size=(300, 110), comps=[img("btnActivities"), BUTTON],
          children=[label("活动")]),
    ])
    activity_page = n("ActivityPagePanel", "stretch", (0, -125), (0, -250), [img("", "#FFF6E6")], [
        n("emptyText", pos=(0, 80), size=(600, 120), comps=[txt("活动建筑即将开放，敬请期待", 34, "#9A8F83", True)]),
    ], active=False)
    view = n("FitmentPlayPanel", "stretch", (0, 0), (0, 0), [img("fitmentUiBackdrop")], [
        n("titleBar", "top", (0, -80), (460, 100), [img("panelTitleBar", raycast=False)], [
            n("textTitleName", pos=(0, 6), size=(420, 70), comps=[txt("", 38, "#FFFFFF", True), outline("#7c5751")]),
        ]),
        n("btnfitmentPlayBack", "top-left", (70, -80), (96, 96), [img("btnBack"), BUTTON]),
        n("btnfitmentTips", "top-right", (-70, -80), (104, 104), [img("fitmentUiHint"), BUTTON]),
        n("viewBuilding", pos=(0, 120), size=(600, 560), children=[
            n("buildingGenerator", pos=(0, 0), size=(600, 560)),
        ]),
        n("btnGeneratorBuilding", "bottom", (0, 190), (170, 170), [img("fitmentOpenBox"), BUTTON], [
            n("btnfitmentSmallSure", pos=(60, 60), size=(60, 60), comps=[img("fitmentUiEmpty", raycast=False)],
              active=False),
            n("generatorBuildingNumber", pos=(62, 62), size=(60, 60), comps=[img("fitmentUiBadge", raycast=False)],
              children=[n("textGeneratorBuildingNumber", pos=(0, 2), size=(60, 44),
                          comps=[txt("0", 28, "#FFFFFF", True), outline("#9C3B30", 2)])]),
        ]),
        n("generatorHint", "bottom", (0, 70), (600, 50), comps=[txt("点击礼盒获得装饰，拖到虚线位置摆好", 28, BROWN_TEXT)]),
        n("imageGenerator", "bottom", (0, 470), (10, 10)),
        n("finishStar", pos=(0, 0), size=(120, 120), comps=[img("fitmentUiStar", raycast=False)], active=False),
    ], active=False)
    win = n("FitmentWinPanel", "stretch", (0, 0), (0, 0), None, [
        dark_bg("FitmentWinDarkBG"),
        card("装修完成", 640, 820, [
            n("fitmentGenerator", pos=(0, 60), size=(300, 280)),
            n("winText", pos=(0, -150), size=(520, 60), comps=[txt("太棒了！这里焕然一新", 32, BROWN_TEXT, True)]),
            n("btnFitmentWinGetAward", pos=(0, -290), size=(380, 110), comps=[img("btnGreen"), BUTTON],
              children=[label("领取奖励", 40, "#FFFFFF", "#3F7A50", box=(360, 90))]),
            n("btnFitmentWinBack", "top-right", (-30, -30), (84, 84), [img("btnClose"), BUTTON]),
        ]),
    ], active=False)
    receive = n("ReceiveAwardPanel", "stretch", (0, 0), (0, 0), None, [
        dark_bg("ReceiveAwardDarkBG"),
        card("完成奖励", 620, 700, [
            n("receiveAwardGenerator", pos=(0, 90), size=(440, 200)),
            n("btnGetDoubleAward", pos=(0, -110), size=(420, 110), comps=[img("btnOrange"), BUTTON], children=[
                n("advertIcon", pos=(-160, 0), size=(56, 56), comps=[img("adIcon", raycast=False)]),
                label("看广告 ×4 领取", 36, "#FFFFFF", "#9C5B30", pos=(25, 4), box=(330, 90)),
            ]),
            n("btnGetAward", pos=(0, -240), size=(320, 100), comps=[img("btnGreen"), BUTTON],
              children=[label("直接领取", 36, "#FFFFFF", "#3F7A50", box=(300, 86))]),
            n("clickRAClose", "top-right", (-30, -30), (84, 84), [img("btnClose"), BUTTON]),
        ]),
    ], active=False)
    prompt = n("SelectObtainDTPanel", "stretch", (0, 0), (0, 0), None, [
        dark_bg("SODTdarkBG"),
        card("装修碎片不足", 620, 720, [
            n("icon", pos=(0, 130), size=(150, 150), comps=[img("decorationFragments", raycast=False)]),
            n("textGetDTNumber", pos=(90, 60), size=(140, 60), comps=[txt("×10", 40, BROWN_TEXT, True),
                                                                      outline("#FFFFFF", 3)]),
            n("promptText", pos=(0, -10), size=(540, 60), comps=[txt("闯关或看广告获得装修碎片", 30, BROWN_TEXT)]),
            n("btnDTTipsAdd", pos=(0, -120), size=(420, 110), comps=[img("btnOrange"), BUTTON], children=[
                n("advertIcon", pos=(-160, 0), size=(56, 56), comps=[img("adIcon", raycast=False)]),
                label("看广告领取", 36, "#FFFFFF", "#9C5B30", pos=(25, 4), box=(330, 90)),
            ]),
            n("btnGetDTToPlay", pos=(0, -250), size=(380, 104), comps=[img("btnGreen"), BUTTON],
              children=[label("去闯关", 38, "#FFFFFF", "#3F7A50", box=(340, 90))]),
            n("clickSODTClose", "top-right", (-30, -30), (84, 84), [img("btnClose"), BUTTON]),
        ]),
    ], active=False)
    return n("FitmentPanel", "stretch", (0, 0), (0, 0), None, [
        n("background", "stretch", (0, 0), (0, 0), [img("fitmentUiBackdrop")]),
        templates,
        column,
        n("topBar", "top-stretch", (0, 0), (0, 250), [img("", "#FFF1DCF0")], pivot=(0.5, 1), children=[
            n("btnfitmentBack", "top-left", (70, -80), (96, 96), [img("btnBack"), BUTTON]),
            counter("coinBar", -60, "coinIMG", "textCoinNumber", "btnGetCoin"),
            counter("decorationBar", 205, "decorationFragments", "textDecorationFragmentsNumber", "btnGetDecoration"),
            tabs,
        ]),
        activity_page,
        n("FitmentActivityPlayPanel", "stretch", (0, 0), (0, 0), active=False),
        view,
        win,
        receive,
        prompt,
    ])


def main():
    points = emoji_font.mapped_code_points()
    problems = []
    sprites_doc = json.loads((ASSETS / "sprites.json").read_text(encoding="utf-8"))
    sprites = {k: v for k, v in sprites_doc["sprites"].items()
               if not k.startswith(("fitmentPiece_", "fitmentRoom", "fitmentUi"))}
    out_dir = ASSETS / "sprites" / "decoration"
    out_dir.mkdir(parents=True, exist_ok=True)
    for old in out_dir.glob("fitment*.svg"):
        old.unlink()
    for old in (ASSETS / "layouts").glob("FitmentBuilding*.json"):
        old.unlink()

    collections, levels = [], []
    set_id = 0
    for c, (title, sets) in enumerate(COLLECTIONS, start=1):
        collections.append({"FitmentCollectionID": c, "FitmentCollectionName": title, "CollectionNumber": len(sets)})
        for name, wall, floor, paper, pieces in sets:
            set_id += 1
            run = glyphs(pieces)
            if len(set(run)) != len(run):
                problems.append("%s repeats a piece" % name)
            for g in run:
                if ord(g) not in points:
                    problems.append("%s: glyph U+%04X missing from the emoji font" % (name, ord(g)))
                sprites[piece_sprite(g)] = {"emoji": g, "w": TILE, "h": TILE}
            places, rows, row_h, floor_y = piece_places(len(run), seed=set_id)
            shelves = shelf_lines(rows, row_h, floor_y)
            room = "fitmentRoom%02d" % set_id
            line = room + "Line"
            (out_dir / (room + ".svg")).write_text(draw_room(wall, floor, paper, places, shelves).text(), encoding="utf-8")
            (out_dir / (line + ".svg")).write_text(draw_outline(places, shelves).text(), encoding="utf-8")
            sprites[room] = {"file": "sprites/decoration/%s.svg" % room, "w": ROOM_W, "h": ROOM_H}
            sprites[line] = {"file": "sprites/decoration/%s.svg" % line, "w": ROOM_W, "h": ROOM_H}
            address = "FitmentBuilding%02d" % set_id
            children = [node_image("base", room, (0, 0), (ROOM_W, ROOM_H))]
            for k, (g, (x, y, size)) in enumerate(zip(run, places), start=1):
                children.append(node_image("piece%d" % k, piece_sprite(g), (x - ROOM_W / 2, ROOM_H / 2 - y),
                                           (size, size), preserve=True))
            building = {"name": address, "size": [ROOM_W, ROOM_H], "children": children}
            (ASSETS / "layouts" / (address + ".json")).write_text(
                json.dumps(building, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
            levels.append({"FitmentLevelID": set_id, "FitmentCollectionID": c, "FitmentBuildingAddress": address,
                           "FitmentBuildingName": name, "FitmentBuildingLine": line})
    if problems:
        sys.exit("\n".join(problems))

    def write_table(name, rows):
        (ASSETS / "tables" / (name + ".json")).write_text(json.dumps(rows, ensure_ascii=False) + "\n", encoding="utf-8")

    write_table("FitmentCollectionConfig", collections)
    write_table("FitmentLevelConfig", levels)
    # Packaged defaults: the first set is open, nothing else is started.
    write_table("FitmentLevelData", [{"FitmentLevelID": r["FitmentLevelID"], "FitmentLevelLocked": 1 if i == 0 else 0,
                                      "FitmentCollectionID": r["FitmentCollectionID"], "FitmentAwardGet": False}
                                     for i, r in enumerate(levels)])
    write_table("FitmentData", [])
    write_table("FitmentActivityBuildingData", [])

    for name, (w, h, draw) in UI_SPRITES.items():
        (out_dir / (name + ".svg")).write_text(draw(w, h).text(), encoding="utf-8")
        sprites[name] = {"file": "sprites/decoration/%s.svg" % name, "w": w, "h": h}
    (ASSETS / "layouts" / "FitmentPanel.json").write_text(
        json.dumps(panel_layout(), ensure_ascii=False, indent=1) + "\n", encoding="utf-8")

    sprites_doc["sprites"] = dict(sorted(sprites.items()))
    (ASSETS / "sprites.json").write_text(json.dumps(sprites_doc, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print("%d sets, %d pieces (%s)" % (len(levels), sum(PIECES), "+".join(map(str, PIECES))))


if __name__ == "__main__":
    main()
