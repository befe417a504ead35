"""The chrome sprites: boxes, locks, badges, buttons, frames, hexagons, claws,
arrows, backgrounds. Each function returns an Svg at the sprite's native size."""
import math

from svg import (BROWN, BROWN_DARK, BUTTER, BUTTER_DEEP, CORAL, CORAL_DEEP, CREAM, CREAM_DEEP, CREAM_LIGHT, GREY,
                 GREY_DEEP, LAVENDER, LAVENDER_DEEP, MINT, MINT_DEEP, PEACH, ROSE, SKY, SKY_DEEP, WHITE, Svg,
                 arc_points, darker, lighter, rounded_polygon_path)

CHROME = {}


def sprite(name, w, h):
    def register(fn):
        CHROME[name] = (w, h, fn)
        return fn
    return register


# --- pieces ---------------------------------------------------------------

def padlock(s, cx, cy, size, body=BUTTER, deep=BUTTER_DEEP):
    w, h = size, size * 0.78
    s.path("M%g %g v%g a%g %g 0 0 1 %g 0 v%g" % (cx - w * 0.3, cy, -h * 0.25, w * 0.3, w * 0.3, w * 0.6, h * 0.25),
           None, darker(GREY_DEEP, 0.2), size * 0.13)
    s.rect(cx - w / 2, cy + 6, w, h, size * 0.16, BROWN, opacity=0.15)
    s.rect(cx - w / 2, cy, w, h, size * 0.16, s.linear(lighter(body, 0.3), body), deep, 3)
    s.circle(cx, cy + h * 0.42, size * 0.09, BROWN_DARK)
    s.rect(cx - size * 0.035, cy + h * 0.45, size * 0.07, h * 0.3, size * 0.03, BROWN_DARK)


def play_badge(s, cx, cy, r):
    """The advert badge: a little screen with a play triangle."""
    s.rect(cx - r, cy - r * 0.72 + 6, 2 * r, 1.44 * r, r * 0.3, BROWN, opacity=0.16)
    s.rect(cx - r, cy - r * 0.72, 2 * r, 1.44 * r, r * 0.3, s.linear(lighter(CORAL, 0.3), CORAL), CORAL_DEEP, 3)
    s.rect(cx - r * 0.78, cy - r * 0.52, 1.56 * r, 1.04 * r, r * 0.18, CREAM_LIGHT)
    s.polygon([(cx - r * 0.22, cy - r * 0.32), (cx - r * 0.22, cy + r * 0.32), (cx + r * 0.34, cy)], CORAL)


def tray(s, w, h, base, rim):
    """A storage tray seen from the front, with the ten slots implied by ribs."""
    s.panel(6, 10, w - 12, h - 22, 26, base, rim, drop=8)
    s.rect(22, 28, w - 44, h - 64, 18, darker(base, 0.08), opacity=0.9)
    s.rect(22, 28, w - 44, 10, 5, BROWN, opacity=0.10)
    for i in range(1, 5):
        y = 28 + (h - 64) * i / 5
        s.rect(30, y - 1.5, w - 60, 3, 1.5, WHITE, opacity=0.35)
    s.rect(16, h - 44, w - 32, 16, 8, lighter(rim, 0.15), opacity=0.9)


def star(cx, cy, r_out, r_in, points=5, turn=-90):
    out = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + 180 * i / points)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def burst(s, cx, cy, r, colour, rays=12):
    s.glow(cx, cy, r, r, lighter(colour, 0.2), 0.7)
    for i in range(rays):
        a = 2 * math.pi * i / rays
        b = a + math.pi / rays * 0.45
        c = a - math.pi / rays * 0.45
        s.polygon([(cx + r * 0.15 * math.cos(c), cy + r * 0.15 * math.sin(c)),
                   (cx + r * math.cos(a), cy + r * math.sin(a)),
                   (cx + r * 0.15 * math.cos(b), cy + r * 0.15 * math.sin(b))], colour, opacity=0.8)
    s.glow(cx, cy, r * 0.4, r * 0.4, WHITE, 0.8, 4)


# --- play screen -------------------------------------------------------------

