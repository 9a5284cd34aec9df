#!/usr/bin/env python3
"""Draws the level templates seen from above into PNG contact sheets, to check the pictures.

  tools/preview_level_templates.py OUT_PREFIX [FIRST LAST] [--columns=N] [--scale=PX] [--dir=DIR]

writes OUT_PREFIX.png with levels FIRST..LAST (default 1..50): the field, the figure (the top
piece of every cell; upper layers a little lighter, with a dark edge where a layer ends) and the
bumpers. DIR holds the level_N.json files (default assets/levels). Needs only the standard library.
"""
import json
import pathlib
import struct
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
FLOOR = (237, 230, 217)
WALL = (92, 84, 133)
BUMPER = (250, 199, 51)
BACK = (33, 28, 56)


def hex_rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def write_png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 3:(y + 1) * width * 3]) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    pathlib.Path(path).write_bytes(png)


def render(level, tile, pixels, stride, ox, oy):
    """Draws one level into a tile × tile square at (ox, oy) of the sheet."""
    field = level["field"]["width"]
    unit = tile / (field + 1.0)  # pixels per unit, with half a unit of wall on each side

    def put(x, y, color):
        if 0 <= x < tile and 0 <= y < tile:
            i = ((oy + y) * stride + ox + x) * 3
            pixels[i:i + 3] = color

    def to_px(ux, uz):  # field coordinates (x right, z far) → tile pixels
        return (ux + (field + 1) / 2) * unit, ((field + 1) / 2 - uz) * unit

    for y in range(tile):
        for x in range(tile):
            put(x, y, WALL)
    x0, y0 = to_px(-field / 2, field / 2)
    x1, y1 = to_px(field / 2, -field / 2)
    for y in range(int(y0), int(y1)):
        for x in range(int(x0), int(x1)):
            put(x, y, FLOOR)
    fig = level["figure"]
    s = fig["pieceSize"]
    layers = fig["layers"]
    palette = {k: hex_rgb(v) for k, v in fig["palette"].items()}
    rows, cols = len(layers[0]), len(layers[0][0])
    for r in range(rows):
        for c in range(cols):
            top = -1
            for l in range(len(layers)):
                if layers[l][r][c] != ".":
                    top = l
            if top < 0:
                continue
            color = palette[layers[top][r][c]]
            lift = 0.18 * top
            color = tuple(min(255, int(v + (255 - v) * lift)) for v in color)
            ux = (c - (cols - 1) / 2) * s
            uz = ((rows - 1) / 2 - r) * s
            px0, py0 = to_px(ux - s / 2, uz + s / 2)
            px1, py1 = to_px(ux + s / 2, uz - s / 2)
            for y in range(int(round(py0)), int(round(py1))):
                for x in range(int(round(px0)), int(round(px1))):
                    put(x, y, color)
            # a dark edge towards a neighbour that is lower
            for dr, dc, edge in ((-1, 0, "top"), (1, 0, "bottom"), (0, -1, "left"), (0, 1, "right")):
                rr, cc = r + dr, c + dc
                lower = not (0 <= rr < rows and 0 <= cc < cols) or layers[top][rr][cc] == "."
                if top == 0 or not lower:
                    continue
                shade = tuple(v // 2 for v in color)
                if edge in ("top", "bottom"):
                    y = int(round(py0)) if edge == "top" else int(round(py1)) - 1
                    for x in range(int(round(px0)), int(round(px1))):
                        put(x, y, shade)
                else:
                    x = int(round(px0)) if edge == "left" else int(round(px1)) - 1
                    for y in range(int(round(py0)), int(round(py1))):
                        put(x, y, shade)
    for b in level["bumpers"]:
        cx, cy = to_px(b["x"], b["z"])
        rad = b["radius"] * unit
        for y in range(int(cy - rad) - 1, int(cy + rad) + 2):
            for x in range(int(cx - rad) - 1, int(cx + rad) + 2):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= rad * rad:
                    put(x, y, BUMPER)


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    opts = dict(a[2:].split("=", 1) for a in argv if a.startswith("--") and "=" in a)
    if not args:
        print(__doc__, file=sys.stderr)
        return 2
    first, last = (int(args[1]), int(args[2])) if len(args) >= 3 else (1, 50)
    columns = int(opts.get("columns", 5))
    tile = int(opts.get("scale", 250))
    folder = pathlib.Path(opts.get("dir", ROOT / "assets" / "levels"))
    numbers = list(range(first, last + 1))
    sheet_rows = (len(numbers) + columns - 1) // columns
    gap = 6
    width, height = columns * (tile + gap) + gap, sheet_rows * (tile + gap) + gap
    pixels = bytearray(bytes(BACK) * (width * height))
    for i, n in enumerate(numbers):
        level = json.loads((folder / f"level_{n}.json").read_text())
        render(level, tile, pixels, width, gap + (i % columns) * (tile + gap), gap + (i // columns) * (tile + gap))
    write_png(args[0] + ".png", width, height, pixels)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
