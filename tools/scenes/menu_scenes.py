# Writes the main menu (content/scenes/MainMenu.json) and the level list (LevelSelection.json, and
# LevelSelect.json, the same list under the name the showroom's Play loads), with the materials of
# the menu's car stand. Run it after changing a menu: python3 tools/scenes/menu_scenes.py
import json
import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_parts import rt, stretch, img, txt, obj, call, WHITE  # noqa: E402
from controls_screen import controls_screen, controls_button  # noqa: E402
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')

PANEL = "ui/generated/panel_rounded.png"
CIRCLE = "ui/generated/circle.png"
GLOW = "ui/generated/glow.png"
FRAME = "ui/generated/frame_rounded.png"
ICON = "ui/generated/hud/"
DARK = (0.06, 0.08, 0.14, 0.84)
NAVY = (0.09, 0.12, 0.22, 0.97)
ORANGE = (1, 0.62, 0.14, 1)
STEEL = (0.75, 0.82, 1, 1)
INK = (0.12, 0.07, 0.02, 1)
SOFT = (0.86, 0.9, 1, 0.9)


def buttonComp(onclick, highlight=(1, 0.93, 0.85, 1)):
    return {"type": "Button", "fields": {"onClick": onclick, "highlightedColor": list(highlight), "pressedColor": [0.8, 0.7, 0.6, 1]}}


def button(name, label, onclick, amin, pos, size, color=ORANGE, pivot=None, id=None, icon=None, fs=44, textcolor=INK,
           sub=None, subId=None, active=None):
    """A rounded button with an optional icon on its left and an optional second line under the label."""
    kids = []
    h = size[1]
    if icon:
        s = min(h * 0.62, 110)
        kids.append(obj("Icon", [rt((0, 0.5), None, (h * 0.55, 0), (s, s)), img(ICON + icon, textcolor, ray=False)]))
    left = h * 1.05 if icon else 0
    if sub is None:
        kids.append(obj("Label", [rt((0, 0), (1, 1), (left / 2, 0), (-left, 0)), txt(label, fs, 4 if not icon else 3, textcolor)]))
    else:
        kids.append(obj("Label", [rt((0, 0.5), (1, 1), (left / 2, -4), (-left, 0)), txt(label, int(fs * 0.62), 3, textcolor)]))
        kids.append(obj("Value", [rt((0, 0), (1, 0.55), (left / 2, 8), (-left, 0)), txt(sub, fs, 3, textcolor)], id=subId))
    return obj(name, [rt(amin, None, pos, size, pivot), img(PANEL, color, True), buttonComp(onclick)], kids, id=id, active=active)


def iconButton(name, icon, onclick, amin, pos, size=110, pivot=None, id=None, caption=None):
    kids = [obj("Icon", [rt((0.5, 0.5), None, (0, 8 if caption else 0), (size * 0.56, size * 0.56)), img(ICON + icon, WHITE, ray=False)])]
    if caption:
        kids.append(obj("Caption", [rt((0, 0), (1, 0), (0, 16), (0, 30)), txt(caption, 20, 4, SOFT)]))
    return obj(name, [rt(amin, None, pos, (size, size), pivot), img(PANEL, DARK, True), buttonComp(onclick, (0.85, 0.9, 1, 1))],
               kids, id=id)


def prefabButton(name, id, label, onclick, pos, size=(420, 110), color=None):
    o = {"instance": "prefabs/MenuButton.json", "id": id, "name": name, "overrides": [
        {"path": "", "component": "RectTransform", "fields": {"anchoredPosition": list(pos), "sizeDelta": list(size)}},
        {"path": "", "component": "Button", "fields": {"onClick": onclick}},
        {"path": "Label", "component": "Text", "fields": {"text": label}}]}
    if color:
        o["overrides"].append({"path": "", "component": "Image", "fields": {"color": list(color)}})
    return o


def dialog(name, id, title, panelSize, kids, component=None, slide=1):
    """A full-screen shade that takes every tap, with a sliding panel in the middle."""
    comps = [stretch(), img(None, (0, 0, 0, 0.6))]
    if component:
        comps.append(component)
    panel = obj("Panel", [rt((0.5, 0.5), None, (0, 0), panelSize), img(PANEL, NAVY, True), {"type": "UISliding", "fields": {"slideType": slide, "smooth": 0.25}}],
                [obj("Title", [rt((0.5, 1), None, (0, -70), (panelSize[0] - 80, 100)), txt(title, 62, 4, WHITE, shadow=True)])] + kids)
    return obj(name, comps, [panel], id=id, active=False)


