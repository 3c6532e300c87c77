"""The weapons' content: the shot, muzzle, impact, beam, bolt, flame and shotgun templates with
the game scene's WeaponPool over them, the weapon parts of the twelve ship templates, the
weapon sound manager with its synthesised clips, and the missile launcher with its missile and
marker templates."""

import math
import random
import struct
import wave

from . import textures
from .common import *  # noqa: F401,F403

PLANET_MASK = (1 << PIECE_LAYER) | (1 << BODY_LAYER)

# The weapon type each ship level carries: every type once over the twelve levels.
SHIP_WEAPONS = ["Vulcan", "SoloGun", "Sniper", "ShotGun", "Seeker", "RailGun", "PlasmaGun",
                "PlasmaBeam", "PlasmaBeamHeavy", "LightningGun", "FlameRed", "LaserImpulse"]

# Shot templates of the five projectile types: colour, speed and impact offset.
PROJECTILES = {
    "Vulcan": ("vulcan", "#ffe082", 110.0, 0.1),
    "SoloGun": ("solo_gun", "#ffb74d", 90.0, 0.15),
    "Seeker": ("seeker", "#80deea", 70.0, 0.2),
    "PlasmaGun": ("plasma_gun", "#b388ff", 60.0, 0.25),
    "LaserImpulse": ("laser_impulse", "#ff5252", 140.0, 0.1),
}
MUZZLES = {"Vulcan": "#fff59d", "SoloGun": "#ffcc80", "Sniper": "#e1f5fe", "ShotGun": "#ffe0b2",
           "Seeker": "#b2ebf2", "RailGun": "#bbdefb", "PlasmaGun": "#d1c4e9",
           "LaserImpulse": "#ff8a80"}
IMPACTS = {"Vulcan": "#ffd54f", "SoloGun": "#ffa726", "Sniper": "#e3f2fd", "Seeker": "#4dd0e1",
           "RailGun": "#90caf9", "PlasmaGun": "#9575cd", "LaserImpulse": "#ff1744"}
SNAKE = {"Vulcan": "vulcan", "SoloGun": "solo_gun", "Sniper": "sniper", "ShotGun": "shot_gun",
         "Seeker": "seeker", "RailGun": "railgun", "PlasmaGun": "plasma_gun",
         "PlasmaBeam": "plasma_beam", "PlasmaBeamHeavy": "plasma_beam_heavy",
         "LightningGun": "lightning_gun", "FlameRed": "flame_red", "LaserImpulse": "laser_impulse"}


def material(name, color, texture=None):
    path = f"assets/materials/weapon_{name}"
    fields = {"color": color}
    if texture:
        fields["mainTexture"] = texture
    write(path + ".json", {"type": "Material", "fields": fields})
    return path


def frames(name, count):
    paths = [f"assets/textures/{name}_{i}" for i in range(count)]
    textures.write_frames(paths, jagged=name == "lightning")
    return paths


# --- Templates -----------------------------------------------------------------------------

def projectile(type_):
    name, color, speed, _ = PROJECTILES[type_]
    root = f"{name}_projectile"
    trail = obj("Trail", [comp("ParticleSystem", duration=1.0, looping=True, startLifetime=0.25,
                               startSpeed=0.0, emissionRate=40.0, maxParticles=20, spreadAngle=0.0)])
    # The plasma shots leave their trail to fade after the hit.
    delayed = type_ == "PlasmaGun"
    fields = dict(fxType=type_, layerMask=PLANET_MASK, lifeTime=2.0, velocity=speed,
                  RaycastAdvance=2.0)
    if delayed:
        fields.update(DelayDespawn=True, despawnDelay=0.25, delayedParticles=[f"/{root}/Trail"])
    return obj(root, [comp("MeshFilter", sharedMesh="assets/meshes/shot"),
                      comp("MeshRenderer", materials=[material(name, color)]),
                      comp("WeaponProjectile", **fields)], children=[trail])


def muzzle(type_):
    name = SNAKE[type_] + "_muzzle"
    return obj(name, [comp("ParticleSystem", duration=0.05, looping=False, startLifetime=0.08,
                           startSpeed=2.0, emissionRate=0.0, burstCount=6, maxParticles=6,
                           spreadAngle=30.0),
                      comp("MeshRenderer", materials=[material(name, MUZZLES[type_])]),
                      comp("DespawnTimer", delayDespawn=0.1)])


