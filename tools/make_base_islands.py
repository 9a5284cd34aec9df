#!/usr/bin/env python3
"""Writes the islands of the base, assets/base/island_1.json … island_8.json, and their price table
docs/base_prices.md, from the voxel drawings below.

Every island has its land (drawn when it is bought), its placeholder land (while it is locked) and
3 to 6 parts, each in three looks. Models are built here from small voxel shapes and written as
text grids with a palette, like the level figures: one grid per layer, bottom layer first, rows
from the far side of the island to the near one, '.' for an empty cell. "min" is the voxel of the
grid's first cell (left, bottom, near) relative to the model's origin, which for a part is the
middle of its footprint on the ground.

  tools/make_base_islands.py            check and write all islands and the price table
  tools/make_base_islands.py --check    check only
"""
import json
import math
import pathlib
import sys

VOXEL = 0.5  # world units
ROOT = pathlib.Path(__file__).resolve().parent.parent
LETTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"


class BadIsland(Exception):
    pass


class Model:
    """A set of coloured voxels {(x, y, z): '#rrggbb'}; y up, z away from the camera."""

    def __init__(self):
        self.v = {}

    def put(self, x, y, z, colour):
        self.v[(x, y, z)] = colour

    def box(self, x0, x1, y0, y1, z0, z1, colour):
        for x in range(min(x0, x1), max(x0, x1) + 1):
            for y in range(min(y0, y1), max(y0, y1) + 1):
                for z in range(min(z0, z1), max(z0, z1) + 1):
                    self.put(x, y, z, colour)

    def disc(self, cx, cz, r, y, colour):
        for x in range(math.floor(cx - r), math.ceil(cx + r) + 1):
            for z in range(math.floor(cz - r), math.ceil(cz + r) + 1):
                if (x - cx) ** 2 + (z - cz) ** 2 <= r * r + 0.25:
                    self.put(x, y, z, colour)

    def ring(self, cx, cz, r, y, colour):
        for x in range(math.floor(cx - r) - 1, math.ceil(cx + r) + 2):
            for z in range(math.floor(cz - r) - 1, math.ceil(cz + r) + 2):
                d = math.hypot(x - cx, z - cz)
                if r - 0.75 <= d <= r + 0.35:
                    self.put(x, y, z, colour)

    def ball(self, cx, cy, cz, r, colour, shade=None):
        for x in range(math.floor(cx - r), math.ceil(cx + r) + 1):
            for y in range(math.floor(cy - r), math.ceil(cy + r) + 1):
                for z in range(math.floor(cz - r), math.ceil(cz + r) + 1):
                    if (x - cx) ** 2 + (y - cy) ** 2 + (z - cz) ** 2 <= r * r + 0.3:
                        # the underside a shade darker: the light comes from above
                        self.put(x, y, z, shade if shade and y < cy - r * 0.3 else colour)

    def erase(self, x, y, z):
        self.v.pop((x, y, z), None)

    def add(self, other, dx=0, dy=0, dz=0):
        for (x, y, z), c in other.v.items():
            self.put(x + dx, y + dy, z + dz, c)
        return self

    def export(self, where):
        if not self.v:
            raise BadIsland(f"{where}: an empty model")
        xs = [p[0] for p in self.v]
        ys = [p[1] for p in self.v]
        zs = [p[2] for p in self.v]
        colours = sorted(set(self.v.values()))
        if len(colours) > len(LETTERS):
            raise BadIsland(f"{where}: {len(colours)} colours, more than {len(LETTERS)}")
        letter = {c: LETTERS[i] for i, c in enumerate(colours)}
        layers = []
        for y in range(min(ys), max(ys) + 1):
            rows = []
            for z in range(max(zs), min(zs) - 1, -1):  # far side first
                rows.append("".join(letter.get(self.v.get((x, y, z)), ".") for x in range(min(xs), max(xs) + 1)))
            layers.append(rows)
        return {"min": [min(xs), min(ys), min(zs)], "palette": {letter[c]: c for c in colours}, "layers": layers}


def mix(a, b, t):
    pa = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    pb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(pa, pb))


def noise(x, z, seed):
    """A repeatable value in 0 … 1 for a cell."""
    h = (x * 73856093) ^ (z * 19349663) ^ (seed * 83492791)
    return ((h * 2654435761) & 0xFFFF) / 0xFFFF


# ---------------------------------------------------------------------------------------------
# land

def land(rx, rz, top, side, rock, depth=5, seed=1, beach=None, pond=None):
    """A floating island: a grassy (or sandy, snowy) top over earth that tapers to a rocky point.
    Its top surface is y = 0: the top layer is y = -1."""
    m = Model()
    for layer in range(depth):
        y = -1 - layer
        shrink = 1.0 if layer < 2 else max(0.18, 1.0 - ((layer - 1) / (depth - 1)) ** 0.9)
        for x in range(-rx - 1, rx + 2):
            for z in range(-rz - 1, rz + 2):
                wobble = 0.12 * (noise(x, z, seed) - 0.5) if layer < 2 else 0.0
                d = (x / (rx * shrink + 0.5)) ** 2 + (z / (rz * shrink + 0.5)) ** 2
                if d > 1.0 + wobble:
                    continue
                if layer == 0:
                    c = top
                    n = noise(x, z, seed + 7)
                    if n < 0.18:
                        c = mix(top, "#ffffff", 0.18)
                    elif n > 0.86:
                        c = mix(top, "#000000", 0.12)
                    if beach and d > 0.72:
                        c = beach
                elif layer == 1:
                    c = mix(side, top, 0.35) if d > 0.8 else side
                else:
                    stripe = (layer + int(noise(x, z, seed + 3) * 2)) % 3 == 0
                    c = mix(rock, "#000000", 0.15) if stripe else rock
                m.put(x, y, z, c)
    if pond:
        px, pz, pr = pond
        for x in range(px - pr, px + pr + 1):
            for z in range(pz - pr, pz + pr + 1):
                if (x - px) ** 2 + (z - pz) ** 2 <= pr * pr and (x, -1, z) in m.v:
                    m.put(x, -1, z, "#4fb3e8" if noise(x, z, 5) > 0.3 else "#8fd3f4")
    return m


