"""The planet's content: the 50 level templates with their materials."""

import math
import random

from .common import *  # noqa: F401,F403

# --- Levels --------------------------------------------------------------------------------

def level_template(n):
    """One distinct planet per level: size, colours, pieces, rings and health vary with n."""
    rnd = random.Random(1000 + n)
    lvl = f"/Level {n}"
    radius = round(3.2 + 1.6 * rnd.random(), 2)
    hue = (n * 37) % 360
    mats = {"body": hsv(hue, 0.55, 0.8), "piece": hsv((hue + 30) % 360, 0.5, 0.65),
            "atmosphere": hsv((hue + 180) % 360, 0.3, 1.0) + "40", "rings": hsv((hue + 90) % 360, 0.35, 0.9),
            "core": hsv((hue + 200) % 360, 0.8, 0.9)}
    shaders = {"body": "Valdrek/Planet", "atmosphere": "Valdrek/Atmosphere", "rings": "Valdrek/Rings"}
    for key, color in mats.items():
        fields = {"color": color}
        if key in shaders:
            fields["shader"] = shaders[key]
        write(f"assets/materials/level_{n}_{key}.json", {"type": "Material", "fields": fields})

    def mat(key):
        return [f"assets/materials/level_{n}_{key}"]

    count = 10 + (n % 7) * 2
    golden = math.pi * (3 - math.sqrt(5))
    pieces = []
    for i in range(count):
        y = 1 - 2 * (i + 0.5) / count
        r = math.sqrt(1 - y * y)
        theta = golden * i + n
        d = [r * math.cos(theta), y, r * math.sin(theta)]
        size = round(0.9 + 0.6 * rnd.random(), 2)
        pos = [round(c * (radius + 0.15), 3) for c in d]
        pieces.append(obj(f"Piece {i}", [
            comp("MeshFilter", sharedMesh="primitive:cube"),
            comp("MeshRenderer", materials=mat("piece")),
            comp("BoxCollider", size=[1, 1, 1])], layer=PIECE_LAYER, position=pos,
            scale=[size, size * 0.6, size]))
    celestial = obj("Celestial", [
        comp("LightSource", Sun=lvl + "/Sun"),
        comp("PlanetPieces", planetPieces=[f"{lvl}/Celestial/Pieces/Piece {i}" for i in range(count)],
             outerMat=mat("piece")[0])], children=[
        obj("Planet", [comp("MeshFilter", sharedMesh="primitive:sphere"),
                       comp("MeshRenderer", materials=mat("body")),
                       comp("SphereCollider", radius=0.5)], layer=BODY_LAYER, scale=[2 * radius] * 3),
        obj("Atmosphere", [comp("MeshFilter", sharedMesh="primitive:sphere"),
                           comp("MeshRenderer", materials=mat("atmosphere"))], scale=[2 * radius + 0.8] * 3),
        obj("Rings", [comp("MeshFilter", sharedMesh="primitive:disc"),
                      comp("MeshRenderer", materials=mat("rings"))], scale=[3.2 * radius, 1, 3.2 * radius],
            rotation=[12 + n % 9, 0, 6]),
        obj("CoreModel", [comp("MeshFilter", sharedMesh="primitive:cube"),
                          comp("MeshRenderer", materials=mat("core"))], scale=[radius * 0.5] * 3),
        obj("Pieces", children=pieces)])
    rings = []
    for k in range(2 + n % 2):
        orbit = round(radius + 2.5 + 1.4 * k, 2)
        tilt = [round(rnd.uniform(-25, 25), 1), 0, round(rnd.uniform(-20, 20), 1)]
        rings.append(obj(f"Ring {k}", [comp("PlanetRing", duration=round(40 + 25 * k + rnd.uniform(0, 20), 1),
                                              rotationTarget=[0, 360 if k % 2 == 0 else -360, 0],
                                              orbitPositionTarget=f"{lvl}/RingParent/Ring {k}/OrbitPosition",
                                              orbitRotationTarget=f"{lvl}/RingParent/Ring {k}/OrbitRotation")],
                         rotation=tilt, children=[
                             obj("OrbitPosition", position=[orbit, 0, 0]),
                             obj("OrbitRotation", position=[orbit, 0, 0], rotation=[0, -90, 0])]))
    managers = obj("PlanetHealth", [
        comp("SaveableEntity", id=guid(f"Level {n} planet")),
        comp("PlanetHealth", planetData="assets/curves/planet_health_levels", planetLevel=n,
             planetPieces=lvl + "/Celestial", nuclearExplosion="prefabs/fx/nuclear_explosion"),
        comp("Core", coreModelT=lvl + "/Celestial/CoreModel", duration=round(30 + rnd.uniform(0, 30), 1),
             rotationTarget=[0, 360, 0]),
        comp("DoDamage")])
    ring_parent = obj("RingParent", [comp("RingParentRotate", duration=round(120 + rnd.uniform(0, 60), 1),
                                          rotationTarget=[0, 360, 0])], children=rings)
    sun = obj("Sun", [comp("Light", intensity=1.2)], position=[30, 18, -25])
    root = obj(f"Level {n}", children=[managers, celestial, ring_parent, sun])
    return {"object": root}


def hsv(h, s, v):
    c = v * s
    x = c * (1 - abs((h / 60) % 2 - 1))
    m = v - c
    r, g, b = [(c, x, 0), (x, c, 0), (0, c, x), (0, x, c), (x, 0, c), (c, 0, x)][int(h // 60) % 6]
    return "#%02x%02x%02x" % tuple(int(round((q + m) * 255)) for q in (r, g, b))


def write_levels():
    for n in range(1, LEVELS + 1):
        write(f"resources/Levels/Level {n}.json", level_template(n))
