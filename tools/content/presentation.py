"""The presentation's content: the wallet counters on the coin and diamond texts, the main
camera's virtual camera with its fitting components and shake listener, the camera-shake
service with its impulse source, and the level-lost stamp bound to the game manager's restart."""

from .common import *  # noqa: F401,F403

UI = "/Canvas/"
# The game scene was composed for a 60-degree vertical view on a 1080 x 1920 screen; that is a
# horizontal view of about 36 degrees, which the camera keeps on every screen.
HORIZONTAL_FOV = 36.0


def write_files():
    write("assets/audio/level_lost.json", {"type": "AudioClip", "fields": {"length": 1.2}})


def canvas_objects():
    # Starts hidden and transparent; the stamp shakes in and fades up when the level is lost.
    return [obj("FailStamp", [comp("Image", color="#d32f2f00", size=[720, 300], sprite="fail_stamp")],
                position=[SCREEN_W / 2, SCREEN_H / 2, 0], active=False)]


def game_objects():
    return [
        obj("CamShake", [
            comp("ImpulseSource", defaultVelocity=[0.0, -1.0, 0.0], impulseDefinition={
                "amplitudeGain": 1.0, "frequencyGain": 1.0,
                "timeEnvelope": {"attackTime": 0.0, "sustainTime": 0.2, "decayTime": 0.4}}),
            comp("CamShake", duration=0.3)]),
        obj("FailStamp", [
            comp("AudioSource", clip="assets/audio/level_lost"),
            comp("FailStamp", failStamp=UI + "FailStamp", cam="/Main Camera",
                 failAudio="/FailStamp", delayFailStamp=1.1,
                 restartEvent=[{"target": "/GameManager", "method": "LostGame"}])]),
    ]


def _find(objects, name):
    return next(o for o in objects if o["name"] == name)


def _fit_camera(camera, scaler):
    camera["components"] += [
        comp("VirtualCamera", lens={"fieldOfView": 60.0}),
        comp("ImpulseListener", gain=1.0),
        comp("CameraAutoSize", horizontalFoV=HORIZONTAL_FOV)]
    if scaler:
        # The horizontal view is kept; on screens wider than the reference the camera also
        # steps back a little, so the rings keep some room above and below.
        camera["components"].append(comp("CameraAspectRatioScaler", ReferenceResolution=[1080, 1920],
                                         ZoomFactor=[0.0, 0.0, -4.0]))


def patch_start_scene(scene):
    _fit_camera(_find(scene["objects"], "Main Camera"), scaler=False)


def patch_game_scene(scene):
    objects = scene["objects"]
    _fit_camera(_find(objects, "Main Camera"), scaler=True)
    canvas = _find(objects, "Canvas")
    for name, currency in (("CoinText", "Coins"), ("DiamondText", "Diamonds")):
        text_obj = _find(canvas["children"], name)
        text_obj["components"].append(comp("CurrencyStat", currency=currency,
                                           currencyText=UI + name, lerpDuration=1.0))
    gpm = _find(objects, "GamePlayManager")["components"][0]["fields"]
    gpm.setdefault("levelLostEvent", []).append(
        {"target": "/CamShake", "method": "shakeCam", "arg": 0.5})