@sprite("playBackground", 720, 1560)
def play_background(w, h):
    s = Svg(w, h)
    s.rect(0, 0, w, h, 0, s.linear("#FFF1DA", "#FDE3C8"))
    for row in range(0, 14):
        for col in range(0, 7):
            x = col * 120 + (60 if row % 2 else 0)
            y = row * 120 + 40
            s.circle(x, y, 10, WHITE, opacity=0.35)
    s.ellipse(w / 2, h * 0.52, w * 0.62, h * 0.36, WHITE, opacity=0.25)
    return s


@sprite("bottomBar", 720, 300)
def bottom_bar(w, h):
    s = Svg(w, h)
    s.rect(0, 8, w, h, 48, BROWN, opacity=0.10)
    s.rect(0, 16, w, h, 44, s.linear(CREAM_LIGHT, CREAM_DEEP), darker(CREAM_DEEP, 0.25), 3)
    s.rect(40, 28, w - 80, 18, 9, WHITE, opacity=0.5)
    return s


@sprite("storageBoxNormal", 222, 238)
def box_normal(w, h):
    s = Svg(w, h)
    tray(s, w, h, CREAM, darker(PEACH, 0.2))
    return s


@sprite("storageBoxPayNormal", 222, 238)
def box_pay_normal(w, h):
    s = Svg(w, h)
    tray(s, w, h, lighter(BUTTER, 0.55), BUTTER_DEEP)
    for x, y, r in ((28, 30, 9), (w - 30, 34, 7), (w - 40, h - 60, 8)):
        s.polygon(star(x, y, r, r * 0.45), WHITE, opacity=0.9)
    return s


@sprite("storageBoxLocked", 222, 238)
def box_locked(w, h):
    s = Svg(w, h)
    s.panel(6, 10, w - 12, h - 22, 26, GREY, GREY_DEEP, drop=8)
    s.rect(24, 30, w - 48, h - 70, 18, WHITE, opacity=0.25)
    padlock(s, w / 2, h / 2 - 10, 76)
    return s


@sprite("storageBoxTobeUnlocked", 222, 238)
def box_to_be_unlocked(w, h):
    s = Svg(w, h)
    s.panel(6, 10, w - 12, h - 22, 26, lighter(MINT, 0.3), MINT_DEEP, drop=8)
    s.rect(24, 30, w - 48, h - 70, 18, WHITE, opacity=0.35)
    return s


@sprite("UnlockedImage", 150, 150)
def unlocked_badge(w, h):
    """The pulsing "open me" badge: an open padlock on a mint disc."""
    s = Svg(w, h)
    s.round_button(75, 70, 58, MINT)
    s.path("M52 62 v-14 a20 20 0 0 1 40 -6", None, darker(GREY_DEEP, 0.2), 9)
    s.rect(46, 60, 58, 44, 11, s.linear(lighter(BUTTER, 0.3), BUTTER), BUTTER_DEEP, 3)
    s.circle(75, 78, 6, BROWN_DARK)
    s.rect(72, 80, 6, 13, 3, BROWN_DARK)
    return s


@sprite("payStorageBoxLocked", 222, 238)
def pay_box_locked(w, h):
    s = Svg(w, h)
    s.panel(6, 10, w - 12, h - 22, 26, lighter(BUTTER, 0.2), BUTTER_DEEP, drop=8)
    s.rect(24, 30, w - 48, h - 70, 18, WHITE, opacity=0.3)
    padlock(s, w / 2, h / 2 - 10, 70, GREY, GREY_DEEP)
    return s


@sprite("payStorageBoxTobeUnlocked", 150, 150)
def pay_badge(w, h):
    s = Svg(w, h)
    s.circle(75, 81, 62, BROWN, opacity=0.12)
    s.circle(75, 75, 62, s.radial(lighter(BUTTER, 0.6), BUTTER, 1.0, 1.0), BUTTER_DEEP, 3)
    play_badge(s, 75, 75, 40)
    return s


@sprite("itemCard", 150, 62)
def item_card(w, h):
    s = Svg(w, h)
    s.rect(3, 6, w - 6, h - 8, 16, BROWN, opacity=0.14)
    s.rect(3, 2, w - 6, h - 8, 16, s.linear(WHITE, CREAM), darker(CREAM_DEEP, 0.2), 2.5)
    s.rect(14, 6, w - 28, 10, 5, WHITE, opacity=0.7)
    return s


