#!/usr/bin/env python3
"""The browser build in a real browser: builds the page (scripts/web), opens it in headless
Chromium, plays a minute of level 1 through an automation script (start, earn, buy upgrades)
and a touch, and checks that the picture shows the level, that the sound opens at the first
touch, that a hidden page saves at once, that the console shows no error, that after a reload
the coins and upgrade levels come back from the browser's storage, and that a page without
storage says so and plays on. First, the number conversions of the browser's C++ library are
compared with the desktop's.

Chromium is driven over the DevTools protocol on a pipe (--remote-debugging-pipe), with Python's
standard library only. A machine where Chromium cannot start fails the test, saying why.

  tests/web/browser_test.py [--no-build] [--screenshot FILE] [--scale N] [--report FILE]
"""
import argparse
import base64
import functools
import http.server
import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(ROOT / "tools"))
import pngfile  # noqa: E402  (the project's own PNG reader, beside the other tools)
WIDTH, HEIGHT = 390, 844  # a phone's screen in CSS pixels
LEDGER_KEYS = ("Level_ballAmount", "Level_ballSize", "Level_ballSpeed", "Level_ballDamage", "playerCoins",
               "playerDiamonds", "totalCoinsEarned")
UPGRADE_KEYS = LEDGER_KEYS[:4]


class Failure(Exception):
    pass


def find_chromium():
    named = os.environ.get("CRUMBLO_CHROMIUM")
    if named:
        return named
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    raise Failure("no Chromium found: install it (scripts/setup --web) or name it in CRUMBLO_CHROMIUM")


class Browser:
    """Headless Chromium and its DevTools protocol over the pipe on fds 3 (to it) and 4 (from it)."""

    def __init__(self, profile, log_path):
        to_read, self._to = os.pipe()
        self._from, from_write = os.pipe()
        args = [find_chromium(), "--headless=new", "--remote-debugging-pipe", f"--user-data-dir={profile}",
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--enable-logging=stderr",
                "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-quic", "--disable-extensions",
                "--autoplay-policy=no-user-gesture-required", f"--window-size={WIDTH},{HEIGHT}"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium refuses to start as root with its sandbox
        self._log = open(log_path, "wb")
        self.log_path = log_path
        # The shell puts the pipe's ends where Chromium looks for them.
        self.process = subprocess.Popen(["/bin/sh", "-c", f'exec "$0" "$@" 3<&{to_read} 4>&{from_write}', *args],
                                        pass_fds=(to_read, from_write), stdout=self._log, stderr=subprocess.STDOUT)
        os.close(to_read)
        os.close(from_write)
        self._buffer = b""
        self._next_id = 0
        self.events = []
        self.session = None

    def log_tail(self, lines=25):
        self._log.flush()
        text = Path(self.log_path).read_text(errors="replace").splitlines()
        return "\n".join(text[-lines:])

    def _read_message(self, deadline):
        while b"\0" not in self._buffer:
            remaining = deadline - time.monotonic()
            if remaining <= 0 or not select.select([self._from], [], [], remaining)[0]:
                raise Failure(f"Chromium did not answer in time; its log ends:\n{self.log_tail()}")
            chunk = os.read(self._from, 1 << 16)
            if not chunk:
                try:
                    code = self.process.wait(10)
                except subprocess.TimeoutExpired:
                    code = "none yet"
                raise Failure(f"Chromium closed its DevTools pipe (exit code {code}); its log ends:\n{self.log_tail()}")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, params=None, session=True, timeout=60):
        self._next_id += 1
        request = {"id": self._next_id, "method": method, "params": params or {}}
        if session and self.session:
            request["sessionId"] = self.session
        os.write(self._to, json.dumps(request).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            message = self._read_message(deadline)
            if message.get("id") == self._next_id:
                if "error" in message:
                    raise Failure(f"{method} failed: {message['error']}")
                return message.get("result", {})
            self.events.append(message)

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in result:
            raise Failure(f"evaluating {expression!r} threw: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def open_page(self, scale):
        target = self.send("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        self.session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True},
                                 session=False)["sessionId"]
        for domain in ("Page", "Runtime", "Log"):
            self.send(f"{domain}.enable")
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": scale, "mobile": True})
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def wait_for(self, expression, timeout, what):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.evaluate(expression):
                return
            time.sleep(0.25)
        raise Failure(f"timed out after {timeout} s waiting for {what}")

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
        self._log.close()


def console_errors(events):
    """The console's errors and uncaught exceptions among the protocol's events."""
    errors = []
    for e in events:
        method, params = e.get("method"), e.get("params", {})
        if method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
            errors.append(" ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", [])))
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            errors.append(details.get("exception", {}).get("description") or details.get("text", "exception"))
        elif method == "Log.entryAdded" and params.get("entry", {}).get("level") == "error":
            errors.append(params["entry"].get("text", ""))
    return errors


