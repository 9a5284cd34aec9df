#!/usr/bin/env python3
"""Lays screenshots out on one contact sheet, to look at many window shapes at once.

  tools/contact_sheet.py OUT.png COLUMNS HEIGHT IMAGE...

Each image is scaled (nearest pixel) to HEIGHT pixels high and keeps its shape; they fill rows of
COLUMNS from the top-left, with a dark gap between them. Reads and writes 8-bit RGB/RGBA PNGs
that are not interlaced (what the game's screenshots are). Needs only the standard library.
"""
import pathlib
import struct
import sys
import zlib

import pngfile

GAP = 16
BACK = (24, 22, 34)


def read_png(path):
    try:
        return pngfile.decode(pathlib.Path(path).read_bytes())
    except ValueError as e:
        sys.exit(f"{path}: {e}")


def thumbnail(path, height):
    width, source_height, bpp, rows = read_png(path)
    out_width = max(1, round(width * height / source_height))
    pixels = []
    for y in range(height):
        row = rows[min(source_height - 1, y * source_height // height)]
        line = bytearray()
        for x in range(out_width):
            i = min(width - 1, x * width // out_width) * bpp
            line += row[i:i + 3]
        pixels.append(line)
    return out_width, pixels


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    pathlib.Path(path).write_bytes(png)


def main(argv):
    if len(argv) < 5:
        sys.exit(__doc__)
    out, columns, height, images = argv[1], int(argv[2]), int(argv[3]), argv[4:]
    thumbs = [thumbnail(p, height) for p in images]
    grid = [thumbs[i:i + columns] for i in range(0, len(thumbs), columns)]
    sheet_width = max(sum(w for w, _ in row) + GAP * (len(row) + 1) for row in grid)
    sheet_height = len(grid) * (height + GAP) + GAP
    sheet = [bytearray(bytes(BACK) * sheet_width) for _ in range(sheet_height)]
    for r, row in enumerate(grid):
        x = GAP
        for w, pixels in row:
            top = GAP + r * (height + GAP)
            for y, line in enumerate(pixels):
                sheet[top + y][x * 3:(x + w) * 3] = line
            x += w + GAP
    write_png(out, sheet_width, sheet_height, sheet)


if __name__ == "__main__":
    main(sys.argv)