def impact(type_):
    name = SNAKE[type_] + "_impact"
    return obj(name, [comp("ParticleSystem", duration=0.1, looping=False, startLifetime=0.3,
                           startSpeed=3.0, emissionRate=0.0, burstCount=10, maxParticles=10,
                           spreadAngle=80.0, stopActionCallback=True),
                      comp("MeshRenderer", materials=[material(name, IMPACTS[type_])]),
                      comp("ParticleDespawn")])


def line(name, color, width, texture="assets/textures/beam"):
    # Beams that scroll their texture need one with something to scroll.
    return comp("LineRenderer", materials=[material(name, color, texture)], startWidth=width,
                endWidth=width * 0.8, useWorldSpace=False)


def one_shot_beam(type_):
    name = SNAKE[type_] + "_beam"
    is_sniper = type_ == "Sniper"
    beam = comp("WeaponBeam", layerMask=PLANET_MASK, fxType=type_, OneShot=True,
                BeamFrames=frames(name, 4), FrameStep=0.02 if is_sniper else 0.04,
                beamScale=2.0, MaxBeamLength=40.0, AnimateUV=False, UVTime=0.0,
                rayImpact=f"/{name}/Impact", fxOffset=0.1)
    # The sniper beam asks its timer itself at launch; the rail beam returns on its own.
    timer = comp("DespawnTimer", delayDespawn=0.05, dontAutoDespawn=True) if is_sniper else \
        comp("DespawnTimer", delayDespawn=0.15)
    color = "#e1f5fe" if is_sniper else "#64b5f6"
    return obj(name, [line(name, color, 0.06 if is_sniper else 0.12), beam, timer],
               children=[obj("Impact")])


def continuous_beam(type_):
    name = SNAKE[type_]
    heavy = type_ == "PlasmaBeamHeavy"
    beam = comp("WeaponBeam", layerMask=PLANET_MASK, fxType=type_, OneShot=False,
                BeamFrames=[], FrameStep=0.0, beamScale=3.0 if heavy else 2.0,
                MaxBeamLength=40.0, AnimateUV=True, UVTime=-2.5 if heavy else -4.0,
                rayImpact=f"/{name}/Impact", rayMuzzle=f"/{name}/Muzzle")
    return obj(name, [line(name, "#ea80fc" if heavy else "#b388ff", 0.35 if heavy else 0.2), beam],
               children=[obj("Impact"), obj("Muzzle")])


def lightning():
    name = "lightning_gun_beam"

    def bolt(path, children, amplitude, randomize):
        return comp("WeaponLightning", layerMask=PLANET_MASK, BeamFrames=frames("lightning", 3),
                    FrameStep=0.05, RandomizeFrames=randomize, Points=3, MaxBeamLength=40.0,
                    beamScale=2.0, AnimateUV=True, UVTime=1.5, Oscillate=True,
                    Amplitude=amplitude, OscillateTime=0.05, rayImpact=path + "/Impact",
                    weaponLightnings_child=children)

    kids = []
    for i, yaw in enumerate((-2.0, 2.0)):
        path = f"/{name}/Child {i}"
        kids.append(obj(f"Child {i}", [line("lightning_child", "#b3e5fc", 0.06, "assets/textures/bolt"),
                                       bolt(path, [], 0.25, True)],
                        rotation=[0, yaw, 0], children=[obj("Impact")]))
    return obj(name, [line("lightning", "#e1f5fe", 0.12, "assets/textures/bolt"),
                      bolt(f"/{name}", [f"/{name}/Child 0", f"/{name}/Child 1"], 0.4, False)],
               children=kids + [obj("Impact")])


def flame():
    name = "flame_red"
    return obj(name, [
        comp("ParticleSystem", duration=1.0, looping=True, startLifetime=0.5, startSpeed=24.0,
             emissionRate=30.0, maxParticles=24, spreadAngle=8.0, collisionEnabled=True,
             collidesWithLayers=PLANET_MASK, sendCollisionMessages=True),
        comp("MeshRenderer", materials=[material(name, "#ff7043")]),
        comp("WeaponFlameThrower", pLight=f"/{name}/Light", heat=f"/{name}/Heat")], children=[
        obj("Light", [comp("Light", color="#ff8a65", intensity=0.0, range=6.0)]),
        obj("Heat", [comp("ParticleSystem", duration=1.0, looping=True, startLifetime=0.4,
                          startSpeed=6.0, emissionRate=10.0, maxParticles=8, spreadAngle=15.0)])])


