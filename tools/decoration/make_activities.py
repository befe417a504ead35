#!/usr/bin/env python3
"""Writes the activity buildings: the table FitmentActivityConfig, the
packaged defaults of "FitmentActivityData", two building templates per
activity (assets/layouts/FitmentActivity<NN>Outdoor.json and ...Indoor.json),
their drawings (assets/sprites/activity/) and their catalogue entries.

An activity is a little shop seen from the street (the outdoor building)
and the room behind its door (the indoor building). Each template's child 0
is its base drawing and children 1..n are its pieces: outdoor things from
the emoji font in front of the facade, indoor things on the counter and the
shelves. Outdoor piece 1 is the door: once every outdoor piece is placed it
turns into the open door and leads inside.

Records: N outdoor and M indoor pieces make N + M piece records; outdoor
piece k is record k, indoor piece j is record N + j.

Size against the puzzle: activities are free to build (no fragment per
piece); each pays 200 coins and 20 fragments (400 / 40 with the advert) and
is opened by one rewarded advert, so they are a bonus beside the main line
(tools/decoration/make_decoration.py holds the fragment arithmetic).

Run from anywhere: python3 tools/decoration/make_activities.py
"""
import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.path.insert(0, str(ROOT / "tools" / "spritegen"))
sys.path.insert(0, str(HERE))

import emoji_font  # noqa: E402
import make_decoration as rooms  # noqa: E402
from svg import (BROWN, BUTTER, CORAL, CREAM_LIGHT, LAVENDER, MINT, PEACH, ROSE, SKY, WHITE, Svg,  # noqa: E402
                 darker, dashed_stroke, ellipse_outline, lighter, mix)

ASSETS = ROOT / "assets"
OUT_W, OUT_H = 640, 600
BG_W, BG_H = 720, 1560
TILE_W, TILE_H = 300, 300

# (name, line on the tile, awning colour, wall colour, outdoor pieces after
#  the door, indoor wall, indoor floor, indoor paper, indoor pieces)
ACTIVITIES = [
    ("甜甜面包店", "香喷喷的面包出炉啦", CORAL, "#FFE3C2", "🪧🏮🪴🚲🪑🌷",
     PEACH, "#C98E62", "tiles", "🥐🍞🥖🥨🧁🍰🎂🍪🍩🥧"),
    ("绿意花房", "花儿们在等你浇水", MINT, "#E9F5E4", "🪧🪴🌻🧺🪣🐝",
     MINT, "#BFA07E", "dots", "🌷🌼🌸🌺🪻🌹🌵🌿🍀🪷🍄"),
    ("童心玩具店", "每个玩具都有故事", LAVENDER, "#F1E8FA", "🪧🎈🪁🛴🧸🎠",
     LAVENDER, "#B98A6A", "stripes", "🧸🪀🎲🧩🚂🤖🪆🎮🦖🚀🎨🪅"),
]


def storefront_places(n):
    """(x, y, size) per outdoor piece after the door, in front of the facade."""
    ground = OUT_H - 40
    left = [(110, ground - 60, 110), (70, ground - 210, 90), (150, 300, 80)]
    right = [(530, ground - 60, 110), (570, ground - 210, 90), (490, 300, 80)]
    spots = []
    for a, b in zip(left, right):
        spots += [a, b]
    return spots[:n]


DOOR = (OUT_W / 2, OUT_H - 40 - 110, 200)  # x, centre y, size of the door piece


