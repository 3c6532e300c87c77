"""The test benches' content: the bench scenes of the build list (carving, viewer,
prototypes, fluid, pointer), the split-cube mesh, the fluid ball and cluster templates,
and the pointer pictures with their texture assets.

Each scene stands alone: its own camera, light and interface; `valdrek --scene NAME` opens
it by the file's name."""

import math

from . import weapons
from .common import *  # noqa: F401,F403
from .textures import write_png

SCENES = ["scenes/carving.json", "scenes/firing.json", "scenes/viewer.json",
          "scenes/prototypes.json", "scenes/fluid.json", "scenes/pointer.json"]

# The firing bench's ships (ship index, x): one of them stands hidden, so it does not fire.
FIRING_SHIPS = [(0, -4.5), (1, -1.5), (7, 1.5), (3, 4.5)]
HIDDEN_SHIP = 3


# --- Small builders ------------------------------------------------------------------------

def ui_canvas():
    """The interface laid out for the reference screen, scaled to the window."""
    return comp("Canvas", referenceResolution=[SCREEN_W, SCREEN_H])


def light(pos=(30, 40, -30), rotation=(50, -30, 0), name="Sun"):
    return obj(name, [comp("Light", type="Directional", intensity=1.1)], position=list(pos),
               rotation=list(rotation))


def main_camera(pos, rotation=(0, 0, 0), far=1000.0, extra=()):
    return obj("Main Camera", [comp("Camera", fieldOfView=60.0, farClipPlane=far)] + list(extra),
               tag="MainCamera", position=list(pos), rotation=list(rotation))


def button(name, pos, label, target, method, width=420, arg=None):
    """An interface button whose click runs `method` on `target` (a designer's button)."""
    binding = {"target": target, "method": method}
    if arg is not None:
        binding["arg"] = arg
    return obj(name, [comp("Image", color="#263238", size=[width, 110]),
                      comp("Button", onClick=[binding])],
               position=list(pos), children=[text("Label", [0, 0, 0], label, 40)])


def hint(lines):
    """The controls, in small type at the top of the screen."""
    return [text(f"Hint{i}", [SCREEN_W / 2, SCREEN_H - 70 - 56 * i, 0], line, 36, "#cfd8dc")
            for i, line in enumerate(lines)]


def material(name, color):
    write(f"assets/materials/testbench_{name}.json", {"type": "Material", "fields": {"color": color}})
    return f"assets/materials/testbench_{name}"


def solid(name, mesh, mat, pos, scale=(1, 1, 1), collider=None, layer=0, extra=(), **kw):
    comps = [comp("MeshFilter", sharedMesh=mesh), comp("MeshRenderer", materials=[mat])]
    if collider == "box":
        comps.append(comp("BoxCollider", size=[1, 1, 1]))
    elif collider == "sphere":
        comps.append(comp("SphereCollider", radius=0.5))
    return obj(name, comps + list(extra), position=list(pos), scale=list(scale), layer=layer, **kw)


# --- Meshes and pictures ---------------------------------------------------------------------

