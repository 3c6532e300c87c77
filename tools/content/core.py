"""The game core's content: curve and weapon assets, pooled feedback templates, the start
scene and the game scene. The game scene is assembled here from every module's share (see
generate_content.py): each module may add objects, interface objects and pools, and patch the
assembled scene."""

from .common import *  # noqa: F401,F403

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
    # The levels' planets: ten times the health, so a planet outlasts the first ships' bursts.
    write("assets/curves/planet_health_levels.json", {"type": "XPData", "fields": {
        "additionMultiplier": 3000, "powerMultiplier": 20, "divisionMultiplier": 7}})
    for name, a in (("add_ship", 30), ("merge", 60), ("power", 80)):
        write(f"assets/curves/button_{name}.json", {"type": "XPData", "fields": {
            "additionMultiplier": a, "powerMultiplier": 20, "divisionMultiplier": 7}})


# --- Pooled templates ----------------------------------------------------------------------

def write_prefabs(modules=()):
    """The pooled templates; each module may add to a ship template through
    patch_ship_template(k, template) (k is the ship index)."""
    # Small enough that with a dozen ships firing the planet shows between the numbers;
    # the income stands out from the damage in size and colour.
    for kind, color, size in (("damage_text", "#ff7a5c", 28), ("income_text", "#ffd54a", 36)):
        write(f"prefabs/ui/{kind}.json", {"object": obj(kind, [
            comp("Text", text="", fontSize=size, color=color + "00"),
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
        ship = obj(f"Ship {k}", [
            comp("Ship", shipIndex=k),
            comp("MeshFilter", sharedMesh=f"assets/meshes/ship_{k}"),
            comp("MeshRenderer", materials=["assets/materials/ship"])])
        for m in modules:
            if hasattr(m, "patch_ship_template"):
                m.patch_ship_template(k, ship)
        write(f"prefabs/ships/ship_{k}.json", {"object": ship})
    write("assets/materials/debris.json", {"type": "Material", "fields": {"color": "#8d6e63"}})
    # The ships' colours are in their meshes' vertex colours.
    write("assets/materials/ship.json", {"type": "Material", "fields": {"color": "#ffffff"}})


# --- Scenes --------------------------------------------------------------------------------

def camera():
    return obj("Main Camera", [comp("Camera", fieldOfView=60.0, backgroundColor="#070a14")],
               tag="MainCamera", position=[0, 0, -32])


def ui_canvas():
    """The interface is laid out on the 1080 x 1920 reference screen, scaled to fit the
    window whatever its shape and centred in it."""
    return comp("Canvas", referenceResolution=[SCREEN_W, SCREEN_H], screenMatchMode="Expand")


def loading_panel():
    return image("LoadingPanel", [SCREEN_W / 2, SCREEN_H / 2, 0], [SCREEN_W, SCREEN_H], "#101018",
                 active=False, children=[
                     image("LoadingBar", [0, -300, 0], [800, 40], "#4fc3f7", fill=0.0)])


def write_start_scene(modules=()):
    """The start scene; each module may change it through patch_start_scene(scene)."""
    scene = {"objects": [
        camera(),
        obj("Canvas", [ui_canvas()], children=[
            text("Title", [SCREEN_W / 2, SCREEN_H * 0.62, 0], "Valdrek", 120),
            loading_panel()]),
        obj("LoadingSceneBar", [comp("LoadingSceneBar", loadingScenePanel="/Canvas/LoadingPanel",
                                     loadingBar="/Canvas/LoadingPanel/LoadingBar")]),
        # The publisher SDK's ready event (the service glue) tells it to move on.
        obj("Scene0", [comp("Scene0", loadingSceneBar="/LoadingSceneBar", nextSceneNumber=1)]),
    ]}
    for m in modules:
        if hasattr(m, "patch_start_scene"):
            m.patch_start_scene(scene)
    write("scenes/start.json", scene)


def saveable(name, type_, **fields):
    return obj(name, [comp("SaveableEntity", id=guid(name)), comp(type_, **fields)])


def write_game_scene(modules=()):
    """The game scene: the core's managers, interface and pools, then each module's share:
    game_objects(), canvas_objects() and pools() lists, and patch_game_scene(scene) last."""
    pools = [obj("DamageText", [comp("TemplatePool", prefab="prefabs/ui/damage_text")]),
             obj("IncomeText", [comp("TemplatePool", prefab="prefabs/ui/income_text")]),
             obj("Coin", [comp("TemplatePool", prefab="prefabs/ui/coin")]),
             obj("Diamond", [comp("TemplatePool", prefab="prefabs/ui/diamond")]),
             obj("MissileExplosion", [comp("TemplatePool", prefab="prefabs/fx/missile_explosion")])]
    pools += [obj(f"Debris{k}", [comp("TemplatePool", prefab=f"prefabs/fx/debris_{k}")]) for k in range(3)]
    pools += [obj(f"Ship{k}", [comp("TemplatePool", prefab=f"prefabs/ships/ship_{k}")])
              for k in range(SHIP_LEVELS)]
    canvas = obj("Canvas", [ui_canvas()], children=[
        text("LevelText", [SCREEN_W / 2, SCREEN_H - 120, 0], "0", 64),
        text("HealthText", [SCREEN_W / 2, SCREEN_H - 220, 0], "", 48),
        image("HealthBar", [SCREEN_W / 2, SCREEN_H - 280, 0], [700, 30], "#e53935"),
        text("CoinText", [220, SCREEN_H - 80, 0], "0", 48, "#ffc107"),
        text("DiamondText", [860, SCREEN_H - 80, 0], "0", 48, "#4fc3f7"),
        # Over the power button, which raises it.
        text("DamageMultiplierText", [880, 235, 0], "x1.01", 40),
        obj("UIParent", position=[0, 0, 0]),
        obj("CoinTarget", position=[120, SCREEN_H - 80, 0]),
        obj("DiamondTarget", position=[760, SCREEN_H - 80, 0]),
        image("BlackFade", [SCREEN_W / 2, SCREEN_H / 2, 0], [SCREEN_W, SCREEN_H], "#000000ff"),
        loading_panel()])
    for m in modules:
        if hasattr(m, "canvas_objects"):
            # Before the fade and loading panel, which are drawn over everything.
            canvas["children"][-2:-2] = m.canvas_objects()
        if hasattr(m, "pools"):
            pools += m.pools()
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
    objects = [camera(), canvas] + managers
    for m in modules:
        if hasattr(m, "game_objects"):
            objects += m.game_objects()
    scene = {"objects": objects + [obj("Pools", children=pools)]}
    for m in modules:
        if hasattr(m, "patch_game_scene"):
            m.patch_game_scene(scene)
    write("scenes/game.json", scene)