def barrier(colour):
    def draw(w, h):
        s = Svg(w, h)
        s.rect(3, 6, w - 6, h - 8, 16, BROWN, opacity=0.16)
        s.rect(3, 2, w - 6, h - 8, 16, s.linear(lighter(colour, 0.2), colour), darker(colour, 0.3), 2.5)
        s.rect(11, 9, w - 22, h - 22, 10, None, WHITE, 2, opacity=0.6)
        for i in range(6):
            cx = 27 + i * 19.2
            s.polygon([(cx, 14), (cx + 7, 27), (cx, 40), (cx - 7, 27)], WHITE, opacity=0.45)
        return s
    return draw


BARRIER_COLOURS = [PEACH, MINT, SKY, LAVENDER, ROSE, BUTTER, "#B8D8A0", "#A8C8F0", "#E8B8D8", "#F0C8A0"]
for _i, _c in enumerate(BARRIER_COLOURS, start=1):
    CHROME["barrier_%d" % _i] = (150, 62, barrier(_c))


@sprite("btnPause", 104, 104)
def btn_pause(w, h):
    s = Svg(w, h)
    s.round_button(52, 48, 44, PEACH)
    s.rect(36, 30, 11, 36, 5.5, WHITE)
    s.rect(57, 30, 11, 36, 5.5, WHITE)
    return s


@sprite("btnHelp", 104, 104)
def btn_help(w, h):
    s = Svg(w, h)
    s.round_button(52, 48, 44, SKY)
    s.path("M38 38 a14 14 0 1 1 20 12 q-6 4 -6 11", None, WHITE, 10)
    s.circle(52, 72, 6, WHITE)
    return s


@sprite("btnLevelUp", 100, 100)
def btn_level_up(w, h):
    s = Svg(w, h)
    s.round_button(50, 46, 42, LAVENDER)
    s.polyline([(32, 54), (50, 34), (68, 54)], WHITE, 10)
    s.polyline([(50, 36), (50, 68)], WHITE, 10)
    return s


@sprite("propButton", 116, 116)
def prop_button(w, h):
    s = Svg(w, h)
    s.panel(6, 4, w - 12, h - 14, 30, CREAM_LIGHT, darker(PEACH, 0.2), drop=7)
    return s


@sprite("propNumberBottom", 48, 48)
def prop_badge(w, h):
    s = Svg(w, h)
    s.circle(24, 26, 21, BROWN, opacity=0.15)
    s.circle(24, 23, 21, s.linear(lighter(CORAL, 0.2), CORAL), WHITE, 3)
    return s


@sprite("nullPropNumberBottom", 48, 48)
def null_prop_badge(w, h):
    s = Svg(w, h)
    s.circle(24, 26, 21, BROWN, opacity=0.15)
    s.circle(24, 23, 21, s.linear(lighter(GREY, 0.2), GREY_DEEP), WHITE, 3)
    return s


@sprite("propBandIMG", 116, 116)
def prop_ban(w, h):
    s = Svg(w, h)
    s.rect(6, 4, w - 12, h - 14, 30, BROWN_DARK, opacity=0.35)
    s.circle(58, 53, 34, None, CORAL_DEEP, 9)
    s.polyline([(34, 77), (82, 29)], CORAL_DEEP, 9)
    return s


@sprite("btnLaundryBag", 156, 156)
def laundry_bag(w, h):
    """The generator: a soft laundry sack tied at the top."""
    s = Svg(w, h)
    s.ellipse(78, 140, 56, 10, BROWN, opacity=0.15)
    body = "M46 50 Q18 80 26 116 Q34 142 78 142 Q122 142 130 116 Q138 80 110 50 Z"
    s.path(body, s.linear(lighter(SKY, 0.35), SKY), SKY_DEEP, 3)
    s.path("M40 96 Q78 108 116 96", None, WHITE, 4, opacity=0.6)
    s.path("M56 26 Q78 14 100 26 L110 50 L46 50 Z", s.linear(lighter(SKY, 0.5), lighter(SKY, 0.15)), SKY_DEEP, 3)
    s.rect(42, 44, 72, 14, 7, BUTTER, BUTTER_DEEP, 2.5)
    s.circle(60, 86, 6, WHITE, opacity=0.8)
    s.circle(96, 116, 5, WHITE, opacity=0.8)
    s.circle(84, 80, 4, WHITE, opacity=0.8)
    return s


