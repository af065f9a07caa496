#!/usr/bin/env python3
"""Checks the browser page in headless Chromium, served from 127.0.0.1.

    web_test.py PAGE_DIR REPLAY_TOOL SCRIPT [SHOTS_DIR]

(a) the title picture equals the replay tool's picture of pass 1, pixel for
pixel; (b) the page's own replay of SCRIPT on the headless kit gives the
native replay tool's trace; (c) real key events start a round, as the
session record the page keeps shows when it is replayed; (d) a setting
changed in one visit (M: the sound off) is there after a reload, with the
first visit's record closed and the language choice of the first start not
asked again; (e) with touch at a phone's size in both orientations and at a
laptop's: the picture fills the room the controls leave, in its place and
at its size; taps on menu entries and the back button choose as the keys
do, and a tap on Start starts a round; right held with jump tapped walks
and jumps (the session record shows both); the pause button pauses and
resumes, and a page hidden pauses the round; screenshots go to SHOTS_DIR;
(f) with the server stopped, a reload plays from what the first visits
kept; (g) once a new build is served, one reload runs it whole and the old
build's files are gone; (h) the page plays where the browser has neither a
digest nor caches (plain http from another machine); (i) the tunes are
asked for only after the game's own files, and the kit takes each; (j) a
shared stage dropped on the page is installed and played once its record
wins on it, and one changed after the win is refused in one line; (k) a
mouse click on a title entry chooses it and the right button goes back
from the instructions, by the keys they press; (l) the editor makes and
saves a stage in the page, its name typed. Every wait is bounded; a
busy machine only makes it slower.
"""

import base64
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
SCENE_MENU, SCENE_PLAYING, SCENE_HOW_TO_PLAY = 0, 1, 4
# The middles of two title entries in the picture, the Japanese labels.
TITLE_START = (250 + 7 * 8, 200 + 8)
TITLE_HOW_TO_PLAY = (270 + 4 * 8, 250 + 8)

failures = []
requested = []  # the paths the page asked the server for, in order


def check(condition, message):
    print(("ok   " if condition else "FAIL ") + message, flush=True)
    if not condition:
        failures.append(message)


def serve(folder, port=0):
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
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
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


# (width, height, device pixel ratio, mobile, the canvas's place in the page
# with the touch controls shown, the picture's place in the page). The room
# the controls leave: a phone upright has the picture across its width; on
# its side and on a laptop the controls are columns at each side. Where the
# room holds no whole 640 x 480 the picture fits it, else it is whole.
TOUCH_VIEWPORTS = [
    (390, 844, 3, True, (0, 0, 390, 292), (0, 0, 389, 292)),
    (844, 390, 3, True, (162, 0, 520, 390), (162, 0, 520, 390)),
    (1280, 800, 1, False, (106, 0, 1068, 800), (320, 160, 640, 480)),
]
TWELVE_MM = 12 * 96 / 25.4


def touch(page, *points):
    """The fingers now on the screen, by id: (id, x, y) each; a finger left
    out of the previous call is lifted."""
    kind = "touchStart" if len(points) > touch.count else "touchEnd"
    if len(points) == touch.count and points:
        kind = "touchMove"
    page.call("Input.dispatchTouchEvent", type=kind,
              touchPoints=[{"x": x, "y": y, "id": i} for i, x, y in points])
    touch.count = len(points)


touch.count = 0


def trimmed_box(png_path, crop=None):
    """The box (x, y, width, height) holding every pixel of the PNG that is
    not black, inside crop when given."""
    command = ["convert", png_path]
    if crop:
        command += ["-crop", "{2}x{3}+{0}+{1}".format(*crop), "+repage"]
    command += ["-fuzz", "6%", "-trim", "-format", "%X %Y %w %h", "info:"]
    result = subprocess.run(command, capture_output=True, text=True, check=True)
    x, y, width, height = result.stdout.split()
    return int(x.lstrip("+")), int(y.lstrip("+")), int(width), int(height)


