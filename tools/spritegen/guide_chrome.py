"""The tutorial's sprites: the pointing arrow, the speech box and its name
tag, and the skip button. Registered in chrome.CHROME like the rest."""
from chrome import sprite
from svg import BROWN, BROWN_DARK, CORAL, CORAL_DEEP, CREAM, CREAM_DEEP, CREAM_LIGHT, PEACH, WHITE, Svg, darker, lighter


@sprite("guideArrow", 96, 120)
def guide_arrow(w, h):
    """A fat arrow pointing down at the target, with a soft shadow."""
    def shape(dx, dy):
        return [(30 + dx, 8 + dy), (66 + dx, 8 + dy), (66 + dx, 56 + dy), (88 + dx, 56 + dy), (48 + dx, 110 + dy),
                (8 + dx, 56 + dy), (30 + dx, 56 + dy)]
    s = Svg(w, h)
    s.polygon(shape(0, 6), BROWN, opacity=0.18)
    s.polygon(shape(0, 0), s.linear(lighter(CORAL, 0.3), CORAL), CORAL_DEEP, 4)
    s.rect(36, 14, 10, 36, 5, WHITE, opacity=0.45)
    return s


@sprite("guideDialogueFrame", 660, 260)
def guide_dialogue_frame(w, h):
    """The speech box: a cream card with a peach rim and a dotted inner line."""
    s = Svg(w, h)
    s.panel(8, 8, w - 16, h - 26, 40, CREAM, darker(PEACH, 0.3), drop=10)
    s.rect(26, 24, w - 52, h - 62, 28, CREAM_LIGHT, CREAM_DEEP, 2)
    for x in range(60, w - 40, 36):
        s.circle(x, h - 30, 3, PEACH, opacity=0.8)
    return s


@sprite("guideNameTag", 200, 64)
def guide_name_tag(w, h):
    s = Svg(w, h)
    s.panel(4, 4, w - 8, h - 14, (h - 14) / 2, CORAL, CORAL_DEEP, drop=6)
    return s


@sprite("btnSkipGuide", 160, 72)
def btn_skip_guide(w, h):
    s = Svg(w, h)
    s.panel(4, 4, w - 8, h - 16, (h - 16) / 2, BROWN_DARK, darker(BROWN_DARK, 0.3), drop=6, shine=False)
    s.rect(22, 10, w - 44, 10, 5, WHITE, opacity=0.15)
    return s
