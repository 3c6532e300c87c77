"""The service glue's content. The start scene holds the social-network glue (loaded once, so
its surviving copy stays alone) and the publisher's glue, whose ready event moves on to the game
scene. The game scene holds the notification glue and the level notices of the analytics and
publisher glue, bound to the gameplay manager's level events."""

from .common import *  # noqa: F401,F403


def game_objects():
    return [obj("Notifications", [comp("NotificationsQZ")]),
            obj("GameAnalytics", [comp("GA_sdk_QZ")]),
            obj("PublisherAnalytics", [comp("HV_Analytics")])]


def patch_start_scene(scene):
    scene["objects"] += [
        obj("SocialSDK", [comp("FB_sdk_QZ")]),
        obj("PublisherSDK", [comp("HV_Quill", sdkLoadedEvent=[
            {"target": "/Scene0", "method": "loadNextScene"}])])]


def patch_game_scene(scene):
    gpm = next(o for o in scene["objects"] if o["name"] == "GamePlayManager")
    fields = gpm["components"][0]["fields"]
    for event, method in (("levelStartEvent", "GA_startedLevel"),
                          ("levelWonEvent", "GA_CompletedLevel"),
                          ("levelLostEvent", "GA_failedLevel")):
        fields.setdefault(event, [])
        fields[event] += [{"target": "/GameAnalytics", "method": method},
                          {"target": "/PublisherAnalytics", "method": method}]