def session_trace(page):
    record = last_record(page)
    trace = replay_in_page(page, record) if record else None
    return [line.split() for line in (trace or "").splitlines() if line and line[0] != "#"]


def wait_for_trace(page, test, what):
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        rows = session_trace(page)
        if test(rows) or time.monotonic() > deadline:
            return rows
        time.sleep(0.3)


def picture_changes(page, place, seconds):
    first = page.screenshot(*place)
    time.sleep(seconds)
    return page.screenshot(*place) != first


def check_touch(page, url, viewport, title, shots, work):
    width, height, ratio, mobile, canvas_place, picture_place = viewport
    name = f"{width}x{height}"
    page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
              deviceScaleFactor=ratio, mobile=mobile)
    page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    open_game(page, url)
    wait_for_picture_box = time.monotonic() + WAIT_SECONDS
    centre = (canvas_place[0] + canvas_place[2] / 2, canvas_place[1] + canvas_place[3] / 2)
    touch(page, (0, *centre))  # a first touch brings the controls, and does nothing else
    touch(page)
    page.wait_for("scrollRunnerTouch.shown && Module.canvas.width ==="
                  f" {canvas_place[2]} && Module.canvas.height === {canvas_place[3]}",
                  f"{name}: the touch controls show, the canvas takes its room", WAIT_SECONDS)
    boxes = page.evaluate("(() => { const out = {}; for (const b of document.querySelectorAll("
                          "'#touch button')) { const r = b.getBoundingClientRect();"
                          " out[b.dataset.key] = [r.left, r.top, r.width, r.height]; }"
                          " const c = Module.canvas.getBoundingClientRect();"
                          " out.canvas = [c.left, c.top, c.width, c.height]; return out; })()")
    check([round(v) for v in boxes["canvas"]] == list(canvas_place),
          f"(e) {name}: the canvas is at {canvas_place} ({boxes['canvas']})")
    small = [key for key, box in boxes.items() if key != "canvas" and min(box[2], box[3]) < TWELVE_MM]
    left, right, jump = boxes["left"], boxes["right"], boxes["jump"]
    gapless = (abs(left[0] + left[2] - right[0]) < 1 and abs(left[3] - right[3]) < 1 and
               (abs(right[0] + right[2] - jump[0]) < 1 or abs(jump[0] + jump[2] - width) < 1))
    check(not small and gapless, f"(e) {name}: every button is 12 mm or more, left and right meet"
          f" (too small: {small})")

    # The picture in its place at its size: the title's drawn part, scaled.
    shot_path = os.path.join(work, f"touch-{name}.png")
    deadline = wait_for_picture_box
    while True:
        with open(shot_path, "wb") as out:
            out.write(base64_screenshot(page))
        px, py, pw, ph = picture_place
        got = trimmed_box(shot_path, tuple(v * ratio for v in canvas_place))
        tx, ty, tw, th = trimmed_box(title)
        scale = pw / 640
        want = ((px - canvas_place[0] + tx * scale) * ratio, (py - canvas_place[1] + ty * scale) * ratio,
                tw * scale * ratio, th * scale * ratio)
        close = all(abs(g - w) <= 2 * ratio + 1 for g, w in zip(got, want))
        if close or time.monotonic() > deadline:
            break
        time.sleep(0.3)
    check(close, f"(e) {name}: the title is drawn at {[round(v) for v in want]} device pixels"
          f" (drawn at {list(got)})")
    if shots:
        os.makedirs(shots, exist_ok=True)
        shutil.copy(shot_path, os.path.join(shots, f"title-{name}.png"))

    # A tap on an entry chooses it, the back button leaves the instructions,
    # and a tap on Start (the highlight on the instructions' entry now)
    # starts a round.
    def at(game_x, game_y):
        scale = picture_place[2] / 640
        return picture_place[0] + game_x * scale, picture_place[1] + game_y * scale

    back = boxes["back"]
    steps = [("the instructions' entry", at(*TITLE_HOW_TO_PLAY), SCENE_HOW_TO_PLAY),
             ("the back button", (back[0] + back[2] / 2, back[1] + back[3] / 2), SCENE_MENU),
             ("the start entry", at(*TITLE_START), SCENE_PLAYING)]
    for what, (x, y), scene in steps:
        touch(page, (0, x, y))
        touch(page)
        rows = wait_for_trace(page, lambda r, s=scene: r and r[-1][1] == str(s), what)
        got = rows[-1][1] if rows else None
        sent = page.evaluate("JSON.stringify([scrollRunnerTouch.lastTap,"
                             " scrollRunnerTouch.sent.slice(-6).map(k => k.name + (k.down ? '+' : '-'))])")
        check(got == str(scene), f"(e) {name}: a tap on {what} leads to scene {scene} ({got};"
              f" the tap and the keys sent: {sent})")

    # Right held, jump tapped with another finger, then right let go.
    right_at = (right[0] + right[2] / 2, right[1] + right[3] / 2)
    jump_at = (jump[0] + jump[2] / 2, jump[1] + jump[3] / 2)
    touch(page, (0, *right_at))
    time.sleep(0.4)
    touch(page, (0, *right_at), (1, *jump_at))
    time.sleep(0.2)
    touch(page, (0, *right_at))
    time.sleep(0.2)
    if shots:
        with open(os.path.join(shots, f"play-{name}.png"), "wb") as out:
            out.write(base64_screenshot(page))
    touch(page)
    rows = wait_for_trace(page, lambda r: any(row[1] == "1" and float(row[3]) < 352 for row in r),
                          "a jump")
    played = [row for row in rows if row[1] == "1"]
    walked = any(int(row[2]) > 60 for row in played)
    jumped = any(float(row[3]) < 352 and row[8] != "0" for row in played)
    check(walked and jumped, f"(e) {name}: right held walks and a second finger jumps"
          f" (walked {walked}, jumped {jumped}, {len(played)} passes of play)")

    # Pause and resume by the pause button; the stage stands still between.
    pause = boxes["pause"]
    pause_at = (pause[0] + pause[2] / 2, pause[1] + pause[3] / 2)
    moving = picture_changes(page, canvas_place, 0.5)
    touch(page, (0, *pause_at))
    touch(page)
    time.sleep(0.3)
    still = not picture_changes(page, canvas_place, 0.5)
    if shots:
        with open(os.path.join(shots, f"paused-{name}.png"), "wb") as out:
            out.write(base64_screenshot(page))
    touch(page, (0, *pause_at))
    touch(page)
    time.sleep(0.3)
    again = picture_changes(page, canvas_place, 0.5)
    check(moving and still and again,
          f"(e) {name}: the pause button pauses and resumes (moving {moving}, paused {still},"
          f" moving again {again})")

    # The page hidden (another tab or app) and shown again: the round is paused.
    page.evaluate("(() => { for (const state of ['hidden', 'visible']) {"
                  " Object.defineProperty(document, 'visibilityState',"
                  " {value: state, configurable: true});"
                  " document.dispatchEvent(new Event('visibilitychange')); } })()")
    time.sleep(0.3)
    held = not picture_changes(page, canvas_place, 0.5)
    touch(page, (0, *pause_at))
    touch(page)
    time.sleep(0.3)
    check(held and picture_changes(page, canvas_place, 0.5),
          f"(e) {name}: a page hidden and shown again finds the round paused (paused {held})")
    page.call("Emulation.setTouchEmulationEnabled", enabled=False)
    page.call("Emulation.clearDeviceMetricsOverride")