@sprite("btnStorageBag", 156, 156)
def storage_bag(w, h):
    """The Done button: a storage bag with a tick."""
    s = Svg(w, h)
    s.ellipse(78, 142, 58, 9, BROWN, opacity=0.15)
    s.path("M54 48 v-10 a24 24 0 0 1 48 0 v10", None, CORAL_DEEP, 8)
    s.rect(22, 46, 112, 92, 24, s.linear(lighter(CORAL, 0.3), CORAL), CORAL_DEEP, 3)
    s.rect(34, 54, 88, 16, 8, WHITE, opacity=0.3)
    s.polyline([(52, 94), (70, 112), (104, 76)], WHITE, 13)
    return s


def claw(mirror):
    def draw(w, h):
        s = Svg(w, h)
        def x(v):
            return w - v if mirror else v
        s.ellipse(x(70), 90, 50, 44, BROWN, opacity=0.14)
        s.ellipse(x(68), 84, 50, 44, s.linear(lighter(GREY, 0.55), lighter(GREY, 0.2)), GREY_DEEP, 3)
        s.ellipse(x(66), 96, 22, 18, ROSE)
        for tx, ty in ((34, 52), (58, 40), (84, 42), (106, 56)):
            s.circle(x(tx), ty, 11, ROSE)
            s.path("M%g %g L%g %g L%g %g Z" % (x(tx - 5), ty - 8, x(tx + 2), ty - 30, x(tx + 5), ty - 8),
                   WHITE, GREY_DEEP, 2)
        return s
    return draw


CHROME["BadCatClawLeft"] = (150, 150, claw(False))
CHROME["BadCatClawRight"] = (150, 150, claw(True))


@sprite("tipsBackground", 520, 96)
def tips_background(w, h):
    s = Svg(w, h)
    s.panel(4, 4, w - 8, h - 14, 40, BROWN_DARK, darker(BROWN_DARK, 0.3), drop=6, shine=False)
    s.rect(24, 10, w - 48, 12, 6, WHITE, opacity=0.12)
    return s


@sprite("arrows", 48, 48)
def arrows(w, h):
    s = Svg(w, h)
    s.polyline([(16, 12), (32, 24), (16, 36)], BROWN, 9, opacity=0.18)
    s.polyline([(16, 10), (32, 22), (16, 34)], CORAL, 8)
    return s


@sprite("targetFx", 160, 160)
def target_fx(w, h):
    s = Svg(w, h)
    burst(s, 80, 80, 78, BUTTER, rays=10)
    return s


@sprite("targetFrame", 120, 120)
def target_frame(w, h):
    s = Svg(w, h)
    s.panel(8, 6, w - 16, h - 18, 28, CREAM_LIGHT, darker(PEACH, 0.25))
    return s


@sprite("levelTitleBar", 420, 96)
def level_title_bar(w, h):
    s = Svg(w, h)
    s.panel(4, 4, w - 8, h - 16, 40, PEACH, darker(PEACH, 0.3))
    return s


# Combo badges (tier colours follow the count text colours) and their glows.
COMBO_TIERS = [(MINT, MINT_DEEP), (SKY, SKY_DEEP), (BUTTER, BUTTER_DEEP)]
for _i, (_base, _deep) in enumerate(COMBO_TIERS, start=1):
    def _combo(w, h, base=_base, deep=_deep, tier=_i):
        s = Svg(w, h)
        s.path("M10 44 L34 40 L34 86 L10 82 L20 63 Z", deep)
        s.path("M%g 44 L%g 40 L%g 86 L%g 82 L%g 63 Z" % (w - 10, w - 34, w - 34, w - 10, w - 20), deep)
        s.panel(26, 14, w - 52, 74, 30, base, deep, drop=7)
        for k in range(tier):
            cx = w / 2 + (k - (tier - 1) / 2) * 34
            s.polygon(star(cx, 14, 14, 6.5), WHITE, deep, 2.5)
        return s
    CHROME["Combo%d" % _i] = (190, 110, _combo)

    def _combo_fx(w, h, base=_base):
        s = Svg(w, h)
        burst(s, w / 2, h / 2, w / 2 - 2, base, rays=14)
        return s
    CHROME["ComboFX%d" % _i] = (220, 220, _combo_fx)


