#!/usr/bin/env python3
"""Plays the start of the game headless as an ordinary player and reports when the first island
and its first part can be bought.

The player starts level 1, buys the cheapest-looking upgrades whenever they can be pressed for the
first BUY_SECONDS, then keeps playing without buying. Every few seconds the run dumps the scene;
the report gives the first moment the coins cover island 1 and the diamonds its first part, with
the level being played at that moment.

  tools/check_first_island.py [GAME]     GAME defaults to build/release/crumblo
"""
import json
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
BUY_SECONDS = 60
PLAY_SECONDS = 120
STEP = 5
UPGRADES = ["BallAmountButton", "DamageButton", "SpeedButton", "SizeButton"]


def amount(a):
    return a["mantissa"] * 10 ** a["exponent"]


def main():
    game = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build" / "release" / "crumblo"
    island = json.loads((ROOT / "assets" / "base" / "island_1.json").read_text())
    coins_needed, diamonds_needed = island["requiredMoney"], island["parts"][0]["price"]
    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        lines = ["wait 1.5", "click StartButton"]
        for t in range(0, PLAY_SECONDS, STEP):
            if t < BUY_SECONDS:
                for _ in range(STEP):
                    lines += [f"click-if {b}" for b in UPGRADES] + ["wait 1"]
            else:
                lines.append(f"wait {STEP}")
            lines.append(f"dump {tmp / f'at{t + STEP}.json'}")
        lines.append("quit")
        script = tmp / "script.txt"
        script.write_text("\n".join(lines) + "\n")
        run = subprocess.run([str(game), "--headless", "--seed", "1", "--log-level", "warning", "--data-dir",
                              str(tmp / "data"), "--script", str(script)], capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout + run.stderr, file=sys.stderr)
            return 1
        coins_at = diamonds_at = None
        for t in range(STEP, PLAY_SECONDS + 1, STEP):
            d = json.loads((tmp / f"at{t}.json").read_text())
            coins, diamonds = amount(d["UpgradeCalculate"]["playerCoins"]), amount(d["UpgradeCalculate"]["playerDiamonds"])
            level = d["GameManager"]["LevelNumber"]
            print(f"{t:4d} s  level {level}  coins {coins:10.0f}  diamonds {diamonds:4.0f}")
            if coins_at is None and coins >= coins_needed:
                coins_at = (t, level)
            if diamonds_at is None and diamonds >= diamonds_needed:
                diamonds_at = (t, level)
    print(f"island 1 ({coins_needed} coins): {'at %d s, level %d' % coins_at if coins_at else 'not reached'}")
    print(f"its first part ({diamonds_needed} diamonds): {'at %d s, level %d' % diamonds_at if diamonds_at else 'not reached'}")
    return 0 if coins_at and diamonds_at and coins_at[1] <= 2 and diamonds_at[1] <= 2 else 1


if __name__ == "__main__":
    sys.exit(main())