def split_cube(n=4):
    """A unit cube with n x n quads on each face, flat normals and face coordinates: the
    plane through its centre cuts some triangles and leaves whole rows on either side."""
    vertices, normals, uv, triangles = [], [], [], []
    faces = [((1, 0, 0), (0, 0, 1), (0, 1, 0)), ((-1, 0, 0), (0, 0, -1), (0, 1, 0)),
             ((0, 1, 0), (1, 0, 0), (0, 0, 1)), ((0, -1, 0), (1, 0, 0), (0, 0, -1)),
             ((0, 0, 1), (-1, 0, 0), (0, 1, 0)), ((0, 0, -1), (1, 0, 0), (0, 1, 0))]
    for normal, u_axis, v_axis in faces:
        base = len(vertices)
        for j in range(n + 1):
            for i in range(n + 1):
                s, t = i / n, j / n
                p = [0.5 * normal[k] + (s - 0.5) * u_axis[k] + (t - 0.5) * v_axis[k] for k in range(3)]
                vertices.append([round(c, 4) for c in p])
                normals.append(list(normal))
                uv.append([s, t])
        for j in range(n):
            for i in range(n):
                a = base + j * (n + 1) + i
                b, c, d = a + 1, a + n + 2, a + n + 1
                # Fronts face out: (b - a) x (c - a) along the normal.
                for tri in ((a, d, c), (a, c, b)):
                    triangles += tri
    # The winding above is checked against the face normal and flipped where needed.
    fixed = []
    for k in range(0, len(triangles), 3):
        a, b, c = triangles[k:k + 3]
        pa, pb, pc = vertices[a], vertices[b], vertices[c]
        e1 = [pb[i] - pa[i] for i in range(3)]
        e2 = [pc[i] - pa[i] for i in range(3)]
        cr = [e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]]
        if sum(cr[i] * normals[a][i] for i in range(3)) < 0:
            b, c = c, b
        fixed += [a, b, c]
    return {"type": "Mesh", "fields": {"vertices": vertices, "normals": normals, "uv": uv,
                                        "triangles": fixed}}


def pointer_picture(name, size, tip, color, ring=False):
    """A pointer: a filled triangle whose tip is at `tip` (pixels from the top left), or a
    ring for the interface pointer; `color` in 0..1."""
    tx, ty = tip

    def pixel(x, y):
        if ring:
            d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2)
            inside = size * 0.30 <= d <= size * 0.46
        else:
            # Between two edges leaving the tip down and to the left.
            dx, dy = tx - x, y - ty
            inside = dx >= 0 and dy >= 0 and dx + dy <= size * 0.7 and abs(dx - dy) <= 0.45 * (dx + dy) + 2
        return color if inside else (0, 0, 0, 0)

    write_png(name, size, size, pixel)


def write_textures():
    """The pictures under assets/textures/, and the cursor images with their sizes as
    Texture2D assets under assets/cursors/."""
    pointer_picture("cursor", 128, (110, 5), (1, 1, 1, 1))
    pointer_picture("cursor_clicked", 128, (110, 5), (1, 0.757, 0.027, 1))
    pointer_picture("pointer_up", 96, (48, 48), (1, 1, 1, 0.9), ring=True)
    pointer_picture("pointer_down", 96, (48, 48), (0.31, 0.765, 0.969, 1), ring=True)
    for name in ("cursor", "cursor_clicked"):
        write(f"assets/cursors/{name}.json",
              {"type": "Texture2D", "fields": {"texture": name, "width": 128, "height": 128}})


# --- Scenes ----------------------------------------------------------------------------------

def weapon_upgrades():
    """The weapon-progression manager that the surface registers with at its start."""
    return obj("WeaponUpgrades", [
        comp("SaveableEntity", id=guid("testbench WeaponUpgrades")),
        comp("WeaponUpgradeManager",
             weaponDataLists=[{"weaponLevel": 0} for _ in range(SHIP_LEVELS)],
             weaponData=[f"assets/weapons/weapon_{k}" for k in range(SHIP_LEVELS)],
             damageData=[f"assets/curves/damage_{k}" for k in range(SHIP_LEVELS)],
             incomeData=[f"assets/curves/income_{k}" for k in range(SHIP_LEVELS)])])


