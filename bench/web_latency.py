#!/usr/bin/env python3
"""Touch and key latency of the browser page in headless Chromium: from the
touch's (or the key's) event to the present that shows what it did, p50 and
p99, with the animation frames between.

    bench/web_latency.py [PAGE_DIR] [--presses N]

Each press leaves the title for the instructions (a tap on their entry, or
Enter with it lit) and comes back (the touch Back button, or Backspace);
only the way there is timed. A tap acts as the finger lifts (a finger that
moves is a swipe), so a tap is timed from its touch and from its lift; the
time between them is DevTools' own, sending the two. The present that shows the instructions is the
first whose picture holds no menu entries. Touch runs at a phone's size on
its side (844 x 390, three pixels to one) with touch emulation.
"""

import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import devtools  # noqa: E402
import web_test  # noqa: E402

# Times of the presses and of the presents that change between the menu and
# a picture without entries, on the page's clock (performance.now()).
WATCH = """
window.latency = {presses: [], lifts: [], shown: []};
for (const type of ['pointerdown', 'keydown', 'pointerup']) {
  window.addEventListener(type, function (event) {
    const list = type === 'pointerup' ? latency.lifts : latency.presses;
    if (event.isTrusted) list.push([event.timeStamp, Module.scrollRunner.frames]);
  }, true);
}
"""
SHOWN_HOOK = """(() => {
  const game = Module.scrollRunner;
  let entries = game.entries;
  Object.defineProperty(game, 'entries', {configurable: true,
    get: function () { return entries; },
    set: function (value) {
      if ((entries.length > 0) !== (value.length > 0))
        latency.shown.push([performance.now(), game.frames, value.length]);
      entries = value;
    }});
  return true;
})()"""


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(share * (len(ordered) - 1))))]


def press_and_wait(page, press, count_before):
    press()
    page.wait_for(f"latency.shown.length > {count_before}", "the picture that shows the press", 30)


def measure(page, go, come_back, presses, events=("presses",)):
    """For each of the events (lists of WATCH), the time and frames from the
    press's event to the present that shows it."""
    results = {name: [] for name in events}
    for _ in range(presses):
        shown = page.evaluate("latency.shown.length")
        counts = {name: page.evaluate(f"latency.{name}.length") for name in events}
        press_and_wait(page, go, shown)
        shown_at, shown_frames, _ = page.evaluate(f"latency.shown[{shown}]")
        for name in events:
            at, frames = page.evaluate(f"latency.{name}[{counts[name]}]")
            results[name].append((shown_at - at, shown_frames - frames))
        press_and_wait(page, come_back, shown + 1)
    return results


def report(name, results):
    times = [r[0] for r in results]
    frames = [r[1] for r in results]
    print(f"{name:6s} to the present that shows it: p50 {percentile(times, 0.5):.1f} ms,"
          f" p99 {percentile(times, 0.99):.1f} ms (frames between: median"
          f" {statistics.median(frames)}, most {max(frames)}; {len(results)} presses)", flush=True)


def main():
    args = sys.argv[1:]
    presses = 40
    if "--presses" in args:
        presses = int(args[args.index("--presses") + 1])
        del args[args.index("--presses"):args.index("--presses") + 2]
    page_dir = args[0] if args else "build/web"
    server = web_test.serve(page_dir)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    work = tempfile.mkdtemp(prefix="scroll-runner-latency-")
    browser, port = web_test.start_browser(os.path.join(work, "profile"))
    try:
        page = devtools.Page(port)
        page.call("Page.enable")
        page.call("Runtime.enable")
        page.call("Page.addScriptToEvaluateOnNewDocument", source=WATCH)
        web_test.open_game(page, url)
        page.press("Enter", "Enter", 13, "\r")  # the first start's language
        page.wait_for("Module.scrollRunner.entries.length === 3", "the title menu", 60)
        page.press("ArrowDown", "ArrowDown", 40)  # the instructions' entry lit
        page.wait_for(SHOWN_HOOK, "the watch on presents", 10)

        keys = measure(page, lambda: page.press("Enter", "Enter", 13, "\r"),
                       lambda: page.press("Backspace", "Backspace", 8), presses)
        report("key", keys["presses"])

        page.call("Emulation.setDeviceMetricsOverride", width=844, height=390,
                  deviceScaleFactor=3, mobile=True)
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        web_test.touch(page, (0, 422, 195))  # brings the controls
        web_test.touch(page)
        page.wait_for("scrollRunnerTouch.shown && Module.canvas.width === 520",
                      "the touch controls", 30)
        # The instructions' entry (Japanese) and the Back button, in the page.
        scale = 520 / 640
        entry = (162 + web_test.TITLE_HOW_TO_PLAY[0] * scale, web_test.TITLE_HOW_TO_PLAY[1] * scale)
        back = page.evaluate("(() => { const r = document.getElementById('touch-back')"
                             ".getBoundingClientRect(); return [r.left + r.width / 2,"
                             " r.top + r.height / 2]; })()")

        def tap(x, y):
            web_test.touch(page, (0, x, y))
            web_test.touch(page)

        touches = measure(page, lambda: tap(*entry), lambda: tap(*back), presses,
                          ("presses", "lifts"))
        report("touch", touches["presses"])
        report("lift", touches["lifts"])
        page.close()
    finally:
        web_test.stop_browser(browser)
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