def choiceToggle(name, id, group, title, body, icon, pos, size=(300, 330)):
    """A card of a choice panel: icon, name and a line of text, with a check badge while it is chosen."""
    return obj(name, [rt((0.5, 0.5), None, pos, size), img(PANEL, (0.16, 0.2, 0.32, 1), True),
                      {"type": "Toggle", "fields": {"isOn": False, "group": group, "graphic": id + "Check",
                                                     "highlightedColor": [1.12, 1.12, 1.18, 1]}}], [
        obj("Chosen", [stretch(), img(PANEL, ORANGE, True, ray=False)], id=id + "Check"),
        obj("Icon", [rt((0.5, 1), None, (0, -95), (120, 120)), img(ICON + icon, WHITE, ray=False)]),
        obj("Name", [rt((0, 0), (1, 0), (0, 120), (-20, 60)), txt(title, 42, 4, WHITE, shadow=True)]),
        obj("Body", [rt((0, 0), (1, 0), (0, 55), (-30, 70)), txt(body, 24, 4, SOFT, bold=False)]),
    ], id=id)


def navigator(first):
    return {"type": "MenuNavigator", "fields": {"highlight": "selectionFrame", "firstSelected": first, "padding": 6}}


def selectionFrame():
    # Last child of the canvas, so that it is drawn over every panel; taps go through it.
    return obj("SelectionFrame", [rt((0, 0), None, (0, 0), (100, 100)), img(FRAME, (1, 0.84, 0.25, 1), True, ray=False)],
               id="selectionFrame", active=False)


def coinsBadge(pos, valueId):
    return obj("Coins", [rt((1, 1), None, pos, (300, 100), (1, 1)), img(PANEL, DARK, True)], [
        obj("Icon", [rt((0, 0.5), None, (52, 0), (66, 66)), img(ICON + "coin.png", (1, 0.8, 0.2, 1), ray=False)]),
        obj("Value", [rt((0, 0), (1, 1), (40, 0), (-100, 0)), txt("0", 50, 5, (1, 0.92, 0.55, 1), shadow=True)], id=valueId)])


def write(path, data):
    with open(os.path.join(ROOT, path), 'w') as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def material(name, fields):
    with open(os.path.join(ROOT, 'materials', name + '.json'), 'w') as f:
        f.write(json.dumps(fields) + "\n")


# ---------------- the main menu ----------------
MM = "MainMenuButtonsHandler"
material("menu_stand", {"name": "Menu Stand", "color": [0.16, 0.17, 0.21, 1], "glossiness": 0.85})
material("menu_stand_glow", {"name": "Menu Stand Glow", "color": [1, 0.62, 0.14, 1], "emissionColor": [0.9, 0.38, 0.05]})

# A car on a slowly turning stand in the middle of the avenue, the city behind it.
STAND = (0, 0, -20)
wheels = [obj("Wheel" + n, [{"type": "MeshRenderer", "fields": {"mesh": "models/generated/wheel.obj",
                                                              "materials": ["materials/wheel_tyre.json", "materials/wheel_rim.json"]}}],
              pos=p, rot=(0, 180 if p[0] > 0 else 0, 0))
          for n, p in [("FL", (-0.83, 0.33, 1.3)), ("FR", (0.83, 0.33, 1.3)), ("RL", (-0.83, 0.33, -1.3)), ("RR", (0.83, 0.33, -1.3))]]
# The player's own car: the garage's paint and wheel design are fitted when the menu starts.
car = obj("Car", [{"type": "ApplyVehicleColor"},
                  {"type": "ApplyWheelDesign", "fields": {"designs": "garage/wheel_designs.json", "wheels": "menuWheels"}}], [
    obj("Body", [{"type": "MeshRenderer", "fields": {"mesh": "models/generated/car_body.obj", "materials": [
        "materials/car_body_paint.json", "materials/car_glass.json", "materials/car_trim.json", "materials/car_headlights.json",
        "materials/car_taillights.json", "materials/car_brakelights.json"], "castShadows": True}}], tag="VehicleBody"),
    obj("Wheels", [], wheels, id="menuWheels")], pos=(0, 0.3, 0))