def word_badge(base, deep):
    """The glow and stars of a pack badge; its word is a text over it, in the
    player's language (the play screen's compoundText)."""
    def draw(w, h):
        s = Svg(w, h)
        s.glow(w / 2, h * 0.55, w * 0.48, h * 0.42, lighter(base, 0.2), 0.8)
        for x, y, r in ((40, 36, 14), (w - 44, 40, 12), (w - 70, h - 28, 10), (66, h - 30, 9)):
            s.polygon(star(x, y, r, r * 0.45), WHITE, deep, 2)
        return s
    return draw


CHROME["Good"] = (380, 170, word_badge(MINT, MINT_DEEP))
CHROME["Cool"] = (380, 170, word_badge(SKY, SKY_DEEP))
CHROME["Great"] = (380, 170, word_badge(BUTTER, BUTTER_DEEP))


# --- start screen and panels ---------------------------------------------------

def pill_button(base):
    def draw(w, h):
        s = Svg(w, h)
        s.panel(6, 6, w - 12, h - 18, (h - 18) / 2, base, darker(base, 0.35), drop=8)
        return s
    return draw


CHROME["btnGreen"] = (320, 112, pill_button(MINT))
CHROME["btnOrange"] = (320, 112, pill_button(PEACH))
CHROME["btnBlue"] = (320, 112, pill_button(SKY))
CHROME["btnYellow"] = (320, 112, pill_button(BUTTER))
CHROME["btnGrey"] = (320, 112, pill_button(GREY))


@sprite("btnClose", 96, 96)
def btn_close(w, h):
    s = Svg(w, h)
    s.round_button(48, 44, 40, CORAL)
    s.polyline([(34, 30), (62, 58)], WHITE, 10)
    s.polyline([(62, 30), (34, 58)], WHITE, 10)
    return s


@sprite("btnBack", 96, 96)
def btn_back(w, h):
    s = Svg(w, h)
    s.round_button(48, 44, 40, PEACH)
    s.polyline([(54, 26), (36, 44), (54, 62)], WHITE, 11)
    return s


@sprite("panelBackground", 640, 900)
def panel_background(w, h):
    s = Svg(w, h)
    s.panel(8, 8, w - 16, h - 26, 48, CREAM, darker(CREAM_DEEP, 0.3), drop=12)
    s.rect(30, 110, w - 60, h - 160, 32, CREAM_LIGHT, CREAM_DEEP, 2)
    return s


@sprite("panelTitleBar", 520, 110)
def panel_title_bar(w, h):
    s = Svg(w, h)
    s.path("M8 40 L48 34 L48 92 L8 86 L24 63 Z", CORAL_DEEP)
    s.path("M%g 40 L%g 34 L%g 92 L%g 86 L%g 63 Z" % (w - 8, w - 48, w - 48, w - 8, w - 24), CORAL_DEEP)
    s.panel(36, 10, w - 72, 80, 36, CORAL, CORAL_DEEP, drop=7)
    return s


@sprite("darkMask", 720, 1560)
def dark_mask(w, h):
    s = Svg(w, h)
    s.rect(0, 0, w, h, 0, BROWN_DARK, opacity=0.55)
    return s


CHROME["btnThanksDarkBG"] = (720, 1560, dark_mask)


@sprite("coinBar", 240, 72)
def coin_bar(w, h):
    s = Svg(w, h)
    s.panel(4, 4, w - 8, h - 14, (h - 14) / 2, CREAM_LIGHT, darker(PEACH, 0.25), drop=6, shine=False)
    return s


@sprite("progressBarBack", 400, 40)
def progress_back(w, h):
    s = Svg(w, h)
    s.rect(2, 4, w - 4, h - 6, (h - 6) / 2, BROWN, opacity=0.14)
    s.rect(2, 2, w - 4, h - 6, (h - 6) / 2, CREAM_DEEP, darker(CREAM_DEEP, 0.25), 2)
    return s


@sprite("progressBarFill", 400, 40)
def progress_fill(w, h):
    s = Svg(w, h)
    s.rect(2, 2, w - 4, h - 6, (h - 6) / 2, s.linear(lighter(MINT, 0.3), MINT_DEEP))
    s.rect(12, 6, w - 24, 8, 4, WHITE, opacity=0.45)
    return s


