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

GAP = 16
BACK = (24, 22, 34)


def read_png(path):
    data = pathlib.Path(path).read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f"{path}: only 8-bit RGB or RGBA PNGs without interlacing are read")
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(idat))
    stride = width * bpp
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        unfilter(kind, line, previous, bpp)
        rows.append(line)
        previous = line
    return width, height, bpp, rows


def unfilter(kind, line, up, bpp):
    n = len(line)
    if kind == 1:
        for i in range(bpp, n):
            line[i] = (line[i] + line[i - bpp]) & 255
    elif kind == 2:
        for i in range(n):
            line[i] = (line[i] + up[i]) & 255
    elif kind == 3:
        for i in range(n):
            left = line[i - bpp] if i >= bpp else 0
            line[i] = (line[i] + ((left + up[i]) >> 1)) & 255
    elif kind == 4:
        for i in range(n):
            a = line[i - bpp] if i >= bpp else 0
            b = up[i]
            c = up[i - bpp] if i >= bpp else 0
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255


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
