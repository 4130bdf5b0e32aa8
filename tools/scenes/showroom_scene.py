# Writes content/scenes/Showroom.json (the car showroom: nine cars on a turntable, the rotate camera,
# prices, unlock, play, share and store links) and the showroom car prefabs with their materials.
# Run it after changing the showroom: python3 tools/scenes/showroom_scene.py
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_kit import DARK, HUD, ORANGE, PANEL, img, obj, rt, txt, write  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')

# Showroom order: the prefab file, the name shown, and the extra materials of its extra parts.
CARS = [
    ("sedan", "Sedan", []),
    ("hatchback", "Hatchback", []),
    ("suv", "SUV", []),
    ("pickup", "Pickup", []),
    ("sports_car", "Sports Car", []),
    ("van", "Van", []),
    ("taxi", "Taxi", ["materials/taxi_sign.json"]),
    ("police", "Police Car", ["materials/light_bar_red.json", "materials/light_bar_blue.json"]),
    ("muscle_car", "Muscle Car", []),
]
CAR_MATERIALS = ["materials/showroom_paint.json", "materials/car_glass.json", "materials/car_trim.json",
                 "materials/car_headlights.json", "materials/car_taillights.json", "materials/car_brakelights.json",
                 "materials/wheel_tyre.json", "materials/wheel_rim.json"]

GREEN = (0.30, 0.80, 0.38, 1)
CS = "CharacterSelector"


def click(method):
    return {"onClick": [{"target": "selector", "component": CS, "method": method}],
            "highlightedColor": [1, 0.93, 0.85, 1], "pressedColor": [0.8, 0.7, 0.6, 1]}


def button(name, label, method, amin, pos, size=(360, 100), color=ORANGE, textcolor=(0.12, 0.07, 0.02, 1), fs=42,
           id=None, active=None, pivot=None, icon=None):
    kids = [obj("Label", [rt((0, 0), (1, 1), (0, 0), (0, 0)), txt(label, fs, 4, textcolor)])]
    if icon:
        kids = [obj("Icon", [rt((0.5, 0.5), None, (0, 0), (size[1] * 0.6, size[1] * 0.6)), img(HUD + icon, ray=False)])]
    return obj(name, [rt(amin, None, pos, size, pivot), img(PANEL, color, True), {"type": "Button", "fields": click(method)}],
               kids, id=id, active=active)


def renderer(mesh, materials, shadows=True):
    # A built-in shape by its name, a model by its path.
    key = "mesh" if "/" in mesh else "primitive"
    return {"type": "MeshRenderer", "fields": {key: mesh, "materials": materials, "castShadows": shadows}}


# ---- materials and car prefabs ----
write(ROOT + '/materials/showroom_paint.json', {"name": "Showroom Paint", "color": [1, 1, 1, 1], "glossiness": 0.8})
write(ROOT + '/materials/showroom_floor.json', {"name": "Showroom Floor", "color": [0.36, 0.38, 0.43, 1],
                                                "texture": "textures/generated/concrete.png", "glossiness": 0.55})
write(ROOT + '/materials/showroom_turntable.json', {"name": "Turntable", "color": [0.46, 0.48, 0.54, 1], "glossiness": 0.7})
write(ROOT + '/materials/showroom_ring.json', {"name": "Turntable Ring", "color": [0.95, 0.55, 0.12, 1],
                                               "emissionColor": [0.35, 0.18, 0.03], "glossiness": 0.5})
write(ROOT + '/materials/taxi_sign.json', {"name": "Taxi Sign", "color": [1, 1, 1, 1], "emissionColor": [0.6, 0.5, 0.2], "glossiness": 0.6})
os.makedirs(ROOT + '/prefabs/showroom', exist_ok=True)
for file, shown, extra in CARS:
    write(ROOT + '/prefabs/showroom/%s.json' % file,
          {"prefab": obj(shown, [renderer("models/generated/showroom_%s.obj" % file, CAR_MATERIALS + extra)])})