def carving_scene():
    surface = obj("Surface", [
        comp("Potential", sphereRadius=30.0),
        comp("MarchingCubes", setup="/Surface", potential="/Surface"),
        comp("Setup", potential="/Surface", marchingCubesScript="/Surface", nX=40, nY=40, nZ=40,
             gridSize=1.0, meshMaterial=material("surface", "#a1887f"))])
    # The probe looks at the surface from the front, along +Z.
    probe = obj("Probe", [comp("TestDamageRadius", layerMask=1 << PIECE_LAYER, rayLength=100.0,
                                meshGenerator="/Surface", weaponData="assets/weapons/weapon_6",
                                weaponLevel=0)], position=[3, 2, -40])
    carver = obj("ImpactCreator", [comp("ImpactCreator", mainCamera="/Main Camera", meshGenerator="/Surface",
                                        weaponDamageRange=1.5, weaponDepthRange=2.0)])
    canvas = obj("Canvas", [ui_canvas()], children=hint([
        "Hold the left button over the surface to carve", "Fire probe: carve at the probe's hit"]) + [
        button("FireProbe", [300, 160, 0], "Fire probe", "/Probe", "fire"),
        button("ProbeLevel", [780, 160, 0], "Probe level +1", "/Probe", "addLevel")])
    return {"objects": [main_camera([0, 0, -55]), light(), weapon_upgrades(), surface, carver, probe, canvas]}


def bench_ship(k, x):
    """Ship k as its template stands, at the scene root on the bench line, nose to the planet."""
    ship = obj(f"Ship {k}", [comp("Ship", shipIndex=k),
                             comp("MeshFilter", sharedMesh=f"assets/meshes/ship_{k}"),
                             comp("MeshRenderer", materials=["assets/materials/ship"])])
    weapons.patch_ship_template(k, ship)
    position = [x, -2.0, -14.0]
    yaw = math.degrees(math.atan2(-x, 14.0))
    pitch = math.degrees(math.atan2(2.0, math.hypot(x, 14.0)))
    ship.update(position=position, rotation=[round(-pitch, 3), round(yaw, 3), 0], scale=[2, 2, 2],
                active=k != HIDDEN_SHIP)
    return ship


def kit_turret(i, x):
    """A turret of the effect kit: a base that turns toward its target, with a barrel along +Z."""
    mat = material("turret", "#b0bec5")
    barrel = solid("Barrel", "primitive:cube", material("barrel", "#37474f"), (0, 0, 0.8), (0.3, 0.3, 1.6))
    return obj(f"Turret {i}", [comp("MeshFilter", sharedMesh="primitive:sphere"),
                               comp("MeshRenderer", materials=[mat]), comp("AimTurret", turnSpeed=180.0)],
               position=[x, -7.0, -8.0], children=[barrel])


def firing_scene():
    planet = solid("Planet", "primitive:sphere", material("target", "#8d6e63"), (0, 0, 0), (10, 10, 10),
                   "sphere", layer=BODY_LAYER)
    ships = [bench_ship(k, x) for k, x in FIRING_SHIPS]
    turrets = [kit_turret(i, x) for i, (_, x) in enumerate(FIRING_SHIPS)]
    bench = obj("TurretFire", [comp("TurretFire", turret=[f"/Turret {i}" for i in range(len(turrets))],
                                    weaponFire=[f"/Ship {k}" for k, _ in FIRING_SHIPS], cam="/Main Camera")])
    managers = [weapon_upgrades(), weapons.weapon_pool(), weapons.sound_manager()]
    canvas = obj("Canvas", [ui_canvas()], children=hint([
        "Hold the left button: the ships fire, release: they stop",
        "The turrets aim where the button is held"]))
    return {"objects": [main_camera([0, 6, -30], rotation=[10, 0, 0]), light(), planet] + managers + ships
            + turrets + [bench, canvas, obj("Pools", children=weapons.pools())]}


