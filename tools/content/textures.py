"""Small textures of the game's own making, written as PNG files under
content/assets/textures/. A material names one by its content path without the extension
("mainTexture": "assets/textures/beam", or just "beam"); the window repeats textures, so a
line renderer's texture offset scrolls them along the line.

White pictures with an alpha shape: the material's colour tints them. u runs along a line
(the texture's width), v across it."""

import math
import random
import struct
import zlib

from .common import ROOT


def write_png(name, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) in 0..1; row 0 is the top of the picture. `name` is a
    content path ("assets/textures/beam") or a bare name under assets/textures/."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(max(0, min(255, int(round(c * 255)))) for c in pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    rel = name if "/" in name else "assets/textures/" + name
    path = ROOT / (rel + ".png")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(png)


def _across(v, width):
    """A soft profile across a line: 1 in the middle, 0 at its edges."""
    return math.exp(-((v - 0.5) / width) ** 2)


def beam(x, y, w=64, h=16):
    u, v = x / w, (y + 0.5) / h
    pulse = 0.7 + 0.3 * math.sin(2 * math.pi * u * 2)
    core = _across(v, 0.12)
    return (1.0, 1.0, 1.0, min(1.0, (0.35 * _across(v, 0.3) + core) * pulse))


def bolt_texture(name="bolt", seed=7):
    """A jagged bolt across the width, the same zigzag at both ends so it repeats."""
    rnd = random.Random(seed)
    w, h = 128, 32
    points = [0.5] + [0.5 + rnd.uniform(-0.32, 0.32) for _ in range(7)] + [0.5]

    def centre(u):
        f = u * (len(points) - 1)
        i = min(int(f), len(points) - 2)
        return points[i] + (points[i + 1] - points[i]) * (f - i)

    def pixel(x, y):
        d = abs((y + 0.5) / h - centre(x / w))
        return (1.0, 1.0, 1.0, min(1.0, math.exp(-(d / 0.035) ** 2) + 0.4 * math.exp(-(d / 0.12) ** 2)))

    write_png(name, w, h, pixel)


def flame(x, y, w=64, h=32):
    u, v = x / w, (y + 0.5) / h
    flicker = 0.8 + 0.2 * math.sin(2 * math.pi * (u * 3 + 0.3 * math.sin(2 * math.pi * v)))
    return (1.0, 0.6 + 0.4 * _across(v, 0.2), 0.3 * _across(v, 0.12), _across(v, 0.28) * flicker)


def glow(x, y, size=32):
    d = math.hypot((x + 0.5) / size - 0.5, (y + 0.5) / size - 0.5) * 2
    return (1.0, 1.0, 1.0, max(0.0, 1 - d) ** 2)


def write_frames(paths, jagged=False):
    """The frames of an animated beam: the pulses move on from one frame to the next, and a
    bolt's zigzag changes."""
    for i, path in enumerate(paths):
        if jagged:
            bolt_texture(path, seed=11 + i)
        else:
            shift = i / len(paths)
            write_png(path, 64, 16, lambda x, y, s=shift: beam((x + s * 32) % 64, y))


def write_files():
    write_png("beam", 64, 16, beam)
    bolt_texture()
    write_png("flame", 64, 32, flame)
    write_png("glow", 32, 32, glow)