# ---- the world: floor, turntable, lights, camera ----
world = [
    obj("Sun", [{"type": "Light", "fields": {"type": 0, "color": [1, 0.97, 0.92, 1], "intensity": 1.05, "shadows": True}}],
        rot=(48, -30, 0)),
    obj("Environment", [{"type": "Environment"}]),
    obj("Floor", [renderer("models/generated/pad_50.obj", ["materials/showroom_floor.json"], False)]),
    obj("Turntable", [renderer("cylinder", ["materials/showroom_turntable.json"], False)], pos=(0, 0.01, 0), scale=(6.4, 0.02, 6.4)),
    obj("TurntableRing", [renderer("cylinder", ["materials/showroom_ring.json"], False)], pos=(0, 0.005, 0), scale=(6.8, 0.01, 6.8)),
    obj("Cars", id="cars"),
    obj("CamTarget", id="camTarget", pos=(0, 0.35, 0)),
    obj("KeyLight", [{"type": "Light", "fields": {"type": 1, "color": [1, 0.95, 0.85, 1], "intensity": 2.2, "range": 14}}],
        pos=(-3.5, 4.5, 3.5)),
    obj("FillLight", [{"type": "Light", "fields": {"type": 1, "color": [0.75, 0.85, 1, 1], "intensity": 1.6, "range": 14}}],
        pos=(4, 3.5, -3)),
    obj("MainCamera", [{"type": "Camera", "fields": {"fieldOfView": 50, "farClip": 400}},
                       {"type": "CameraRotate", "fields": {"targetObject": "camTarget", "averageDistance": 7.0, "minDistance": 4.0,
                                                           "maxDistance": 12.0, "yMinLimit": 2, "yMaxLimit": 45,
                                                           "xSpeed": 120, "ySpeed": 80}}],
        tag="MainCamera", pos=(-4.0, 2.6, 5.6), rot=(14, 145, 0)),
    obj("Click", [{"type": "AudioSource", "fields": {"clip": "audio/generated/button_click.wav", "playOnAwake": False,
                                                     "outputAudioMixerGroup": "audio/main.mixer.json#UI"}}], id="click"),
]

# ---- the interface ----
# 300 wide: clear of the banner's right end on a 4:3 window.
coins = obj("Coins", [rt((1, 1), None, (-40, -40), (300, 96), (1, 1)), img(PANEL, DARK, True)], [
    obj("Icon", [rt((0, 0.5), None, (52, 0), (64, 64)), img(HUD + "coin.png", ray=False)]),
    obj("Value", [rt((0, 0), (1, 1), (40, 0), (-100, 0)), txt("0", 46, 5)], id="coinValue"),
])
# Below the main menu's banner ad, which stays up over the showroom.
title = obj("Title", [rt((0.5, 1), None, (0, -125), (700, 90), (0.5, 1)), txt("SHOWROOM", 70, 4, shadow=True)])
name = obj("CarName", [rt((0.5, 1), None, (0, -215), (900, 70), (0.5, 1)), txt("", 46, 4, (1, 0.82, 0.4, 1), shadow=True)],
           id="carName")
owned = obj("Owned", [rt((0.5, 0), None, (0, 330), (240, 56)), img(PANEL, (0.16, 0.55, 0.25, 0.95), True, ray=False)],
            [obj("Label", [rt((0, 0), (1, 1), (0, 0), (0, 0)), txt("OWNED", 32, 4)])], id="owned")
badge = obj("PriceBadge", [rt((0.5, 0), None, (0, 330), (320, 80)), img(PANEL, DARK, True, ray=False)], [
    obj("Icon", [rt((0, 0.5), None, (48, 0), (56, 56)), img(HUD + "coin.png", ray=False)]),
    obj("Value", [rt((0, 0), (1, 1), (36, 0), (-90, 0)), txt("0", 44, 4, (1, 0.85, 0.3, 1))], id="priceValue"),
], id="priceBadge")
links = [
    button("Share", "SHARE", "shareText", (0, 0), (40, 40), (230, 84), DARK, (1, 1, 1, 1), 34, pivot=(0, 0)),
    button("Rate", "RATE US", "Rate_us", (0, 0), (290, 40), (230, 84), DARK, (1, 1, 1, 1), 34, pivot=(0, 0)),
    button("More", "MORE GAMES", "more", (0, 0), (540, 40), (290, 84), DARK, (1, 1, 1, 1), 34, pivot=(0, 0)),
    button("Video", "FREE COINS", "OPenVideoPanel2", (1, 0), (-40, 40), (290, 84), DARK, (1, 1, 1, 1), 34, pivot=(1, 0)),
]
notice = obj("ShareNotice", [rt((0.5, 0), None, (0, 150), (1300, 70)), txt("", 34, 4, (1, 1, 1, 1), shadow=True)],
             id="shareNotice", active=False)