def shotgun():
    name = "shot_gun_projectile"
    return obj(name, [
        comp("ParticleSystem", duration=0.05, looping=False, startLifetime=0.6, startSpeed=40.0,
             emissionRate=0.0, burstCount=8, maxParticles=8, spreadAngle=6.0,
             collisionEnabled=True, collidesWithLayers=PLANET_MASK, sendCollisionMessages=True,
             stopActionCallback=True),
        comp("MeshRenderer", materials=[material(name, "#ffcc80")]),
        comp("WeaponShotGun"),
        comp("ParticleDespawn")])


def missile():
    name = "missile"
    trail = obj("Trail", [comp("ParticleSystem", duration=1.0, looping=True, startLifetime=0.4,
                               startSpeed=0.5, emissionRate=30.0, maxParticles=16, spreadAngle=10.0)],
                position=[0, 0, -0.45])
    return obj(name, [
        comp("MeshFilter", sharedMesh="assets/meshes/missile"),
        comp("MeshRenderer", materials=[material(name, "#ffffff")]),
        comp("SphereCollider", isTrigger=True, radius=0.3),
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("DoDamage"),
        comp("Missile", collisionMask=PLANET_MASK, detonationDistance=1.0, lifeTime=5.0,
             despawnDelay=0.3, velocity=40.0, alignSpeed=6.0, DelayDespawn=True,
             delayedParticles=[f"/{name}/Trail"], particles=[f"/{name}/Trail"],
             meshRenderer=f"/{name}", doDamage=f"/{name}", hitPointT=f"/{name}/HitPoint",
             weaponIndex=0)], children=[obj("HitPoint", position=[0, 0, 0.45]), trail])


def marker():
    return obj("missile_marker", [comp("MeshFilter", sharedMesh="assets/meshes/marker"),
                                  comp("MeshRenderer", materials=[material("marker", "#ff5252")])])


def audio_object():
    return obj("audio_object", [comp("AudioSource"),
                                comp("WeaponAudioObject", audioSource="/audio_object")])


def weapon_templates():
    """(pool name, template path, template) for every pool of the weapon pool."""
    out = []
    for t in PROJECTILES:
        out.append((f"{t}Projectile", f"prefabs/weapons/{SNAKE[t]}_projectile", projectile(t)))
    for t in MUZZLES:
        out.append((f"{t}Muzzle", f"prefabs/weapons/{SNAKE[t]}_muzzle", muzzle(t)))
    for t in IMPACTS:
        out.append((f"{t}Impact", f"prefabs/weapons/{SNAKE[t]}_impact", impact(t)))
    for t in ("Sniper", "RailGun"):
        out.append((f"{t}Beam", f"prefabs/weapons/{SNAKE[t]}_beam", one_shot_beam(t)))
    for t in ("PlasmaBeam", "PlasmaBeamHeavy"):
        out.append((t, f"prefabs/weapons/{SNAKE[t]}", continuous_beam(t)))
    out.append(("LightningGunBeam", "prefabs/weapons/lightning_gun_beam", lightning()))
    out.append(("FlameRed", "prefabs/weapons/flame_red", flame()))
    out.append(("ShotGunProjectile", "prefabs/weapons/shot_gun_projectile", shotgun()))
    out.append(("WeaponAudioObject", "prefabs/weapons/audio_object", audio_object()))
    out.append(("Missile", "prefabs/weapons/missile", missile()))
    out.append(("MissileMarker", "prefabs/weapons/missile_marker", marker()))
    return out


# --- Sounds --------------------------------------------------------------------------------

RATE = 22050


def synth(kind, seconds, seed, base):
    """A short clip made from tones and seeded noise: kind picks the envelope."""
    rnd = random.Random(seed)
    n = int(RATE * seconds)
    out = []
    noise = 0.0
    for i in range(n):
        t = i / RATE
        noise = 0.7 * noise + 0.3 * rnd.uniform(-1, 1)
        if kind == "shot":
            env = math.exp(-t * 30)
            f = base * (1 - 0.6 * t / seconds)
            s = 0.6 * math.sin(2 * math.pi * f * t) + 0.5 * noise
        elif kind == "hit":
            env = math.exp(-t * 18)
            s = 0.3 * math.sin(2 * math.pi * base * t) + 0.8 * noise
        elif kind == "open":
            env = min(1.0, t / 0.05) * math.exp(-t * 4)
            f = base * (0.5 + t / seconds)
            s = 0.7 * math.sin(2 * math.pi * f * t) + 0.2 * noise
        elif kind == "close":
            env = math.exp(-t * 8)
            f = base * (1 - 0.5 * t / seconds)
            s = 0.7 * math.sin(2 * math.pi * f * t) + 0.2 * noise
        else:  # loop: steady, whole periods so that it repeats without a click
            env = 0.6
            s = 0.6 * math.sin(2 * math.pi * base * t) + 0.3 * math.sin(2 * math.pi * base * 1.5 * t) \
                + 0.15 * noise
        out.append(max(-1.0, min(1.0, s * env)))
    # A short fade at both ends keeps the clip from clicking.
    fade = min(n // 4, int(RATE * 0.004))
    for i in range(fade):
        out[i] *= i / fade
        out[n - 1 - i] *= i / fade
    return out


def write_clip(name, kind, seconds, base, seed):
    rel = f"assets/audio/{name}"
    samples = synth(kind, seconds, seed, base)
    path = ROOT / (rel + ".wav")
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s * 32000)) for s in samples))
    write(rel + ".json", {"type": "AudioClip", "fields": {"length": round(len(samples) / RATE, 4)}})
    return rel


