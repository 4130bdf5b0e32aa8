# Building blocks of generated scene files: UI rectangles, images, texts, objects and bound calls,
# written the way the scene loader reads them. Imported by the scene generators of this folder.
WHITE = (1, 1, 1, 1)


def rt(amin, amax=None, pos=(0, 0), size=(100, 100), pivot=None):
    f = {"anchorMin": list(amin), "anchorMax": list(amax or amin), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot is not None:
        f["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": f}


def stretch(inset=0):
    return rt((0, 0), (1, 1), (0, 0), (-2 * inset, -2 * inset))


def img(sprite=None, color=WHITE, sliced=False, ray=True):
    f = {"color": list(color)}
    if sprite:
        f["sprite"] = sprite
    if sliced:
        f.update({"type": 1, "spriteBorder": [24, 24, 24, 24]})
    if not ray:
        f["raycastTarget"] = False
    return {"type": "Image", "fields": f}


def txt(text, size=40, align=4, color=WHITE, bold=True, shadow=False):
    f = {"text": text, "fontSize": size, "alignment": align, "color": list(color), "raycastTarget": False}
    if bold:
        f["fontStyle"] = 1
    if shadow:
        f.update({"effect": 1, "effectColor": [0, 0, 0, 0.55], "effectDistance": [3, -3]})
    return {"type": "Text", "fields": f}


def obj(name, comps=None, children=None, id=None, active=None, tag=None, pos=None, rot=None, scale=None):
    o = {"name": name}
    if id:
        o["id"] = id
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = list(pos)
    if rot is not None:
        o["rotation"] = list(rot)
    if scale is not None:
        o["scale"] = list(scale)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def call(target, comp, method, arg=None):
    c = {"target": target, "component": comp, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c
