#!/usr/bin/env python3
"""Writes the decoration main line: the tables FitmentCollectionConfig,
FitmentLevelConfig and FitmentActivityConfig, the packaged defaults of the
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
from svg import (BROWN, BROWN_DARK, BUTTER, CORAL, CREAM, CREAM_DEEP, CREAM_LIGHT, LAVENDER, MINT, PEACH, ROSE,  # noqa: E402
                 SKY, WHITE, Svg, darker, lighter, mix)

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

# Activities (outdoor and indoor buildings) come with the activity screen.
ACTIVITIES = []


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
        s.body.append('<circle cx="%g" cy="%g" r="%g" fill="%s" fill-opacity="0.35" stroke="%s" stroke-width="4" '
                      'stroke-dasharray="10 8" stroke-linecap="round"/>' % (x, y, r, WHITE, line))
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


def main():
    points = emoji_font.mapped_code_points()
    problems = []
    sprites_doc = json.loads((ASSETS / "sprites.json").read_text(encoding="utf-8"))
    sprites = {k: v for k, v in sprites_doc["sprites"].items()
               if not k.startswith("fitmentPiece_") and not k.startswith("fitmentRoom")}
    out_dir = ASSETS / "sprites" / "decoration"
    out_dir.mkdir(parents=True, exist_ok=True)
    for old in out_dir.glob("fitmentRoom*.svg"):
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
    write_table("FitmentActivityConfig", ACTIVITIES)
    # Packaged defaults: the first set is open, nothing else is started.
    write_table("FitmentLevelData", [{"FitmentLevelID": r["FitmentLevelID"], "FitmentLevelLocked": 1 if i == 0 else 0,
                                      "FitmentCollectionID": r["FitmentCollectionID"], "FitmentAwardGet": False}
                                     for i, r in enumerate(levels)])
    write_table("FitmentData", [])
    write_table("FitmentActivityData", [{"FitmentActivityLevelID": i + 1, "FitmentActivityLocked": False,
                                         "FitmentActivityFinished": False, "FitmentActivityAwardGet": False}
                                        for i in range(len(ACTIVITIES))])
    write_table("FitmentActivityBuildingData", [])

    sprites_doc["sprites"] = dict(sorted(sprites.items()))
    (ASSETS / "sprites.json").write_text(json.dumps(sprites_doc, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print("%d sets, %d pieces (%s)" % (len(levels), sum(PIECES), "+".join(map(str, PIECES))))


if __name__ == "__main__":
    main()
