"""The fleet's content: the launch platform with its queue slots and flight path, the merge
manager with its gathering slots and merge point, the purchase buttons on the interface (bound
by role to the launch, the merge and the power increase; one upgrade button per ship level),
the upgrade curves, and each ship template's launch effects and orbit scale."""

from .common import *  # noqa: F401,F403

UI = "/Canvas/"
# Ship names shown on the upgrade buttons, by ship index.
SHIP_NAMES = ["Vulcan", "Solo Gun", "Sniper", "Shotgun", "Seeker", "Railgun", "Plasma Gun",
              "Plasma Beam", "Heavy Beam", "Lightning", "Flame", "Laser Impulse"]

# Where the queue stands: the front slot, and the queue runs toward the camera (world -Z).
TARGET_POS = [0, -8.5, 2]
SPAWN_POS = [0, -8.5, 8]
PATH = [[-2.5, -7.5, 0], [-5.5, -5, -1.5], [-6.5, -1.5, -2]]
MERGE_MID = [0, -6, -9]
MERGE_SLOTS = [[-1.6, -6, -9], [1.6, -6, -9], [0, -4.4, -9]]
# The purchase buttons' row on the 1080 x 1920 interface.
BUTTON_ROW_Y = 115


def write_files():
    for k in range(SHIP_LEVELS):
        write(f"assets/curves/upgrade_ship_{k}.json", {"type": "XPData", "fields": {
            "additionMultiplier": 2 + k, "powerMultiplier": 20, "divisionMultiplier": 7,
            "startValue": 4 * (k + 1), "shipName": SHIP_NAMES[k], "weaponIndex": k}})
    write("prefabs/fx/merge_point.json", {"object": obj("merge_point", [
        comp("MeshFilter", sharedMesh="assets/meshes/marker"),
        comp("MeshRenderer", materials=["assets/materials/merge_point"])])})
    write("assets/materials/merge_point.json", {"type": "Material", "fields": {"color": "#80deea"}})
    write("assets/materials/platform.json", {"type": "Material", "fields": {"color": "#ffffff"}})


def patch_ship_template(k, template):
    template["children"] = template.get("children", []) + [
        obj("LaunchParticles", [comp("ParticleSystem", playOnAwake=False, looping=True, duration=1.0,
                                     startLifetime=0.35, startSpeed=-4.0, emissionRate=60.0,
                                     maxParticles=40, spreadAngle=12.0)])]
    scale = round(1.15 + 0.03 * k, 2)
    template["components"].append(comp(
        "ShipsFX", orbitScale=[scale] * 3,
        launchParticleSystems=[f"/Ship {k}/LaunchParticles"], weaponFire=f"/Ship {k}"))


def game_objects():
    platform = obj("LaunchPlatform", [
        comp("SaveableEntity", id=guid("LaunchPlatform")),
        comp("ShipsOnPlatform", PlatformSpawnPos="/LaunchPlatform/PlatformSpawnPos",
             TargetPos="/LaunchPlatform/TargetPos", shipAddPath="/ShipAddPath", flyDuration=1.2,
             pathType="CatmullRom", pathMode="Full3D", resolution=10, ease="InOutSine")],
        children=[
            obj("PlatformSpawnPos", position=SPAWN_POS),
            obj("TargetPos", position=TARGET_POS),
            obj("Pad", [comp("MeshFilter", sharedMesh="assets/meshes/platform"),
                        comp("MeshRenderer", materials=["assets/materials/platform"])],
                position=[TARGET_POS[0], TARGET_POS[1] - 0.6, TARGET_POS[2] - 3], scale=[1.6, 1, 4.5])])
    path = obj("ShipAddPath", [comp("ShipAddPath", pathWaypoints=[
        f"/ShipAddPath/Waypoint {i}" for i in range(len(PATH))], duration=1.2)],
        children=[obj(f"Waypoint {i}", position=p) for i, p in enumerate(PATH)])
    merge = obj("MergeManager", [
        comp("MergeManager", shipManager="/ShipManager",
             mergePointTarget=[f"/MergeManager/MergeSlot {i}" for i in range(3)],
             mergePointMid="/MergeManager/MergePointMid", shipsOnPlatform="/LaunchPlatform",
             mergePointPool="/Pools/MergePoint", mergeParticles="/MergeManager/MergeParticles")],
        children=[obj("MergePointMid", position=MERGE_MID)]
        + [obj(f"MergeSlot {i}", position=p) for i, p in enumerate(MERGE_SLOTS)]
        + [obj("MergeParticles", [comp("ParticleSystem", playOnAwake=False, looping=False, duration=0.3,
                                       startLifetime=0.6, startSpeed=6.0, emissionRate=0.0, burstCount=80,
                                       maxParticles=80, spreadAngle=180.0)], position=MERGE_MID)])
    return [platform, path, merge]