def console_lines(events):
    return [" ".join(str(a.get("value", "")) for a in e["params"].get("args", []))
            for e in events if e.get("method") == "Runtime.consoleAPICalled"]


def png_pixels(data):
    """(width, height, channels, rows of RGBA or RGB bytes) of the PNG Chromium captured."""
    try:
        return pngfile.decode(data)
    except ValueError as e:
        raise Failure(f"the screenshot cannot be read: {e}")


def picture_variety(png):
    """How many distinct colours (to 4 bits a channel) the picture has, and the largest share of
    one of them: a blank or single-colour canvas has a handful and a share near 1."""
    width, height, channels, rows = png_pixels(png)
    counts = {}
    for row in rows[::2]:
        for x in range(0, width * channels, 2 * channels):
            key = (row[x] >> 4, row[x + 1] >> 4, row[x + 2] >> 4)
            counts[key] = counts.get(key, 0) + 1
    total = sum(counts.values())
    return width, height, len(counts), max(counts.values()) / total


def serve(folder):
    handler = functools.partial(QuietHandler, directory=str(folder))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def read_json(browser, path):
    text = browser.evaluate(f"FS.analyzePath({json.dumps(path)}).exists ? FS.readFile({json.dumps(path)}, "
                            "{encoding: 'utf8'}) : null")
    if text is None:
        raise Failure(f"the page wrote no {path}")
    return json.loads(text)


def ledger_values(dump):
    ledger = dump["UpgradeCalculate"]
    return {k: (ledger[k]["mantissa"], ledger[k]["exponent"]) if isinstance(ledger[k], dict) else ledger[k]
            for k in LEDGER_KEYS}


def navigate(browser, base, script):
    # Frames of a fixed 1/60 s, as headless runs have them: the script's waits count frames, so
    # a slow machine plays the same game, only slower.
    browser.send("Page.navigate", {"url": f"{base}/index.html?script={script}&seed=7&fixed-dt=0.0166667"})


def finish(browser, script, timeout):
    """Waits until the game of the page has stopped (its script ends with quit) and its last
    save has reached the storage; returns the page's frame and storage figures."""
    browser.wait_for("typeof Module === 'object' && Module.exitCode !== undefined", timeout,
                     f"the game to finish {script}")
    code = browser.evaluate("Module.exitCode")
    if code != 0:
        raise Failure(f"{script}: the game stopped with exit code {code}")
    browser.wait_for("!Module.storage.syncing && !Module.storage.again", 30, "the data folder to be stored")
    return browser.evaluate("({count: Module.frames.count, busyMs: Module.frames.busyMs, "
                            "firstFrameMs: Module.frames.firstFrameMs, lastFrameMs: Module.frames.lastFrameMs, "
                            "busy: Module.frames.busy, "
                            "persistent: Module.storage.persistent, flushes: Module.storage.flushes, "
                            "failed: Module.storage.failed})")


