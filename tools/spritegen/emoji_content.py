"""Emoji sprites: item chains, collectible figures, characters, mystery boxes
and icons. Only single code points with emoji presentation by default, so
one glyph of the colour font draws each sprite."""

# Runs of related household things, small to big (eleven kinds each).
CHAINS = [
    ("clothes", "🧦🧤🧣🩲🩳👕👚👖👗🧥👘"),
    ("kitchen", "🥄🥢🍴🧂☕🍵🥛🥣🫖🍳🫕"),
    ("books", "📎🔖📝📄📒📓📕📗📘📙📚"),
    ("toys", "🎲🪀🪄🧩🪆🎨🎯🧸🪁🛹🛴"),
    ("plants", "🌱🍀🌿🌷🌼🌻🪴🌵🎋🌴🌳"),
    ("lamps", "🔋💡🔦🪔⏰📱📻🏮💻📠📺"),
    ("fruit", "🫐🍒🍓🍇🍋🍊🍎🍐🥭🍍🍉"),
    ("bathroom", "🪥🧼🧽🪒🧴🧻🪞🪣🧺🚿🛁"),
    ("sweets", "🍬🍭🍪🍩🧁🥐🍞🍯🥧🍰🎂"),
    ("tools", "📌🔩🔑🪝🪛🔧🔨🪓🪚🧰🪜"),
    ("accessories", "🧷🪡🧵🧶🎀🧢👒🎩👛👜🎒"),
    ("shoes", "🩴🥿👡👠👟👞🥾👢🛼🎿🛷"),
    ("music", "🔔🎤🎧🪘🥁📯🎺🎷🪗🎸🎻"),
    ("balls", "🏓🏸⚾🥎🎾🏐🏈🏉⚽🏀🥅"),
]

# One collectible creature per small level (level-major order).
FIGURES = (
    "🐣🐥🐤🐦🐧🦉🦆🦢🦩🦚"
    "🐱🐈🦁🐯🐅🐆🐴🦄🦓🦌"
    "🐶🐕🐩🐺🦊🦝🐻🐨🐼🦥"
    "🐭🐹🐰🐇🦔🦫🦦🦨🦘🦡"
    "🐮🐷🐗🐏🐑🐐🐪🦙🦒🐘"
    "🐸🐢🦎🐍🐊🦕🦖🐲🐉🦭"
    "🐳🐋🐬🐟🐠🐡🦈🐙🦑🦀"
    "🐌🦋🐛🐝🐞🦗🪲🐜🦂🦠"
    "🐵🐒🦍🦧🦏🦛🦣🦬🐂🐃"
    "🧚🧜🧝🧞🧙👻🤖👽👾🎃"
)

CHARACTERS = "🐱🐶🐰🐻🐼🦊🐹🐨🐯🐧"
MYSTERY_BOXES = "🎁📦🧧🎀🪅🥡🧰💝🛍🪺"

# Icons the screens name (props, currencies, treasure, the start screen).
ICONS = {
    "backPropIMG": "🔙",
    "refreshPropIMG": "🔀",
    "tipsPropIMG": "💡",
    "coinIMG": "🪙",
    "decorationFragments": "🧩",
    "fitmentTreasureBox": "🎁",
    "activityTreasureBox": "🎁",
    "shopCoinPile": "💰",
    "adIcon": "📺",
}


# The chain each level opens with matches its character's line (level 1's
# cat tidies clothes, level 2's dog toys, ...); the next small levels take
# the following chains in turn, so the ten of one level all differ.
LEVEL_FIRST_CHAIN = ["clothes", "toys", "kitchen", "books", "plants", "accessories", "sweets", "lamps", "balls",
                     "music"]


def chain_for(level, small):
    first = [name for name, _ in CHAINS].index(LEVEL_FIRST_CHAIN[level - 1])
    return CHAINS[(first + small - 1) % len(CHAINS)]


def glyphs(text):
    return [c for c in text]


def check(points):
    """Names every glyph the font lacks; the lists' lengths are checked too."""
    problems = []
    for name, run in CHAINS:
        if len(glyphs(run)) != 11:
            problems.append("chain %s has %d kinds" % (name, len(glyphs(run))))
    for label, run, n in (("figures", FIGURES, 100), ("characters", CHARACTERS, 10),
                          ("mystery boxes", MYSTERY_BOXES, 10)):
        if len(glyphs(run)) != n:
            problems.append("%s: %d glyphs" % (label, len(glyphs(run))))
    if len(set(FIGURES)) != len(FIGURES):
        problems.append("figures repeat")
    every = "".join(r for _, r in CHAINS) + FIGURES + CHARACTERS + MYSTERY_BOXES + "".join(ICONS.values())
    for c in every:
        if ord(c) not in points:
            problems.append("glyph U+%04X %s missing" % (ord(c), c))
    return problems