stand = obj("Showcase", [], [
    obj("Glow", [{"type": "MeshRenderer", "fields": {"primitive": "cylinder", "materials": ["materials/menu_stand_glow.json"]}}],
        pos=(0, 0.05, 0), scale=(7.4, 0.1, 7.4)),
    obj("Turntable", [{"type": "TyreSpin", "fields": {"speed": 14, "y": 1}}], [
        obj("Disc", [{"type": "MeshRenderer", "fields": {"primitive": "cylinder", "materials": ["materials/menu_stand.json"], "castShadows": True}}],
            pos=(0, 0.15, 0), scale=(7, 0.15, 7)),
        car], rot=(0, 210, 0))], pos=STAND)

modeNames = [("Career", "modeCareer", "CAREER", "Ten levels across the city", "trophy.png"),
             ("Drift", "modeDrift", "DRIFT", "Slide freely on the open lot", "drift.png"),
             ("Parking", "modeParking", "PARKING", "Park in tight spots", "parking.png")]
modePanel = dialog("ModeSelection", "modeSelection", "GAME MODE", (1160, 620), [
    obj("ModeGroup", [{"type": "ToggleGroup", "fields": {"allowSwitchOff": False}}], id="modeGroup")] +
    [choiceToggle(n, i, "modeGroup", t, b, ic, (-350 + 350 * k, 10)) for k, (n, i, t, b, ic) in enumerate(modeNames)] +
    [button("Back", "DONE", [call("controller", MM, "ModeSelectionBackButtonPressed")], (0.5, 0), (0, 36), (320, 96), pivot=(0.5, 0),
            icon="check.png", fs=40)])

dayNames = [("Day", "dayTime0", "DAY", "Bright streets, long views", "sun.png"),
            ("Night", "dayTime1", "NIGHT", "Street lights and headlights", "moon.png")]
# The choice lights the career levels; the parking levels have their own hour and the drift arena
# its daylight, which the line under the cards says (a player chose night and met a sunny lot).
dayPanel = dialog("DayTimeSelection", "dayTimeSelection", "TIME OF DAY", (820, 690), [
    obj("DayGroup", [{"type": "ToggleGroup", "fields": {"allowSwitchOff": False}}], id="dayGroup")] +
    [choiceToggle(n, i, "dayGroup", t, b, ic, (-175 + 350 * k, 45)) for k, (n, i, t, b, ic) in enumerate(dayNames)] +
    [obj("Note", [rt((0.5, 0), None, (0, 150), (740, 44), pivot=(0.5, 0)),
                  txt("For the career levels: parking and drift keep their own light", 26, 4, SOFT, bold=False)])] +
    [button("Back", "DONE", [call("controller", MM, "DayNightBackButtonPressed")], (0.5, 0), (0, 36), (320, 96), pivot=(0.5, 0),
            icon="check.png", fs=40)])

SO = "SettingsOptionsPanel"


def stepRow(name, label, handler, valueId, x, y, barId=None, setting=None):
    """A settings row: its name, then the value between a smaller and a larger button. A row with a
    range of numbers (`setting` names its key) draws its value as a bar behind the text, and the bar
    is a slider: drag it with the mouse, or select it and press Left or Right."""
    w, h = 560, 66
    value = [obj("Text", [stretch(), txt("", 28, 4, WHITE)], id=valueId)]
    comps = [rt((0, 0.5), None, (405, 0), (190, 58))]
    if setting:
        value = [obj("Bar", [stretch(4), img(None, (0.05, 0.07, 0.13, 1), ray=False)], [
            obj("Fill", [rt((0, 0), (1, 1), (0, 0), (0, 0), (0, 0.5)), img(None, (1, 0.62, 0.14, 0.55), ray=False)], id=barId)])] + value
        comps += [img(PANEL, (0.2, 0.25, 0.4, 1), True), buttonComp([], (1.2, 1.2, 1.3, 1)),
                  {"type": "SettingsSlider", "fields": {"panel": "settings", "setting": setting, "fill": barId}}]
    return obj(name, [rt((0.5, 1), None, (x, y), (w, h))], [
        obj("Label", [rt((0, 0), (0, 1), (120, 0), (240, 0)), txt(label, 26, 3, (0.85, 0.88, 0.98, 1))]),
        button("Less", "<", [call("settings", SO, handler, -1)], (0, 0.5), (275, 0), (62, 58), STEEL, fs=32),
        obj("Value", comps, value),
        button("More", ">", [call("settings", SO, handler, 1)], (0, 0.5), (535, 0), (62, 58), STEEL, fs=32)])


