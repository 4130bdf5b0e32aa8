# The controls screen: a table of every action in content/input/bindings.json with its key, second
# key, pad control and second pad control (each a button that waits for a new one), the three
# steering sliders, the vibration switch and "Reset to defaults". menu_scenes.py puts the panel on
# the menu's canvas, the CONTROLS button on the settings panel and the screen's component beside
# them; the level scenes put the same screen over their pause screen.
import json
import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_parts import rt, stretch, img, txt, obj, call, WHITE  # noqa: E402

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')
PANEL = "ui/generated/panel_rounded.png"
FRAME = "ui/generated/frame_rounded.png"
ICON = "ui/generated/hud/"
NAVY = (0.09, 0.12, 0.22, 1)
CELL = (0.75, 0.82, 1, 1)
ORANGE = (1, 0.62, 0.14, 1)
INK = (0.12, 0.07, 0.02, 1)
SOFT = (0.86, 0.9, 1, 0.9)
HEAD = (1, 0.8, 0.35, 1)
CS = "ControlsScreen"
TARGET = "controlsController"

ROW = 66    # distance between rows, canvas units
TOP = -215  # the first row's centre below the panel's top
# (width, x from the table's left edge): the action's name (its left end), then the centres of the
# key, second key, pad and second pad cells. A table is 800 wide; two stand side by side in a panel
# that fits the canvas of a 4:3 screen too (1663 units wide at 800x600). Long names of pad controls
# ("Right stick right") take two lines of their cell.
COLS = [(235, 15), (110, 315), (110, 432), (136, 584), (136, 727)]
RIGHT = 830  # the second table's left edge


def _button(name, onclick, pos, size, color, kids, id=None, amin=(0, 1)):
    comp = {"type": "Button", "fields": {"onClick": onclick, "highlightedColor": [1, 0.93, 0.85, 1], "pressedColor": [0.8, 0.7, 0.6, 1]}}
    return obj(name, [rt(amin, None, pos, size), img(PANEL, color, True), comp], kids, id=id)


def _cell(row, column, x, y, w, rows):
    # The first three columns are cells row * 3 + column; the second pad column follows them all.
    cell = row * 3 + column if column < 3 else rows * 3 + row
    label_id = "controls%s%d" % (["Key", "Alt", "Pad", "AltPad"][column], row)
    return _button("Cell%d" % cell, [call(TARGET, CS, "BindingSelected", cell)], (x, y), (w, 54), CELL,
                   [obj("Label", [stretch(4), txt("-", 24 if column < 2 else 20, 4, INK)], id=label_id)])


def _table(rows, left, title, top, count):
    """A column of action rows under a title; `rows` are (row number, action) of `count` in all."""
    out = [obj(title.title(), [rt((0, 1), None, (left + 20, top + 95), (600, 50), (0, 0.5)), txt(title.upper(), 34, 3, HEAD)])]
    for k, t in [(1, "KEY"), (2, "2ND KEY"), (3, "PAD"), (4, "2ND PAD")]:
        out.append(obj("Head" + t.replace(" ", ""), [rt((0, 1), None, (left + COLS[k][1], top + 50), (COLS[k][0], 36)),
                                                     txt(t, 22, 4, SOFT)]))
    for i, (row, action) in enumerate(rows):
        y = top - ROW * i
        out.append(obj("Action%d" % row, [rt((0, 1), None, (left + 20, y), (COLS[0][0], 54), (0, 0.5)),
                                          txt(action["label"].upper(), 22, 3, WHITE)]))
        for column in range(4):
            width, x = COLS[column + 1]
            out.append(_cell(row, column, left + x, y, width, count))
    return out


def _slider(number, label, left, y, slider_ids):
    fill_id, value_id, bar_id = slider_ids
    bar = _button("Bar", [call(TARGET, CS, "SliderTapped", number)], (left + 520, y), (230, 40), (0.16, 0.2, 0.32, 1), [
        obj("Fill", [stretch(5), {"type": "Image", "fields": {"sprite": PANEL, "color": list(ORANGE), "type": 3, "fillMethod": 0,
                                                              "fillOrigin": 0, "fillAmount": 0.5, "raycastTarget": False}}], id=fill_id)],
                  id=bar_id)
    step = lambda name, text, method, x: _button(name, [call(TARGET, CS, method, number)], (left + x, y), (64, 54), CELL,
                                                  [obj("Label", [stretch(), txt(text, 34, 4, INK)])])
    return obj("Slider%d" % number, [rt((0, 0), (1, 1), (0, 0), (0, 0))], [
        obj("Label", [rt((0, 1), None, (left + 20, y), (300, 54), (0, 0.5)), txt(label, 21, 3, WHITE)]),
        step("Less", "-", "SliderDownPressed", 365), bar, step("More", "+", "SliderUpPressed", 675),
        obj("Value", [rt((0, 1), None, (left + 755, y), (80, 54)), txt("", 26, 4, SOFT)], id=value_id)])


