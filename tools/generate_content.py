#!/usr/bin/env python3
"""Writes the game's scene content under content/: the build list, the start and game
scenes, the pooled templates, the curve and weapon assets and the 50 level templates.

The files are committed; run this again after changing it:  python3 tools/generate_content.py
Everything is derived from fixed seeds, so a run rewrites the same files."""

import json
import math
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from content import meshes  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent / "content"
SHIP_LEVELS = 12
LEVELS = 50
SCREEN_W, SCREEN_H = 1080, 1920
PIECE_LAYER, BODY_LAYER = 6, 8


def write(rel, doc):
    path = ROOT / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(doc, indent=1) + "\n")


def guid(name):
    """A fixed identifier per saveable entity, derived from its name."""
    rnd = random.Random("valdrek-" + name)
    h = "%032x" % rnd.getrandbits(128)
    return f"{h[0:8]}-{h[8:12]}-{h[12:16]}-{h[16:20]}-{h[20:32]}"


def obj(name, components=(), children=(), **kw):
    o = {"name": name}
    o.update(kw)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(type_, **fields):
    c = {"type": type_}
    if fields:
        c["fields"] = fields
    return c


def text(name, pos, value="", size=48, color="#ffffff", **kw):
    return obj(name, [comp("Text", text=value, fontSize=size, color=color)], position=pos, **kw)


def image(name, pos, size, color="#ffffff", fill=1.0, **kw):
    return obj(name, [comp("Image", color=color, size=size, fillAmount=fill)], position=pos, **kw)


# --- Assets --------------------------------------------------------------------------------

def write_assets():
    for k in range(SHIP_LEVELS):
        write(f"assets/curves/damage_{k}.json", {"type": "XPData", "fields": {
            "additionMultiplier": 3.0 * (1.6 ** k), "powerMultiplier": 20, "divisionMultiplier": 7,
            "startValue": 4.0 * (1.6 ** k)}})
        write(f"assets/curves/income_{k}.json", {"type": "XPData", "fields": {
            "additionMultiplier": 10.0 * (1.7 ** k), "powerMultiplier": 20, "divisionMultiplier": 7,
            "startValue": 12.0 * (1.7 ** k)}})
        write(f"assets/weapons/weapon_{k}.json", {"type": "WeaponData", "fields": {
            "weaponName": f"Weapon {k}",
            "weaponDamages": {"Damage_Radius": 0.5 + 0.1 * k, "Damage_Depth": 1.0 + 0.2 * k,
                              "ToAdd_Radius": 0.05, "ToAdd_depth": 0.1}}})
    write("assets/curves/planet_health.json", {"type": "XPData", "fields": {
        "additionMultiplier": 300, "powerMultiplier": 20, "divisionMultiplier": 7}})
    for name, a in (("add_ship", 30), ("merge", 60), ("power", 80)):
        write(f"assets/curves/button_{name}.json", {"type": "XPData", "fields": {
            "additionMultiplier": a, "powerMultiplier": 20, "divisionMultiplier": 7}})


# --- Pooled templates ----------------------------------------------------------------------