LEFT, RIGHT = -290, 290
settingsRows = [
    stepRow("MusicVolume", "MUSIC", "MusicVolumePressed", "musicVolumeValue", LEFT, -385, "musicVolumeFill", "musicVolume"),
    stepRow("EffectsVolume", "EFFECTS", "EffectsVolumePressed", "effectsVolumeValue", LEFT, -463, "effectsVolumeFill", "effectsVolume"),
    stepRow("WindowMode", "WINDOW", "WindowModePressed", "windowModeValue", LEFT, -541),
    stepRow("Resolution", "RESOLUTION", "ResolutionPressed", "resolutionValue", LEFT, -619),
    stepRow("RenderScale", "RENDER SCALE", "RenderScalePressed", "renderScaleValue", RIGHT, -385, "renderScaleFill", "renderScale"),
    stepRow("FrameLimit", "FRAME LIMIT", "FrameLimitPressed", "frameLimitValue", RIGHT, -463, "frameLimitFill", "frameLimit"),
    stepRow("FieldOfView", "FIELD OF VIEW", "FieldOfViewPressed", "fieldOfViewValue", RIGHT, -541, "fieldOfViewFill", "fieldOfView"),
    stepRow("UiScale", "TEXT SIZE", "UiScalePressed", "uiScaleValue", RIGHT, -619, "uiScaleFill", "uiScale"),
]
settingsPanel = {"type": SO, "fields": {k: k for k in [
    "musicVolumeValue", "effectsVolumeValue", "windowModeValue", "resolutionValue", "renderScaleValue", "frameLimitValue",
    "fieldOfViewValue", "uiScaleValue", "musicVolumeFill", "effectsVolumeFill"]}}

# Within 1180 x 900 canvas units, so that it fits whatever text size the player picks.
settings = dialog("SettingsPanel", "settings", "SETTINGS", (1180, 900), [
    obj("QualityLabel", [rt((0, 1), (1, 1), (0, -140), (-80, 50)), txt("GRAPHICS QUALITY", 34, 4, (0.85, 0.88, 0.98, 1))]),
    obj("Quality", [rt((0.5, 1), None, (0, -230), (1000, 120)), {"type": "ToggleGroup", "fields": {"allowSwitchOff": False}}], [
        {"instance": "prefabs/QualityToggle.json", "id": qid, "name": qn, "overrides": [
            {"path": "", "component": "RectTransform", "fields": {"anchoredPosition": [x, 0], "sizeDelta": [300, 100]}},
            {"path": "", "component": "Toggle", "fields": {"group": "qualityGroup"}},
            {"path": "Label", "component": "Text", "fields": {"text": qn.upper()}}]}
        for qid, qn, x in [("qLow", "Low", -330), ("qMedium", "Medium", 0), ("qHigh", "High", 330)]], id="qualityGroup"),
    obj("QualityHint", [rt((0, 1), (1, 1), (0, -314), (-120, 40)), txt("Lower quality runs smoother on older machines.", 26, 4, (0.75, 0.78, 0.9, 0.85), bold=False)]),
] + settingsRows + [
    obj("SupportLabel", [rt((0, 1), (1, 1), (0, -690), (-80, 40)), txt("SUPPORT THE GAME", 28, 4, (0.85, 0.88, 0.98, 1))]),
    button("Banner", "SHOW BANNER", [call("controller", MM, "Banner")], (0.5, 1), (-200, -748), (340, 70), STEEL, fs=30),
    button("Interstitial", "WATCH AN AD", [call("controller", MM, "Interstitial")], (0.5, 1), (200, -748), (340, 70), STEEL, fs=30),
    button("Back", "BACK", [call("controller", "SettingsController", "BackButtonPressed")], (0.5, 0), (0, 24), (300, 80),
           pivot=(0.5, 0), icon="back.png", fs=36),
    controls_button(button, STEEL)], component=settingsPanel)
controlsPanel, controlsController = controls_screen()

