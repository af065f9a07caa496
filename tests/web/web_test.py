#!/usr/bin/env python3
"""Checks the browser page in headless Chromium, served from 127.0.0.1.

    web_test.py PAGE_DIR REPLAY_TOOL SCRIPT

(a) the title picture equals the replay tool's picture of pass 1, pixel for
pixel; (b) the page's own replay of SCRIPT on the headless kit gives the
native replay tool's trace; (c) real key events start a round, as the
session record the page keeps shows when it is replayed; (d) a setting
changed in one visit (M: the sound off) is there after a reload, with the
first visit's record closed and the language choice of the first start not
asked again; (e) the tunes are asked for only after the page's own files, and
the kit takes each. Every wait is bounded; a busy machine only makes it slower.
"""

import functools
import hashlib
import http.server
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402

WIDTH, HEIGHT = 800, 600  # the picture at 1x, centred: (80, 60) to (720, 540)
PICTURE = (80, 60, 640, 480)
LOAD_SECONDS = 120  # a cold page on a busy 2-core machine: compiling the wasm
WAIT_SECONDS = 60
SCENE_PLAYING = 1

failures = []
requested = []  # the paths the page asked the server for, in order


def check(condition, message):
    print(("ok   " if condition else "FAIL ") + message, flush=True)
    if not condition:
        failures.append(message)