def write_prefabs():
    for kind, color in (("damage_text", "#ff5a3c"), ("income_text", "#ffd54a")):
        write(f"prefabs/ui/{kind}.json", {"object": obj(kind, [
            comp("Text", text="", fontSize=54, color=color + "00"),
            comp("UI_DamageTextWorld", text="/" + kind)])})
    for kind, color in (("coin", "#ffc107"), ("diamond", "#4fc3f7")):
        write(f"prefabs/ui/{kind}.json", {"object": obj(kind, [
            comp("Image", color=color, size=[64, 64], sprite=kind),
            comp("UI_JumpToTarget")])})
    write("prefabs/fx/nuclear_explosion.json", {"object": obj("nuclear_explosion", [
        comp("ParticleSystem", duration=2.0, looping=False, startLifetime=1.5, startSpeed=12.0,
             emissionRate=400.0, maxParticles=600)])})
    write("prefabs/fx/missile_explosion.json", {"object": obj("missile_explosion", [
        comp("ParticleSystem", duration=0.6, looping=False, startLifetime=0.5, startSpeed=6.0,
             emissionRate=120.0, maxParticles=80, stopActionCallback=True),
        comp("ParticleDespawn")])})
    for k, shape in enumerate(("cube", "sphere", "cube")):
        write(f"prefabs/fx/debris_{k}.json", {"object": obj(f"debris_{k}", [
            comp("MeshFilter", sharedMesh="primitive:" + shape),
            comp("MeshRenderer", materials=["assets/materials/debris"]),
            comp("Rigidbody", mass=0.2, useGravity=False),
            comp("Debris")])})
    for k in range(SHIP_LEVELS):
        write(f"prefabs/ships/ship_{k}.json", {"object": obj(f"Ship {k}", [
            comp("Ship", shipIndex=k),
            comp("MeshFilter", sharedMesh=f"assets/meshes/ship_{k}"),
            comp("MeshRenderer", materials=["assets/materials/ship"])])})
    write("assets/materials/debris.json", {"type": "Material", "fields": {"color": "#8d6e63"}})
    # The ships' colours are in their meshes' vertex colours.
    write("assets/materials/ship.json", {"type": "Material", "fields": {"color": "#ffffff"}})


# --- Scenes --------------------------------------------------------------------------------

def camera():
    return obj("Main Camera", [comp("Camera", fieldOfView=60.0, backgroundColor="#070a14")],
               tag="MainCamera", position=[0, 0, -32])


def canvas(children):
    """The interface is laid out on the 1080 x 1920 reference screen and scaled to the window."""
    return obj("Canvas", [comp("Canvas", referenceResolution=[SCREEN_W, SCREEN_H])], children=children)


def loading_panel():
    return image("LoadingPanel", [SCREEN_W / 2, SCREEN_H / 2, 0], [SCREEN_W, SCREEN_H], "#101018",
                 active=False, children=[
                     image("LoadingBar", [0, -300, 0], [800, 40], "#4fc3f7", fill=0.0)])


def write_start_scene():
    write("scenes/start.json", {"objects": [
        camera(),
        canvas([
            text("Title", [SCREEN_W / 2, SCREEN_H * 0.62, 0], "Valdrek", 120),
            loading_panel()]),
        obj("LoadingSceneBar", [comp("LoadingSceneBar", loadingScenePanel="/Canvas/LoadingPanel",
                                     loadingBar="/Canvas/LoadingPanel/LoadingBar")]),
        obj("Scene0", [comp("Scene0", loadingSceneBar="/LoadingSceneBar", nextSceneNumber=1)]),
        # Stands in for the publisher SDK's ready event until the service glue exists.
        obj("StartupTrigger", [comp("StartupTrigger", onReady=[
            {"target": "/Scene0", "method": "loadNextScene"}])]),
    ]})


def saveable(name, type_, **fields):
    return obj(name, [comp("SaveableEntity", id=guid(name)), comp(type_, **fields)])