exitDialog = dialog("ExitDialogue", "exitDialog", "QUIT ZELVORA?", (900, 460), [
    obj("Body", [rt((0.5, 1), None, (0, -170), (800, 80)), txt("See you on the road soon.", 36, 4, (0.88, 0.91, 1, 1), bold=False)]),
    button("Yes", "QUIT", [call("exitDialog", "ExitButtonMainMenuHandler", "ExitGameplayYesPressed")], (0.5, 0.5), (-190, -120), (300, 100), STEEL),
    button("No", "STAY", [call("exitDialog", "ExitButtonMainMenuHandler", "ExitGameplayNoPressed")], (0.5, 0.5), (190, -120), (300, 100))],
    component={"type": "ExitButtonMainMenuHandler"})


def switchRow(label, name, id, music, y):
    return [obj(label, [rt((0, 0.5), None, (40, y), (200, 60), (0, 0.5)), txt(label.replace("Label", "").upper(), 34, 3)]),
            {"instance": "prefabs/SoundSwitch.json", "id": id, "name": name, "overrides": [
                {"path": "", "component": "RectTransform", "fields": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5],
                                                                      "anchoredPosition": [-30, y], "sizeDelta": [130, 62]}},
                {"path": "Track", "component": "ToggleController", "fields": {"IsMusicToggle": music}},
                {"path": "Track/Handle", "component": "RectTransform", "fields": {"sizeDelta": [50, 50]}}]}]


# The panels the menu opens over itself: the back key closes them first, and the banner ad stays
# away while one shows (it would cover its top).
PANELS = ["modeSelection", "dayTimeSelection", "settings", "controlsScreen", "exitDialog"]
HINT = "Arrows or pad to choose  \u2022  Enter or A to press  \u2022  Esc to %s"
mainButtons = [
    button("Play", "PLAY", [call("controller", MM, "PlayButtonPressed")], (1, 0), (-70, 70), (520, 170), pivot=(1, 0), id="playButton",
           icon="play.png", fs=78),
    button("Garage", "GARAGE", [call("controller", MM, "GarageButtonPressed")], (0, 0.5), (60, 150), (470, 108), STEEL, (0, 0.5), icon="wrench.png"),
    button("Showroom", "SHOWROOM", [call("controller", MM, "ShowroomButtonPressed")], (0, 0.5), (60, 22), (470, 108), STEEL, (0, 0.5), icon="car.png"),
    button("Mode", "GAME MODE", [call("controller", MM, "ModeSelectionButtonPressed")], (0, 0.5), (60, -106), (470, 108), STEEL, (0, 0.5),
           icon="flag.png", sub="CAREER", subId="modeLabel"),
    button("DayNight", "TIME OF DAY", [call("controller", MM, "DayNightButtonPressed")], (0, 0.5), (60, -234), (470, 108), STEEL, (0, 0.5),
           icon="sun.png", sub="DAY", subId="dayTimeLabel"),
    iconButton("Settings", "gear.png", [call("controller", "SettingsController", "SettingsButtonPressed")], (1, 1), (-170, -40), pivot=(1, 1), id="settingsButton"),
    iconButton("Quit", "power.png", [call("controller", "MainMenuBackHandler", "GameExitButtonPressed")], (1, 1), (-40, -40), pivot=(1, 1), id="quitButton"),
]

# The smallest canvas the menus' layouts fit (a 4:3 window gives 1663 x 1247 units, a 16:9 one
# 1920 x 1080): a larger text size stops there, as on a smaller one the title's subtitle went under
# the buttons, the settings' title off the top and the level list's Back over its second row.
MENU_LAYOUT = [1600, 1080]