# --- settings switches -----------------------------------------------------

def switch_frame(base):
    def draw(w, h):
        s = Svg(w, h)
        s.rect(4, 8, w - 8, h - 12, (h - 12) / 2, BROWN, opacity=0.14)
        s.rect(4, 4, w - 8, h - 12, (h - 12) / 2, s.linear(darker(base, 0.1), lighter(base, 0.2)), darker(base, 0.3), 3)
        return s
    return draw


CHROME["openFrame"] = (300, 96, switch_frame(MINT))
CHROME["closeFrame"] = (300, 96, switch_frame(GREY))


def knob(base, symbol, on):
    def draw(w, h):
        s = Svg(w, h)
        s.round_button(w / 2, h / 2 - 3, w / 2 - 6, base, drop=4)
        c = WHITE
        if symbol == "music":
            s.path("M36 58 V28 L60 22 V52", None, c, 6)
            s.circle(31, 58, 7, c)
            s.circle(55, 52, 7, c)
        elif symbol == "tips":
            s.rect(22, 28, 44, 32, 7, None, c, 5)
            s.polyline([(36, 20), (44, 27), (52, 20)], c, 4)
            s.path("M38 37 L52 44 L38 51 Z", c)
        else:
            s.path("M24 36 H32 L44 26 V62 L32 52 H24 Z", c, c, 3)
            if on:
                s.path("M52 34 Q58 44 52 54", None, c, 5)
                s.path("M58 28 Q68 44 58 60", None, c, 5)
        if not on:
            s.polyline([(24, 24), (64, 64)], CORAL_DEEP, 6)
        return s
    return draw


CHROME["musicOpenIcon"] = (88, 88, knob(MINT, "music", True))
CHROME["musicCloseIcon"] = (88, 88, knob(GREY, "music", False))
CHROME["voiceOpenIcon"] = (88, 88, knob(MINT, "voice", True))
CHROME["voiceCloseIcon"] = (88, 88, knob(GREY, "voice", False))
CHROME["tipsOpenIcon"] = (88, 88, knob(MINT, "tips", True))
CHROME["tipsCloseIcon"] = (88, 88, knob(GREY, "tips", False))


@sprite("inputFrame", 440, 96)
def input_frame(w, h):
    s = Svg(w, h)
    s.rect(4, 10, w - 8, h - 14, 24, BROWN, opacity=0.12)
    s.rect(4, 4, w - 8, h - 14, 24, WHITE, darker(CREAM_DEEP, 0.25), 4)
    s.rect(18, 14, w - 36, 10, 5, CREAM_DEEP, opacity=0.6)
    return s


@sprite("awardRowFrame", 160, 180)
def award_row_frame(w, h):
    s = Svg(w, h)
    s.panel(8, 8, w - 16, h - 22, 26, CREAM_LIGHT, darker(PEACH, 0.2), drop=6)
    s.glow(w / 2, h * 0.4, w * 0.32, h * 0.26, BUTTER, 0.45)
    return s


# --- album -------------------------------------------------------------------

def card_frame(edge, glow):
    def draw(w, h):
        s = Svg(w, h)
        s.rect(6, 12, w - 12, h - 16, 28, BROWN, opacity=0.12)
        s.rect(6, 6, w - 12, h - 16, 28, None, edge, 10)
        s.rect(14, 14, w - 28, h - 32, 20, None, glow, 3, opacity=0.8)
        return s
    return draw


CHROME["normalFrame"] = (200, 250, card_frame(darker(CREAM_DEEP, 0.2), WHITE))
CHROME["selectFrame"] = (200, 250, card_frame(CORAL, BUTTER))


def showcase(base, edge):
    def draw(w, h):
        s = Svg(w, h)
        s.panel(8, 8, w - 16, h - 24, 44, base, edge, drop=10)
        s.glow(w / 2, h * 0.5, w * 0.38, h * 0.32, WHITE, 0.7)
        s.ellipse(w / 2, h - 70, w * 0.3, 18, BROWN, opacity=0.12)
        return s
    return draw


