#!/usr/bin/python3
"""Crumblo's pacing at a glance: the greedy autoplayer plays a fresh install headless over
levels 1..N, and this tool keeps its per-level report as a CSV, draws the plots a designer reads
the pacing from, and checks the pacing goals.

    tools/balance.py                      # levels 1..50 into docs/ (needs build/release/crumblo)
    tools/balance.py --levels 10 --out /tmp/bal --check

Plots (PNG, matplotlib): seconds per level, coins over time on a log scale, and the progress of
chosen levels over their first minutes.
"""
import argparse
import csv
import math
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The pacing goals, in simulated seconds.
FIRST_LEVEL_MAX = 75
EARLY_LEVELS = range(2, 21)
EARLY_LEVEL_MAX = 180
ANY_LEVEL_MAX = 360
FIRST_MOVE_MAX = 20           # the progress bar of a figure level moves within this
PAINTING_MIN_SHARE = 1 / 3    # of the median figure level's time
OFFLINE_ACTIVE_MINUTES = (10, 15)  # two hours away pay about this much active play


def run_game(binary, levels, seed, data_dir, dt):
    # A level that never ends stops the run: no level may take more than the cap.
    cap = levels * (ANY_LEVEL_MAX * 3 + 30)
    command = [binary, "--headless", "--log-level", "warning", "--seed", str(seed), "--fixed-dt", repr(dt),
               "--seconds", str(cap), "--autoplay", "greedy", "--autoplay-levels", str(levels),
               "--data-dir", data_dir]
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"balance: the game failed ({result.returncode}):\n{result.stdout}{result.stderr}")


def read_csv(path):
    # A run stopped by the time cap may end in half a row: it is left out.
    with open(path, newline="") as f:
        return [{k: (float(v) if k != "kind" else v) for k, v in row.items()} for row in csv.DictReader(f)
                if None not in row.values()]


def check_goals(levels, trace):
    """Every goal as (name, held, detail)."""
    goals = []
    by_level = {int(r["level"]): r for r in levels}
    if 1 in by_level:
        s = by_level[1]["seconds"]
        goals.append(("level 1 within %d s" % FIRST_LEVEL_MAX, s <= FIRST_LEVEL_MAX, "%.0f s" % s))
    early = [r for r in levels if int(r["level"]) in EARLY_LEVELS]
    if early:
        worst = max(early, key=lambda r: r["seconds"])
        goals.append(("levels 2-20 within %d s each" % EARLY_LEVEL_MAX, worst["seconds"] <= EARLY_LEVEL_MAX,
                      "slowest: level %d, %.0f s" % (worst["level"], worst["seconds"])))
    worst = max(levels, key=lambda r: r["seconds"])
    goals.append(("no level over %d s" % ANY_LEVEL_MAX, worst["seconds"] <= ANY_LEVEL_MAX,
                  "slowest: level %d, %.0f s" % (worst["level"], worst["seconds"])))
    figures = [r for r in levels if r["kind"] == "figure"]
    late = [r for r in figures if r["first_percent_seconds"] < 0 or r["first_percent_seconds"] > FIRST_MOVE_MAX]
    goals.append(("every figure's bar moves within %d s" % FIRST_MOVE_MAX, not late,
                  "late: " + ", ".join("%d (%.0f s)" % (r["level"], r["first_percent_seconds"]) for r in late)
                  if late else "slowest first 1 %%: %.1f s" % max((r["first_percent_seconds"] for r in figures), default=0)))
    paintings = [r for r in levels if r["kind"] == "painting"]
    if figures and paintings:
        median = statistics.median(r["seconds"] for r in figures)
        quickest = min(paintings, key=lambda r: r["seconds"])
        goals.append(("paintings take a third of the median figure", quickest["seconds"] >= median * PAINTING_MIN_SHARE,
                      "quickest painting: level %d, %.0f s; median figure %.0f s" %
                      (quickest["level"], quickest["seconds"], median)))
    cubes = [r for r in levels if r["cube_missions_total"] > 0]
    goals.append(("the first destroy-cubes reward claimed by level 10", any(int(r["level"]) <= 10 for r in cubes),
                  "first at level %d" % int(cubes[0]["level"]) if cubes else "never claimed"))
    for r in levels:
        r["active_per_min"] = active_per_minute(r, trace)
    early_offline = [r for r in levels if int(r["level"]) <= 10 and r["active_per_min"] > 0]
    if early_offline:
        ratios = [r["offline_2h"] / r["active_per_min"] for r in early_offline]
        lo, hi = OFFLINE_ACTIVE_MINUTES
        goals.append(("two hours away pay %d-%d active minutes (levels 1-10)" % (lo, hi),
                      all(lo * 0.8 <= x <= hi * 1.25 for x in ratios),
                      "active minutes worth: " + ", ".join("%.0f" % x for x in ratios)))
    return goals


def stalled(trace):
    """Where the run stopped: the level being played, its progress and for how long it stood there."""
    if not trace:
        return "no level was started"
    last = trace[-1]
    level = int(last["level"])
    points = [t for t in trace if int(t["level"]) == level]
    since = next((t for t in points if t["progress"] >= last["progress"]), last)
    return "level %d stopped at %.1f %% after %.0f s, unchanged for the last %.0f s" % (
        level, last["progress"] * 100, last["level_seconds"], last["total_seconds"] - since["total_seconds"])