canvas = obj("Canvas", [{"type": "Canvas", "fields": {"sortingOrder": 0, "minLayoutSize": MENU_LAYOUT}}, navigator("playButton")], [
    obj("Vignette", [stretch(), img(GLOW, (0.02, 0.03, 0.08, 0.0), ray=False)]),
    obj("LeftShade", [rt((0, 0), (0, 1), (330, 0), (660, 0)), img(None, (0.03, 0.05, 0.1, 0.42), ray=False)]),
    # Below the height of the banner ad, which narrow screens stretch across the title's corner.
    obj("Title", [rt((0, 1), None, (60, -112), (620, 110), (0, 1)), txt("ZELVORA", 92, 3, WHITE, shadow=True)]),
    obj("Subtitle", [rt((0, 1), None, (66, -222), (600, 46), (0, 1)), txt("DRIVE  \u2022  PARK  \u2022  DRIFT", 30, 3, (1, 0.8, 0.35, 1))]),
    coinsBadge((-40, -170), "coinsValue"),
    obj("Audio", [rt((1, 1), None, (-40, -290), (390, 180), (1, 1)), img(PANEL, DARK, True)],
        switchRow("SoundLabel", "SoundSwitch", "soundSwitch", False, 42) + switchRow("MusicLabel", "MusicSwitch", "musicSwitch", True, -42),
        id="audioCard"),
    obj("Menu", [stretch()], mainButtons),
    obj("Links", [rt((0, 0), None, (60, 50), (420, 120), (0, 0))], [
        iconButton("RateUs", "star.png", [call("controller", MM, "RateUs")], (0, 0), (0, 0), 120, (0, 0), caption="RATE US"),
        iconButton("MoreGames", "grid.png", [call("controller", MM, "MoreApps")], (0, 0), (140, 0), 120, (0, 0), caption="MORE"),
        iconButton("Privacy", "shield.png", [call("controller", MM, "PrivacyPolicy")], (0, 0), (280, 0), 120, (0, 0), caption="PRIVACY")]),
    # What Escape does now: with a panel open it closes the panel, only with none does it offer to quit.
    # Large enough to read on a 800x600 window (about 12 pixels high there), clear of PLAY.
    obj("Hint", [rt((0.5, 0), None, (0, 20), (760, 48), (0.5, 0)), img(PANEL, (0.03, 0.05, 0.1, 0.7), True, ray=False),
                 {"type": "BackKeyHint", "fields": {
                     "label": "menuHint", "panels": PANELS,
                     "withoutPanel": HINT % "quit", "withPanel": HINT % "close"}}], [
        obj("Text", [stretch(), txt(HINT % "quit", 24, 4, (0.92, 0.95, 1, 0.95), bold=False)], id="menuHint")]),
    modePanel, dayPanel, settings, controlsPanel, exitDialog,
    selectionFrame()], id="canvas")

mainMenu = {"scene": "MainMenu", "objects": [
    obj("Sun", [{"type": "Light", "fields": {"type": 0, "color": [1, 0.96, 0.88, 1], "intensity": 1.1, "shadows": True}}], id="sun", rot=(38, -140, 0)),
    obj("Environment", [{"type": "Environment"}]),
    obj("Sky", [{"type": "SkyCycle", "fields": {"cycleHour": 13.0, "sun": "sun", "windowMaterials": ["materials/facade.json"]}}], id="sky"),
    obj("MainCamera", [{"type": "Camera", "fields": {"fieldOfView": 38, "farClip": 900}}], tag="MainCamera",
        pos=(STAND[0] - 2.4, 2.5, STAND[2] - 12), rot=(7, 6, 0)),
    {"instance": "prefabs/world/environment_city.json", "id": "city"},
    stand,
    canvas,
    obj("MainMenuController", [
        {"type": MM, "fields": {"modeToggles": ["modeCareer", "modeDrift", "modeParking"], "dayTimeToggles": ["dayTime0", "dayTime1"],
                                "modeSelection": "modeSelection", "dayTimeSelection": "dayTimeSelection", "coinsText": "coinsValue",
                                "modeLabel": "modeLabel", "dayTimeLabel": "dayTimeLabel", "skyManager": "sky"}},
        {"type": "MainMenuBackHandler", "fields": {"ExitDialogue": "exitDialog"}},
        {"type": "SettingsController", "fields": {"settingsScreen": "settings", "qualityToggles": ["qLow", "qMedium", "qHigh"]}},
        {"type": "ApplySettings"}], id="controller"),
    obj("InterstitialAds", [{"type": "InterstitialAds"}, {"type": "BannerUnderPanels", "fields": {"panels": PANELS}}]),
    controlsController,
]}
write("scenes/MainMenu.json", mainMenu)


# ---------------- the level list ----------------
SSB = "SelectionSceneButtons"