def fake_land(rx, rz, seed):
    """Placeholder land: a pale stone slab with a sign post, waiting to be bought."""
    m = Model()
    for layer in range(3):
        y = -1 - layer
        shrink = 1.0 - layer * 0.28
        for x in range(-rx - 1, rx + 2):
            for z in range(-rz - 1, rz + 2):
                d = (x / (rx * shrink + 0.5)) ** 2 + (z / (rz * shrink + 0.5)) ** 2
                if d <= 1.0:
                    c = "#b8b4c8" if layer == 0 else "#8d88a3"
                    if layer == 0 and noise(x, z, seed) > 0.8:
                        c = "#a7a2ba"
                    m.put(x, y, z, c)
    # a sign post in the middle, its board facing the camera
    m.box(0, 0, 0, 3, 0, 0, "#8a6a4a")
    m.box(-2, 2, 3, 4, -1, -1, "#d9c7a0")
    m.box(-1, 1, 4, 4, -1, -1, "#c2ad82")
    return m


def flowers(m, spots, colours, seed):
    for i, (x, z) in enumerate(spots):
        m.put(x, 0, z, "#3f8f3a")
        m.put(x, 1, z, colours[(i + seed) % len(colours)])


def stones(m, spots):
    for x, z in spots:
        m.put(x, 0, z, "#9a9aa6")


def path(m, cells):
    for x, z in cells:
        if (x, -1, z) in m.v:
            m.put(x, -1, z, "#d8c39a" if (x + z) % 3 else "#cbb48a")


# ---------------------------------------------------------------------------------------------
# parts: each function draws one look, standing on y = 0 around x = z = 0

def cottage(wall, roof, style):
    m = Model()
    if style == "gable":
        m.box(-2, 2, 0, 3, -2, 2, wall)
        for i in range(4):  # the roof, stepping in along x
            m.box(-3 + i, 3 - i, 4 + i, 4 + i, -3, 3, roof)
        m.box(1, 1, 5, 7, 1, 1, "#7a4a3a")  # chimney
    elif style == "flat":
        m.box(-3, 3, 0, 2, -2, 2, wall)
        m.box(-3, 3, 3, 3, -2, 2, mix(wall, "#000000", 0.2))
        m.box(-3, 0, 4, 5, -1, 2, wall)
        m.box(-3, 0, 6, 6, -1, 2, roof)
        m.box(2, 3, 3, 3, -2, -2, "#58a55c")  # a little roof garden
    else:  # round hut with a pointed thatch
        for y in range(4):
            m.disc(0, 0, 2.6, y, wall)
        for i, r in enumerate([3.5, 2.8, 2.1, 1.4, 0.7]):
            m.disc(0, 0, r, 4 + i, roof)
    door_z = min(z for (_, _, z) in m.v)
    m.box(0, 0, 0, 1, door_z - 0, door_z, "#6b3f2a")
    m.put(-2 if style != "round" else -1, 2, door_z, "#bfe6ff")
    m.put(2 if style != "round" else 1, 2, door_z, "#bfe6ff")
    return m