def draw_storefront(awning, wall, outline_only=False, places=()):
    s = Svg(OUT_W, OUT_H)
    w, h = OUT_W, OUT_H
    line = mix(BROWN, WHITE, 0.45)
    if outline_only:
        s.rect(120, 150, w - 240, h - 190, 20, lighter(CREAM_LIGHT, 0.2), line, 5, opacity=0.9)
        s.polygon([(100, 170), (w - 100, 170), (w - 130, 100), (130, 100)], lighter(CREAM_LIGHT, 0.2), line, 5,
                  opacity=0.9)
        s.polyline([(20, h - 40), (w - 20, h - 40)], line, 4, opacity=0.7)
        for x, y, size in list(places) + [DOOR]:
            s.body.append('<circle cx="%g" cy="%g" r="%g" fill="%s" fill-opacity="0.35"/>' % (x, y, size * 0.42, WHITE))
            s.body.append(dashed_stroke(ellipse_outline(x, y, size * 0.42, size * 0.42), 10, 8, line, 4, "round"))
        return s
    # Street, pavement and the shop's shadow.
    s.rect(0, h - 60, w, 60, 0, s.linear("#E8DCC8", "#D9C7A8"))
    s.ellipse(w / 2, h - 44, w * 0.42, 14, BROWN, opacity=0.16)
    # Facade.
    s.rect(126, 156, w - 240, h - 196, 20, BROWN, opacity=0.12)
    s.rect(120, 150, w - 240, h - 196, 20, s.linear(lighter(wall, 0.3), wall), darker(wall, 0.35), 4)
    for y in range(190, h - 60, 34):
        s.polyline([(132, y), (w - 132, y)], darker(wall, 0.12), 2, opacity=0.5)
    # Awning with scallops.
    s.polygon([(100, 176), (w - 100, 176), (w - 130, 100), (130, 100)], s.linear(lighter(awning, 0.2), awning),
              darker(awning, 0.35), 4)
    stripes = 8
    for i in range(stripes):
        if i % 2:
            continue
        x0 = 130 + (w - 260) * i / stripes
        x1 = 130 + (w - 260) * (i + 1) / stripes
        s.polygon([(x0 - 30 * (1 - i / stripes), 176), (x1 - 30 * (1 - (i + 1) / stripes), 176), (x1, 100), (x0, 100)],
                  WHITE, opacity=0.45)
    for i in range(8):
        cx = 100 + (w - 200) * (i + 0.5) / 8
        s.circle(cx, 178, (w - 200) / 16, awning, darker(awning, 0.35), 3)
    # Sign board and shop windows beside the door.
    s.rect(w / 2 - 110, 60, 220, 50, 18, s.linear(lighter(BUTTER, 0.3), BUTTER), darker(BUTTER, 0.4), 4)
    for x in (150, w - 250):
        s.rect(x, 250, 100, 130, 14, s.linear(lighter(SKY, 0.35), SKY), darker(wall, 0.4), 5)
        s.polyline([(x + 50, 252), (x + 50, 378)], darker(wall, 0.4), 3)
        s.rect(x - 6, 378, 112, 14, 6, darker(wall, 0.2), None)
    # Where the door goes: a darker frame.
    x, y, size = DOOR
    s.rect(x - 70, y - 100, 140, 200, 16, darker(wall, 0.3), None, opacity=0.5)
    return s