def viewer_scene():
    ship_mat = "assets/materials/ship"
    ships = [obj(f"Ship {k}", [comp("MeshFilter", sharedMesh=f"assets/meshes/ship_{k}"),
                               comp("MeshRenderer", materials=[ship_mat])],
                 scale=[90, 90, 90], rotation=[0, 150, 0], active=(k == 0)) for k in range(SHIP_LEVELS)]
    line_mat = material("line", "#80deea")
    ends = [solid("LineStart", "primitive:sphere", line_mat, (-100, -110, 40), (8, 8, 8)),
            solid("LineEnd", "primitive:sphere", line_mat, (100, -110, 40), (8, 8, 8))]
    line = obj("Line", [comp("LineRenderer", materials=[line_mat]),
                        comp("DrawLine", startPoint="/LineStart", target="/LineEnd", LineWidth=3.0,
                             lineMaterial=line_mat)])
    emitter = obj("ClusterEmitter", [comp("ClusterEmitter", Clusters=["prefabs/testbench/cluster_cube",
                                                                      "prefabs/testbench/cluster_ball"],
                                          MaxClusters=40, ClusterAcceleration=60.0, SpawnRate=0.1,
                                          LifeTime=3.0, Size=[4, 12], Shape=[60, 140])],
                  position=[0, 0, -250], rotation=[-90, 0, 0])
    canvas = obj("Canvas", [ui_canvas()], children=hint([
        "Wheel: zoom   Left drag: orbit", "Right drag: turn the light   Middle drag: pan"]) + [
        button("NextShip", [SCREEN_W / 2, 160, 0], "Next ship", "/Ships", "ActivateNextModel")])
    camera = main_camera([0, 120, -380], far=12000.0, extra=[comp("CameraCtrl", light="/Sun")])
    return {"objects": [camera, light(), obj("Ships", [comp("CycleShips", ships=[
        f"/Ships/Ship {k}" for k in range(SHIP_LEVELS)])], children=ships),
        emitter, line] + ends + [canvas]}


def prototypes_scene():
    stone = material("stone", "#90a4ae")
    piece = material("piece", "#ff8a65")
    floor = solid("Floor", "primitive:cube", stone, (0, -3, 0), (30, 1, 30), "box")
    splitter = solid("SplitCube", "assets/meshes/split_cube", piece, (-2.8, 0, 0), (2, 2, 2), "box",
                     extra=[comp("MeshDestroy", ExplodeForce=300.0)], rotation=[0, 30, 20])
    spinner = solid("Spinner", "primitive:sphere", piece, (0, 0.5, 3), (2, 2, 2),
                    extra=[comp("MeshCollider"), comp("MeshDestroyer", destroyRadius=0.2, falloffFactor=1.0,
                                                      rotDuration=6.0)])
    trimmed = solid("Trimmed", "primitive:quad", piece, (0, 3.5, 5), (2, 2, 2),
                    extra=[comp("MeshVertexDestroyer", sphereRadius=10.0), comp("MeshHoleCreator"),
                           comp("MeshDestroyDrelm")])
    block = solid("PlanetBlock", "primitive:cube", stone, (2.8, -2, 0), (2.5, 1, 2.5), "box", layer=PIECE_LAYER)
    dropper = solid("WeaponCollider", "primitive:cube", piece, (2.8, 2.5, 0), (0.6, 1.2, 0.6), "box",
                    extra=[comp("Rigidbody", isKinematic=True), comp("WeaponCollider", rb="/WeaponCollider")])
    marker = solid("Marker", "assets/meshes/marker", piece, (0, -10, 0), (0.6, 0.6, 0.6))
    pointer = obj("RaycastHitExample", [comp("RaycastHitExample", hitRef="/Marker", doTap=True, doUpdate=True)])
    canvas = obj("Canvas", [ui_canvas()], children=hint([
        "Touch or click: the marker stands on what is hit", "Split: the cube falls apart by its up plane"]) + [
        button("Split", [200, 160, 0], "Split", "/SplitCube", "do_DestroyMesh", 320),
        button("Drop", [540, 160, 0], "Drop", "/WeaponCollider", "doFall", 320),
        button("Reset", [880, 160, 0], "Reset", "/WeaponCollider", "resetPosition", 320)])
    return {"objects": [main_camera([0, 6, -16], rotation=[18, 0, 0]), light(), floor, splitter, spinner,
                        trimmed, block, dropper, marker, pointer, canvas]}


