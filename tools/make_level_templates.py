#!/usr/bin/env python3
"""Writes simple geometric level templates assets/levels/level_1.json … level_50.json.

Each figure is a text grid with a palette, so a template stays readable and editable by hand.
Run it again only to regenerate the geometric set; hand-drawn figures replace files one by one.
"""
import json
import math
import pathlib

PALETTES = [
    {"a": "#e8505b", "b": "#f9d56e", "c": "#14b1ab"},
    {"a": "#3d5a80", "b": "#98c1d9", "c": "#ee6c4d"},
    {"a": "#6a4c93", "b": "#1982c4", "c": "#8ac926"},
    {"a": "#ff595e", "b": "#ffca3a", "c": "#6a4c93"},
    {"a": "#264653", "b": "#2a9d8f", "c": "#e9c46a"},
]

SHAPES = ["disc", "ring", "diamond", "checker", "stripes", "cross", "heart", "frame", "waves", "spiral"]


def inside(shape, x, y, n):
    cx = cy = (n - 1) / 2
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy)
    if shape == "disc":
        return r <= n / 2
    if shape == "ring":
        return n / 4 <= r <= n / 2
    if shape == "diamond":
        return abs(dx) + abs(dy) <= n / 2
    if shape == "checker":
        return (x // 2 + y // 2) % 2 == 0
    if shape == "stripes":
        return (x + y) % 4 < 2
    if shape == "cross":
        return abs(dx) < n / 6 or abs(dy) < n / 6
    if shape == "heart":
        u, v = dx / (n / 2.2), -dy / (n / 2.2)
        return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0
    if shape == "frame":
        return min(x, y, n - 1 - x, n - 1 - y) < 3
    if shape == "waves":
        return math.sin(x / 2.0) * n / 5 + cy > y - n / 6 and math.sin(x / 2.0) * n / 5 + cy < y + n / 6
    if shape == "spiral":
        a = math.atan2(dy, dx)
        return (r - a * n / (4 * math.pi)) % (n / 4) < n / 8
    raise ValueError(shape)


def letter(x, y, n):
    r = math.hypot(x - (n - 1) / 2, y - (n - 1) / 2)
    return "abc"[min(2, int(3 * r / (n / 2 + 1)))]


def figure(level):
    shape = SHAPES[(level - 1) % len(SHAPES)]
    n = min(32, 12 + 2 * ((level - 1) // 5))
    layers = 1 + (level % 3 == 0) + (level % 6 == 0)
    grid = []
    for layer in range(layers):
        rows = []
        for y in range(n):
            row = ""
            for x in range(n):
                # upper layers shrink towards the middle, so pieces rest on pieces
                keep = inside(shape, x, y, n) and (layer == 0 or inside("disc", x, y, n - 4 * layer))
                row += letter(x, y, n) if keep else "."
            rows.append(row)
        grid.append(rows)
    return n, grid


def bumpers(level, field):
    count = 3 + level % 8
    ring = field / 2 - 1.5
    out = []
    for i in range(count):
        a = 2 * math.pi * i / count + level * 0.37
        out.append({"x": round(ring * math.cos(a), 2), "z": round(ring * math.sin(a), 2), "radius": 0.6})
    return out


def template(level):
    n, layers = figure(level)
    piece = 0.5
    field = max(20.0, n * piece + 6)
    palette = PALETTES[(level - 1) % len(PALETTES)]
    return {
        "name": f"Level {level}",
        "position": [0, 0, 0],
        "rotation": [0, 0, 0],
        "field": {"width": field, "depth": field},
        "figure": {"pieceSize": piece, "palette": palette, "layers": layers},
        "bumpers": bumpers(level, field),
        "gradient": [palette["a"], palette["b"], palette["c"]],
    }


def main():
    out = pathlib.Path(__file__).resolve().parent.parent / "assets" / "levels"
    out.mkdir(parents=True, exist_ok=True)
    for level in range(1, 51):
        text = json.dumps(template(level), indent=1)
        (out / f"level_{level}.json").write_text(text + "\n")


if __name__ == "__main__":
    main()
