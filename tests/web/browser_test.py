#!/usr/bin/env python3
"""The web build in a real browser: Debian's Chromium, headless, with software WebGL 2, driven
over the DevTools protocol. A first visit loads with no console error and draws the consent
window over the menu; touches (the protocol's touch events) answer it and press Play twice; a
touch drag throws the axe until a robot dies (the score read back from the page); a hidden page
pauses the round; a reload shows the best score kept (IndexedDB). Screenshots of each step are
kept in the output folder. With --measure it also reports the figures of the page (transfer
size, time to the first frame and to the menu, frame times of the 300-model scene, memory).

    tests/web/browser_test.py build-web/web --out build-web/browser-test [--measure]
"""
import argparse
import json
import os
import statistics
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "web"))

import chromium  # noqa: E402
import static_server  # noqa: E402
from chromium import BrowserError  # noqa: E402

WIDTH, HEIGHT = 540, 960
# Where the buttons are on a 540x960 page (CSS pixels from the top-left).
AGREE = (270, 665)
MENU_PLAY = (270, 509)
RECHARGE_PLAY = (270, 767)
AD_CLOSE = (270, 683)
RESUME = (270, 485)
MENU_QUIT = (270, 768)


class TestHandler(static_server.Handler):
    """The page's server plus answers for the web request checks, under /test/."""

    def do_GET(self):
        route = self.path.split("?")[0]
        if route == "/test/ok":
            return self.answer(200, b"sheet,1\n")
        if route == "/test/missing":
            return self.answer(404, b"no such sheet")
        if route == "/test/big":
            return self.answer(200, b"x" * 200000)
        if route == "/test/slow":
            time.sleep(3)
            return self.answer(200, b"late")
        if route == "/test/moved":
            self.send_response(302)
            self.send_header("Location", "/test/ok")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return None
        return super().do_GET()

    def answer(self, code, body):
        self.send_response(code)
        self.send_header("Content-Type", "text/csv")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.send_body(body)


class Check:
    def __init__(self):
        self.passed, self.failed = [], []

    def __call__(self, name, ok, detail=""):
        (self.passed if ok else self.failed).append(name)
        print(("  ok    " if ok else "  FAIL  ") + name + (f": {detail}" if detail else ""), flush=True)
        return ok


def not_flat(png):
    """True when the picture has real content: many colours and a spread of brightness."""
    width, height, channels, rows = chromium.png_pixels(png)
    colours, values = set(), []
    for y in range(0, height, 8):
        row = rows[y]
        for x in range(0, width, 8):
            p = row[x * channels:x * channels + 3]
            colours.add(bytes(p))
            values.append(sum(p) / 3)
    return len(colours) > 50 and statistics.pstdev(values) > 10, f"{len(colours)} colours, brightness spread {statistics.pstdev(values):.1f}"


class Page:
    def __init__(self, browser, base, out):
        self.b, self.base, self.out = browser, base, out

    def state(self):
        return self.b.evaluate("window.axeState ? axeState() : null") or {}

    def wait_state(self, what, predicate, timeout):
        return self.b.wait_for(what, lambda: (lambda s: s if predicate(s) else None)(self.state()), timeout)

    def shot(self, name):
        return self.b.screenshot(os.path.join(self.out, name))

    def drag(self, points, step=0.04):
        self.b.touch("touchStart", [(0,) + points[0]])
        for p in points[1:]:
            self.b.pump(step)
            self.b.touch("touchMove", [(0,) + p])
        self.b.pump(step)
        self.b.touch("touchEnd", [])


def errors_of(browser):
    # The browser reports the request checks' deliberate HTTP error as a failed load.
    return [text for level, text in browser.console
            if level in ("error", "exception", "assert") and not ("Failed to load resource" in text and "/test/" in text)]