CHROME["showCaseFrame"] = (560, 620, showcase(lighter(PEACH, 0.45), darker(PEACH, 0.3)))
# The mystery-box shelf: ten cubbies in rows of 3, 4 and 3 (the album's
# layout puts the box pictures at their centres).
MYSTERY_CUBBIES = [(x, y) for y, xs in ((170, (150, 280, 410)), (320, (85, 215, 345, 475)), (470, (150, 280, 410)))
                   for x in xs]
CUBBY_W, CUBBY_H = 118, 134


@sprite("showCaseFrame2", 560, 620)
def showcase_shelf(w, h):
    s = showcase(lighter(LAVENDER, 0.4), LAVENDER_DEEP)(w, h)
    for x, y in MYSTERY_CUBBIES:
        s.rect(x - CUBBY_W / 2, y - CUBBY_H / 2, CUBBY_W, CUBBY_H, 18, darker(LAVENDER, 0.12), LAVENDER_DEEP, 3)
        s.rect(x - CUBBY_W / 2 + 8, y - CUBBY_H / 2 + 8, CUBBY_W - 16, CUBBY_H - 30, 12, lighter(LAVENDER, 0.25))
    return s


@sprite("mysteryBoxFront", 560, 620)
def mystery_front(w, h):
    s = Svg(w, h)
    for x, y in MYSTERY_CUBBIES:
        lip_y = y + CUBBY_H / 2 - 26
        s.rect(x - CUBBY_W / 2 - 2, lip_y + 4, CUBBY_W + 4, 24, 10, BROWN, opacity=0.15)
        s.rect(x - CUBBY_W / 2 - 2, lip_y, CUBBY_W + 4, 24, 10, s.linear(BUTTER, BUTTER_DEEP), darker(BUTTER_DEEP, 0.2), 2)
        s.circle(x, lip_y + 12, 4, WHITE, opacity=0.8)
    return s


@sprite("albumBackground", 720, 1560)
def album_background(w, h):
    s = Svg(w, h)
    s.rect(0, 0, w, h, 0, s.linear(CREAM_LIGHT, lighter(PEACH, 0.6)))
    for row in range(0, 17):
        for col in range(0, 9):
            x = col * 90 + (45 if row % 2 else 0)
            s.circle(x, 40 + row * 95, 7, PEACH, opacity=0.22)
    s.rect(0, h - 260, w, 260, 0, lighter(PEACH, 0.35), opacity=0.7)
    s.rect(0, h - 268, w, 12, 0, darker(PEACH, 0.15), opacity=0.5)
    return s


@sprite("characterBack", 200, 96)
def character_back(w, h):
    s = Svg(w, h)
    s.panel(6, 6, w - 12, h - 18, 34, LAVENDER, LAVENDER_DEEP, drop=7)
    return s


@sprite("characterCard", 200, 250)
def character_card(w, h):
    s = Svg(w, h)
    s.panel(10, 10, w - 20, h - 28, 24, CREAM_LIGHT, darker(CREAM_DEEP, 0.25))
    s.rect(24, h - 84, w - 48, 48, 16, lighter(PEACH, 0.4))
    return s


# --- main menu and decoration ------------------------------------------------------

def level_base(base, edge):
    def draw(w, h):
        s = Svg(w, h)
        s.ellipse(w / 2, h * 0.78, w * 0.46, h * 0.16, BROWN, opacity=0.14)
        s.ellipse(w / 2, h * 0.70, w * 0.46, h * 0.18, darker(base, 0.2), edge, 3)
        s.ellipse(w / 2, h * 0.62, w * 0.46, h * 0.18, s.linear(lighter(base, 0.3), base), edge, 3)
        s.ellipse(w / 2, h * 0.58, w * 0.3, h * 0.07, WHITE, opacity=0.35)
        return s
    return draw


CHROME["baseLocked"] = (180, 140, level_base(GREY, GREY_DEEP))
CHROME["baseUnlocked"] = (180, 140, level_base(BUTTER, BUTTER_DEEP))
CHROME["Building0100InnPedestal"] = (400, 220, level_base(CREAM_DEEP, darker(CREAM_DEEP, 0.3)))


def tab(base, edge):
    def draw(w, h):
        s = Svg(w, h)
        s.rect(4, 10, w - 8, h - 10, 30, BROWN, opacity=0.12)
        s.rect(4, 4, w - 8, h - 4, 30, s.linear(lighter(base, 0.25), base), edge, 3)
        s.rect(22, 12, w - 44, 14, 7, WHITE, opacity=0.35)
        return s
    return draw


