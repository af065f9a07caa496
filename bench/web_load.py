#!/usr/bin/env python3
"""Bytes a visit to the browser page moves and the time to the game's first
picture, in headless Chromium served by Python's own static server (as a
player's `python3 -m http.server` would), on loopback and on two slow lines
emulated by the browser's DevTools.

    bench/web_load.py [PAGE_DIR] [--raw] [--runs N]

PAGE_DIR is build/web unless given. --raw makes the page fetch the files
uncompressed, as a browser without DecompressionStream does. Each line runs
a fresh profile: a first visit, then a second visit (reload) in the same
profile. The time is from the start of the navigation to the game's first
animation frame; bytes are what crossed the network (headers included),
the tunes (fetched once the first picture shows) left out.
"""

import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import devtools  # noqa: E402
import web_test  # noqa: E402

LINES = [  # name, latency (ms), throughput (bytes/s; 0 for no limit)
    ("loopback", 0, 0),
    ("10 Mbit/s, 40 ms", 40, 10_000_000 // 8),
    ("1.5 Mbit/s, 150 ms", 150, 1_500_000 // 8),
]
# The tunes come after the first picture, as they arrive (on a fast line
# before the build is kept, on a slow one after): they are not counted, so
# that every line counts the same files.
MOVED = ("(() => { const all = performance.getEntriesByType('navigation')"
         ".concat(performance.getEntriesByType('resource'))"
         ".filter(e => !new URL(e.name).pathname.includes('/music/'));"
         " return all.reduce((sum, e) => sum + (e.transferSize || 0), 0); })()")


def visit(page, url, first):
    if first:
        page.call("Page.navigate", url=url)
    else:
        page.evaluate("window.scrollRunnerVisited = true")
        page.call("Page.reload", ignoreCache=False)
    page.wait_for("window.scrollRunnerVisited === undefined && typeof Module === 'object' &&"
                  " Module.scrollRunner && Module.scrollRunner.firstFrameAt !== null",
                  "the game's first picture", 300)
    # Files the page keeps for offline play come after the first picture.
    page.wait_for("window.scrollRunnerLoad.kept === true", "the build kept", 300)
    return page.evaluate("Module.scrollRunner.firstFrameAt"), page.evaluate(MOVED)


def main():
    args = sys.argv[1:]
    raw = "--raw" in args
    runs = 1
    if "--runs" in args:
        runs = int(args[args.index("--runs") + 1])
        del args[args.index("--runs"):args.index("--runs") + 2]
    args = [a for a in args if a != "--raw"]
    page_dir = args[0] if args else "build/web"
    server = web_test.serve(page_dir)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    print(f"page {page_dir}, files {'uncompressed' if raw else 'gzip-compressed'}, {runs} run(s)")
    try:
        for name, latency, throughput in LINES:
            results = []
            for _ in range(runs):
                work = tempfile.mkdtemp(prefix="scroll-runner-bench-")
                browser, port = web_test.start_browser(os.path.join(work, "profile"))
                try:
                    page = devtools.Page(port, timeout=300)
                    page.call("Page.enable")
                    page.call("Network.enable")
                    page.call("Network.setCacheDisabled", cacheDisabled=False)
                    page.call("Network.emulateNetworkConditions", offline=False, latency=latency,
                              downloadThroughput=throughput or -1,
                              uploadThroughput=throughput or -1)
                    if raw:
                        page.call("Page.addScriptToEvaluateOnNewDocument",
                                  source="delete window.DecompressionStream;")
                    results.append(visit(page, url, True) + visit(page, url, False))
                    page.close()
                finally:
                    web_test.stop_browser(browser)
                    shutil.rmtree(work, ignore_errors=True)
            first_ms = statistics.median(r[0] for r in results)
            second_ms = statistics.median(r[2] for r in results)
            print(f"{name:20s} first visit {results[0][1] / 1e6:.3f} MB, {first_ms / 1000:.2f} s;"
                  f" second visit {results[0][3] / 1e6:.3f} MB, {second_ms / 1000:.2f} s",
                  flush=True)
    finally:
        server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