# Per sound group: field prefix, the shot's base pitch, the shot and hit delays.
SHOT_SOUNDS = [("vulcan", 900, 0.1, 0.1), ("soloGun", 600, 0.15, 0.12), ("sniper", 1400, 0.2, 0.15),
               ("shotGun", 300, 0.2, 0.1), ("seeker", 750, 0.15, 0.12), ("railgun", 1800, 0.15, 0.12),
               ("plasmagun", 450, 0.15, 0.12), ("laserImpulse", 1200, 0.12, 0.1)]
LOOP_SOUNDS = [("plasmabeam", 220), ("plasmabeamHeavy", 140), ("lightningGun", 330), ("flameGun", 110)]

# How each group's shot and hit sounds play: pitch and volume drawn from the bound up to 1,
# and the minimum distance.
SHOT_VOICES = {"vulcan": ((0.95, 0.8, 5.0), (0.95, 0.6, 7.0)),
               "soloGun": ((0.95, 0.8, 30.0), (0.95, 0.8, 50.0)),
               "sniper": ((0.9, 0.8, 6.0), (0.9, 0.8, 8.0)),
               "shotGun": ((0.9, 0.8, 8.0), (0.9, 0.8, 7.0)),
               "seeker": ((0.8, 0.8, 8.0), (0.8, 0.8, 25.0)),
               "railgun": ((0.8, 0.8, 4.0), (0.8, 0.8, 20.0)),
               "plasmagun": ((0.8, 0.8, 4.0), (0.8, 0.8, 50.0)),
               "laserImpulse": ((0.9, 0.8, 20.0), (0.8, 0.8, 20.0))}
# The continuous weapons' opening, loop and closing sounds, all four alike.
BURST_VOICES = {"openVoice": (0.8, 0.8, 50.0), "loopVoice": (0.95, 0.95, 50.0),
                "closeVoice": (0.8, 0.8, 50.0)}


def voice(pitch_from, volume_from, min_distance):
    return {"pitchFrom": pitch_from, "volumeFrom": volume_from, "minDistance": min_distance}


def snake(field):
    return "".join("_" + c.lower() if c.isupper() else c for c in field)


def sound_manager():
    fields = {}
    seed = 0
    for prefix, pitch, delay, hit_delay in SHOT_SOUNDS:
        seed += 1
        fields[prefix + "Shot"] = write_clip(snake(prefix) + "_shot", "shot", 0.18, pitch, seed)
        fields[prefix + "Hit"] = [write_clip(f"{snake(prefix)}_hit_{i}", "hit", 0.22, pitch * 0.5 + 60 * i,
                                             seed * 10 + i) for i in range(2)]
        fields[prefix + "Delay"] = delay
        fields[prefix + "HitDelay"] = hit_delay
        shot_voice, hit_voice = SHOT_VOICES[prefix]
        fields[prefix + "ShotVoice"] = voice(*shot_voice)
        fields[prefix + "HitVoice"] = voice(*hit_voice)
    for prefix, pitch in LOOP_SOUNDS:
        seed += 1
        fields[prefix + "Open"] = write_clip(snake(prefix) + "_open", "open", 0.3, pitch * 2, seed)
        # Whole periods of the base tone: the loop repeats without a seam.
        fields[prefix + "Loop"] = write_clip(snake(prefix) + "_loop", "loop", 1.0, pitch, seed + 100)
        fields[prefix + "Close"] = write_clip(snake(prefix) + "_close", "close", 0.35, pitch * 2, seed + 200)
    for name, v in BURST_VOICES.items():
        fields[name] = voice(*v)
    return obj("WeaponAudioManager", [comp("WeaponAudioManager", AudioObject="/Pools/WeaponAudioObject",
                                           canPlay=True, **fields)])


# --- Ships ---------------------------------------------------------------------------------

