"""Low-poly meshes of the game's own design, written as mesh assets under
content/assets/meshes/: the twelve ship levels (each its own shape and colours), the shot,
the missile, the tap marker and the launch platform.

Every face is flat: its three corners are vertices of their own with the face's normal and
the part's colour, so the meshes need no texture. A ship points along +Z, up is +Y, and it
fits in about one unit."""

import colorsys
import math

SHIP_LEVELS = 12


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def _norm(a):
    n = math.sqrt(_dot(a, a))
    return (a[0] / n, a[1] / n, a[2] / n) if n > 1e-12 else (0.0, 1.0, 0.0)


def _hex(h, s, v):
    r, g, b = colorsys.hsv_to_rgb(h % 1.0, s, v)
    return [round(r, 3), round(g, 3), round(b, 3), 1.0]


class MeshBuilder:
    """Flat-shaded triangles. Each part is given its centre so its faces point outward
    from it, whatever order the corners come in."""

    def __init__(self):
        self.vertices, self.normals, self.colors, self.triangles = [], [], [], []

    def tri(self, a, b, c, color, centre):
        n = _cross(_sub(b, a), _sub(c, a))
        mid = tuple((a[i] + b[i] + c[i]) / 3 for i in range(3))
        if _dot(n, _sub(mid, centre)) < 0:
            b, c = c, b
            n = (-n[0], -n[1], -n[2])
        n = _norm(n)
        for p in (a, b, c):
            self.triangles.append(len(self.vertices))
            self.vertices.append([round(x, 4) for x in p])
            self.normals.append([round(x, 4) for x in n])
            self.colors.append(color)

    def quad(self, a, b, c, d, color, centre):
        self.tri(a, b, c, color, centre)
        self.tri(a, c, d, color, centre)

    def loft(self, sections, sides, color, twist=0.0, tip_front=None, tip_back=None):
        """A hull through rings: sections are (z, half width, half height, y offset)."""
        rings = []
        for z, w, h, y in sections:
            ring = []
            for i in range(sides):
                a = 2 * math.pi * i / sides + twist
                ring.append((w * math.sin(a), y + h * math.cos(a), z))
            rings.append(ring)
        zs = [s[0] for s in sections]
        centre = (0.0, sum(s[3] for s in sections) / len(sections), (min(zs) + max(zs)) / 2)
        for r0, r1 in zip(rings, rings[1:]):
            for i in range(sides):
                j = (i + 1) % sides
                self.quad(r0[i], r0[j], r1[j], r1[i], color, centre)
        for ring, tip in ((rings[0], tip_back), (rings[-1], tip_front)):
            if tip is None:
                tip = (0.0, sum(p[1] for p in ring) / sides, ring[0][2])
            for i in range(sides):
                self.tri(ring[i], ring[(i + 1) % sides], tip, color, centre)

    def box(self, centre, size, color):
        cx, cy, cz = centre
        hx, hy, hz = (s / 2 for s in size)
        c = [(cx + sx * hx, cy + sy * hy, cz + sz * hz)
             for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
        for f in ((0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)):
            self.quad(c[f[0]], c[f[1]], c[f[2]], c[f[3]], color, centre)

    def wing(self, root_front, root_back, tip_front, tip_back, thickness, color, mirror=True,
             up=(0.0, 1.0, 0.0)):
        """A plate of the given thickness along `up` from the hull out to the tip (right
        side, +X), mirrored to the left."""
        t = [u * thickness / 2 for u in up]
        for side in ((1, -1) if mirror else (1,)):
            pts = [(p[0] * side, p[1], p[2]) for p in (root_front, root_back, tip_back, tip_front)]
            top = [(x + t[0], y + t[1], z + t[2]) for x, y, z in pts]
            bottom = [(x - t[0], y - t[1], z - t[2]) for x, y, z in pts]
            centre = tuple(sum(p[i] for p in pts) / 4 for i in range(3))
            self.quad(*top, color, centre)
            self.quad(*bottom, color, centre)
            for i in range(4):
                j = (i + 1) % 4
                self.quad(top[i], top[j], bottom[j], bottom[i], color, centre)

    def ring(self, radius, width, height, segments, color, y=0.0):
        """A flat annulus around the Y axis with an inner and outer wall."""
        inner, outer = radius - width / 2, radius + width / 2
        centre = (0.0, y, 0.0)
        for i in range(segments):
            a0, a1 = 2 * math.pi * i / segments, 2 * math.pi * (i + 1) / segments
            p = lambda r, a, h: (r * math.cos(a), y + h, r * math.sin(a))
            top = [p(inner, a0, height / 2), p(outer, a0, height / 2), p(outer, a1, height / 2), p(inner, a1, height / 2)]
            bot = [p(inner, a0, -height / 2), p(outer, a0, -height / 2), p(outer, a1, -height / 2), p(inner, a1, -height / 2)]
            # Top and bottom face up and down; the walls face out from and in to the axis.
            self.quad(*top, color, (top[0][0] * 0.5 + top[2][0] * 0.5, y - 1, top[0][2] * 0.5 + top[2][2] * 0.5))
            self.quad(*bot, color, (bot[0][0] * 0.5 + bot[2][0] * 0.5, y + 1, bot[0][2] * 0.5 + bot[2][2] * 0.5))
            self.quad(top[1], top[2], bot[2], bot[1], color, centre)
            self.quad(top[0], top[3], bot[3], bot[0], color, (3 * top[0][0], y, 3 * top[0][2]))

    def asset(self):
        return {"type": "Mesh", "fields": {"vertices": self.vertices, "normals": self.normals,
                                           "colors": self.colors, "triangles": self.triangles}}


def ship(k):
    """Ship level k: hulls grow longer and rounder with the level, wings change their
    sweep and count, and the higher levels carry engine pods and fins."""
    hue = (0.58 + 0.083 * k) % 1.0
    body = _hex(hue, 0.45, 0.95)
    accent = _hex(hue + 0.5, 0.7, 0.9)
    dark = _hex(hue, 0.5, 0.45)
    m = MeshBuilder()
    sides = (3, 4, 5, 6)[k % 4]
    length = 0.8 + 0.03 * k
    width = 0.14 + 0.012 * k
    m.loft([(-length / 2, width * 0.7, width * 0.5, 0.0), (0.0, width, width * 0.8, 0.0),
            (length * 0.3, width * 0.75, width * 0.6, 0.02)], sides, body,
           twist=math.pi / sides, tip_front=(0.0, 0.02, length / 2 + 0.1))
    # The canopy sits on the front half of the hull.
    m.loft([(0.0, width * 0.35, width * 0.25, width * 0.7), (length * 0.22, width * 0.3, width * 0.2, width * 0.65)],
           4, accent, twist=math.pi / 4)
    sweep = 0.05 + 0.03 * (k % 5)
    span = 0.35 + 0.025 * k
    pairs = 1 + (k >= 6)
    for p in range(pairs):
        z0 = 0.05 - 0.22 * p
        m.wing((width * 0.8, 0.0, z0), (width * 0.8, 0.0, z0 - 0.25), (span - 0.08 * p, -0.02 * (k % 3), z0 - 0.25 - sweep),
               (span - 0.08 * p, -0.02 * (k % 3), z0 - 0.12 - sweep), 0.03, accent if p else body)
    if k >= 3:  # tail fin
        m.wing((0.0, width * 0.6, -length / 2 + 0.2), (0.0, width * 0.6, -length / 2), (0.0, width + 0.12 + 0.01 * k, -length / 2 - 0.05),
               (0.0, width + 0.12 + 0.01 * k, -length / 2 + 0.08), 0.025, accent, mirror=False,
               up=(1.0, 0.0, 0.0))
    if k >= 4:  # engine pods under the wings
        for side in (-1, 1):
            x = side * (span * 0.6)
            start = len(m.vertices)
            m.loft([(-0.22, 0.05, 0.05, -0.04), (0.12, 0.05, 0.05, -0.04)], 6,
                   dark, tip_front=(0.0, -0.04, 0.18))
            # The pod is built on the axis, then moved out under the wing.
            for i in range(start, len(m.vertices)):
                m.vertices[i][0] = round(m.vertices[i][0] + x, 4)
    if k >= 9:  # a second, smaller pair of canards at the nose
        m.wing((width * 0.6, 0.02, length * 0.3), (width * 0.6, 0.02, length * 0.2), (width + 0.14, 0.02, length * 0.15),
               (width + 0.14, 0.02, length * 0.22), 0.02, accent)
    return m.asset()


def shot():
    """A small glowing bolt: a stretched octahedron along +Z."""
    m = MeshBuilder()
    m.loft([(-0.25, 0.06, 0.06, 0.0), (0.1, 0.06, 0.06, 0.0)], 4, [1.0, 0.95, 0.6, 1.0],
           tip_front=(0.0, 0.0, 0.3), tip_back=(0.0, 0.0, -0.35))
    return m.asset()


def missile():
    m = MeshBuilder()
    white, red = [0.92, 0.92, 0.9, 1.0], [0.9, 0.2, 0.15, 1.0]
    m.loft([(-0.4, 0.06, 0.06, 0.0), (0.25, 0.06, 0.06, 0.0)], 6, white, tip_front=(0.0, 0.0, 0.42))
    for angle in range(4):
        a = math.pi / 2 * angle + math.pi / 4
        d = (math.cos(a), math.sin(a))
        m.wing((0.05 * d[0], 0.05 * d[1], -0.22), (0.05 * d[0], 0.05 * d[1], -0.4), (0.18 * d[0], 0.18 * d[1], -0.42),
               (0.18 * d[0], 0.18 * d[1], -0.32), 0.02, red, mirror=False,
               up=(-d[1], d[0], 0.0))
    return m.asset()


def marker():
    """The tap marker: a flat ring with four inward arrows, lying in the XZ plane."""
    m = MeshBuilder()
    color = [1.0, 0.3, 0.25, 1.0]
    m.ring(0.45, 0.08, 0.02, 24, color)
    for i in range(4):
        a = math.pi / 2 * i
        c, s = math.cos(a), math.sin(a)
        tip, l, r = (0.22 * c, 0.0, 0.22 * s), (0.38 * c - 0.08 * s, 0.0, 0.38 * s + 0.08 * c), (0.38 * c + 0.08 * s, 0.0, 0.38 * s - 0.08 * c)
        m.tri(tip, l, r, color, (tip[0], -1.0, tip[2]))
    return m.asset()


def platform():
    """The launch platform: an octagonal pad with a rim and four landing lights."""
    m = MeshBuilder()
    grey, rim, light = [0.55, 0.58, 0.62, 1.0], [0.3, 0.33, 0.38, 1.0], [0.4, 0.9, 1.0, 1.0]
    m.loft([(-0.1, 1.0, 1.0, 0.0), (0.1, 1.0, 1.0, 0.0)], 8, grey, twist=math.pi / 8)
    # The loft runs along Z; the pad lies flat, so swap Y and Z of what was just built.
    for v, n in zip(m.vertices, m.normals):
        v[1], v[2] = v[2], v[1]
        n[1], n[2] = n[2], n[1]
    m.ring(0.85, 0.12, 0.24, 16, rim)
    for i in range(4):
        a = math.pi / 2 * i + math.pi / 4
        m.box((0.7 * math.cos(a), 0.14, 0.7 * math.sin(a)), (0.1, 0.08, 0.1), light)
    return m.asset()


def mesh_assets():
    """Mesh path (under assets/meshes/) to its asset document."""
    out = {f"ship_{k}": ship(k) for k in range(SHIP_LEVELS)}
    out.update(shot=shot(), missile=missile(), marker=marker(), platform=platform())
    return out


def write_meshes(write):
    for name, doc in mesh_assets().items():
        write(f"assets/meshes/{name}.json", doc)


def write_files():
    from .common import write
    write_meshes(write)