def run_flow(page, check, measure):
    b = page.b
    sizes = {}
    t0 = time.monotonic()
    b.send("Page.navigate", {"url": page.base + "index.html?seed=1"})
    first = page.wait_state("the first drawn frame", lambda s: s.get("frame", 0) >= 1, 30)
    t_first = time.monotonic() - t0
    page.wait_state("the menu screen", lambda s: s.get("screen") == "Sources::ScreenMenu", 30)
    t_menu = time.monotonic() - t0
    check("the page draws its first frame", first is not None, f"{t_first:.2f} s after navigation; the menu at {t_menu:.2f} s")
    check_requests(page, check)
    b.pump(1.0)
    ok, detail = not_flat(page.shot("01-consent.png"))
    check("the consent window is drawn over the menu (a picture that is not flat)", ok, detail)

    silent = b.evaluate("!Module.axeAudio")
    b.tap(*AGREE)
    b.pump(1.0)
    blocks = b.evaluate("Module.axeAudio ? [Module.axeAudio.state, Module.axeAudioBlocks || 0] : ['none', 0]")
    check("sound starts with the first touch (Web Audio pulls the mixer)", silent and blocks[0] == "running" and blocks[1] > 0,
          f"before the touch: {'no' if silent else 'a'} context; after: {blocks[0]}, {blocks[1]} blocks pulled")
    ok, detail = not_flat(page.shot("02-menu.png"))
    check("the menu is drawn once the consent is answered", ok, detail)
    b.tap(*MENU_PLAY)
    page.wait_state("the recharge screen after touching Play on the menu", lambda s: s.get("screen") == "Sources::ScreenRecharge", 10)
    b.pump(0.8)
    page.shot("03-recharge.png")
    b.tap(*RECHARGE_PLAY)
    page.wait_state("the round after touching Play on the recharge screen", lambda s: s.get("screen") == "Sources::ScreenGame", 10)
    check("touches answer the consent window and press Play twice", True)

    # The round opens with a test interstitial; its Close is a touch too.
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline:
        b.pump(0.8)
        if page.state().get("timeScale") == 0:
            b.tap(*AD_CLOSE)
            continue
        b.pump(0.5)
        if page.state().get("timeScale", 0) > 0:
            break
    if not check("the round runs (the interstitial closed by touch)", page.state().get("timeScale", 0) > 0, json.dumps(page.state())):
        return sizes

    page.shot("04-round.png")
    aims = [0, -60, 60, -120, 120, -30, 30]
    score, throws, deadline = 0, 0, time.monotonic() + 120
    while time.monotonic() < deadline and score == 0:
        dx = aims[throws % len(aims)]
        throws += 1
        page.drag([(270, 720), (270 + dx * 0.3, 600), (270 + dx * 0.6, 450), (270 + dx, 300)])
        b.pump(2.5)
        score = page.state().get("score", 0)
    page.shot("05-robot-down.png")
    if not check("a touch drag throws the axe and a robot dies", score > 0, f"score {score} after {throws} throws"):
        return sizes

    # The browser's back is the back key: in a round it pauses; Resume goes on.
    b.evaluate("history.back()")
    backed = page.wait_state("the pause window after the browser's back", lambda s: s.get("timeScale") == 0, 5)
    page.shot("06-back.png")
    b.tap(*RESUME)
    resumed = page.wait_state("the round to go on after Resume", lambda s: s.get("timeScale", 0) > 0, 5)
    check("the browser's back pauses the round, and a touch on Resume goes on", bool(backed and resumed))

    # A page hidden behind another tab is an app in the background: the round pauses.
    tab = b.send("Target.createTarget", {"url": "about:blank"})["targetId"]
    try:
        paused = b.wait_for("the page to pause once hidden",
                            lambda: b.evaluate("document.visibilityState") == "hidden" and page.state().get("timeScale") == 0, 10)
    except BrowserError as e:
        paused = False
        print("        " + str(e))
    b.send("Target.closeTarget", {"targetId": tab})
    b.pump(1.0)
    state = page.state()
    page.shot("07-paused.png")
    check("a hidden page pauses the round (and stays paused when shown)", bool(paused) and state.get("timeScale") == 0,
          f"time scale {state.get('timeScale')} on the {state.get('screen')}")

    # The records are saved when the app loses focus. An axe still in flight when the page was
    # hidden may have scored after that save, so the page is hidden once more, now paused.
    tab = b.send("Target.createTarget", {"url": "about:blank"})["targetId"]
    b.wait_for("the page to be hidden again", lambda: b.evaluate("document.visibilityState") == "hidden", 10)
    b.wait_for("the records to reach IndexedDB", lambda: b.evaluate("!!(Module.axeIdb && !Module.axeIdb.busy)"), 10)
    best = page.state().get("best", 0)
    b.send("Target.closeTarget", {"targetId": tab})
    b.pump(0.5)
    b.send("Page.reload", {"ignoreCache": True})
    page.wait_state("the menu after the reload", lambda s: s.get("screen") == "Sources::ScreenMenu", 30)
    b.pump(1.0)
    after = page.state().get("best", 0)
    page.shot("08-reloaded.png")
    check("a reload shows the best score kept", best > 0 and after == best, f"best {best} before the reload, {after} after")

    # Quit on the menu: a page cannot close itself, so it says so.
    b.tap(*MENU_QUIT)
    try:
        closed = b.wait_for("the page to say the game has closed",
                            lambda: b.evaluate("getComputedStyle(document.getElementById('status')).display !== 'none' && "
                                               "document.getElementById('status').textContent"), 10)
    except BrowserError as e:
        closed = str(e)
    page.shot("09-quit.png")
    check("Quit on the menu closes the game and the page says so", "has closed" in str(closed), str(closed))

    errors = errors_of(b)
    check("no console error", not errors, "; ".join(errors[:5]))
    if measure:
        metrics = {m["name"]: m["value"] for m in b.send("Performance.getMetrics")["metrics"]}
        sizes.update(first_frame_s=round(t_first, 2), menu_s=round(t_menu, 2),
                     game_wasm_memory_mb=round(b.evaluate("HEAP8.length") / 2**20, 1),
                     game_js_heap_used_mb=round(metrics.get("JSHeapUsedSize", 0) / 2**20, 1))

    # The page's other way to smooth edges (?antialias=filter): its pass must draw the scene too.
    b.send("Page.navigate", {"url": page.base + "index.html?bench&seed=1&antialias=filter"})
    page.wait_state("the frame-time scene through the edge filter", lambda s: s.get("frames", 0) > 30, 60)
    ok, detail = not_flat(page.shot("10-edge-filter.png"))
    filter_errors = errors_of(b)[len(errors):]
    check("the frame-time scene is drawn through the edge filter", ok and not filter_errors, detail + "; ".join(filter_errors[:3]))
    return sizes


