#!/usr/bin/env python3
"""Prints the steering wheel of the player car's cockpit with the driver's ten grips, as the JSON
object that goes under "Cockpit" in content/prefabs/vehicle/player_car.json, on the interior layer
(INTERIOR_LAYER, which only the cockpit view draws; the glass hides the inside from the others).

The wheel's pivot turns about its own y axis, which runs up the column towards the driver, so a
positive angle turns it clockwise as the driver sees it; its z axis points to twelve o'clock. The
grips ride on the pivot. Grips 2 and 3 of each hand are placed so that the hand's slide from grip 2
towards grip 3 ends exactly where it regrips (grip 3 turned by E(-60, 0, 30) and moved 0.078 m along
the grips' z axis), so nothing jumps when the wheel passes 110 degrees.

Usage: python3 tools/scenes/driver_grips.py > /tmp/wheel.json
"""
import json
import math


# Small vector and matrix helpers: the generator needs no outside packages.


def mm(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def mv(a, v):
    return [sum(a[i][k] * v[k] for k in range(3)) for i in range(3)]


def tr(a):
    return [[a[j][i] for j in range(3)] for i in range(3)]


def add(a, b, s=1.0):
    return [x + s * y for x, y in zip(a, b)]


def scale(a, s):
    return [x * s for x in a]


def norm(a):
    return math.sqrt(sum(x * x for x in a))


def unit(a):
    return scale(a, 1.0 / norm(a))


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def columns(x, y, z):
    return [[x[i], y[i], z[i]] for i in range(3)]

RIM = 0.18        # rim radius, metres
OUT = 0.045       # wrist outside the rim
BACK = 0.035      # wrist towards the driver
CHORD = 2 * 0.078  # grip 2 to the regrip point, along the grips' z axis


def rot_x(a):
    c, s = math.cos(a), math.sin(a)
    return [[1, 0, 0], [0, c, -s], [0, s, c]]


def rot_y(a):
    c, s = math.cos(a), math.sin(a)
    return [[c, 0, s], [0, 1, 0], [-s, 0, c]]


def rot_z(a):
    c, s = math.cos(a), math.sin(a)
    return [[c, -s, 0], [s, c, 0], [0, 0, 1]]


def euler_matrix(x, y, z):
    """The engine's Euler order: a turn about z, then x, then y (degrees)."""
    return mm(rot_y(math.radians(y)), mm(rot_x(math.radians(x)), rot_z(math.radians(z))))


def matrix_euler(m):
    x = math.asin(max(-1.0, min(1.0, -m[1][2])))
    y = math.atan2(m[0][2], m[2][2])
    z = math.atan2(m[1][0], m[1][1])
    return [round(math.degrees(v), 3) for v in (x, y, z)]


def quat(m):
    w = math.sqrt(max(0.0, 1 + m[0][0] + m[1][1] + m[2][2])) / 2
    x = math.copysign(math.sqrt(max(0.0, 1 + m[0][0] - m[1][1] - m[2][2])) / 2, m[2][1] - m[1][2])
    y = math.copysign(math.sqrt(max(0.0, 1 - m[0][0] + m[1][1] - m[2][2])) / 2, m[0][2] - m[2][0])
    z = math.copysign(math.sqrt(max(0.0, 1 - m[0][0] - m[1][1] + m[2][2])) / 2, m[1][0] - m[0][1])
    return [w, x, y, z]


def quat_matrix(q):
    n = math.sqrt(sum(v * v for v in q))
    w, x, y, z = (v / n for v in q)
    return [[1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)],
            [2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)],
            [2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)]]


def grip(theta_deg):
    """Wrist pose on the rim at a clock angle (clockwise from twelve as the driver sees it)."""
    t = math.radians(theta_deg)
    radial = [math.sin(t), 0.0, math.cos(t)]
    toward = [0.0, 1.0, 0.0]
    pos = add(scale(radial, RIM + OUT), toward, BACK)
    fingers = unit(add(scale(radial, -0.8), toward, -0.6))  # round the rim from outside
    tangent = [math.cos(t), 0.0, -math.sin(t)]  # clockwise along the rim
    y = scale(fingers, -1.0)
    x = tangent
    return pos, columns(x, y, cross(x, y))


