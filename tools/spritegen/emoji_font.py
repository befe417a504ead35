"""Which code points a TrueType font maps (its cmap), without extra modules."""
import struct

DEFAULT_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"


def mapped_code_points(path=DEFAULT_FONT):
    data = open(path, "rb").read()
    num_tables = struct.unpack(">H", data[4:6])[0]
    cmap = None
    for i in range(num_tables):
        tag, _, offset, _ = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        if tag == b"cmap":
            cmap = offset
    if cmap is None:
        raise ValueError(path + " has no cmap")
    points = set()
    count = struct.unpack(">H", data[cmap + 2:cmap + 4])[0]
    for i in range(count):
        _, _, sub = struct.unpack(">HHI", data[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
        base = cmap + sub
        fmt = struct.unpack(">H", data[base:base + 2])[0]
        if fmt == 12:
            groups = struct.unpack(">I", data[base + 12:base + 16])[0]
            for g in range(groups):
                start, end, _ = struct.unpack(">III", data[base + 16 + 12 * g:base + 28 + 12 * g])
                points.update(range(start, end + 1))
        elif fmt == 4:
            segs = struct.unpack(">H", data[base + 6:base + 8])[0] // 2
            ends = struct.unpack(">%dH" % segs, data[base + 14:base + 14 + 2 * segs])
            starts_at = base + 16 + 2 * segs
            starts = struct.unpack(">%dH" % segs, data[starts_at:starts_at + 2 * segs])
            for s, e in zip(starts, ends):
                if s != 0xFFFF:
                    points.update(range(s, e + 1))
    return points