def drop_file(page, name, data):
    """Hands the page a file as a drop on it does."""
    page.evaluate(f"Module.scrollRunner.watchRecordFile(new File([new Uint8Array({list(data)})],"
                  f" {json.dumps(name)}))")


def check_dropped_stages(page):
    """(j) A shared stage dropped on the page is installed and played once its
    record wins on it; one whose stage changed after the win is refused in
    one line on the page, and nothing is installed."""
    # A flat road whose author held Right to its goal (tests/window/stages),
    # with that winning record.
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "test-road.srstage"),
              "rb") as shared_file:
        shared = shared_file.read()
    changed = shared.replace(b"\n2222", b"\n5222", 1)
    folder = "Module.scrollRunner.folders[2]"
    drop_file(page, "changed.srstage", changed)
    page.wait_for("/the stage was changed after its win/.test("
                  "document.getElementById('status').textContent)",
                  "(j) the changed stage's line on the page", WAIT_SECONDS)
    installed = page.evaluate(f"FS.analyzePath({folder} + '/test-road.stage').exists")
    check(not installed, "(j) a stage changed after its win is not installed")
    drop_file(page, "road.srstage", shared)
    page.wait_for(f"FS.analyzePath({folder} + '/test-road.stage').exists",
                  "(j) the dropped shared stage is installed", WAIT_SECONDS)
    deadline = time.monotonic() + WAIT_SECONDS
    playing = False
    while time.monotonic() < deadline and not playing:
        path = last_record(page)
        text = page.evaluate(f"FS.readFile({json.dumps(path)}, {{encoding: 'utf8'}})") if path else ""
        playing = "# stage 897f9e1034ff4c21 Test Road" in text
        time.sleep(0.5)
    check(playing, "(j) the installed stage is played at once, in a record that names it")