def dialog(name, id, title_text, body, buttons, body_id=None):
    panel = obj("Panel", [rt((0.5, 0.5), None, (0, 0), (900, 460)), img(PANEL, (0.09, 0.12, 0.22, 0.97), True)], [
        obj("Title", [rt((0.5, 1), None, (0, -60), (820, 100)), txt(title_text, 64, 4, (1, 0.8, 0.3, 1), shadow=True)]),
        obj("Body", [rt((0.5, 1), None, (0, -190), (800, 140)), txt(body, 36, 4, (0.88, 0.91, 1, 1), bold=False)], id=body_id),
    ] + buttons)
    return obj(name, [rt((0, 0), (1, 1), (0, 0), (0, 0)), img(None, (0, 0, 0, 0.6))], [panel], id=id, active=False)


insufficient = dialog("InsufficientCoin", "insufficient", "NOT ENOUGH COINS",
                      "This car costs more coins than you have.",
                      [button("Ok", "OK", "msgforcoinfalse", (0.5, 0), (0, 50), (300, 96), pivot=(0.5, 0))], body_id="coinMsg")
video = dialog("VideoPanel", "videoPanel", "FREE COINS", "No video offers right now.\nCome back later.",
               [button("Close", "CLOSE", "closeVideoPanel2", (0.5, 0), (0, 50), (300, 96), pivot=(0.5, 0))])
loading = obj("LoadingPanel", [rt((0, 0), (1, 1), (0, 0), (0, 0)), img(None, (0.03, 0.04, 0.08, 0.96))],
              [obj("Label", [rt((0.5, 0.5), None, (0, 0), (800, 120)), txt("LOADING...", 64, 4, shadow=True)])],
              id="loadingPanel", active=False)

# A larger text size stops at the 1600 x 1080 units the layout needs, as in the other menus.
canvas = obj("Canvas", [{"type": "Canvas", "fields": {"sortingOrder": 0, "minLayoutSize": [1600, 1080]}},
                        {"type": "MenuNavigator", "fields": {"highlight": "selectionFrame", "firstSelected": "nextButton"}}], [
    title, name, coins,
    button("Back", "BACK", "back", (0, 1), (40, -40), (220, 96), DARK, (1, 1, 1, 1), 38, pivot=(0, 1)),
    button("Previous", "", "Previous", (0, 0.5), (60, 0), (130, 130), DARK, pivot=(0, 0.5), icon="arrow_left.png"),
    button("Next", "", "Next", (1, 0.5), (-60, 0), (130, 130), DARK, pivot=(1, 0.5), icon="arrow_right.png", id="nextButton"),
    owned, badge,
    button("Unlock", "UNLOCK", "unlock", (0.5, 0), (0, 215), (400, 110), ORANGE, id="unlockButton"),
    button("Play", "PLAY", "NextRace", (0.5, 0), (0, 215), (400, 110), GREEN, id="playButton"),
] + links + [notice, insufficient, video, loading,
             obj("SelectionFrame", [rt((0.5, 0.5), None, (0, 0), (100, 100)),
                                    img(PANEL, (1, 0.85, 0.3, 0.35), True, ray=False)], id="selectionFrame")])

selector = obj("Showroom", [{"type": CS, "fields": {
    "characters": ["prefabs/showroom/%s.json" % c[0] for c in CARS],
    "soundsource": "click",
    "InsufficientCoin": "insufficient",
    "PriceOfCarImage": "priceBadge",
    "PriceOfCarText": "priceValue",
    "VideoPanel2": "videoPanel",
    "PlayButton": "playButton",
    "LoadingPanel": "loadingPanel",
    "NextB": "owned",
    "Unlock": "unlockButton",
    "coinss": "coinValue",
    "coinmsg": "coinMsg",
    "shareNotice": "shareNotice",
    "carName": "carName",
}}], id="selector")

write(ROOT + '/scenes/Showroom.json', {"scene": "Showroom", "objects": world + [canvas, selector]})