def check_without_storage(browser, base):
    """A browser that cannot keep the data folder (storage turned off, some private windows):
    the page says so in its notice line and the game plays on, from memory."""
    browser.send("Page.addScriptToEvaluateOnNewDocument",
                 {"source": "Object.defineProperty(window, 'indexedDB', {get() { throw new Error('storage is off'); }});"})
    navigate(browser, base, "reload.txt")
    finish(browser, "reload.txt", 300)
    notice = browser.evaluate("document.getElementById('notice').hidden ? null : "
                              "document.getElementById('notice').textContent")
    if not notice or "cannot keep your progress" not in notice:
        raise Failure(f"a page without storage shows no notice (notice: {notice!r})")
    if browser.evaluate("Module.storage.persistent"):
        raise Failure("a page without storage believes it can keep the data folder")


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))] if ordered else 0.0


def check_number_conversions(work):
    """The browser's C++ library lacks the floating-point to_chars and from_chars, which the game
    uses for its saves and labels; web/compat has them. They must convert as the desktop's do."""
    source = HERE / "charconv_check.cpp"
    native, web = work / "charconv-native", work / "charconv-web.js"
    subprocess.run(["g++", "-std=c++20", "-O1", str(source), "-o", str(native)], check=True)
    subprocess.run(["em++", "-std=c++20", "-O1", "-isystem", str(ROOT / "web" / "compat"), "-sENVIRONMENT=node",
                    "-sSINGLE_FILE=1", str(source), "-o", str(web)], check=True, env=web_environment())
    expected = subprocess.run([str(native)], check=True, capture_output=True, text=True).stdout.splitlines()
    got = subprocess.run(["node", str(web)], check=True, capture_output=True, text=True).stdout.splitlines()
    differ = [f"desktop {e!r}, browser {g!r}" for e, g in zip(expected, got) if e != g]
    if differ or len(expected) != len(got):
        raise Failure("the browser's number conversions differ from the desktop's:\n  " + "\n  ".join(differ[:20]))