def pools():
    return [obj("MergePoint", [comp("TemplatePool", prefab="prefabs/fx/merge_point")])]


def purchase_button(name, pos, label, color):
    return obj(name, [comp("Image", color=color, size=[300, 150]), comp("Button")], position=pos,
               children=[text("Label", [0, 30, 0], label, 40),
                         text("Cost", [0, -30, 0], "0", 44, "#ffe082")])


def upgrade_button(k):
    col, row = k % 6, k // 6
    # Two rows between the health bar and the planet, clear of the buttons and the queue.
    pos = [95 + 178 * col, 1500 - 120 * row, 0]
    return obj(f"Upgrade {k}", [comp("Image", color="#37474f", size=[170, 110]), comp("Button")],
               position=pos, children=[
                   text("Name", [0, 36, 0], "", 22),
                   text("Level", [-50, 8, 0], "0", 24),
                   text("Progress", [40, 8, 0], "0%", 22),
                   image("Bar", [0, -16, 0], [150, 10], "#4fc3f7", fill=0.0),
                   text("Cost", [0, -38, 0], "0", 24, "#4fc3f7")])


def canvas_objects():
    # Along the bottom edge, below the launch pad on every supported screen shape.
    out = [purchase_button("AddShipButton", [200, BUTTON_ROW_Y, 0], "Add ship", "#2e7d32"),
           purchase_button("MergeButton", [540, BUTTON_ROW_Y, 0], "Merge", "#6a1b9a"),
           purchase_button("PowerButton", [880, BUTTON_ROW_Y, 0], "Power", "#c62828")]
    out.append(obj("Upgrades", children=[upgrade_button(k) for k in range(SHIP_LEVELS)]))
    return out


def find(objects, path):
    names = path.strip("/").split("/")
    level = objects
    for i, n in enumerate(names):
        o = next(x for x in level if x["name"] == n)
        if i == len(names) - 1:
            return o
        level = o.get("children", [])


def component(o, type_):
    return next(c for c in o["components"] if c["type"] == type_)


def patch_game_scene(scene):
    objects = scene["objects"]
    fields = component(find(objects, "/ShipManager"), "ShipManager").setdefault("fields", {})
    fields["shipsOnPlatform"] = "/LaunchPlatform"
    roles = {"AddShip": ("Button_AddShip", "AddShipButton", "button_add_ship",
                         {"target": "/LaunchPlatform", "method": "LaunchNewShip"}),
             "Merge": ("Button_Merge", "MergeButton", "button_merge",
                       {"target": "/MergeManager", "method": "Do_Merge"})}
    for name, (type_, ui, curve, listener) in roles.items():
        f = component(find(objects, "/Buttons/" + name), type_).setdefault("fields", {})
        f.update(costText=UI + ui + "/Cost", button=UI + ui, buttonData="assets/curves/" + curve,
                 buttonClickEvent=[listener])
        if type_ == "Button_Merge":
            f["mergeManager"] = "/MergeManager"
    buttons = find(objects, "/Buttons")
    buttons["children"].append(obj("Power", [comp(
        "Button_Power", costText=UI + "PowerButton/Cost", button=UI + "PowerButton",
        buttonData="assets/curves/button_power",
        buttonClickEvent=[{"target": "/WeaponUpgrades", "method": "AddToDamageMultiplier"}])]))
    for k in range(SHIP_LEVELS):
        u = UI + f"Upgrades/Upgrade {k}/"
        buttons["children"].append(obj(f"Upgrade {k}", [comp(
            "Button_UpgradeShip", costText=u + "Cost", levelText=u + "Level", shipNameText=u + "Name",
            progressText=u + "Progress", button=u[:-1], buttonData=f"assets/curves/upgrade_ship_{k}",
            progressBar=u + "Bar")]))
