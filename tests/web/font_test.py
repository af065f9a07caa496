#!/usr/bin/env python3
"""Checks the page's font, cut to the characters the game draws:

- every text of the game (both languages, src/shared/texts.cpp) and every
  shipped stage's name (stages/*.stage) has its glyphs in the cut font;
- the cut font's glyphs are the whole font's (drawn on the desktop);
- the page's SDL_ttf and FreeType (built for the browser with only the
  modules that font needs) draw each of its glyphs, and a few it lacks,
  exactly as the desktop's do: tests/web/glyph_pictures.c built both ways
  prints the same metrics and pixels.

    font_test.py CUT_FONT LIBRARY_PREFIX WORK_DIR

LIBRARY_PREFIX is the folder web/build-libs.sh printed (EM_CONFIG and
EM_CACHE as scripts/web.sh sets them).
"""

import glob
import os
import re
import shlex
import subprocess
import sys

from fontTools.ttLib import TTFont

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'"}
# Characters no shipped text holds (the first one the whole font lacks too):
# the cut font draws each as the whole font draws what it lacks, a box.
LACKING = [0x1F600, 0xAC00, 0x05D0]

failures = []


def check(condition, message):
    print(("ok   " if condition else "FAIL ") + message, flush=True)
    if not condition:
        failures.append(message)


def text_literals(path):
    """The string literals of a C++ file outside comments, escapes decoded."""
    texts = []
    for line in open(path, encoding="utf-8"):
        code = line.split("//", 1)[0] if not line.lstrip().startswith("#") else ""
        for raw in LITERAL.findall(code):
            texts.append(re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(1)), raw))
    return texts


def stage_names():
    names = []
    for path in sorted(glob.glob(os.path.join(ROOT, "stages", "*.stage"))):
        for line in open(path, encoding="utf-8"):
            field, _, value = line.rstrip("\n").partition(" ")
            if field in ("name-ja", "name-en"):
                names.append((os.path.basename(path), value))
    return names


def missing_characters(texts, cmap):
    return sorted({ch for text in texts for ch in text if ch not in "\n\t" and ord(ch) not in cmap})


def glyph_lines(command):
    result = subprocess.run(command, capture_output=True, text=True, timeout=300)
    if result.returncode != 0:
        raise RuntimeError(f"{command[0]} failed: {result.stderr.strip()[-2000:]}")
    return result.stdout.splitlines()


def main():
    font_path, prefix, work = sys.argv[1:4]
    os.makedirs(work, exist_ok=True)
    cmap = TTFont(font_path).getBestCmap()

    texts = text_literals(os.path.join(ROOT, "src", "shared", "texts.cpp"))
    check(len(texts) > 100, f"the game's texts are read from texts.cpp ({len(texts)} literals)")
    missing = missing_characters(texts, cmap)
    check(not missing, f"every character of the game's texts is in the page's font (missing: {missing})")
    names = stage_names()
    check(len(names) >= 2 * 9, f"the shipped stages' names are read ({len(names)})")
    missing = missing_characters([name for _, name in names], cmap)
    check(not missing, f"every character of the stages' names is in the page's font (missing: {missing})")

    code_points = os.path.join(work, "code-points.txt")
    with open(code_points, "w") as out:
        out.write("".join(f"{c:x}\n" for c in sorted(cmap) + LACKING))
    source = os.path.join(ROOT, "tests", "web", "glyph_pictures.c")
    native = os.path.join(work, "glyph_pictures")
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "SDL2_ttf", "sdl2"],
                           capture_output=True, text=True, check=True).stdout.split()
    subprocess.run(["cc", "-O1", "-o", native, source] + flags, check=True)
    page = os.path.join(work, "glyph_pictures.js")
    env = dict(os.environ, PKG_CONFIG_LIBDIR=os.path.join(prefix, "lib", "pkgconfig"),
               PKG_CONFIG_PATH="", PKG_CONFIG_SYSROOT_DIR="")
    page_flags = subprocess.run(["pkg-config", "--static", "--cflags", "--libs", "SDL2_ttf"], env=env,
                                capture_output=True, text=True, check=True).stdout.split()
    # emscripten's JavaScript optimiser needs acorn, where Debian's node keeps it.
    env["NODE_PATH"] = os.pathsep.join(filter(None, ["/usr/share/nodejs", env.get("NODE_PATH")]))
    subprocess.run(["emcc", "-Os", "-o", page, source] + page_flags +
                   ["-sENVIRONMENT=node", "-sNODERAWFS=1",
                    # node's fetch takes no file paths: the wasm is read and compiled at once
                    "-sWASM_ASYNC_COMPILATION=0"], env=env, check=True)
    whole_font = "/usr/share/fonts/opentype/unifont/unifont_jp.otf"
    desktop_lines = glyph_lines([native, font_path, code_points])
    whole_lines = glyph_lines([native, whole_font, code_points])
    differ = [f"whole {a!r}, cut {b!r}" for a, b in
              zip(whole_lines[:len(cmap) + 1], desktop_lines[:len(cmap) + 1]) if a != b]
    check(not differ, f"the cut font draws its glyphs as the whole font does"
          f" ({len(differ)} differ{': ' + shlex.quote(differ[0]) if differ else ''})")
    page_lines = glyph_lines(["node", page, font_path, code_points])
    differ = [f"desktop {a!r}, page {b!r}" for a, b in zip(desktop_lines, page_lines) if a != b]
    check(len(desktop_lines) == len(cmap) + len(LACKING) + 1 and len(page_lines) == len(desktop_lines),
          f"both builds drew every glyph ({len(desktop_lines)} and {len(page_lines)} lines)")
    check(not differ, f"the page draws each of the font's {len(cmap)} glyphs as the desktop does"
          f" ({len(differ)} differ{': ' + shlex.quote(differ[0]) if differ else ''})")
    drawn = sum(1 for line in page_lines if " drawn " in line)
    check(drawn == len(page_lines) - 1, f"every glyph is drawn ({drawn} of {len(page_lines) - 1})")
    box = whole_lines[-len(LACKING)].split(" ", 1)[1]
    lacking = [line for line in page_lines[-len(LACKING):] if line.split(" ", 1)[1] != box]
    check(box.startswith("provided 0 ") and " drawn " in box and not lacking,
          f"a character the page's font lacks shows the whole font's box ({box}; other: {lacking})")
    print("font test: " + ("every check passed" if not failures else f"{len(failures)} failed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
