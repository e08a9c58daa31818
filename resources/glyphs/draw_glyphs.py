#!/usr/bin/env python3
"""Draws the three 16 x 16 button glyphs as PNG files (needs ImageMagick's convert).

Each glyph is a shape mask: its edge pixels are black, its inside shades from a bright colour at
the upper left to a dark one at the lower right, and a drop shadow falls one pixel to the lower
right. Everything else is transparent (white on the system the design comes from).
"""
import pathlib
import subprocess
import sys

SIZE = 16


def triangle_right(x, y):
    # Right-pointing triangle: left edge at column 3, tip at column 10, rows 2..13.
    cx, cy = x + 0.5, y + 0.5
    if cx < 3 or cx > 11:
        return False
    half = 6.5 * (11.5 - cx) / 8.5
    return abs(cy - 8) <= half


def bar(x0):
    return lambda x, y: x0 <= x <= x0 + 1 and 2 <= y <= 13


def cross(x, y):
    inside = 2 <= x <= 13 and 2 <= y <= 13
    return inside and (abs(x - y) <= 2 or abs(x + y - 15) <= 2)


def mirror(shape):
    return lambda x, y: shape(SIZE - 1 - x, y)


def glyph(shape, solid, bright, dark, shadow):
    """Returns rows of RGBA tuples. `solid` pixels are black whatever their place."""
    inside = [[shape(x, y) or solid(x, y) for x in range(SIZE)] for y in range(SIZE)]

    def is_in(x, y):
        return 0 <= x < SIZE and 0 <= y < SIZE and inside[y][x]

    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            if is_in(x, y):
                edge = solid(x, y) or not all(
                    is_in(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                if edge:
                    row.append((0, 0, 0, 255))
                else:
                    t = (x + y) / (2 * (SIZE - 1))
                    row.append(tuple(round(b + (d - b) * t) for b, d in zip(bright, dark)) + (255,))
            elif is_in(x - 1, y - 1):
                row.append(shadow + (255,))
            else:
                row.append((255, 255, 255, 0))
        rows.append(row)
    return rows


def write_png(rows, path):
    header = f"P7\nWIDTH {SIZE}\nHEIGHT {SIZE}\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n"
    data = header.encode() + bytes(v for row in rows for pixel in row for v in pixel)
    subprocess.run(["convert", "pam:-", "-strip", f"PNG32:{path}"], input=data, check=True)


def main():
    out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent)
    nothing = lambda x, y: False
    yellow, olive = (255, 255, 0), (128, 128, 0)
    write_png(glyph(triangle_right, bar(11), yellow, olive, (192, 192, 192)), out / "BtnInc.png")
    write_png(glyph(mirror(triangle_right), bar(3), yellow, olive, (192, 192, 192)), out / "BtnDec.png")
    write_png(glyph(cross, nothing, (255, 0, 0), (128, 0, 0), (128, 128, 128)), out / "ButtonDel.png")


if __name__ == "__main__":
    main()