def web_environment():
    env = dict(os.environ)
    env["NODE_PATH"] = ":".join(p for p in (env.get("NODE_PATH"), "/usr/share/nodejs") if p)
    return env


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--no-build", action="store_true", help="use build/web as it is")
    parser.add_argument("--screenshot", type=Path, help="also keep the picture of the level in FILE")
    parser.add_argument("--scale", type=float, default=1.0, help="device pixel ratio of the phone (1)")
    parser.add_argument("--report", type=Path, help="write the measured figures to FILE as JSON")
    options = parser.parse_args()

    if not options.no_build:
        subprocess.run([str(ROOT / "scripts" / "web")], check=True)
    page = ROOT / "build" / "web"
    if not (page / "index.html").exists():
        raise Failure(f"{page} holds no page: run scripts/web")

    with tempfile.TemporaryDirectory(prefix="crumblo-browser-") as work:
        work = Path(work)
        check_number_conversions(work)
        site = work / "site"
        shutil.copytree(page, site)
        for script in ("level1.txt", "reload.txt"):
            shutil.copy(HERE / script, site / script)
        server = serve(site)
        base = f"http://127.0.0.1:{server.server_address[1]}"
        browser = Browser(work / "profile", work / "chromium.log")
        try:
            browser.send("Browser.getVersion", session=False, timeout=60)
            browser.open_page(options.scale)

            started = time.monotonic()
            # The picture is taken while the level plays, once the upgrades are bought.
            navigate(browser, base, "level1.txt")
            browser.wait_for("typeof FS === 'object' && FS.analyzePath('/tmp/bought.json').exists || "
                             "(typeof Module === 'object' && Module.exitCode !== undefined)", 600,
                             "the script to buy the upgrades")
            # Sound waits for the first touch; a finger on the field (it speeds the balls up) opens it.
            if browser.evaluate("!!(Module.SDL2 && Module.SDL2.audioContext)"):
                raise Failure("the sound opened before the first touch")
            for kind, points in (("touchStart", [{"x": WIDTH / 2, "y": HEIGHT / 2}]), ("touchEnd", [])):
                browser.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
            browser.wait_for("!!(Module.SDL2 && Module.SDL2.audioContext)", 30, "the sound to open at the first touch")
            # A page sent to the background runs no frames: the game saves at once, between frames.
            flushes = browser.evaluate("Module.storage.flushes")
            browser.evaluate("Module._pageShown(0)")
            browser.wait_for(f"Module.storage.flushes > {flushes}", 30, "the save of a hidden page to be stored")
            browser.evaluate("Module._pageShown(1)")
            shot = base64.b64decode(browser.send("Page.captureScreenshot", {"format": "png"})["data"])
            stats = finish(browser, "level1.txt", 600)
            played_s = time.monotonic() - started
            bought = read_json(browser, "/tmp/bought.json")
            before = ledger_values(read_json(browser, "/tmp/final.json"))

            width, height, colours, top_share = picture_variety(shot)
            if options.screenshot:
                options.screenshot.write_bytes(shot)
            if colours < 24 or top_share > 0.85:
                raise Failure(f"the picture looks blank: {colours} colours, the commonest covers {top_share:.0%}")
            if bought.get("scene") != "Game" or bought.get("GameManager", {}).get("LevelNumber") != 1:
                raise Failure(f"the page is not playing level 1: scene {bought.get('scene')}, "
                              f"GameManager {bought.get('GameManager')}")
            if before["totalCoinsEarned"][0] <= 0:
                raise Failure(f"the balls earned nothing in a minute: {before}")
            if before["Level_ballAmount"] < 2:
                raise Failure(f"no upgrade was bought: {before}")
            if not stats["persistent"] or stats["flushes"] < 1 or stats["failed"]:
                raise Failure(f"the data folder was not stored: {stats}")

            navigate(browser, base, "reload.txt")
            reloaded_stats = finish(browser, "reload.txt", 300)
            after = ledger_values(read_json(browser, "/tmp/reloaded.json"))
            if after != before:
                raise Failure(f"after a reload the ledger differs:\n  before {before}\n  after  {after}")

            check_without_storage(browser, base)  # last: the page keeps its storage turned off

            errors = console_errors(browser.events)
            if errors:
                raise Failure("the console shows errors:\n  " + "\n  ".join(errors[:20]))
        except Failure as failure:
            lines = console_lines(browser.events)[-30:] + [f"(error) {e}" for e in console_errors(browser.events)[-10:]]
            if not lines:
                raise
            raise Failure(f"{failure}\nthe page's console ends:\n  " + "\n  ".join(lines)) from None
        finally:
            browser.close()
            server.shutdown()

    busy = stats["busy"]
    report = {
        "frames": stats["count"],
        "frame_busy_ms_mean": stats["busyMs"] / max(1, stats["count"]),
        "frame_busy_ms_p95": percentile(busy, 0.95),
        "frame_interval_ms_mean": (stats["lastFrameMs"] - stats["firstFrameMs"]) / max(1, stats["count"] - 1),
        "first_frame_ms": stats["firstFrameMs"],
        "first_frame_ms_reload": reloaded_stats["firstFrameMs"],
        "played_s": played_s,
        "picture": {"width": width, "height": height, "colours": colours, "top_share": top_share},
        "ledger": before,
    }
    print("browser test: level 1 played, upgrades bought, the ledger came back after a reload")
    print(f"  first frame {report['first_frame_ms']:.0f} ms after the page began to load "
          f"({report['first_frame_ms_reload']:.0f} ms on the reload)")
    print(f"  {report['frames']} frames, {report['frame_busy_ms_mean']:.2f} ms of script a frame "
          f"(95 %: {report['frame_busy_ms_p95']:.2f} ms), one every {report['frame_interval_ms_mean']:.1f} ms, "
          f"{played_s:.0f} s in all")
    print(f"  picture {width}x{height}: {colours} colours, the commonest covers {top_share:.0%}")
    if options.report:
        options.report.write_text(json.dumps(report, indent=2) + "\n")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as failure:
        print(f"browser test FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
