"""The presentation's content: the coin and diamond offers with their spawner, the auto-tap
offer on the missile launcher's auto-fire button, the wallet counters on the coin and diamond texts, the main
camera's virtual camera with its fitting components and shake listener, the camera-shake
service with its impulse source, and the level-lost stamp bound to the game manager's restart."""

from .common import *  # noqa: F401,F403

UI = "/Canvas/"
# The game scene was composed for a 60-degree vertical view on a 1080 x 1920 screen; that is a
# horizontal view of about 36 degrees, which the camera keeps on every screen.
HORIZONTAL_FOV = 36.0


def write_files():
    write("assets/audio/level_lost.json", {"type": "AudioClip", "fields": {"length": 1.2}})


def _offer(name, reward, pos, color, **fields):
    """A hidden offer button with its amount text; a granted reward hides it and restarts the
    spawner's pause. It drifts slowly to a marker above it and back."""
    return obj(name, [
        comp("Image", color=color, size=[220, 120], sprite="offer_" + reward),
        comp("Button"),
        comp("ButtonRewardedAd", button=UI + name, rewardType=reward, rewardText=UI + name + "/Amount",
             GiveReward=[{"target": "/RewardedAdSpawner", "method": "ResetTimers"}], **fields),
        comp("ButtonTween", target=UI + name + "Drift")],
        position=pos, active=False, children=[
            text("Label", [0, 30, 0], "FREE", 36),
            text("Amount", [0, -20, 0], "", 40)])


def _offers():
    # Left of the launch pad, one above the other with room for their drift, so neither lies
    # over another control, the pad or the planet.
    coin_at, diamond_at = [200, 290, 0], [200, 470, 0]
    return [
        obj("RV_CoinButtonDrift", position=[coin_at[0], coin_at[1] + 40, 0]),
        obj("RV_DiamondButtonDrift", position=[diamond_at[0], diamond_at[1] + 40, 0]),
        _offer("RV_CoinButton", "coins", coin_at, "#ffa000", button_AddShip="/Buttons/AddShip"),
        _offer("RV_DiamondButton", "diamonds", diamond_at, "#0288d1", minMaxAmount=[5.0, 10.0]),
    ]


def canvas_objects():
    # Starts hidden and transparent; the stamp shakes in and fades up when the level is lost.
    return _offers() + [obj("FailStamp", [comp("Image", color="#d32f2f00", size=[720, 300], sprite="fail_stamp")],
                position=[SCREEN_W / 2, SCREEN_H / 2, 0], active=False)]


def game_objects():
    return [
        obj("RewardedAdSpawner", [comp("RewardedAdSpawner", rv_coinButton=UI + "RV_CoinButton",
                                       rv_diamondButton=UI + "RV_DiamondButton")]),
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
    # The missile launcher's auto-fire button is the auto-tap offer; its reward is the launcher's
    # automatic fire (which also hides the button).
    auto = next((o for o in canvas["children"] if o["name"] == "AutoTapButton"), None)
    if auto is not None:
        auto["components"].append(comp("ButtonRewardedAd", button=UI + "AutoTapButton", rewardType="autoTap",
                                       GiveReward=[{"target": "/MissileLauncher",
                                                    "method": "ActivateAutoFire"}]))
    gpm = _find(objects, "GamePlayManager")["components"][0]["fields"]
    gpm.setdefault("levelLostEvent", []).append(
        {"target": "/CamShake", "method": "shakeCam", "arg": 0.5})
