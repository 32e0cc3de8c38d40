#!/usr/bin/env python3
"""Draws the tool-bar pictures of the main window into resources/RURidez.

Each command gets a 32 x 32 picture ("Save.gif" ...) and, for the buttons a screen can
leave undeclared, a greyed "No" variant ("NoSave.gif"). The pictures are drawn here with a
few raster primitives and written by the small GIF encoder below, so the build needs no
imaging library and no downloads.

    python3 scripts/make_toolbar_pictures.py [output folder]
"""

import math
import os
import struct
import sys

SIZE = 32
TRANSPARENT = None


class Canvas:
    def __init__(self, size=SIZE):
        self.size = size
        self.pixels = [[TRANSPARENT] * size for _ in range(size)]

    def put(self, x, y, colour):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, fill=None, outline=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                if edge and outline is not None:
                    self.put(x, y, outline)
                elif fill is not None:
                    self.put(x, y, fill)

    def line(self, x0, y0, x1, y1, colour, width=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        half = (width - 1) / 2.0
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i / steps
            y = y0 + (y1 - y0) * i / steps
            for dy in range(-int(math.floor(half)), int(math.ceil(half)) + 1):
                for dx in range(-int(math.floor(half)), int(math.ceil(half)) + 1):
                    self.put(int(round(x + dx)), int(round(y + dy)), colour)

    def circle(self, cx, cy, r, fill=None, outline=None, thickness=1.0):
        for y in range(self.size):
            for x in range(self.size):
                d = math.hypot(x - cx, y - cy)
                if outline is not None and r - thickness <= d <= r:
                    self.put(x, y, outline)
                elif fill is not None and d < r - thickness:
                    self.put(x, y, fill)

    def polygon(self, points, fill=None, outline=None):
        if fill is not None:
            for y in range(self.size):
                crossings = []
                for i, (xa, ya) in enumerate(points):
                    xb, yb = points[(i + 1) % len(points)]
                    if (ya <= y + 0.5 < yb) or (yb <= y + 0.5 < ya):
                        crossings.append(xa + (y + 0.5 - ya) * (xb - xa) / (yb - ya))
                crossings.sort()
                for a, b in zip(crossings[::2], crossings[1::2]):
                    for x in range(int(math.ceil(a - 0.5)), int(math.floor(b - 0.5)) + 1):
                        self.put(x, y, fill)
        if outline is not None:
            for i, (xa, ya) in enumerate(points):
                xb, yb = points[(i + 1) % len(points)]
                self.line(int(xa), int(ya), int(xb), int(yb), outline)


# ---- the pictures ----

INK = (40, 40, 40)
WHITE = (255, 255, 255)
PAPER = (250, 250, 245)
BLUE = (40, 90, 180)
LIGHT_BLUE = (150, 190, 235)
RED = (200, 40, 40)
GREEN = (40, 150, 60)
YELLOW = (250, 215, 70)
BROWN = (150, 90, 40)
GREY = (130, 130, 130)
SILVER = (200, 200, 200)


def page(c, x0=7, y0=3, x1=24, y1=28):
    c.polygon([(x0, y0), (x1 - 6, y0), (x1, y0 + 6), (x1, y1), (x0, y1)], fill=PAPER, outline=INK)
    c.line(x1 - 6, y0, x1 - 6, y0 + 6, INK)
    c.line(x1 - 6, y0 + 6, x1, y0 + 6, INK)


def draw_home(c):
    c.polygon([(16, 3), (30, 16), (2, 16)], fill=RED, outline=INK)
    c.rect(6, 16, 26, 29, fill=PAPER, outline=INK)
    c.rect(13, 20, 19, 29, fill=BROWN, outline=INK)
    c.rect(21, 18, 24, 21, fill=LIGHT_BLUE, outline=INK)


def draw_new(c):
    page(c)
    c.line(16, 11, 16, 23, GREEN, 3)
    c.line(10, 17, 22, 17, GREEN, 3)


def draw_delete(c):
    c.line(7, 7, 25, 25, RED, 5)
    c.line(25, 7, 7, 25, RED, 5)


def draw_find(c):
    c.circle(13, 13, 9, fill=LIGHT_BLUE, outline=INK, thickness=2.2)
    c.line(19, 19, 28, 28, BROWN, 4)


def draw_preview(c):
    page(c, 4, 2, 21, 27)
    for y in (10, 14, 18):
        c.line(7, y, 16, y, GREY)
    c.circle(20, 20, 6, fill=LIGHT_BLUE, outline=INK, thickness=1.8)
    c.line(24, 24, 29, 29, BROWN, 3)


def draw_print(c):
    c.rect(9, 3, 23, 13, fill=PAPER, outline=INK)
    c.rect(3, 12, 28, 24, fill=SILVER, outline=INK)
    c.rect(23, 15, 25, 16, fill=GREEN)
    c.rect(9, 20, 23, 29, fill=PAPER, outline=INK)
    for y in (23, 26):
        c.line(11, y, 21, y, GREY)


def draw_save(c):
    c.polygon([(3, 3), (26, 3), (29, 6), (29, 29), (3, 29)], fill=BLUE, outline=INK)
    c.rect(8, 3, 23, 12, fill=SILVER, outline=INK)
    c.rect(18, 5, 21, 10, fill=BLUE)
    c.rect(7, 17, 25, 29, fill=PAPER, outline=INK)


def draw_email(c):
    c.rect(3, 8, 28, 25, fill=PAPER, outline=INK)
    c.line(3, 8, 16, 18, INK)
    c.line(28, 8, 16, 18, INK)


def draw_help(c):
    c.circle(16, 16, 14, fill=BLUE, outline=INK, thickness=1.5)
    c.line(11, 11, 13, 8, WHITE, 3)
    c.line(13, 8, 19, 8, WHITE, 3)
    c.line(19, 8, 21, 11, WHITE, 3)
    c.line(21, 11, 16, 17, WHITE, 3)
    c.line(16, 17, 16, 19, WHITE, 3)
    c.rect(15, 23, 17, 25, fill=WHITE)


def draw_postit(c):
    c.polygon([(4, 4), (28, 4), (28, 21), (21, 28), (4, 28)], fill=YELLOW, outline=BROWN)
    c.polygon([(21, 28), (21, 21), (28, 21)], fill=(220, 180, 40), outline=BROWN)
    for y in (10, 15):
        c.line(8, y, 24, y, BROWN)
    c.line(8, 20, 17, 20, BROWN)


def draw_process(c):
    # The row import's Process: rows going into the server.
    c.rect(3, 6, 14, 26, fill=PAPER, outline=INK)
    for y in (11, 16, 21):
        c.line(5, y, 12, y, INK)
    c.polygon([(16, 9), (29, 16), (16, 23)], fill=GREEN, outline=INK)


def draw_stop(c):
    # Stop a run after the current row.
    c.polygon([(11, 3), (21, 3), (29, 11), (29, 21), (21, 29), (11, 29), (3, 21), (3, 11)],
              fill=RED, outline=INK)
    c.rect(9, 14, 23, 18, fill=WHITE)


PICTURES = {
    "Home.gif": (draw_home, True),
    "New.gif": (draw_new, True),
    "Delete.gif": (draw_delete, True),
    "Find.gif": (draw_find, True),
    "Preview.gif": (draw_preview, True),
    "Print.gif": (draw_print, True),
    "Save.gif": (draw_save, True),
    "Email.gif": (draw_email, False),
    "Help.gif": (draw_help, False),
    "PostIt.gif": (draw_postit, False),
    "Process.gif": (draw_process, False),
    "Stop.gif": (draw_stop, False),
}


def greyed(colour):
    """A colour as an inactive button shows it: grey, and paler."""
    if colour is None:
        return None
    r, g, b = colour
    level = int(0.3 * r + 0.59 * g + 0.11 * b)
    level = 120 + level * 110 // 255
    return (level, level, level)


# ---- the GIF encoder ----

def lzw_encode(indices, min_code_size):
    """Variable-length LZW as GIF wants it, packed little-endian into bytes."""
    clear = 1 << min_code_size
    end = clear + 1
    out = bytearray()
    bit_buffer = 0
    bit_count = 0

    def emit(code, width):
        nonlocal bit_buffer, bit_count
        bit_buffer |= code << bit_count
        bit_count += width
        while bit_count >= 8:
            out.append(bit_buffer & 0xFF)
            bit_buffer >>= 8
            bit_count -= 8

    def reset():
        return {(i,): i for i in range(clear)}, end + 1, min_code_size + 1

    table, next_code, width = reset()
    emit(clear, width)
    current = ()
    for index in indices:
        candidate = current + (index,)
        if candidate in table:
            current = candidate
            continue
        emit(table[current], width)
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            emit(clear, width)
            table, next_code, width = reset()
        current = (index,)
    if current:
        emit(table[current], width)
    emit(end, width)
    if bit_count:
        out.append(bit_buffer & 0xFF)
    return bytes(out)


def write_gif(path, canvas):
    colours = []
    for row in canvas.pixels:
        for colour in row:
            if colour is not None and colour not in colours:
                colours.append(colour)
    # Index 0 is the transparent background.
    palette = [(255, 255, 255)] + colours
    if len(palette) > 256:
        raise ValueError("too many colours in " + path)
    bits = max(1, math.ceil(math.log2(len(palette))))
    table_size = 1 << bits
    palette += [(0, 0, 0)] * (table_size - len(palette))
    lookup = {colour: i + 1 for i, colour in enumerate(colours)}
    indices = [0 if colour is None else lookup[colour] for row in canvas.pixels for colour in row]

    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", canvas.size, canvas.size, 0x80 | (bits - 1), 0, 0)
    for r, g, b in palette:
        data += bytes((r, g, b))
    # Graphic control extension: index 0 transparent.
    data += bytes((0x21, 0xF9, 4, 0x01, 0, 0, 0, 0))
    data += b"\x2C" + struct.pack("<HHHHB", 0, 0, canvas.size, canvas.size, 0)
    min_code_size = max(2, bits)
    data.append(min_code_size)
    encoded = lzw_encode(indices, min_code_size)
    for start in range(0, len(encoded), 255):
        chunk = encoded[start:start + 255]
        data.append(len(chunk))
        data += chunk
    data += b"\x00\x3B"
    with open(path, "wb") as f:
        f.write(data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "RURidez")
    os.makedirs(folder, exist_ok=True)
    for name, (draw, has_inactive) in PICTURES.items():
        canvas = Canvas()
        draw(canvas)
        write_gif(os.path.join(folder, name), canvas)
        if has_inactive:
            grey = Canvas()
            grey.pixels = [[greyed(c) for c in row] for row in canvas.pixels]
            write_gif(os.path.join(folder, "No" + name), grey)
    print("pictures written to", os.path.normpath(folder))


if __name__ == "__main__":
    main()
