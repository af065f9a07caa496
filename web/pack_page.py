#!/usr/bin/env python3
"""Makes the page that players open from the game's browser build.

    pack_page.py PAGE_DIR WEB_SOURCE_DIR HERO_PNG [--stamp N]

PAGE_DIR holds emscripten's game.js, game.wasm and game.data. Beside them
this writes: each of the three gzip-compressed (.gz), which the page fetches
and decompresses itself, since a plain static server sends files as they
are; index.html, from WEB_SOURCE_DIR's index.html with the page's scripts
inlined and the build's file list (names, sizes, SHA-256) written in;
manifest.webmanifest and two icons drawn from the hero; and sw.js, the
service worker that lets the page play offline.

The build's name is made of its files' contents, so a new build has a new
name, and the page takes no file of another build. --stamp gives the
compressed files another gzip time stamp: the same game as another build
(the page test serves one to check that a new build replaces the old).
"""

import gzip
import hashlib
import json
import os
import struct
import sys
import zlib

GAME_FILES = [  # (file, what the loading line says it waits for)
    ("game.js", "the game's code"),
    ("game.wasm", "the game"),
    ("game.data", "the pictures, sounds and font"),
]
PAGE_SCRIPTS = ["touch_controls.js", "page_layout.js", "page_loader.js"]
ICON_SIZES = [(192, 4), (512, 12)]  # icon size, the hero's enlargement in it


def write_file(path, data):
    """Written beside the target and renamed over it, so a reader of the
    folder never sees half a file."""
    partial = path + ".partial"
    with open(partial, "wb") as out:
        out.write(data)
        out.flush()
        os.fsync(out.fileno())
    os.replace(partial, path)


def read_rgba_png(path):
    """The pixels of an 8-bit RGBA, non-interlaced PNG: (width, height, rows)."""
    with open(path, "rb") as source:
        data = source.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, width, height, packed = 8, 0, 0, b""
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour != 6 or interlace != 0:
                raise ValueError(f"{path}: the icons are drawn from an 8-bit RGBA PNG")
        elif kind == b"IDAT":
            packed += body
    raw = zlib.decompress(packed)
    stride, rows, previous = width * 4, [], bytearray(width * 4)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            left = row[i - 4] if i >= 4 else 0
            up, up_left = previous[i], previous[i - 4] if i >= 4 else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                near = left if pa <= pb and pa <= pc else up if pb <= pc else up_left
                row[i] = (row[i] + near) & 0xFF
        rows.append(bytes(row))
        previous = row
    return width, height, rows


def png_bytes(size, pixel):
    """An RGB PNG of size x size, pixel(x, y) giving each (r, g, b)."""
    raw = b"".join(b"\0" + bytes(c for x in range(size) for c in pixel(x, y))
                   for y in range(size))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def hero_icon(hero, size, factor):
    """The hero enlarged by whole steps on black, in the middle: the inner
    80 % that launchers keep when they cut an icon to their own shape."""
    width, height, rows = hero
    left, top = (size - width * factor) // 2, (size - height * factor) // 2

    def pixel(x, y):
        hx, hy = (x - left) // factor, (y - top) // factor
        if 0 <= hx < width and 0 <= hy < height and x >= left and y >= top:
            r, g, b, a = rows[hy][hx * 4:hx * 4 + 4]
            return (r * a // 255, g * a // 255, b * a // 255)
        return (0, 0, 0)

    return png_bytes(size, pixel)


def main():
    args = sys.argv[1:]
    stamp = 0
    if "--stamp" in args:
        at = args.index("--stamp")
        stamp = int(args[at + 1])
        del args[at:at + 2]
    page_dir, source_dir, hero_png = args

    files = []
    for name, what in GAME_FILES:
        with open(os.path.join(page_dir, name), "rb") as source:
            data = source.read()
        packed = gzip.compress(data, compresslevel=9, mtime=stamp)
        write_file(os.path.join(page_dir, name + ".gz"), packed)
        files.append({"name": name, "what": what, "size": len(data),
                      "packedSize": len(packed),
                      "sha256": hashlib.sha256(data).hexdigest()})
    build = hashlib.sha256(json.dumps(files, sort_keys=True).encode()
                           + str(stamp).encode()).hexdigest()[:16]

    hero = read_rgba_png(hero_png)
    icons = []
    for size, factor in ICON_SIZES:
        name = f"icon-{size}.png"
        write_file(os.path.join(page_dir, name), hero_icon(hero, size, factor))
        icons.append({"src": f"{name}?b={build}", "sizes": f"{size}x{size}",
                      "type": "image/png", "purpose": "any maskable"})
    manifest = {
        "name": "Scroll Runner", "short_name": "Scroll Runner",
        "start_url": "./index.html", "scope": "./", "display": "fullscreen",
        "orientation": "landscape", "background_color": "#000000",
        "theme_color": "#000000", "icons": icons,
    }
    write_file(os.path.join(page_dir, "manifest.webmanifest"),
               json.dumps(manifest, indent=1).encode())
    # Small files the page keeps for offline play beside the game's own.
    extras = ["manifest.webmanifest"] + [f"icon-{size}.png" for size, _ in ICON_SIZES]

    with open(os.path.join(source_dir, "index.html"), encoding="utf-8") as source:
        page = source.read()
    scripts = []
    for name in PAGE_SCRIPTS:
        with open(os.path.join(source_dir, name), encoding="utf-8") as source:
            scripts.append(f"<script>\n{source.read()}</script>")
    listing = json.dumps({"build": build, "files": files, "extras": extras}, indent=1)
    for mark, text in (("@BUILD@", build), ("@FILES@", listing),
                       ("@SCRIPTS@", "\n".join(scripts))):
        if mark not in page:
            raise ValueError(f"index.html has no {mark}")
        page = page.replace(mark, text)
    write_file(os.path.join(page_dir, "index.html"), page.encode())

    with open(os.path.join(source_dir, "service_worker.js"), encoding="utf-8") as source:
        worker = source.read().replace("@BUILD@", build)
    write_file(os.path.join(page_dir, "sw.js"), worker.encode())
    print(f"page build {build}: "
          + ", ".join(f"{f['name']}.gz {f['packedSize']} bytes" for f in files))
    return 0


if __name__ == "__main__":
    sys.exit(main())