def patch_ship_template(k, ship):
    """The ship's weapon: a Weapon child with its sockets and controller, automatic fire and
    the hit intake on the root. Sockets face the ship's nose (+Z)."""
    root = "/" + ship["name"]
    type_ = SHIP_WEAPONS[k]
    sockets = 1 + (k % 3 == 1) + 2 * (k % 3 == 2)  # 1, 2 or 3 sockets
    length = 0.8 + 0.03 * k
    xs = {1: [0.0], 2: [-0.22, 0.22], 3: [-0.25, 0.0, 0.25]}[sockets]
    socket_objs = [obj(f"Socket {i}", position=[x, 0.0, round(length / 2 + 0.12, 3)])
                   for i, x in enumerate(xs)]
    weapon = obj("Weapon", [comp("WeaponController",
                                 TurretSocket=[f"{root}/Weapon/Socket {i}" for i in range(sockets)],
                                 DefaultFXType=type_, doDamage=root, ship=root)],
                 children=socket_objs)
    ship["components"] += [comp("DoDamage"),
                           comp("WeaponFire", weaponController=root + "/Weapon", ship=root)]
    ship.setdefault("children", []).append(weapon)


# --- The game scene ------------------------------------------------------------------------

# Seconds between the shots of each repeating type, under its WeaponPool field.
FIRE_RATES = {"VulcanFireRate": 0.07, "soloGunFireRate": 0.2, "sniperFireRate": 0.3,
              "shotGunFireRate": 0.3, "seekerFireRate": 0.2, "railgunFireRate": 0.2,
              "plasmagunFireRate": 0.2, "laserImpulseFireRate": 0.15}

def pools():
    return [obj(name, [comp("TemplatePool", prefab=path)]) for name, path, _ in weapon_templates()]


def weapon_pool():
    p = "/Pools/"
    fields = {}
    for t, (name, _, _, offset) in PROJECTILES.items():
        low = t[0].lower() + t[1:]
        key = {"PlasmaGun": "plasmagun"}.get(t, low)
        fields[key + "Projectile"] = p + f"{t}Projectile"
        fields[key + "Muzzle"] = p + f"{t}Muzzle"
        fields[key + "Impact"] = p + f"{t}Impact"
        if t != "PlasmaGun":  # the plasma gun's shots take the plasma beam's offset
            fields[key + "Offset"] = offset
    fields.update(sniperBeam=p + "SniperBeam", sniperMuzzle=p + "SniperMuzzle", sniperImpact=p + "SniperImpact",
                  sniperOffset=0.1, shotGunProjectile=p + "ShotGunProjectile", shotGunMuzzle=p + "ShotGunMuzzle",
                  railgunBeam=p + "RailGunBeam", railgunMuzzle=p + "RailGunMuzzle",
                  railgunImpact=p + "RailGunImpact", railgunOffset=0.15, plasmaBeam=p + "PlasmaBeam",
                  plasmaOffset=PROJECTILES["PlasmaGun"][3], plasmaBeamHeavy=p + "PlasmaBeamHeavy",
                  lightningGunBeam=p + "LightningGunBeam", flameRed=p + "FlameRed", **FIRE_RATES)
    return obj("WeaponPool", [comp("WeaponPool", **fields)])


def missile_launcher():
    ui = "/Canvas/"
    return obj("MissileLauncher", [comp(
        "MissileLauncher", targetLayer=PLANET_MASK, hitRefPool="/Pools/MissileMarker",
        missilesPool="/Pools/Missile", centreOfPlanet="/PlanetCentre", spawnDistance=18.0,
        autoTapSphereDistance=3.0, autoFireRate=0.5, autoFireButton=ui + "AutoTapButton",
        tutorialObject=ui + "TapHint")])


def canvas_objects():
    # The automatic-tap button is the offer's; its click is wired by the offers.
    # The hint lies between the launch pad and the planet and pulses until the first tap.
    hint = text("TapHint", [SCREEN_W / 2, 655, 0], "Tap the planet!", 44)
    hint["components"].append(comp("TutorialTween"))
    return [obj("AutoTapButton", [comp("Image", color="#ffb300", size=[180, 180]), comp("Button")],
                position=[SCREEN_W - 140, 420, 0],
                children=[text("Label", [0, 0, 0], "AUTO", 40)]),
            hint]


def game_objects():
    return [weapon_pool(), sound_manager(), obj("PlanetCentre", position=[0, 0, 0]),
            missile_launcher()]


def write_files():
    for _, path, template in weapon_templates():
        write(path + ".json", {"object": template})
