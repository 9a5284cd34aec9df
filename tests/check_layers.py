#!/usr/bin/env python3
"""Fails when a source file includes a folder above its own in the layer order of CONVENTIONS.md.

Usage: check_layers.py SOURCE_ROOT. Prints each upward include as FILE:LINE: and exits 1.
"""
import pathlib
import re
import sys

# Each step may include the steps before it; folders on one step do not include each other.
LAYERS = [
    ["platform"],
    ["persistence"],
    ["economy"],
    ["playfield"],
    ["levels"],
    ["missions", "gallery", "base", "leaderboard", "camera", "services"],
    ["scenes"],
]

# Upward includes that are allowed, as (including file, included folder): reason. None today.
ALLOWED = {}

STEP = {folder: step for step, folders in enumerate(LAYERS) for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/')


def engine_folders(src):
    return {p.name for p in (src / "platform").iterdir() if p.is_dir()}


def problems(src):
    engine = engine_folders(src)
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        rel = path.relative_to(src)
        if len(rel.parts) < 2:
            continue  # main.cpp sits on top of everything
        own = rel.parts[0]
        if own not in STEP:
            yield f"{rel}:1: folder {own} has no place in the layer order (add it to LAYERS)"
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            if own == "platform":
                if target not in engine:
                    yield f"{rel}:{number}: the engine includes {target}/, which is not one of its own folders"
                continue
            if target not in STEP or target == own or (str(rel), target) in ALLOWED:
                continue
            if STEP[target] >= STEP[own]:
                yield f"{rel}:{number}: {own}/ includes {target}/, which is not below it"


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    found = list(problems(src))
    for line in found:
        print(f"src/{line}")
    if found:
        print(f"{len(found)} include(s) against the layer order; see CONVENTIONS.md", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