def serve(folder):
    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                          ".wasm": "application/wasm", ".js": "text/javascript",
                          ".data": "application/octet-stream"}

        def log_message(self, *args):
            pass

        def do_GET(self):
            requested.append(self.path)
            super().do_GET()

    handler = functools.partial(Handler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_browser(profile):
    browser = shutil.which("chromium-headless-shell") or shutil.which("chromium")
    process = subprocess.Popen(
        [browser, "--no-sandbox", "--enable-unsafe-swiftshader", "--headless",
         f"--user-data-dir={profile}", "--remote-debugging-port=0",
         f"--window-size={WIDTH},{HEIGHT}", "--force-device-scale-factor=1",
         "--autoplay-policy=no-user-gesture-required", "about:blank"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        start_new_session=True)  # a group of its own, ended whole by stop_browser
    port_file = os.path.join(profile, "DevToolsActivePort")
    deadline = time.monotonic() + WAIT_SECONDS
    while not (os.path.exists(port_file) and open(port_file).read().strip()):
        if process.poll() is not None or time.monotonic() > deadline:
            stop_browser(process)
            raise devtools.DevToolsError("the browser did not start")
        time.sleep(0.1)
    return process, int(open(port_file).read().split()[0])


def stop_browser(process):
    """Ends the browser and every process it started: Debian's command is a
    shell script that does not exec the browser, so ending it alone would
    leave the browser running."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            break
        if group_ended(process, 20):
            break
    process.wait()


def group_ended(process, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        process.poll()  # the script itself, once ended, leaves the group
        try:
            os.killpg(process.pid, 0)
        except ProcessLookupError:
            return True
        time.sleep(0.1)
    return False


def open_game(page, url):
    """Loads the page and waits until the game runs on the player's folders."""
    page.evaluate("window.scrollRunnerVisited = true")  # gone once the new page is there
    page.call("Page.navigate", url=url)
    page.wait_for("window.scrollRunnerVisited === undefined &&"
                  " typeof Module === 'object' && Module.scrollRunner !== undefined &&"
                  " Module.scrollRunner.loaded && Module.scrollRunner.frames > 2",
                  "the page loads the game and the player's folders, and the game runs",
                  LOAD_SECONDS)


def different_pixels(shot, reference, work):
    """How many pixels of the PNG bytes `shot` differ from the PNG `reference`."""
    path = os.path.join(work, "shot.png")
    with open(path, "wb") as out:
        out.write(shot)
    result = subprocess.run(["compare", "-metric", "AE", path, reference, "null:"],
                            capture_output=True, text=True)
    try:
        return int(float(result.stderr.split()[0]))
    except (ValueError, IndexError):
        return -1  # not comparable (another size)


def wait_for_picture(page, reference, what, work):
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        differing = different_pixels(page.screenshot(*PICTURE), reference, work)
        if differing == 0 or time.monotonic() > deadline:
            check(differing == 0, f"{what} (pixels that differ: {differing})")
            return
        time.sleep(0.2)


def last_record(page):
    return page.evaluate("(() => { const r = Module.scrollRunner.lastRecord();"
                         " return r && r.path; })()")


def replay_in_page(page, script_path):
    """The page's trace of a key script in its files, as text; None on a failure."""
    # Called straight, not through ccall: the game's own loop is waiting for
    # a frame, which ccall would take for this call's.
    passes = page.evaluate(
        f"(() => {{ const script = allocateUTF8({json.dumps(script_path)});"
        " const trace = allocateUTF8('/tmp/trace.txt');"
        " try { return Module._ScrollRunnerReplay(script, trace); }"
        " finally { Module._free(script); Module._free(trace); } })()")
    if passes < 0:
        return None
    return page.evaluate("FS.readFile('/tmp/trace.txt', {encoding: 'utf8'})")


def settings_text(page):
    return page.evaluate("(() => { const f = Module.scrollRunner.folders[0] + '/settings.ini';"
                         " return FS.analyzePath(f).exists ? FS.readFile(f, {encoding: 'utf8'})"
                         " : ''; })()")


def main():
    page_dir, replay_tool, script = sys.argv[1:4]
    work = tempfile.mkdtemp(prefix="scroll-runner-web-")
    server = serve(page_dir)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    browser = None
    try:
        title = os.path.join(work, "title.png")
        native_trace = os.path.join(work, "trace.txt")
        subprocess.run([replay_tool, script, "--shot", f"1:{title}", "--trace", native_trace],
                       check=True)
        browser, port = start_browser(os.path.join(work, "profile"))
        page = devtools.Page(port)
        page.call("Page.enable")
        page.call("Runtime.enable")

        # Visit 1: a first start asks for the language; Enter takes Japanese.
        open_game(page, url)
        page.press("Enter", "Enter", 13, "\r")
        wait_for_picture(page, title, "(a) the title picture is the replay tool's pass 1", work)

        # (e) The tunes come after the page's own files, and the kit takes
        # each of them as it arrives.
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            music = page.evaluate("[Module.scrollRunnerMusic.fetched.length,"
                                  " Module.scrollRunnerMusic.arrived.length]")
            if music == [4, 0]:
                break
            time.sleep(0.2)
        tunes = [i for i, path in enumerate(requested) if path.startswith("/music/")]
        data = requested.index("/index.data") if "/index.data" in requested else len(requested)
        check(music == [4, 0] and len(tunes) == 4 and min(tunes) > data,
              f"(e) the four tunes come after index.data and the kit takes them "
              f"(fetched, waiting: {music}; asked for: {[requested[i] for i in tunes]})")

        with open(script, "rb") as source:
            script_bytes = list(source.read())
        page.evaluate(f"FS.writeFile('/tmp/script.keys', new Uint8Array({script_bytes}))")
        web_trace = replay_in_page(page, "/tmp/script.keys") or ""
        with open(native_trace) as trace:
            native = "".join(line for line in trace if not line.startswith("#"))
        web_hash = hashlib.sha256(web_trace.encode()).hexdigest()
        native_hash = hashlib.sha256(native.encode()).hexdigest()
        check(web_trace != "" and web_hash == native_hash,
              f"(b) the page's replay of {os.path.basename(script)} gives the native trace "
              f"({web_trace.count(chr(10))} passes, sha256 {web_hash[:16]}, native {native_hash[:16]})")

        # (c) Enter starts a round: the session record, replayed, reaches play.
        page.press("Enter", "Enter", 13, "\r")
        deadline = time.monotonic() + WAIT_SECONDS
        scene = None
        while time.monotonic() < deadline:
            record = last_record(page)
            trace = replay_in_page(page, record) if record else None
            if trace:
                scene = int(trace.splitlines()[-1].split()[1])
                if scene == SCENE_PLAYING:
                    break
            time.sleep(0.5)
        check(scene == SCENE_PLAYING, f"(c) a real Enter starts a round (scene in the record: {scene})")

        # (d) M turns the sound off and saves it; the storage gets it (the
        # round plays on, so its record grows and is copied every second).
        page.press("KeyM", "m", 77, "m")
        page.wait_for("(() => { const f = Module.scrollRunner.folders[0] + '/settings.ini';"
                      " return FS.analyzePath(f).exists &&"
                      " /^mute = on$/m.test(FS.readFile(f, {encoding: 'utf8'})); })()",
                      "M saves mute = on", WAIT_SECONDS)
        kept = page.evaluate("Module.scrollRunner.kept")
        page.wait_for(f"Module.scrollRunner.kept >= {kept + 2}",
                      "the settings reach the browser's storage", WAIT_SECONDS)
        first_record = os.path.basename(last_record(page) or "").replace(".partial", "")

        open_game(page, url)  # visit 2, in the same browser profile
        settings = settings_text(page)
        check("mute = on" in settings.splitlines(), "(d) mute = on is there after a reload")
        wait_for_picture(page, title, "(d) the second visit opens on the title, no language asked",
                         work)
        closed = page.evaluate(
            f"(() => {{ const f = Module.scrollRunner.folders[1] + '/{first_record}';"
            " return FS.analyzePath(f).exists ? FS.readFile(f, {encoding: 'utf8'}) : ''; })()")
        check(first_record != "" and "# result" in closed,
              f"(d) the first visit's record {first_record} is kept, closed")
        page.close()
    except (devtools.DevToolsError, subprocess.CalledProcessError, OSError) as error:
        check(False, f"the test could not go on: {error}")
    finally:
        if browser is not None:
            stop_browser(browser)
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print(f"web test: {len(failures)} check(s) failed", flush=True)
        return 1
    print("web test: every check passed", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
