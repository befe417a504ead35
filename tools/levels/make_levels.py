#!/usr/bin/env python3
"""Writes the packaged small-level table assets/tables/StorageItemLevelConfig.json.

Every small level is described by a few design figures (starting pool,
kinds to make above it, open and earned boxes, effects); the row's ids,
targets and box counts follow from them. Difficulty rises with the small
level and the level: longer chains above the pool, more kinds in play,
fewer boxes for them, and from level 2 on face-down tiles, the bad cat and
prop bans, mixed from level 4 on and stronger in later levels. The balance
bot (tools/balance-bot, gate.sh) checks the result.

Sprite keys: kind k of level L, small level S is "item_L{L}_S{S}_{k}", the
last kind (the collected figure) "figure_L{L}_S{S}".
"""
import json
import pathlib
import sys

LEVELS = 10
SMALL_LEVELS = 10
MAX_ITEM_NUMBER = 12
MAX_INTERMEDIATE_TARGETS = 4


# Board designs from easy to hard: (starting pool of kinds, kinds to make
# above the pool, boxes open at the start, boxes earned on the way). The
# balance bot wins each of them in at least 95% of 200 seeds; harder ones
# have more kinds in play, longer chains or fewer boxes for them.
GRADES = [
    (1, 2, 3, 1),
    (1, 3, 5, 2),
    (1, 3, 4, 2),
    (2, 3, 7, 2),
    (2, 3, 6, 2),
    (1, 4, 5, 3),
    (3, 3, 8, 2),
    (2, 4, 7, 3),
    (3, 4, 9, 3),
    (2, 5, 8, 4),
]
MAX_NORMAL_BOXES_WITH_PAY = 10


def grade(level, small):
    """Rises through each level; each level starts a little higher."""
    return min(len(GRADES) - 1, (small - 1) * 5 // 9 + int((level - 1) * 5 / 9 + 0.5))


def design(level, small):
    """Design figures of one small level (level and small from 1)."""
    pool, steps, unlocked, earned = GRADES[grade(level, small)]
    pay = 0
    if level >= 2 and small in (4, 8):
        pay = 1
    if level >= 6 and small == 10:
        pay = 2
    if unlocked + earned > MAX_NORMAL_BOXES_WITH_PAY:
        pay = 0
    award = 2 if small == 10 else (1 if small == 5 else 0)
    return dict(pool=pool, steps=steps, unlocked=unlocked, earned=earned, pay=pay, award=award,
                effects=effects(level, small))


def effects(level, small):
    """The SpecialEffects text: none in level 1, then one effect at a time,
    mixed from level 4 on, getting stronger with the level."""
    if level == 1:
        return ""
    stumbling = "StumblingBlock=%.2f" % max(0.6, 0.9 - 0.04 * (level - 2))
    cat = "BadDog=%d" % max(3, 6 - (level - 2) // 2)
    ban = ["PropBan=BackProp", "PropBan=RefreshProp", "PropBan=AllProps"][(level + small) % 3]
    if level == 2:
        table = {3: stumbling, 6: stumbling, 7: cat, 8: ban, 9: stumbling}
    elif level == 3:
        table = {2: cat, 4: stumbling, 6: cat, 8: ban, 9: stumbling, 10: cat}
    else:
        mixed = stumbling + ", " + cat
        table = {2: stumbling, 3: cat, 5: ban, 6: mixed, 7: stumbling, 8: cat + ", " + ban, 9: mixed,
                 10: mixed + ", " + ban}
        if level >= 7:
            table[4] = stumbling
    return table.get(small, "")


def rows():
    out = []
    for level in range(1, LEVELS + 1):
        first = 1
        for small in range(1, SMALL_LEVELS + 1):
            d = design(level, small)
            number = d["pool"] + d["steps"]
            assert number <= MAX_ITEM_NUMBER
            last = first + number - 1
            target1 = first + d["pool"]
            # The first kinds made above the pool open the earned boxes.
            assert d["earned"] <= min(MAX_INTERMEDIATE_TARGETS, d["steps"] - 1)
            intermediate = list(range(target1, last))[:d["earned"]]
            targets = intermediate + [0] * (MAX_INTERMEDIATE_TARGETS - len(intermediate))
            out.append({
                "LevelId": level,
                "SmallLevelId": small,
                "ItemImgAddress": "item_L%d_S%d_" % (level, small),
                "ItemNumber": number,
                "ItemMaxAddress": "figure_L%d_S%d" % (level, small),
                "BoxNumber": d["unlocked"] + len(intermediate),
                "PayBoxNumber": d["pay"],
                "UnLockBoxNumber": d["unlocked"],
                "CurrentMaxNumber": d["pool"],
                "Target1": targets[0],
                "Target2": targets[1],
                "Target3": targets[2],
                "Target4": targets[3],
                "TargetFinish": last,
                "AwardProb": d["award"],
                "SpecialEffects": d["effects"],
            })
            first = last + 1
    return out


def main():
    root = pathlib.Path(__file__).resolve().parents[2]
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "assets/tables/StorageItemLevelConfig.json"
    text = json.dumps(rows(), ensure_ascii=False, indent=1) + "\n"
    out.write_text(text, encoding="utf-8")
    print("wrote %s (%d rows)" % (out, LEVELS * SMALL_LEVELS))


if __name__ == "__main__":
    main()