def check_mouse(page, url):
    """(k) The mouse on the title: the picture at 1x in the page's window."""
    open_game(page, url)

    def click(x, y, button):
        page.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        for kind in ("mousePressed", "mouseReleased"):
            page.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button, clickCount=1)

    steps = [("a click on the instructions' entry", TITLE_HOW_TO_PLAY, "left", SCENE_HOW_TO_PLAY),
             ("the right button on the instructions", (100, 100), "right", SCENE_MENU)]
    for what, (game_x, game_y), button, scene in steps:
        click(PICTURE[0] + game_x, PICTURE[1] + game_y, button)
        rows = wait_for_trace(page, lambda r, s=scene: r and r[-1][1] == str(s), what)
        got = rows[-1][1] if rows else None
        check(got == str(scene), f"(k) {what} leads to scene {scene} ({got})")


def check_editor(page, url):
    """(l) The editor in the page, by the keyboard: a new stage from the stage
    select, a cell painted, its English name typed and the stage saved into
    the page's stages folder, which the browser keeps."""
    open_game(page, url)
    keys = {"s": ("KeyS", "s", 83, "s"), "up": ("ArrowUp", "ArrowUp", 38, ""),
            "down": ("ArrowDown", "ArrowDown", 40, ""), "enter": ("Enter", "Enter", 13, "\r"),
            "space": ("Space", " ", 32, " "), "back": ("Backspace", "Backspace", 8, "")}

    def press(*names):
        for name in names:
            page.press(*keys[name])
            time.sleep(0.15)  # a pass or more between presses of one key

    press("s", "up", "up", "up", "enter")  # round past Back, "Open a stage..." to "New stage"
    press("space")                          # the lit tile on the cursor's cell
    press("enter", *["down"] * 9, "enter")  # the menu's "Name"
    press(*["back"] * 9)                    # "New stage" erased
    for letter in "page road":
        code = "Space" if letter == " " else "Key" + letter.upper()
        page.press(code, letter, ord(letter.upper()) if letter != " " else 32, letter)
        time.sleep(0.1)
    press("enter", "up", "up", "enter")     # done, then Save above Export
    folder = "Module.scrollRunner.folders[2]"
    try:
        page.wait_for(f"FS.analyzePath({folder} + '/page-road.stage').exists",
                      "(l) the stage saved in the page", WAIT_SECONDS)
        text = page.evaluate(f"FS.readFile({folder} + '/page-road.stage', {{encoding: 'utf8'}})")
    except devtools.DevToolsError as error:
        text = str(error)
    check("\nname-en page road\n" in text and "\ngrid 40\n" in text,
          f"(l) the editor saves a stage typed and painted in the page ({text[:80]!r})")