def check_requests(page, check):
    """Web requests through the browser's fetch: an answer, an HTTP error, a redirect, the body
    cap and the timeout, each completing with what the desktop's transfers give."""
    b = page.b
    cases = [  # path, timeout ms, body cap, expected result (1 success, 2 connection error, 3 protocol error), code, error fragment
        ("/test/ok", 0, 0, 1, 200, ""),
        ("/test/missing", 0, 0, 3, 404, "HTTP 404"),
        ("/test/moved", 0, 0, 1, 200, ""),
        ("/test/big", 0, 1000, 2, 200, "larger than the cap of 1000 bytes"),
        ("/test/slow", 1000, 0, 2, 0, "Timeout was reached"),
        ("ftp://127.0.0.1/x", 0, 0, 2, 0, "unsupported URL scheme"),
    ]
    ids = [b.evaluate(f"axeRequest({json.dumps(page.base.rstrip('/') + p if p.startswith('/') else p)}, {t}, {cap})")
           for p, t, cap, *_ in cases]
    # The scheme refusal logs its warning; everything else must complete within its limits.
    for (path, _, _, result, code, fragment), request in zip(cases, ids):
        try:
            state = b.wait_for(f"the request of {path} to complete",
                               lambda: (lambda s: s if s.get("done") else None)(b.evaluate(f"axeRequestState({request})")), 10)
        except BrowserError as e:
            check(f"a web request of {path} completes", False, str(e))
            continue
        ok = state["result"] == result and state["code"] == code and fragment in state["error"]
        if path == "/test/ok" or path == "/test/moved":
            ok = ok and state["text"] == "sheet,1\n" and state["type"].startswith("text/csv")
        check(f"a web request of {path} completes as on the desktop", ok, json.dumps(state))