def tree(style, leaf, trunk="#7a5234"):
    m = Model()
    if style == "oak":
        m.box(0, 0, 0, 3, 0, 0, trunk)
        m.ball(0, 5, 0, 2.6, leaf, mix(leaf, "#000000", 0.2))
    elif style == "pine":
        m.box(0, 0, 0, 2, 0, 0, trunk)
        for i, r in enumerate([2.6, 2.2, 1.8, 1.4, 1.0, 0.6, 0.2]):
            m.disc(0, 0, r, 2 + i, leaf if i % 2 else mix(leaf, "#000000", 0.15))
    elif style == "palm":
        for y in range(7):
            m.put(y // 3, y, 0, trunk if y % 2 else mix(trunk, "#ffffff", 0.2))
        top = (2, 7, 0)
        for dx, dz in [(1, 0), (-1, 0), (0, 1), (0, -1)]:
            for s in range(1, 4):
                m.put(top[0] + dx * s, top[1] - (s // 2), top[2] + dz * s, leaf)
        m.put(*top, leaf)
        m.put(2, 6, -1, "#8a5a2a")  # coconuts
        m.put(3, 6, 0, "#8a5a2a")
    elif style == "blossom":
        m.box(0, 0, 0, 2, 0, 0, trunk)
        m.box(1, 1, 3, 3, 0, 0, trunk)
        m.ball(0, 4, 0, 2.2, leaf, mix(leaf, "#000000", 0.12))
        for x, y, z in [(-2, 5, -1), (1, 6, -1), (2, 4, 1)]:
            m.put(x, y, z, "#ffffff")
    elif style == "bush":
        m.ball(0, 1, 0, 1.8, leaf, mix(leaf, "#000000", 0.2))
        for x, y, z in [(-1, 2, -2), (1, 3, 0), (2, 1, -1)]:
            m.put(x, y, z, "#e8455a")
    return m


def windmill(body, blades, style):
    m = Model()
    if style == "tower":
        for y in range(9):
            m.disc(0, 0, 2.2 - y * 0.15, y, body)
        m.disc(0, 0, 1.2, 9, "#8a4b3b")
        m.disc(0, 0, 0.6, 10, "#8a4b3b")
        hub = (0, 7, -3)
    elif style == "post":
        m.box(-1, 1, 0, 2, -1, 1, "#7a5234")
        m.box(-2, 2, 3, 7, -2, 2, body)
        for i in range(2):
            m.box(-2 + i, 2 - i, 8 + i, 8 + i, -2, 2, "#8a4b3b")
        hub = (0, 6, -3)
    else:  # a slim modern turbine
        m.box(0, 0, 0, 10, 0, 0, body)
        m.box(0, 0, 10, 11, 0, 1, body)
        hub = (0, 11, -1)
    hx, hy, hz = hub
    m.put(hx, hy, hz, "#5a5a64")
    arms = [(1, 1), (-1, 1), (1, -1), (-1, -1)] if style != "modern" else [(0, 1), (1, -1), (-1, -1)]
    for ax, ay in arms:
        for s in range(1, 5):
            m.put(hx + ax * s, hy + ay * s, hz, blades)
            if style != "modern" and s > 1:
                m.put(hx + ax * s + (1 if ax > 0 else -1) * (s % 2), hy + ay * s, hz, mix(blades, "#000000", 0.15))
    return m


def well(style, stone, roof):
    m = Model()
    if style == "roofed":
        m.ring(0, 0, 1.8, 0, stone)
        m.ring(0, 0, 1.8, 1, stone)
        m.disc(0, 0, 1.0, 0, "#3f7fd0")
        m.box(-2, -2, 2, 4, 0, 0, "#7a5234")
        m.box(2, 2, 2, 4, 0, 0, "#7a5234")
        for i in range(2):
            m.box(-3 + i, 3 - i, 5 + i, 5 + i, -2, 2, roof)
        m.put(0, 3, 0, "#9a7a4a")  # the bucket
    elif style == "pump":
        m.box(-1, 1, 0, 0, -1, 1, stone)
        m.box(0, 0, 1, 4, 0, 0, roof)
        m.box(0, 1, 4, 4, -1, -1, roof)
        m.box(-1, 1, 3, 3, 0, 0, roof)
        m.put(0, 2, -1, roof)
        m.put(0, 0, -2, "#3f7fd0")
    else:  # a round fountain
        m.ring(0, 0, 2.6, 0, stone)
        m.disc(0, 0, 2.0, 0, "#4fb3e8")
        m.disc(0, 0, 0.8, 1, stone)
        m.box(0, 0, 2, 3, 0, 0, stone)
        m.disc(0, 0, 1.0, 4, roof)
        m.put(0, 5, 0, "#8fd3f4")
    return m


def boat(style, hull, sail):
    m = Model()
    length = 4
    for x in range(-length, length + 1):
        w = 1 if abs(x) > length - 2 else 2
        m.box(x, x, 0, 0, -w + 1, w - 1, hull)
        m.box(x, x, 1, 1, -w, w, hull)
    m.box(-length + 1, length - 1, 1, 1, -1, 1, "#c99a6a")  # deck
    if style == "sail":
        m.box(0, 0, 2, 8, 0, 0, "#7a5234")
        for y in range(3, 8):
            m.box(1, 1 + (8 - y) // 2, y, y, 0, 0, sail)
        m.put(0, 9, 0, "#e8455a")
    elif style == "row":
        m.box(-1, 1, 2, 2, 0, 0, "#7a5234")
        m.box(-3, 3, 2, 2, 2, 2, mix(hull, "#000000", 0.3))
        m.box(-3, 3, 2, 2, -2, -2, mix(hull, "#000000", 0.3))
    else:  # a little steam boat
        m.box(-2, 1, 2, 4, -1, 1, sail)
        m.box(-2, 1, 5, 5, -1, 1, mix(sail, "#000000", 0.25))
        m.box(0, 0, 5, 7, 0, 0, "#3a3a44")
        m.put(0, 8, 0, "#d8d8e0")
        m.put(-1, 3, -2, "#bfe6ff")
    return m


def lighthouse(style, a, b):
    m = Model()
    height = {"classic": 10, "stubby": 6, "slim": 12}[style]
    radius = {"classic": 1.8, "stubby": 2.4, "slim": 1.2}[style]
    m.disc(0, 0, radius + 0.9, 0, "#8d8d99")
    for y in range(1, height + 1):
        m.disc(0, 0, radius - y * 0.04, y, a if (y // 2) % 2 == 0 else b)
    m.disc(0, 0, radius + 0.5, height + 1, "#3a3a44")
    m.disc(0, 0, 0.8, height + 2, "#ffe066")
    m.disc(0, 0, 1.0, height + 3, a)
    m.put(0, height + 4, 0, a)
    m.put(0, 1, -round(radius), "#6b3f2a")
    return m


def castle_tower(style, stone, roof):
    m = Model()
    if style == "round":
        for y in range(8):
            m.disc(0, 0, 2.2, y, stone if y % 3 else mix(stone, "#000000", 0.1))
        for i, r in enumerate([2.8, 2.1, 1.4, 0.7]):
            m.disc(0, 0, r, 8 + i, roof)
        m.box(0, 0, 12, 14, 0, 0, "#5a5a64")
        m.box(1, 2, 13, 14, 0, 0, "#e8455a")
    elif style == "square":
        m.box(-2, 2, 0, 7, -2, 2, stone)
        for x in range(-2, 3):
            for z in range(-2, 3):
                if (abs(x) == 2 or abs(z) == 2) and (x + z) % 2 == 0:
                    m.put(x, 8, z, stone)
        m.box(-1, 1, 8, 8, -1, 1, roof)
    else:  # a gate with two little towers
        m.box(-4, -3, 0, 6, -1, 1, stone)
        m.box(3, 4, 0, 6, -1, 1, stone)
        m.box(-2, 2, 4, 5, -1, 1, stone)
        m.box(-4, -3, 7, 7, -1, 1, roof)
        m.box(3, 4, 7, 7, -1, 1, roof)
        m.box(-1, 1, 0, 3, -1, -1, "#6b3f2a")
    m.put(0, 4 if style != "gate" else 5, -3 if style != "round" else -2, "#3a3a44")
    return m


def tent(style, cloth, trim):
    m = Model()
    if style == "ridge":
        for i in range(4):
            m.box(-3 + i, 3 - i, i, i, -2, 2, cloth if i % 2 == 0 else trim)
        m.box(0, 0, 0, 1, -3, -3, "#3a2a2a")
    elif style == "teepee":
        for i, r in enumerate([2.4, 2.0, 1.6, 1.2, 0.8, 0.4]):
            m.ring(0, 0, r, i, cloth if i % 2 == 0 else trim)
        m.box(0, 0, 6, 7, 0, 0, "#7a5234")
        m.box(1, 1, 6, 7, 0, 0, "#7a5234")
    else:  # a market stall with a striped awning
        m.box(-3, 3, 0, 1, -1, 1, "#b07a4a")
        m.box(-3, -3, 2, 4, -1, -1, "#7a5234")
        m.box(3, 3, 2, 4, -1, -1, "#7a5234")
        for x in range(-3, 4):
            m.box(x, x, 5, 5, -2, 1, cloth if x % 2 else trim)
        for x, c in [(-2, "#e8455a"), (0, "#ffd23f"), (2, "#58a55c")]:
            m.put(x, 2, -1, c)
    return m


def campfire(style):
    m = Model()
    if style == "fire":
        m.ring(0, 0, 1.6, 0, "#8d8d99")
        m.box(-1, 1, 0, 0, 0, 0, "#7a5234")
        m.box(0, 0, 0, 0, -1, 1, "#7a5234")
        m.put(0, 1, 0, "#ff8a2a")
        m.put(0, 2, 0, "#ffd23f")
        m.put(1, 1, 0, "#ff5a2a")
    elif style == "logs":
        m.box(-2, 2, 0, 0, -1, -1, "#7a5234")
        m.box(-2, 2, 0, 0, 1, 1, "#7a5234")
        m.box(-1, 1, 1, 1, 0, 0, "#8a6240")
        m.put(-2, 0, -1, "#d9b88a")
        m.put(-2, 0, 1, "#d9b88a")
    else:  # a lantern on a post
        m.box(0, 0, 0, 4, 0, 0, "#3a3a44")
        m.box(-1, 1, 5, 6, -1, 1, "#ffd23f")
        m.box(-1, 1, 7, 7, -1, 1, "#3a3a44")
    return m


def snowman(style):
    m = Model()
    if style == "snowman":
        m.ball(0, 1, 0, 1.8, "#ffffff", "#dfe8f2")
        m.ball(0, 4, 0, 1.2, "#ffffff", "#dfe8f2")
        m.put(0, 4, -2, "#ff8a2a")
        m.box(-1, 1, 6, 6, -1, 1, "#3a3a44")
        m.put(0, 7, 0, "#3a3a44")
        m.box(-1, 1, 3, 3, -2, -2, "#e8455a")
    elif style == "igloo":
        for y in range(4):
            m.ring(0, 0, 3.0 - y * 0.6, y, "#f2f7ff" if y % 2 else "#dfe8f2")
        m.disc(0, 0, 0.8, 4, "#f2f7ff")
        m.box(-1, 1, 0, 1, -4, -3, "#dfe8f2")
        m.box(0, 0, 0, 0, -4, -3, "#3a4a6a")
    else:  # a sled with presents
        m.box(-3, 3, 0, 0, -2, -2, "#c83a3a")
        m.box(-3, 3, 0, 0, 2, 2, "#c83a3a")
        m.box(-2, 2, 1, 1, -2, 2, "#8a6240")
        m.box(-1, 0, 2, 3, -1, 0, "#58a55c")
        m.box(1, 2, 2, 2, 0, 1, "#ffd23f")
        m.put(-1, 4, -1, "#e8455a")
    return m


def cactus(style):
    m = Model()
    green = "#4f9a4a"
    if style == "saguaro":
        m.box(0, 0, 0, 6, 0, 0, green)
        m.box(1, 2, 3, 3, 0, 0, green)
        m.box(2, 2, 4, 5, 0, 0, green)
        m.box(-2, -1, 2, 2, 0, 0, green)
        m.box(-2, -2, 3, 4, 0, 0, green)
        m.put(0, 7, 0, "#ff7eb6")
    elif style == "barrel":
        m.ball(0, 1, 0, 1.6, green, mix(green, "#000000", 0.2))
        m.put(0, 3, 0, "#ffd23f")
    else:  # a pot of prickly pears
        m.box(-1, 1, 0, 1, -1, 1, "#c8643a")
        m.box(0, 0, 2, 4, 0, 0, green)
        m.box(-1, -1, 3, 4, 0, 0, green)
        m.box(1, 1, 4, 5, 0, 0, green)
        m.put(1, 6, 0, "#e8455a")
    return m


def dock(style, wood):
    m = Model()
    if style == "pier":
        m.box(-1, 1, 0, 0, -3, 2, wood)
        for z in (-3, 0):
            m.box(-1, -1, -2, -1, z, z, mix(wood, "#000000", 0.3))
            m.box(1, 1, -2, -1, z, z, mix(wood, "#000000", 0.3))
        m.box(1, 1, 1, 2, -3, -3, mix(wood, "#000000", 0.3))
    elif style == "arch":
        for x in range(-3, 4):
            h = 3 - abs(x) // 2
            m.box(x, x, h, h, -1, 1, wood)
        m.box(-3, -3, 0, 2, -1, 1, wood)
        m.box(3, 3, 0, 2, -1, 1, wood)
    else:  # a rope bridge over posts
        for x in range(-3, 4):
            m.box(x, x, 1, 1, -1, 1, wood if x % 2 else mix(wood, "#ffffff", 0.2))
        for x in (-3, 3):
            m.box(x, x, 0, 3, -2, -2, "#7a5234")
            m.box(x, x, 0, 3, 2, 2, "#7a5234")
        m.box(-2, 2, 2, 2, -2, -2, "#d9c7a0")
        m.box(-2, 2, 2, 2, 2, 2, "#d9c7a0")
    return m


def garden(style):
    m = Model()
    if style == "flowers":
        m.box(-2, 2, 0, 0, -2, 2, "#7a5234")
        for i, (x, z) in enumerate([(x, z) for x in range(-2, 3) for z in range(-2, 3) if (x + z) % 2 == 0]):
            m.put(x, 1, z, ["#ff7eb6", "#ffd23f", "#ffffff", "#b38cff"][i % 4])
    elif style == "veg":
        m.box(-2, 2, 0, 0, -2, 2, "#6a4528")
        for x in (-2, 0, 2):
            for z in (-2, 0, 2):
                m.put(x, 1, z, "#58a55c")
                if x == 0:
                    m.put(x, 1, z, "#ff8a2a")
    else:  # a hedge with a gate
        m.box(-2, 2, 0, 1, 2, 2, "#3f8f3a")
        m.box(-2, -2, 0, 1, -2, 2, "#3f8f3a")
        m.box(2, 2, 0, 1, -2, 2, "#3f8f3a")
        m.ball(0, 0, 0, 1.2, "#ffd23f")
    return m


def barn(style, wall, roof):
    m = Model()
    m.box(-3, 3, 0, 3, -2, 2, wall)
    if style == "gambrel":
        m.box(-4, 4, 4, 4, -3, 3, roof)
        m.box(-3, 3, 5, 5, -3, 3, roof)
        m.box(-2, 2, 6, 6, -3, 3, roof)
    elif style == "silo":
        m.box(-3, 3, 4, 4, -2, 2, roof)
        for y in range(9):
            m.disc(5, 0, 1.5, y, "#c8c8d0" if y % 2 else "#b0b0bc")
        m.disc(5, 0, 1.0, 9, roof)
    else:  # a hay shed, open in front with hay bales
        m.box(-3, 3, 4, 4, -2, 2, roof)
        m.box(-2, 2, 0, 2, -2, -2, "#000000")
        for x in (-2, 0, 2):
            m.box(x, x, 0, 1, -3, -3, "#e8c85a")
    m.box(-1, 1, 0, 2, -3, -3, "#ffffff")
    m.box(0, 0, 0, 2, -3, -3, mix(wall, "#000000", 0.3))
    return m


# ---------------------------------------------------------------------------------------------
# the islands

def part(name, price, at, looks):
    """`looks`: three (name, model) pairs."""
    return {"name": name, "price": price, "at": at, "looks": looks}


def island(title, coins, land_model, fake_model, parts):
    return {"title": title, "requiredMoney": coins, "land": land_model, "fakeLand": fake_model, "parts": parts}


def meadow():
    g = land(10, 7, "#7ccf5c", "#9a6a44", "#8a8496", seed=1)
    path(g, [(0, z) for z in range(-7, -1)])
    flowers(g, [(-6, -2), (-5, 3), (6, 3), (5, -4), (-3, -5), (7, 0)], ["#ff7eb6", "#ffd23f", "#ffffff"], 1)
    stones(g, [(-7, 1), (4, 5)])
    return island("MEADOW", 50, g, fake_land(10, 7, 1), [
        part("COTTAGE", 5, [0, 0, 2], [("RED GABLE", cottage("#f4e3c8", "#d9483b", "gable")),
                                        ("BLUE LOFT", cottage("#dbe8f4", "#3d6fc4", "flat")),
                                        ("ROUND HUT", cottage("#e9cf96", "#c9a24a", "round"))]),
        part("TREE", 10, [-7, 0, 1], [("OAK", tree("oak", "#3f9a3a")),
                                       ("PINE", tree("pine", "#2f7a4a")),
                                       ("BLOSSOM", tree("blossom", "#ff9ec4"))]),
        part("WELL", 15, [6, 0, -3], [("ROOFED", well("roofed", "#9a9aa6", "#b0503a")),
                                       ("PUMP", well("pump", "#9a9aa6", "#3d6fc4")),
                                       ("FOUNTAIN", well("fountain", "#c8c8d0", "#ffd23f"))]),
    ])


def farm():
    g = land(11, 7, "#a5d65a", "#8a5a34", "#857f90", seed=2)
    path(g, [(x, -3) for x in range(-10, 11)])
    flowers(g, [(-8, 2), (8, -1), (-2, -5), (3, 5)], ["#ffd23f", "#ffffff"], 2)
    return island("FARM", 1500, g, fake_land(11, 7, 2), [
        part("BARN", 20, [-4, 0, 3], [("RED BARN", barn("gambrel", "#c83a3a", "#5a3a3a")),
                                       ("SILO BARN", barn("silo", "#e8c85a", "#7a3a2a")),
                                       ("HAY SHED", barn("open", "#8a6240", "#b0503a"))]),
        part("WINDMILL", 30, [7, 0, 3], [("STONE MILL", windmill("#e8dcc8", "#f4f4f8", "tower")),
                                          ("POST MILL", windmill("#b07a4a", "#f4e3c8", "post")),
                                          ("TURBINE", windmill("#f4f4f8", "#e8e8f0", "modern"))]),
        part("GARDEN", 40, [4, 0, -4], [("FLOWERS", garden("flowers")),
                                         ("VEGETABLES", garden("veg")),
                                         ("HEDGE", garden("hedge"))]),
        part("TREE", 50, [-7, 0, -4], [("APPLE", tree("oak", "#58a55c")),
                                        ("BUSH", tree("bush", "#3f8f3a")),
                                        ("PINE", tree("pine", "#3f7a3a"))]),
    ])


def harbour():
    g = land(10, 8, "#8fd06a", "#8a6a44", "#7f8a9a", seed=3, beach="#f2dc9a", pond=(0, 1, 2))
    flowers(g, [(6, 5), (-2, 5)], ["#ff7eb6"], 3)
    stones(g, [(8, -2), (-8, 2), (2, -6)])
    return island("HARBOUR", 40000, g, fake_land(10, 8, 3), [
        part("LIGHTHOUSE", 60, [5, 0, 3], [("RED STRIPES", lighthouse("classic", "#e8455a", "#ffffff")),
                                            ("STUBBY BLUE", lighthouse("stubby", "#3d6fc4", "#ffffff")),
                                            ("SLIM YELLOW", lighthouse("slim", "#ffd23f", "#3a3a44"))]),
        part("BOAT", 80, [-4, 0, -5], [("SAILBOAT", boat("sail", "#c8643a", "#ffffff")),
                                        ("ROWBOAT", boat("row", "#3d6fc4", "#ffffff")),
                                        ("STEAMER", boat("steam", "#3a3a44", "#e8455a"))]),
        part("DOCK", 100, [4, 0, -3], [("PIER", dock("pier", "#b07a4a")),
                                        ("STONE ARCH", dock("arch", "#a7a2ba")),
                                        ("ROPE BRIDGE", dock("rope", "#c99a6a"))]),
        part("HUT", 120, [-4, 0, 4], [("FISHER'S HUT", cottage("#dbe8f4", "#3d6fc4", "gable")),
                                       ("BOAT HOUSE", cottage("#c99a6a", "#5a3a3a", "flat")),
                                       ("ROUND HUT", cottage("#f2dc9a", "#c8643a", "round"))]),
        part("PALM", 140, [-9, 0, -1], [("PALM", tree("palm", "#58a55c")),
                                        ("BUSH", tree("bush", "#3f8f3a")),
                                        ("OAK", tree("oak", "#4f9a4a"))]),
    ])


def woods():
    g = land(10, 7, "#5fb35a", "#7a5234", "#7a7488", seed=4)
    flowers(g, [(-7, 0), (6, 4), (0, -6)], ["#ff8a2a", "#ffffff"], 4)
    stones(g, [(3, -5), (-5, 5)])
    return island("WOODS", 1000000, g, fake_land(10, 7, 4), [
        part("CABIN", 160, [-2, 0, 2], [("LOG CABIN", cottage("#9a6a44", "#5a3a3a", "gable")),
                                         ("TREE HOUSE", cottage("#b07a4a", "#3f8f3a", "flat")),
                                         ("ROUND LODGE", cottage("#c99a6a", "#7a5234", "round"))]),
        part("TENT", 200, [4, 0, -3], [("RIDGE TENT", tent("ridge", "#ff8a2a", "#ffd23f")),
                                        ("TEEPEE", tent("teepee", "#f2dc9a", "#c8643a")),
                                        ("STALL", tent("stall", "#e8455a", "#ffffff"))]),
        part("CAMPFIRE", 240, [-2, 0, -4], [("FIRE", campfire("fire")),
                                            ("LOG PILE", campfire("logs")),
                                            ("LANTERN", campfire("lantern"))]),
        part("BIG TREE", 280, [5, 0, 4], [("PINE", tree("pine", "#2f6a3a")),
                                           ("OAK", tree("oak", "#3f8f3a")),
                                           ("BLOSSOM", tree("blossom", "#ffb0d0"))]),
        part("LITTLE TREE", 320, [-8, 0, -2], [("BUSH", tree("bush", "#3f8f3a")),
                                                ("PINE", tree("pine", "#4f8a4a")),
                                                ("PALM", tree("palm", "#58a55c"))]),
    ])


def castle():
    g = land(11, 8, "#84c45e", "#8a6a44", "#8a8496", seed=5)
    path(g, [(0, z) for z in range(-8, 0)])
    flowers(g, [(-8, -2), (8, 2), (-3, 6)], ["#ff7eb6", "#b38cff"], 5)
    return island("CASTLE", 25000000, g, fake_land(11, 8, 5), [
        part("KEEP", 360, [0, 0, 4], [("ROUND TOWER", castle_tower("round", "#c8c8d0", "#3d6fc4")),
                                       ("SQUARE TOWER", castle_tower("square", "#b8b0a0", "#e8455a")),
                                       ("GATEHOUSE", castle_tower("gate", "#a7a2ba", "#ffd23f"))]),
        part("WEST TOWER", 420, [-7, 0, 3], [("SQUARE TOWER", castle_tower("square", "#c8c8d0", "#3d6fc4")),
                                              ("ROUND TOWER", castle_tower("round", "#b8b0a0", "#58a55c")),
                                              ("PINE", tree("pine", "#2f7a4a"))]),
        part("EAST TOWER", 480, [7, 0, 3], [("ROUND TOWER", castle_tower("round", "#c8c8d0", "#e8455a")),
                                             ("SQUARE TOWER", castle_tower("square", "#a7a2ba", "#b38cff")),
                                             ("OAK", tree("oak", "#3f9a3a"))]),
        part("BRIDGE", 540, [0, 0, -5], [("STONE ARCH", dock("arch", "#a7a2ba")),
                                          ("PIER", dock("pier", "#8a6240")),
                                          ("ROPE BRIDGE", dock("rope", "#c99a6a"))]),
        part("FOUNTAIN", 600, [-7, 0, -3], [("FOUNTAIN", well("fountain", "#c8c8d0", "#ffd23f")),
                                             ("ROOFED WELL", well("roofed", "#9a9aa6", "#3d6fc4")),
                                             ("PUMP", well("pump", "#9a9aa6", "#e8455a"))]),
        part("GARDEN", 660, [7, 0, -2], [("FLOWERS", garden("flowers")),
                                          ("HEDGE", garden("hedge")),
                                          ("VEGETABLES", garden("veg"))]),
    ])


def desert():
    g = land(8, 6, "#f2d68a", "#c8964a", "#a08a70", seed=6, pond=(4, -2, 2))
    stones(g, [(-7, 2), (6, 4), (-2, -5)])
    return island("OASIS", 600000000, g, fake_land(8, 6, 6), [
        part("PALM", 720, [4, 0, 3], [("PALM", tree("palm", "#4f9a4a")),
                                       ("DATE PALM", tree("palm", "#7aa83a")),
                                       ("BUSH", tree("bush", "#5f8a3a"))]),
        part("CACTUS", 800, [-6, 0, 2], [("SAGUARO", cactus("saguaro")),
                                          ("BARREL", cactus("barrel")),
                                          ("PRICKLY PEAR", cactus("pot"))]),
        part("TENT", 880, [-2, 0, -3], [("STALL", tent("stall", "#3d6fc4", "#ffffff")),
                                         ("TEEPEE", tent("teepee", "#e8455a", "#ffd23f")),
                                         ("RIDGE TENT", tent("ridge", "#b38cff", "#ffffff"))]),
        part("WELL", 960, [0, 0, 3], [("PUMP", well("pump", "#c8964a", "#3a3a44")),
                                       ("ROOFED", well("roofed", "#c8b090", "#c8643a")),
                                       ("FOUNTAIN", well("fountain", "#e8dcc8", "#3d6fc4"))]),
    ])


def snow():
    g = land(10, 7, "#f2f7ff", "#9aa8c0", "#7f8aa0", seed=7)
    stones(g, [(-6, -3), (5, 5), (7, -2)])
    return island("FROST", 15000000000, g, fake_land(10, 7, 7), [
        part("IGLOO", 1100, [-7, 0, 0], [("IGLOO", snowman("igloo")),
                                          ("CABIN", cottage("#9a6a44", "#f2f7ff", "gable")),
                                          ("ROUND HUT", cottage("#dbe8f4", "#3d6fc4", "round"))]),
        part("SNOWMAN", 1250, [4, 0, -3], [("SNOWMAN", snowman("snowman")),
                                            ("SLED", snowman("sled")),
                                            ("LANTERN", campfire("lantern"))]),
        part("PINE", 1400, [8, 0, 0], [("SNOWY PINE", tree("pine", "#2f6a5a")),
                                        ("BLUE PINE", tree("pine", "#4a7aa8")),
                                        ("BIRCH", tree("oak", "#e8e0c0", "#f4f4f8"))]),
        part("CAMPFIRE", 1550, [-2, 0, -5], [("FIRE", campfire("fire")),
                                              ("LOG PILE", campfire("logs")),
                                              ("LANTERN", campfire("lantern"))]),
        part("MILL", 1700, [1, 0, 5], [("TURBINE", windmill("#f4f4f8", "#e8e8f0", "modern")),
                                        ("STONE MILL", windmill("#c8c8d0", "#f4f4f8", "tower")),
                                        ("POST MILL", windmill("#9a6a44", "#dbe8f4", "post"))]),
    ])


def village():
    g = land(12, 9, "#7ccf5c", "#9a6a44", "#8a8496", seed=8)
    path(g, [(x, 0) for x in range(-10, 11)] + [(0, z) for z in range(-8, 8)])
    flowers(g, [(-9, 3), (9, -3), (-2, 6), (3, -6)], ["#ff7eb6", "#ffd23f", "#b38cff"], 8)
    return island("VILLAGE", 400000000000, g, fake_land(12, 9, 8), [
        part("FOUNTAIN", 1900, [0, 0, 0], [("FOUNTAIN", well("fountain", "#e8dcc8", "#ffd23f")),
                                            ("ROOFED WELL", well("roofed", "#9a9aa6", "#e8455a")),
                                            ("PUMP", well("pump", "#9a9aa6", "#58a55c"))]),
        part("TOWN HALL", 2100, [-6, 0, 5], [("SQUARE TOWER", castle_tower("square", "#f4e3c8", "#e8455a")),
                                              ("RED GABLE", cottage("#f4e3c8", "#d9483b", "gable")),
                                              ("ROUND TOWER", castle_tower("round", "#dbe8f4", "#3d6fc4"))]),
        part("HOUSE", 2300, [6, 0, 4], [("BLUE LOFT", cottage("#dbe8f4", "#3d6fc4", "flat")),
                                         ("RED GABLE", cottage("#ffe0c8", "#c8643a", "gable")),
                                         ("ROUND HUT", cottage("#e9cf96", "#c9a24a", "round"))]),
        part("MARKET", 2500, [-4, 0, -5], [("STALL", tent("stall", "#e8455a", "#ffffff")),
                                            ("BLUE STALL", tent("stall", "#3d6fc4", "#ffd23f")),
                                            ("TEEPEE", tent("teepee", "#b38cff", "#ffffff"))]),
        part("MILL", 2700, [6, 0, -4], [("POST MILL", windmill("#b07a4a", "#f4e3c8", "post")),
                                         ("STONE MILL", windmill("#e8dcc8", "#f4f4f8", "tower")),
                                         ("TURBINE", windmill("#f4f4f8", "#e8e8f0", "modern"))]),
        part("GARDEN", 2900, [-9, 0, -1], [("FLOWERS", garden("flowers")),
                                           ("VEGETABLES", garden("veg")),
                                           ("BLOSSOM", tree("blossom", "#ff9ec4"))]),
    ])


ISLANDS = [meadow, farm, harbour, woods, castle, desert, snow, village]


# ---------------------------------------------------------------------------------------------
# checks and output

def check(number, data):
    where = f"island {number} ({data['title']})"
    if not 3 <= len(data["parts"]) <= 6:
        raise BadIsland(f"{where}: {len(data['parts'])} parts, expected 3 to 6")
    prices = [p["price"] for p in data["parts"]]
    if prices != sorted(prices) or len(set(prices)) != len(prices):
        raise BadIsland(f"{where}: part prices must climb along the island: {prices}")
    top = {(x, z) for (x, y, z) in data["land"].v if y == -1}
    footprints = []
    for p in data["parts"]:
        if len(p["looks"]) != 3:
            raise BadIsland(f"{where}: part {p['name']} has {len(p['looks'])} looks, expected 3")
        ax, _, az = p["at"]
        cells = set()
        for look_name, look in p["looks"]:
            for (x, y, z) in look.v:
                if y == 0 and (x + ax, z + az) not in top:
                    raise BadIsland(f"{where}: {p['name']} / {look_name} stands off the land at {(x + ax, z + az)}")
                cells.add((x + ax, y, z + az))
        footprints.append((p["name"], cells))
    for i in range(len(footprints)):
        for j in range(i + 1, len(footprints)):
            if footprints[i][1] & footprints[j][1]:
                raise BadIsland(f"{where}: parts {footprints[i][0]} and {footprints[j][0]} overlap")


def export(number, data):
    where = f"island {number}"
    return {
        "name": f"Island {number}",
        "title": data["title"],
        "voxelSize": VOXEL,
        "requiredMoney": data["requiredMoney"],
        "land": data["land"].export(where + " land"),
        "fakeLand": data["fakeLand"].export(where + " placeholder land"),
        "parts": [{
            "name": p["name"],
            "price": p["price"],
            "at": p["at"],
            "looks": [dict(name=n, **m.export(f"{where} {p['name']} / {n}")) for n, m in p["looks"]],
        } for p in data["parts"]],
    }


def price_table(islands):
    lines = ["# Prices of the base", "",
             "Written by `tools/make_base_islands.py` from its drawings; edit the prices there.", "",
             "An island is bought once with coins; its parts are then bought in order with diamonds.", "",
             "| island | name | coins | parts (diamonds, in buying order) |", "|---|---|---|---|"]
    for n, data in enumerate(islands, 1):
        parts = ", ".join(f"{p['name'].lower()} {p['price']}" for p in data["parts"])
        lines.append(f"| {n} | {data['title'].title()} | {data['requiredMoney']:,} | {parts} |")
    total = sum(p["price"] for d in islands for p in d["parts"])
    lines += ["", f"All {sum(len(d['parts']) for d in islands)} parts together cost {total:,} diamonds.", ""]
    return "\n".join(lines)


def main():
    only_check = "--check" in sys.argv[1:]
    islands = [make() for make in ISLANDS]
    try:
        coins = [d["requiredMoney"] for d in islands]
        if coins != sorted(coins):
            raise BadIsland(f"island prices must climb along the row: {coins}")
        for n, data in enumerate(islands, 1):
            check(n, data)
        documents = [export(n, d) for n, d in enumerate(islands, 1)]
    except BadIsland as e:
        print(f"make_base_islands: {e}", file=sys.stderr)
        return 1
    if only_check:
        print(f"{len(islands)} islands are fine")
        return 0
    out = ROOT / "assets" / "base"
    out.mkdir(parents=True, exist_ok=True)
    for n, doc in enumerate(documents, 1):
        (out / f"island_{n}.json").write_text(json.dumps(doc, indent=1) + "\n")
    (ROOT / "docs" / "base_prices.md").write_text(price_table(islands))
    print(f"wrote {len(documents)} islands to {out} and the price table to docs/base_prices.md")
    return 0


if __name__ == "__main__":
    sys.exit(main())