def controls_screen(frame=None, open_over=None):
    """(panel for the canvas, the controller object). On a canvas without a navigator of its own
    (a level's overlays), `frame` names the selection frame of the screen's own navigator; with
    `open_over` (the pause screen's id) the screen closes when that screen does."""
    with open(os.path.join(CONTENT, "input", "bindings.json")) as f:
        bindings = json.load(f)
    actions = bindings["actions"]
    numbered = list(enumerate(actions))
    menu = [(i, a) for i, a in numbered if "menu" in a.get("contexts", [])]
    driving = [(i, a) for i, a in numbered if (i, a) not in menu]
    titles = bindings.get("contexts", {})

    # The title sits at the left: the menu's banner ad may cover the top of the screen's middle.
    kids = [obj("Title", [rt((0, 1), None, (20, -55), (600, 80), (0, 0.5)), txt("CONTROLS", 56, 3, WHITE, shadow=True)])]
    kids += _table(driving, 0, titles.get("driving", "Driving"), TOP, len(actions))
    kids += _table(menu, RIGHT, titles.get("menu", "Menus"), TOP, len(actions))

    y0 = TOP - ROW * len(menu) - 40
    kids.append(obj("Feel", [rt((0, 1), None, (RIGHT + 20, y0 + 10), (600, 50), (0, 0.5)), txt("STEERING", 34, 3, HEAD)]))
    sliders = ["KEYS: STEERING SPEED", "PAD: STEERING SENSITIVITY", "PAD: STICK DEAD ZONE"]
    slider_ids = [("controlsFill%d" % n, "controlsValue%d" % n, "controlsBar%d" % n) for n in range(3)]
    for n, label in enumerate(sliders):
        kids.append(_slider(n, label, RIGHT, y0 - 50 - ROW * n, slider_ids[n]))
    yv = y0 - 50 - ROW * 3
    kids.append(obj("VibrationLabel", [rt((0, 1), None, (RIGHT + 20, yv), (460, 54), (0, 0.5)), txt("PAD: VIBRATE ON IMPACTS", 22, 3, WHITE)]))
    kids.append(_button("Vibration", [call(TARGET, CS, "VibrationPressed")], (RIGHT + 520, yv), (230, 54), CELL,
                        [obj("Label", [stretch(), txt("ON", 28, 4, INK)], id="controlsVibration")], id="controlsVibrationButton"))

    kids.append(obj("Message", [rt((0.5, 0), None, (0, 150), (1560, 56)), txt("", 32, 4, (1, 0.85, 0.45, 1))],
                    id="controlsMessage"))
    kids.append(_button("Reset", [call(TARGET, CS, "ResetPressed")], (-200, 40), (400, 90), CELL,
                        [obj("Label", [stretch(), txt("RESET TO DEFAULTS", 30, 4, INK)])], id="controlsReset", amin=(0.5, 0)))
    kids.append(_button("Back", [call(TARGET, CS, "BackPressed")], (220, 40), (320, 90), ORANGE,
                        [obj("Icon", [rt((0, 0.5), None, (50, 0), (54, 54)), img(ICON + "back.png", INK, ray=False)]),
                         obj("Label", [rt((0, 0), (1, 1), (30, 0), (-60, 0)), txt("BACK", 36, 4, INK)])],
                        id="controlsBack", amin=(0.5, 0)))
    panel = obj("Panel", [rt((0.5, 0.5), None, (0, 0), (1640, 1040)), img(PANEL, NAVY, True)], kids)
    # The shade takes every tap and hides the settings panel under the screen.
    # A canvas of its own: under a large text size it still keeps the room the two tables need
    # (the menus' smallest layout is 1200 x 900 units).
    comps = [stretch(), img(None, (0.02, 0.03, 0.06, 0.92)), {"type": "Canvas", "fields": {"minLayoutSize": [1680, 1080]}}]
    if frame:
        comps.append({"type": "MenuNavigator", "fields": {"highlight": frame, "firstSelected": "controlsBack", "padding": 6}})
    screen = obj("ControlsScreen", comps, [panel], id="controlsScreen", active=False)
    rows = range(len(actions))
    controller = obj("ControlsController", [{"type": CS, "fields": {
        "screen": "controlsScreen",
        "actions": [a["name"] for a in actions],
        "keyLabels": ["controlsKey%d" % r for r in rows],
        "altKeyLabels": ["controlsAlt%d" % r for r in rows],
        "padLabels": ["controlsPad%d" % r for r in rows],
        "altPadLabels": ["controlsAltPad%d" % r for r in rows],
        "message": "controlsMessage",
        "sliderFills": [s[0] for s in slider_ids],
        "sliderValues": [s[1] for s in slider_ids],
        "sliderBars": [s[2] for s in slider_ids],
        "vibrationLabel": "controlsVibration"}}], id=TARGET)
    if open_over:
        controller["components"][0]["fields"]["openOver"] = open_over
    return screen, controller


def controls_frame(frame_id):
    """The selection frame of a level's controls screen: the last child of its canvas."""
    return obj("ControlsFrame", [rt((0, 0), None, (0, 0), (100, 100)), img(FRAME, (1, 0.84, 0.25, 1), True, ray=False)],
               id=frame_id, active=False)


def controls_button(button, steel):
    """The settings panel's way in, built with the menu's own button style."""
    # Beside the panel's BACK, clear of the banner ad that may cover the top of the screen.
    return button("Controls", "CONTROLS", [call(TARGET, CS, "OpenPressed")], (0.5, 0), (370, 24), (300, 80), steel,
                  pivot=(0.5, 0), icon="steering.png", fs=32, id="controlsButton")