def fluid_scene():
    floor = solid("Floor", "primitive:cube", material("floor", "#546e7a"), (0, -4, 0), (40, 1, 40), "box")
    launcher = obj("FluidHandler", [comp("FluidHandler", fluidBall="prefabs/testbench/fluid_ball",
                                         fluidBallLaunchPosition=[-6, 0, 0], fluidBallLaunchVelocity=[5, 7, 0])])
    canvas = obj("Canvas", [ui_canvas()], children=hint(["Balls fly from the left and vanish on the floor"]))
    return {"objects": [main_camera([0, 2, -20], rotation=[8, 0, 0]), light(), floor, launcher, canvas]}


def pointer_scene():
    mat = material("pointer", "#4fc3f7")
    ground = solid("Ground", "primitive:cube", material("ground", "#37474f"), (0, -2, 6), (20, 0.5, 20), "box")
    follower = solid("Follower", "primitive:sphere", mat, (0, 0, 0), (0.5, 0.5, 0.5))
    marker = solid("Marker", "assets/meshes/marker", mat, (0, -10, 0), (0.8, 0.8, 0.8))
    aids = obj("PointerAids", [
        comp("CursorController", cursor="assets/cursors/cursor", cursorClicked="assets/cursors/cursor_clicked"),
        comp("ObjectToMousePos", cursorT="/Follower", offsetZ=10.0),
        comp("RaycastHitExample", hitRef="/Marker", doUpdate=True, doTap=True),
        comp("PauseZentor", key="Space"),
        comp("UseMouseInEditor")])
    pool = obj("MarkerPool", [comp("TemplatePool", prefab="prefabs/testbench/cluster_ball"),
                              comp("RenamePoolName")])
    canvas = obj("Canvas", [ui_canvas()], children=hint([
        "Ball and ring follow the mouse, the marker the ground",
        "Space pauses the frame loop"]) + [
        button("Pressed", [200, 160, 0], "Pressed", "/Canvas/Pointer", "updateSprite", 320, arg=True),
        button("RenamePool", [540, 160, 0], "Rename pool", "/MarkerPool", "renameObject", 320),
        button("ClickedCursor", [880, 160, 0], "Cursor", "/PointerAids", "clickedCursor", 320),
        obj("Pointer", [comp("Image", sprite="pointer_up", size=[96, 96]),
                        comp("UI_Pointer", image="/Canvas/Pointer", cursorUp="pointer_up",
                             cursorDown="pointer_down")])])
    return {"objects": [main_camera([0, 2, -8], rotation=[10, 0, 0]), light(), ground, follower, marker,
                        aids, pool, canvas]}


def write_files():
    write_textures()
    write("assets/meshes/split_cube.json", split_cube())
    ball_mat = material("fluid", "#29b6f6")
    write("prefabs/testbench/fluid_ball.json", {"object": obj("FluidBall", [
        comp("MeshFilter", sharedMesh="primitive:sphere"), comp("MeshRenderer", materials=[ball_mat]),
        comp("SphereCollider", radius=0.5, isTrigger=True), comp("Rigidbody", mass=0.1),
        comp("FluidBallHandler", charge=1.0)], scale=[0.6, 0.6, 0.6])})
    for name, mesh, color in (("cluster_cube", "primitive:cube", "#ffb74d"),
                              ("cluster_ball", "primitive:sphere", "#ba68c8")):
        write(f"prefabs/testbench/{name}.json", {"object": obj(name, [
            comp("MeshFilter", sharedMesh=mesh), comp("MeshRenderer", materials=[material(name, color)])])})
    write("scenes/carving.json", carving_scene())
    write("scenes/firing.json", firing_scene())
    write("scenes/viewer.json", viewer_scene())
    write("scenes/prototypes.json", prototypes_scene())
    write("scenes/fluid.json", fluid_scene())
    write("scenes/pointer.json", pointer_scene())
