"""An emoji of the packaged colour emoji font as a picture: its bitmap (the
font keeps PNGs of one size) centred on a square, as the game lays an emoji
into a square sprite. Lets the title screen show its emoji before the large
font is loaded."""
import base64
import subprocess
import tempfile

from fontTools.ttLib import TTFont


def emoji_png(font_path: str, emoji: str) -> bytes:
    font = TTFont(font_path)
    if len(emoji) != 1 or ord(emoji) not in font.getBestCmap():
        raise SystemExit(f"emoji_picture.py: no single glyph for {emoji!r} in {font_path}")
    glyph = font["CBDT"].strikeData[0][font.getBestCmap()[ord(emoji)]]
    glyph.decompile()
    width, height = glyph.metrics.width, glyph.metrics.height
    side = max(width, height)
    image = base64.b64encode(glyph.imageData).decode()
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{side}" height="{side}">'
           f'<image x="{(side - width) // 2}" y="{(side - height) // 2}" width="{width}" height="{height}" '
           f'href="data:image/png;base64,{image}"/></svg>')
    with tempfile.NamedTemporaryFile(suffix=".svg") as source:
        source.write(svg.encode())
        source.flush()
        return subprocess.run(["rsvg-convert", source.name], check=True, capture_output=True).stdout
