# Building blocks for the scene generators: objects, UI rectangles, images, labels, buttons and the
# overlay panels of a level scene, written as the scene files spell them.
import json

from detail_levels import add_detail_levels

PANEL = "ui/generated/panel_rounded.png"
CIRCLE = "ui/generated/circle.png"
HUD = "ui/generated/hud/"
DARK = (0.06, 0.08, 0.14, 0.78)
ORANGE = (1, 0.62, 0.14, 1)
LIGHT = (0.75, 0.82, 1, 1)
GBH = "GameplayButtonsHandler"


def write(path, data):
    with open(path, 'w') as f:
        json.dump(add_detail_levels(data), f, indent=1)


def obj(name, comps=None, children=None, id=None, active=None, tag=None, pos=None, rot=None, scale=None, layer=None):
    o = {"name": name}
    if id: o["id"] = id
    if tag: o["tag"] = tag
    if layer is not None: o["layer"] = layer
    if active is not None: o["active"] = active
    if pos is not None: o["position"] = [round(v, 3) for v in pos]
    if rot is not None: o["rotation"] = [round(v, 3) for v in rot]
    if scale is not None: o["scale"] = [round(v, 3) for v in scale]
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o


def comp(kind, **fields):
    return {"type": kind, "fields": fields} if fields else {"type": kind}


def instance(prefab, name, pos, rot=0, id=None, overrides=None):
    o = {"instance": prefab, "name": name, "position": [round(v, 3) for v in pos], "rotation": [0, round(rot, 3), 0]}
    if id: o["id"] = id
    if overrides: o["overrides"] = overrides
    return o


def call(target, component, method, arg=None):
    c = {"target": target, "component": component, "method": method}
    if arg is not None: c["arg"] = arg
    return c


# ---- UI ----
def rt(amin, amax=None, pos=(0, 0), size=(100, 100), pivot=None):
    f = {"anchorMin": list(amin), "anchorMax": list(amax or amin), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot is not None: f["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": f}


def fill_rect():
    return rt((0, 0), (1, 1), (0, 0), (0, 0))


def img(sprite=None, color=(1, 1, 1, 1), sliced=False, ray=True):
    f = {"color": list(color)}
    if sprite: f["sprite"] = sprite
    if sliced: f.update({"type": 1, "spriteBorder": [24, 24, 24, 24]})
    if not ray: f["raycastTarget"] = False
    return {"type": "Image", "fields": f}


def txt(text, size=40, align=4, color=(1, 1, 1, 1), bold=True, shadow=False):
    f = {"text": text, "fontSize": size, "alignment": align, "color": list(color), "raycastTarget": False}
    if bold: f["fontStyle"] = 1
    if shadow: f.update({"effect": 1, "effectColor": [0, 0, 0, 0.55], "effectDistance": [3, -3]})
    return {"type": "Text", "fields": f}


def button(name, label, onclick, pos, size=(360, 100), color=ORANGE, id=None, amin=(0.5, 0.5),
           textcolor=(0.12, 0.07, 0.02, 1), fs=42, active=None):
    return obj(name, [rt(amin, None, pos, size), img(PANEL, color, True),
                      {"type": "Button", "fields": {"onClick": onclick, "highlightedColor": [1, 0.93, 0.85, 1],
                                                    "pressedColor": [0.8, 0.7, 0.6, 1]}}],
               [obj("Label", [fill_rect(), txt(label, fs, 4, textcolor)])], id=id, active=active)


def icon_button(name, icon, onclick, pos, id=None, icon_id=None, size=110, amin=(1, 1)):
    return obj(name, [rt(amin, None, pos, (size, size), pivot=amin), img(PANEL, DARK, True),
                      {"type": "Button", "fields": {"onClick": onclick, "highlightedColor": [0.85, 0.9, 1, 1],
                                                    "pressedColor": [0.6, 0.65, 0.75, 1]}}],
               [obj("Icon", [rt((0.5, 0.5), None, (0, 0), (size * 0.62, size * 0.62)), img(HUD + icon, ray=False)],
                    id=icon_id)], id=id)


def star(x, y, s=90):
    return obj("Star", [rt((0.5, 1), None, (x, y), (s, s)), img(HUD + "star.png", (1, 0.8, 0.2, 1), ray=False)])


def overlay(name, id, title, subtitle, title_color, buttons, extra=None, height=560, slide=1):
    """A full-screen dimmed overlay with a sliding panel: title, body text, extras, buttons."""
    kids = [obj("Title", [rt((0.5, 1), None, (0, -70), (900, 110)), txt(title, 76, 4, title_color, shadow=True)]),
            obj("Body", [rt((0.5, 1), None, (0, -190), (860, 150)), txt(subtitle, 36, 4, (0.88, 0.91, 1, 1), bold=False)])]
    kids += (extra or []) + buttons
    panel = obj("Panel", [rt((0.5, 0.5), None, (0, 0), (1000, height)), img(PANEL, (0.09, 0.12, 0.22, 0.97), True),
                          comp("UISliding", slideType=slide)], kids)
    return obj(name, [fill_rect(), img(None, (0, 0, 0, 0.6))], [panel], id=id, active=False)


def hud_slot(name, icon, value_id, value, pos, id=None, active=None, anchor=(0.5, 1), size=(300, 100), fs=50):
    """A dark rounded slot with an icon and a value label (the countdown, the checkpoints)."""
    return obj(name, [rt(anchor, None, pos, size, pivot=anchor), img(PANEL, DARK, True)], [
        obj("Icon", [rt((0, 0.5), None, (55, 0), (62, 62)), img(HUD + icon, ray=False)]),
        obj("Value", [rt((0, 0), (1, 1), (35, 0), (-70, 0)), txt(value, fs, 4, shadow=True)], id=value_id)],
        id=id, active=active)
