"""Rounded stroke letters for the word badges and the logo (SVG has no text
here: the words are drawn as strokes). Each letter sits in a 60 x 100 box."""
from svg import arc_points

LETTERS = {
    "A": [[(0, 100), (30, 0), (60, 100)], [(12, 64), (48, 64)]],
    "C": [arc_points(32, 50, 30, 50, -45, -315)],
    "D": [[(0, 0), (0, 100)], [(0, 0), (22, 0)] + arc_points(22, 50, 38, 50, -90, 90) + [(0, 100)]],
    "E": [[(58, 0), (0, 0), (0, 100), (58, 100)], [(0, 50), (44, 50)]],
    "G": [arc_points(32, 50, 30, 50, -45, -320) + [(60, 58), (36, 58)]],
    "K": [[(0, 0), (0, 100)], [(58, 0), (0, 62)], [(20, 42), (60, 100)]],
    "L": [[(0, 0), (0, 100), (56, 100)]],
    "O": [arc_points(30, 50, 30, 50, 0, 360, 48)],
    "R": [[(0, 100), (0, 0), (30, 0)] + arc_points(30, 26, 28, 26, -90, 90) + [(0, 52)], [(26, 52), (60, 100)]],
    "S": [arc_points(30, 25, 28, 25, -30, -270) + arc_points(30, 75, 30, 25, -90, 150)],
    "T": [[(0, 0), (60, 0)], [(30, 0), (30, 100)]],
    "W": [[(0, 0), (14, 100), (30, 34), (46, 100), (60, 0)]],
    "!": [[(30, 0), (30, 62)], [(30, 98), (30, 100)]],
}

ADVANCE = 86  # letter box plus gap


def word_width(word):
    return ADVANCE * len(word) - (ADVANCE - 60)


def draw_word(svg, word, x, y, scale, fill, outline, weight=22):
    """Draws the word with its top-left at (x, y): shadow, outline, face."""
    def place(points, dy=0.0):
        return [(x + px * scale, y + py * scale + dy) for px, py in points]

    layers = [("#5B4034", weight * scale + 18 * scale, 0.18, 7 * scale),
              (outline, weight * scale + 14 * scale, 1.0, 0.0),
              (fill, weight * scale, 1.0, 0.0)]
    for colour, width, opacity, dy in layers:
        for i, ch in enumerate(word):
            for stroke in LETTERS[ch]:
                shifted = [(px + i * ADVANCE, py) for px, py in stroke]
                svg.polyline(place(shifted, dy), colour, width, opacity)