def write_game_scene():
    pools = [obj("DamageText", [comp("TemplatePool", prefab="prefabs/ui/damage_text")]),
             obj("IncomeText", [comp("TemplatePool", prefab="prefabs/ui/income_text")]),
             obj("Coin", [comp("TemplatePool", prefab="prefabs/ui/coin")]),
             obj("Diamond", [comp("TemplatePool", prefab="prefabs/ui/diamond")]),
             obj("MissileExplosion", [comp("TemplatePool", prefab="prefabs/fx/missile_explosion")])]
    pools += [obj(f"Debris{k}", [comp("TemplatePool", prefab=f"prefabs/fx/debris_{k}")]) for k in range(3)]
    pools += [obj(f"Ship{k}", [comp("TemplatePool", prefab=f"prefabs/ships/ship_{k}")])
              for k in range(SHIP_LEVELS)]
    ui_root = canvas([
        text("LevelText", [SCREEN_W / 2, SCREEN_H - 120, 0], "0", 64),
        text("HealthText", [SCREEN_W / 2, SCREEN_H - 220, 0], "", 48),
        image("HealthBar", [SCREEN_W / 2, SCREEN_H - 280, 0], [700, 30], "#e53935"),
        text("CoinText", [220, SCREEN_H - 80, 0], "0", 48, "#ffc107"),
        text("DiamondText", [860, SCREEN_H - 80, 0], "0", 48, "#4fc3f7"),
        text("DamageMultiplierText", [SCREEN_W / 2, 140, 0], "x1.01", 40),
        obj("UIParent", position=[0, 0, 0]),
        obj("CoinTarget", position=[120, SCREEN_H - 80, 0]),
        obj("DiamondTarget", position=[760, SCREEN_H - 80, 0]),
        image("BlackFade", [SCREEN_W / 2, SCREEN_H / 2, 0], [SCREEN_W, SCREEN_H], "#000000ff"),
        loading_panel()])
    ui = "/Canvas/"
    managers = [
        obj("GameManager", [comp("GameManager", maxLevelNumber=LEVELS, currentLevelText=ui + "LevelText",
                                 blackFade=ui + "BlackFade", loadingSceneBar="/LoadingSceneBar")]),
        obj("GamePlayManager", [comp("GamePlayManager", planetHealthBar=ui + "HealthBar",
                                     healthText=ui + "HealthText", shipManager="/ShipManager",
                                     button_AddShip="/Buttons/AddShip", button_Merge="/Buttons/Merge",
                                     levelStartEvent=[{"target": "/GameManager", "method": "StartGame"}],
                                     levelWonEvent=[{"target": "/GameManager", "method": "NextLevel"}])]),
        obj("SaveDriver", [comp("SavingLoadingTest")]),
        obj("PoolManager", [comp("PoolManager",
                                 pool_ships=[f"/Pools/Ship{k}" for k in range(SHIP_LEVELS)],
                                 missileExplosion="/Pools/MissileExplosion",
                                 debrisPool=[f"/Pools/Debris{k}" for k in range(3)],
                                 minDebrisForce=2.0, maxDebrisForce=6.0, minScale=0.2, maxScale=0.5,
                                 uiParent=ui + "UIParent", diamondTarget=ui + "DiamondTarget",
                                 coinTarget=ui + "CoinTarget", planetDamageText="/Pools/DamageText",
                                 incomeText="/Pools/IncomeText", diamond="/Pools/Diamond",
                                 coin="/Pools/Coin", cam="/Main Camera")]),
        saveable("Wallet", "CurrencyData"),
        saveable("WeaponUpgrades", "WeaponUpgradeManager",
                 weaponDataLists=[{"weaponLevel": 0} for _ in range(SHIP_LEVELS)],
                 weaponData=[f"assets/weapons/weapon_{k}" for k in range(SHIP_LEVELS)],
                 damageData=[f"assets/curves/damage_{k}" for k in range(SHIP_LEVELS)],
                 incomeData=[f"assets/curves/income_{k}" for k in range(SHIP_LEVELS)],
                 damageMultiplierText=ui + "DamageMultiplierText"),
        saveable("ShipManager", "ShipManager"),
        obj("Buttons", children=[saveable("AddShip", "Button_AddShip"), saveable("Merge", "Button_Merge")]),
        obj("LoadingSceneBar", [comp("LoadingSceneBar", loadingScenePanel=ui + "LoadingPanel",
                                     loadingBar=ui + "LoadingPanel/LoadingBar")]),
    ]
    write("scenes/game.json", {"objects": [camera(), ui_root] + managers + [obj("Pools", children=pools)]})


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
                             obj("OrbitRotation", position=[orbit, 0, 0], rotation=[0, 0, 0])]))
    managers = obj("PlanetHealth", [
        comp("SaveableEntity", id=guid(f"Level {n} planet")),
        comp("PlanetHealth", planetData="assets/curves/planet_health", planetLevel=n,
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


def main():
    write("build.json", {"scenes": ["scenes/start.json", "scenes/game.json"]})
    write_assets()
    meshes.write_meshes(write)
    write_prefabs()
    write_start_scene()
    write_game_scene()
    write_levels()


if __name__ == "__main__":
    main()