def right_hand():
    g1 = grip(60)
    g2p, _ = grip(-30)
    # The regrip point lies on the wrist circle, CHORD further anticlockwise than grip 2.
    r = RIM + OUT
    delta = 2 * math.degrees(math.asin(CHORD / (2 * r)))
    g3e_p, g3e_r = grip(-30 - delta)
    zdir = unit(add(g2p, g3e_p, -1.0))  # the grips' z axis
    psi = math.atan2(zdir[0], zdir[2])  # a turn about the column
    frame = rot_y(psi)
    g3_p = add(g3e_p, zdir, -0.078)
    # The regrip rotation is grip 3's turned by E(-60, 0, 30) in the grips' frame.
    local_e = mm(tr(frame), g3e_r)
    g3_r = mm(frame, mm(local_e, tr(euler_matrix(-60, 0, 30))))
    # Grip 2's rotation: blended two thirds of the way to grip 3 it gives the regrip rotation.
    q3e, q3 = quat(g3e_r), quat(g3_r)
    if sum(a * b for a, b in zip(q3e, q3)) < 0:
        q3 = [-v for v in q3]
    g2_r = quat_matrix([3 * a - 2 * b for a, b in zip(q3e, q3)])
    # Grip 4 is where the twisted rest grip (R1 at its full 60 degrees) has slid 25 degrees on round
    # the rim: the slide starts a fifth of the way along, so it must start close by.
    g1_local = (mv(tr(frame), g1[0]), mm(tr(frame), g1[1]))
    twisted_p = add(g1_local[0], [0.078, 0.0, 0.0], -1.0)
    twisted_r = mm(g1_local[1], euler_matrix(-60, 0, 30))
    slide = rot_y(math.radians(25))
    g4 = (mv(frame, mv(slide, twisted_p)), mm(frame, mm(slide, twisted_r)))
    g5 = grip(170)
    poses = [g1, (g2p, g2_r), (g3_p, g3_r), g4, g5]
    return psi, frame, poses


MIRROR = [[-1.0, 0, 0], [0, 1.0, 0], [0, 0, 1.0]]

# The layer of the car's interior: the driving camera leaves it out of its chase and top-down views
# (GameplayCameraSwitch.interiorLayer), the test drive's far cameras by their culling mask.
INTERIOR_LAYER = 9


def on_layer(o, layer):
    """Puts `o` and everything under it on `layer`; returns `o`."""
    o["layer"] = layer
    for child in o.get("children", []):
        on_layer(child, layer)
    return o


def obj(name, pos, euler, children=None, obj_id=None):
    o = {"name": name, "position": [round(float(v), 4) for v in pos]}
    if obj_id:
        o["id"] = obj_id
    o["rotation"] = euler
    if children:
        o["children"] = children
    return o


def grips(side, frame, poses, mirror):
    out = []
    for k, (p, r) in enumerate(poses, start=1):
        if mirror:
            p, r = mv(MIRROR, p), mm(MIRROR, mm(r, MIRROR))
        local_p = mv(tr(frame), p)
        local_r = mm(tr(frame), r)
        out.append(obj(f"{side}Grip{k}", local_p, matrix_euler(local_r), obj_id=f"{side.lower()}Grip{k}"))
    return out


def steering_wheel():
    psi, frame, poses = right_hand()
    left_frame = mm(MIRROR, mm(frame, MIRROR))
    wheel = {
        "name": "SteeringWheel",
        "position": [-0.37, 0.95, 0.38],
        "id": "steeringPivot",
        "rotation": [-70, 0, 0],
        "children": [
            {"name": "Rim", "position": [0, 0, 0], "rotation": [90, 0, 0],
             "components": [{"type": "MeshRenderer", "fields": {
                 "mesh": "models/generated/steering_wheel.obj",
                 "materials": ["materials/cockpit.json", "materials/gauges.json"], "castShadows": True}}]},
            obj("RightGrips", [0, 0, 0], matrix_euler(frame), grips("Right", frame, poses, False)),
            obj("LeftGrips", [0, 0, 0], matrix_euler(left_frame), grips("Left", left_frame, poses, True)),
        ],
    }
    return wheel


def main():
    print(json.dumps(on_layer(steering_wheel(), INTERIOR_LAYER), indent=1))


if __name__ == "__main__":
    main()