CHROME["btnMainThread"] = (300, 110, tab(GREY, GREY_DEEP))
CHROME["btnMainThreadSelect"] = (300, 110, tab(CORAL, CORAL_DEEP))
CHROME["btnActivities"] = (300, 110, tab(GREY, GREY_DEEP))
CHROME["btnActivitiesSelect"] = (300, 110, tab(CORAL, CORAL_DEEP))


def box_crate(is_open):
    def draw(w, h):
        s = Svg(w, h)
        s.ellipse(w / 2, h - 14, w * 0.4, 10, BROWN, opacity=0.15)
        s.rect(24, 62, w - 48, h - 80, 18, s.linear(lighter(PEACH, 0.2), darker(PEACH, 0.1)), darker(PEACH, 0.35), 3)
        s.rect(w / 2 - 12, 62, 24, h - 80, 4, BUTTER, BUTTER_DEEP, 2)
        if is_open:
            s.path("M24 62 L6 34 L%g 44 Z" % (w / 2 - 4), lighter(PEACH, 0.35), darker(PEACH, 0.35), 3)
            s.path("M%g 62 L%g 34 L%g 44 Z" % (w - 24, w - 6, w / 2 + 4), lighter(PEACH, 0.35), darker(PEACH, 0.35), 3)
            for x, y in ((w / 2 - 20, 26), (w / 2 + 22, 20), (w / 2, 8)):
                s.polygon(star(x, y + 10, 10, 4.5), BUTTER, BUTTER_DEEP, 2)
        else:
            s.rect(16, 44, w - 32, 28, 12, s.linear(lighter(PEACH, 0.35), PEACH), darker(PEACH, 0.35), 3)
            s.rect(w / 2 - 12, 44, 24, 28, 4, BUTTER, BUTTER_DEEP, 2)
        return s
    return draw


CHROME["fitmentOpenBox"] = (156, 156, box_crate(True))
CHROME["fitmentCloseBox"] = (156, 156, box_crate(False))


def hexagon(base, edge, opacity=1.0):
    def draw(w, h):
        s = Svg(w, h)
        pts = [(w / 2 + (w / 2 - 8) * math.cos(math.radians(a)), h / 2 + (h / 2 - 10) * math.sin(math.radians(a)))
               for a in (-90, -30, 30, 90, 150, 210)]
        shadow = [(x, y + 8) for x, y in pts]
        s.path(rounded_polygon_path(shadow, 22), BROWN, opacity=0.12 * opacity)
        s.path(rounded_polygon_path(pts, 22), s.linear(lighter(base, 0.3), base), edge, 4, opacity=opacity)
        inner = [(w / 2 + (x - w / 2) * 0.82, h / 2 + (y - h / 2) * 0.82) for x, y in pts]
        s.path(rounded_polygon_path(inner, 16), None, WHITE, 3, opacity=0.5 * opacity)
        return s
    return draw


CHROME["hexagonCell"] = (240, 270, hexagon(CREAM_LIGHT, darker(PEACH, 0.25)))
CHROME["hexagonCellDone"] = (240, 270, hexagon(lighter(MINT, 0.3), MINT_DEEP))
CHROME["darkUnderFrameFull"] = (240, 270, hexagon(BROWN_DARK, darker(BROWN_DARK, 0.3), 0.55))


@sprite("lockedCover", 300, 300)
def locked_cover(w, h):
    s = Svg(w, h)
    s.rect(0, 0, w, h, 36, BROWN_DARK, opacity=0.45)
    padlock(s, w / 2, h / 2 - 26, 80)
    return s


@sprite("awardCover", 300, 300)
def award_cover(w, h):
    s = Svg(w, h)
    s.rect(0, 0, w, h, 36, BUTTER, opacity=0.25)
    return s


@sprite("treasureBoxFX", 220, 220)
def treasure_fx(w, h):
    s = Svg(w, h)
    burst(s, w / 2, h / 2, w / 2 - 2, BUTTER, rays=12)
    return s


CHROME["fitmentTreasureBoxFX"] = (220, 220, treasure_fx)
CHROME["activityTreasureBoxFX"] = (220, 220, treasure_fx)