def transfer_sizes(browser):
    """Bytes the browser received (compressed, as sent) per file of the first visit."""
    by_request, sizes = {}, {}
    for event in browser.events:
        params = event.get("params", {})
        if event.get("method") == "Network.responseReceived":
            by_request[params["requestId"]] = params["response"]["url"].split("/")[-1].split("?")[0] or "index.html"
        elif event.get("method") == "Network.loadingFinished" and params.get("requestId") in by_request:
            sizes[by_request[params["requestId"]]] = int(params.get("encodedDataLength", 0))
    return sizes


def measure_bench(browser, base, query, frames=600):
    browser.send("Page.navigate", {"url": base + "index.html?bench&seed=1" + query})
    browser.wait_for("the frame-time scene", lambda: (browser.evaluate("((window.axeState && axeState()) || {}).frames || 0") or 0) > frames + 60, 300, 0.5)
    work = browser.evaluate(f"axeFrameTimes(60, {frames})")
    intervals = browser.evaluate(f"""new Promise(done => {{
        const t = []; let last = performance.now();
        const step = now => {{ t.push(now - last); last = now; if (t.length < {frames}) requestAnimationFrame(step); else done(t); }};
        requestAnimationFrame(step); }})""", timeout=300)
    metrics = {m["name"]: m["value"] for m in browser.send("Performance.getMetrics")["metrics"]}
    wasm = browser.evaluate("HEAP8.length")

    def pct(values, p):
        values = sorted(values)
        return values[min(len(values) - 1, int(p * (len(values) - 1) + 0.5))]

    return {
        "work_ms_median": round(pct(work, 0.5), 2), "work_ms_p99": round(pct(work, 0.99), 2),
        "frame_interval_ms_median": round(pct(intervals, 0.5), 2), "frame_interval_ms_p99": round(pct(intervals, 0.99), 2),
        "wasm_memory_mb": round(wasm / 2**20, 1), "js_heap_used_mb": round(metrics.get("JSHeapUsedSize", 0) / 2**20, 1),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("root", help="the web build's folder (build-web/web)")
    parser.add_argument("--out", required=True, help="folder for the screenshots and the browser's log")
    parser.add_argument("--measure", action="store_true", help="also measure sizes, times, frame times and memory")
    parser.add_argument("--pixel-ratio", type=float, default=1, help="the device pixel ratio the page is shown at (default 1)")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.root, "index.html")):
        sys.exit(f"browser test: no index.html in {args.root}: build the web target first (scripts/build web)")
    os.makedirs(args.out, exist_ok=True)

    server = static_server.make_server(args.root, 0, TestHandler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}/"
    check = Check()
    browser = None
    try:
        browser = chromium.Chromium(WIDTH, HEIGHT)
        for domain in ("Runtime.enable", "Log.enable", "Page.enable", "Network.enable", "Performance.enable"):
            browser.send(domain)
        browser.send("Emulation.setDeviceMetricsOverride", {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": args.pixel_ratio,
                                                             "mobile": False})
        browser.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        page = Page(browser, base, args.out)
        figures = run_flow(page, check, args.measure)
        if args.measure:
            sizes = transfer_sizes(browser)
            first_visit = {k: v for k, v in sizes.items() if k in ("index.html", "axe-defence.js", "axe-defence.wasm", "axe-defence.data")}
            figures["first_visit_bytes"] = first_visit
            figures["first_visit_total_bytes"] = sum(first_visit.values())
            figures["bench_300_models"] = measure_bench(browser, base, "")
            figures["bench_300_models_no_multisampling"] = measure_bench(browser, base, "&multisample=0")
            figures["bench_300_models_edge_filter"] = measure_bench(browser, base, "&antialias=filter")
            with open(os.path.join(args.out, "figures.json"), "w") as f:
                json.dump(figures, f, indent=2)
            print(json.dumps(figures, indent=2))
    except BrowserError as e:
        check("the browser run", False, str(e))
        if browser:
            try:
                page.shot("failure.png")
            except Exception:  # the browser may be gone; the failure is already reported
                pass
    finally:
        if browser:
            with open(os.path.join(args.out, "console.log"), "w") as f:
                f.writelines(f"{level}: {text}\n" for level, text in browser.console)
            browser.close()
        server.shutdown()
    print(f"browser test: {len(check.passed)} passed, {len(check.failed)} failed (screenshots in {args.out})")
    return 1 if check.failed else 0


if __name__ == "__main__":
    sys.exit(main())