def base64_screenshot(page):
    """The whole page at the display's own pixels, as PNG bytes."""
    return base64.b64decode(page.call("Page.captureScreenshot", format="png")["data"])


def main():
    page_dir, replay_tool, script = sys.argv[1:4]
    shots = sys.argv[4] if len(sys.argv) > 4 else None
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

        # (i) The tunes come after the game's own files, and the kit takes
        # each of them as it arrives.
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            music = page.evaluate("[Module.scrollRunnerMusic.fetched.length,"
                                  " Module.scrollRunnerMusic.arrived.length]")
            if music == [4, 0]:
                break
            time.sleep(0.2)
        tunes = [i for i, path in enumerate(requested) if path.startswith("/music/")]
        data = next((i for i, path in enumerate(requested) if "game.data" in path),
                    len(requested))
        check(music == [4, 0] and len(tunes) == 4 and min(tunes) > data,
              f"(i) the four tunes come after game.data and the kit takes them "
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
        for viewport in TOUCH_VIEWPORTS:
            check_touch(page, url, viewport, title, shots, work)
        check_mouse(page, url)

        check_dropped_stages(page)
        check_editor(page, url)

        # (f) Without a server the page plays from what it kept.
        page.wait_for("window.scrollRunnerLoad && window.scrollRunnerLoad.kept === true &&"
                      " navigator.serviceWorker.controller !== null",
                      "the page keeps its build and its service worker answers", WAIT_SECONDS)
        port = server.server_address[1]
        server.shutdown()
        server.server_close()
        open_game(page, url)
        check(page.evaluate("scrollRunnerLoad.fromCache") == 3,
              "(f) with the server stopped, a reload plays from the kept files")

        # (g) A new build served: one reload runs it, and the old one goes.
        new_dir = os.path.join(work, "new-build")
        shutil.copytree(page_dir, new_dir)
        web_source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web")
        subprocess.run([sys.executable, os.path.join(web_source, "pack_page.py"), new_dir,
                        web_source, os.path.join(web_source, "..", "assets", "hito.png"),
                        "--stamp", "1"], check=True, stdout=subprocess.DEVNULL)
        old_build = page.evaluate("scrollRunnerBuild")
        with open(os.path.join(new_dir, "index.html"), encoding="utf-8") as new_page:
            new_build = new_page.read().split('data-build="', 1)[1].split('"', 1)[0]
        server = serve(new_dir, port)
        open_game(page, url)
        page.wait_for("scrollRunnerLoad.kept === true", "the new build is kept", WAIT_SECONDS)
        found = page.evaluate("(async () => { const pages = await caches.open('scroll-runner-pages');"
                              " const current = await pages.match('current');"
                              " return {build: scrollRunnerBuild, fromCache: scrollRunnerLoad.fromCache,"
                              " current: current && await current.text(),"
                              " caches: await caches.keys()}; })()")
        check(old_build != new_build and found["build"] == new_build and found["fromCache"] == 0,
              f"(g) one reload runs the new build {new_build} whole (was {old_build}): {found}")
        check(found["current"] == new_build and
              sorted(found["caches"]) == ["scroll-runner-files-" + new_build, "scroll-runner-pages"],
              f"(g) the new build is the one kept offline, the old one's files are gone: {found}")

        # (h) Served over plain http from another machine (a phone on the
        # same network) the browser has no digest and no caches: it plays.
        page.call("Page.addScriptToEvaluateOnNewDocument",
                  source="Object.defineProperty(Crypto.prototype, 'subtle', {get: () => undefined});"
                  " Object.defineProperty(window, 'caches', {get: () => undefined});")
        open_game(page, url)
        check(page.evaluate("crypto.subtle === undefined && window.caches === undefined"),
              "(h) the page plays where the browser has no digest and no caches")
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