def active_per_minute(row, trace):
    """Coins earned a minute of play on a level, from the trace of that level."""
    points = [t for t in trace if int(t["level"]) == int(row["level"]) and t["level_seconds"] >= 0]
    if len(points) < 2 or points[-1]["total_seconds"] <= points[0]["total_seconds"]:
        return 0.0
    return (points[-1]["earned"] - points[0]["earned"]) / (points[-1]["total_seconds"] - points[0]["total_seconds"]) * 60


def plot(levels, trace, out, chosen):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    fig, ax = plt.subplots(figsize=(11, 4.5))
    colours = ["#d9534f" if r["kind"] == "figure" else "#5b8def" for r in levels]
    ax.bar([int(r["level"]) for r in levels], [r["seconds"] for r in levels], color=colours)
    for y, label in ((FIRST_LEVEL_MAX, "level 1 goal"), (EARLY_LEVEL_MAX, "levels 2-20 goal"), (ANY_LEVEL_MAX, "any level")):
        ax.axhline(y, color="grey", lw=0.8, ls="--")
        ax.text(0.3, y + 4, label, color="grey", fontsize=8)
    ax.set_xlabel("level (red: figure, blue: painting)")
    ax.set_ylabel("simulated seconds to win")
    ax.set_title("Seconds per level, greedy autoplayer from a fresh install")
    fig.tight_layout()
    fig.savefig(os.path.join(out, "balance-seconds.png"), dpi=90)
    plt.close(fig)

    fig, ax = plt.subplots(figsize=(11, 4.5))
    minutes = [t["total_seconds"] / 60 for t in trace]
    ax.plot(minutes, [max(t["coins"], 1) for t in trace], lw=0.8, label="coins held")
    ax.plot(minutes, [max(t["earned"], 1) for t in trace], lw=0.8, label="coins earned in all")
    for r in levels:
        ax.axvline(r["total_seconds"] / 60, color="#dddddd", lw=0.5, zorder=0)
    ax.set_yscale("log")
    ax.set_xlabel("minutes of play (grey lines: a level won)")
    ax.set_ylabel("coins")
    ax.set_title("Coins over time")
    ax.legend()
    fig.tight_layout()
    fig.savefig(os.path.join(out, "balance-coins.png"), dpi=90)
    plt.close(fig)

    fig, ax = plt.subplots(figsize=(11, 4.5))
    for level in chosen:
        points = [t for t in trace if int(t["level"]) == level and t["level_seconds"] >= 0]
        if points:
            ax.plot([t["level_seconds"] for t in points], [t["progress"] * 100 for t in points], label="level %d" % level)
    ax.axvline(FIRST_MOVE_MAX, color="grey", lw=0.8, ls="--")
    ax.set_xlabel("seconds since START")
    ax.set_ylabel("progress %")
    ax.set_title("Progress over time for chosen levels")
    ax.legend(ncol=2, fontsize=8)
    fig.tight_layout()
    fig.savefig(os.path.join(out, "balance-progress.png"), dpi=90)
    plt.close(fig)


def table(rows):
    lines = ["| level | kind | seconds | first 1 % | coins at win | diamonds | balls | speed | size | power | missions |",
             "|---|---|---|---|---|---|---|---|---|---|---|"]
    for r in rows:
        lines.append("| %d | %s | %.0f | %.1f | %s | %.0f | %d | %d | %d | %d | %d |" % (
            r["level"], r["kind"], r["seconds"], r["first_percent_seconds"], short(r["coins"]), r["diamonds"],
            r["ball_amount"], r["ball_speed"], r["ball_size"], r["ball_damage"], r["missions_collected"]))
    return "\n".join(lines)


def short(value):
    if value < 1000:
        return "%.0f" % value
    exponent = min(int(math.log10(value) // 3), 4)
    return "%.1f%s" % (value / 1000 ** exponent, ["", "k", "M", "B", "T"][exponent])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--levels", type=int, default=50, help="levels to play (default 50)")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--fixed-dt", type=float, default=1 / 60)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build/release/crumblo"))
    parser.add_argument("--out", default=os.path.join(ROOT, "docs"), help="folder for the CSV and the plots")
    parser.add_argument("--plot-levels", default="1,2,5,8,10,20,28,43,47,50", help="levels on the progress plot")
    parser.add_argument("--check", action="store_true", help="exit 1 when a goal does not hold")
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit(f"balance: no game at {args.binary} (build it: cmake --preset release && cmake --build --preset release)")

    os.makedirs(args.out, exist_ok=True)
    data_dir = tempfile.mkdtemp(prefix="crumblo-balance-")
    try:
        run_game(args.binary, args.levels, args.seed, data_dir, args.fixed_dt)
        levels = read_csv(os.path.join(data_dir, "autoplay-levels.csv"))
        trace = read_csv(os.path.join(data_dir, "autoplay-trace.csv"))
        shutil.copy(os.path.join(data_dir, "autoplay-levels.csv"), os.path.join(args.out, "balance.csv"))
    finally:
        shutil.rmtree(data_dir, ignore_errors=True)
    if len(levels) < args.levels:
        print(f"balance: only {len(levels)} of {args.levels} levels were won before the time cap; " + stalled(trace),
              file=sys.stderr)

    plot(levels, trace, args.out, [int(x) for x in args.plot_levels.split(",") if x])
    print(table(levels[:10]))
    print("\nslowest five:")
    print(table(sorted(levels, key=lambda r: -r["seconds"])[:5]))
    goals = check_goals(levels, trace)
    print()
    for name, held, detail in goals:
        print("%s  %s: %s" % ("ok  " if held else "MISS", name, detail))
    if args.check and (len(levels) < args.levels or not all(held for _, held, _ in goals)):
        sys.exit(1)


if __name__ == "__main__":
    main()