def levelButton(j, x, y):
    n = j + 1
    return obj("Level%d" % n, [rt((0.5, 0.5), None, (x, y), (250, 250)), img(PANEL, (0.16, 0.2, 0.34, 1), True),
                               buttonComp([call("levels", SSB, "LevelDidSelected", j)], (1.15, 1.15, 1.2, 1)),
                               {"type": "LevelSelectionButton", "fields": {"Lock": "lock%d" % n, "t": "label%d" % n, "selectedMark": "picked%d" % n}}], [
        obj("Picked", [stretch(-6), img(PANEL, ORANGE, True, ray=False)], id="picked%d" % n, active=False),
        obj("Face", [stretch(6), img(PANEL, (0.2, 0.26, 0.44, 1), True, ray=False)]),
        obj("Caption", [rt((0, 1), (1, 1), (0, -40), (0, 40)), txt("LEVEL", 26, 4, SOFT)]),
        obj("Number", [rt((0, 0), (1, 1), (0, -12), (0, -60)), txt(str(n), 104, 4, WHITE, shadow=True)], id="label%d" % n),
        obj("Lock", [stretch(6), img(PANEL, (0.07, 0.08, 0.14, 1), True, ray=False)], [
            obj("Icon", [rt((0.5, 0.5), None, (0, 6), (110, 110)), img(ICON + "lock.png", (1, 0.82, 0.35, 1), ray=False)]),
            obj("Text", [rt((0, 0), (1, 0), (0, 34), (0, 34)), txt("LOCKED", 24, 4, (1, 0.82, 0.35, 1))])], id="lock%d" % n),
    ], id="level%d" % n)


def levelList(sceneName):
    grid = [levelButton(j, -600 + 300 * (j % 5), 150 - 300 * (j // 5)) for j in range(10)]
    canvas = obj("Canvas", [{"type": "Canvas", "fields": {"sortingOrder": 0, "minLayoutSize": MENU_LAYOUT}}, navigator("level1")], [
        # The splash's backdrop, reaching 55 % of the screen's height below it: its horizon glows
        # behind the lower row of levels and its road's dashed line stays off screen (it showed as
        # stray yellow bars round the picked level's label).
        obj("Backdrop", [rt((0, -0.55), (1, 1), (0, 0), (0, 0)), img("ui/generated/backdrop.png", (0.75, 0.78, 0.9, 1))]),
        obj("Glow", [rt((0.5, 0.5), None, (0, 40), (1800, 900)), img(GLOW, (0.4, 0.55, 1, 0.18), ray=False)]),
        # Below the menu's banner, which stays up at the top centre.
        obj("Title", [rt((0.5, 1), None, (0, -125), (1200, 100), (0.5, 1)), txt("CHOOSE A LEVEL", 76, 4, WHITE, shadow=True)]),
        obj("Subtitle", [rt((0.5, 1), None, (0, -228), (1200, 46), (0.5, 1)),
                         txt("Finish a level to open the next one", 32, 4, (1, 0.8, 0.35, 1), bold=False)]),
        obj("Levels", [rt((0.5, 0.5), None, (0, -75), (1500, 560))], grid, id="levelGrid"),
        obj("PickedLevel", [rt((0.5, 0), None, (0, 60), (520, 90), (0.5, 0)), img(PANEL, (0.05, 0.07, 0.12, 0.95), True, ray=False)], [
            obj("Text", [stretch(), txt("PICK A LEVEL", 40, 4, (1, 0.85, 0.45, 1), shadow=True)], id="pickedText")]),
        # Clear of the second row of levels above it (its bottom is 190 units up).
        button("Next", "START", [call("levels", SSB, "NextButtonPressed")], (1, 0), (-70, 45), (420, 130), pivot=(1, 0),
               id="nextButton", icon="play.png", fs=64, active=False),
        button("Back", "MENU", [call("levels", SSB, "BackButtonPress")], (0, 0), (70, 60), (320, 110), STEEL, pivot=(0, 0),
               icon="back.png", fs=46),
        selectionFrame()], id="canvas")
    return {"scene": sceneName, "objects": [
        canvas,
        obj("LevelSelection", [
            {"type": SSB, "fields": {"LevelButtonStyleParents": ["levelGrid"], "nextButton": "nextButton", "pickedLevelText": "pickedText",
                                     "navigator": "canvas"}},
            {"type": "SelectionScreenBackHandler"}], id="levels"),
    ]}


write("scenes/LevelSelection.json", levelList("LevelSelection"))
write("scenes/LevelSelect.json", levelList("LevelSelect"))
print("ok")