def draw_open_door(awning):
    s = Svg(128, 128)
    s.rect(22, 8, 84, 116, 14, BROWN, opacity=0.15)
    s.rect(18, 4, 84, 116, 14, s.linear(lighter(BUTTER, 0.5), BUTTER), darker(BUTTER, 0.4), 4)
    s.glow(60, 64, 40, 56, BUTTER, 0.6)
    s.polygon([(18, 4), (46, 14), (46, 128), (18, 120)], s.linear(lighter(awning, 0.2), awning), darker(awning, 0.35), 3)
    s.circle(40, 68, 5, darker(awning, 0.5), None)
    return s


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

    def svg(name, drawing, w, h):
        (out_dir / (name + ".svg")).write_text(drawing.text(), encoding="utf-8")
        sprites[name] = {"file": "sprites/activity/%s.svg" % name, "w": w, "h": h}

    def piece(glyph):
        if ord(glyph) not in points:
            problems.append("glyph U+%04X missing from the emoji font" % ord(glyph))
        name = "fitmentActivityPiece_%04X" % ord(glyph)
        sprites[name] = {"emoji": glyph, "w": rooms.TILE, "h": rooms.TILE}
        return name

    rows = []
    for a, (name, _line, awning, wall, outdoor, in_wall, in_floor, paper, indoor) in enumerate(ACTIVITIES, start=1):
        stem = "fitmentActivity%02d" % a
        out_run, in_run = rooms.glyphs(outdoor), rooms.glyphs(indoor)
        for run in (out_run, in_run):
            if len(set(run)) != len(run):
                problems.append("%s repeats a piece" % name)
        places = storefront_places(len(out_run))
        if len(places) < len(out_run):
            problems.append("%s has more outdoor pieces than places" % name)
        svg(stem + "Outdoor", draw_storefront(awning, wall), OUT_W, OUT_H)
        svg(stem + "OutdoorLine", draw_storefront(awning, wall, outline_only=True, places=places), OUT_W, OUT_H)
        svg(stem + "Door", draw_open_door(awning), 128, 128)
        svg(stem + "Background", draw_background(awning), BG_W, BG_H)
        svg(stem + "Page", draw_tile(awning, wall, False), TILE_W, TILE_H)
        svg(stem + "PageCompleted", draw_tile(awning, wall, True), TILE_W, TILE_H)
        outdoor_children = [rooms.node_image("base", stem + "Outdoor", (0, 0), (OUT_W, OUT_H))]
        x, y, size = DOOR
        outdoor_children.append(rooms.node_image("door", piece("🚪"), (x - OUT_W / 2, OUT_H / 2 - y), (size * 0.7, size),
                                                 preserve=True))
        for k, (g, (px, py, ps)) in enumerate(zip(out_run, places), start=2):
            outdoor_children.append(rooms.node_image("piece%d" % k, piece(g), (px - OUT_W / 2, OUT_H / 2 - py), (ps, ps),
                                                     preserve=True))
        # The indoor room is drawn as a set's room is.
        in_places, in_rows, row_h, floor_y = rooms.piece_places(len(in_run), seed=100 + a)
        shelves = rooms.shelf_lines(in_rows, row_h, floor_y)
        svg(stem + "Indoor", rooms.draw_room(in_wall, in_floor, paper, in_places, shelves), rooms.ROOM_W, rooms.ROOM_H)
        svg(stem + "IndoorLine", rooms.draw_outline(in_places, shelves), rooms.ROOM_W, rooms.ROOM_H)
        indoor_children = [rooms.node_image("base", stem + "Indoor", (0, 0), (rooms.ROOM_W, rooms.ROOM_H))]
        for k, (g, (px, py, ps)) in enumerate(zip(in_run, in_places), start=1):
            indoor_children.append(rooms.node_image("piece%d" % k, piece(g), (px - rooms.ROOM_W / 2, rooms.ROOM_H / 2 - py),
                                                    (ps, ps), preserve=True))
        for suffix, children, size in (("Outdoor", outdoor_children, (OUT_W, OUT_H)),
                                       ("Indoor", indoor_children, (rooms.ROOM_W, rooms.ROOM_H))):
            address = "FitmentActivity%02d%s" % (a, suffix)
            doc = {"name": address, "size": list(size), "children": children}
            (ASSETS / "layouts" / (address + ".json")).write_text(json.dumps(doc, ensure_ascii=False, indent=1) + "\n",
                                                                  encoding="utf-8")
        rows.append({
            "FitmentActivityLevelID": a,
            "FitmentActivityPageAddress": stem + "Page",
            "FitmentActivityPageCompletedAddress": stem + "PageCompleted",
            "FitmentActivityBackGroundAddress": stem + "Background",
            "FitmentActivityBuildingAddress": "FitmentActivity%02dOutdoor" % a,
            "FitmentActivityBuildingName": name,
            "FitmentActivityBuildingLine": stem + "OutdoorLine",
            "FitmentActivityBuildingChangeNumber": 1,
            "FitmentActivityBuildingChangeAddress": stem + "Door",
            "FitmentActivityIndoorBuildingAddress": "FitmentActivity%02dIndoor" % a,
            "FitmentActivityIndoorBuildingLine": stem + "IndoorLine",
            "ActivityPropAddress": stem + "Page",
            "ActivityPropName": name,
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
