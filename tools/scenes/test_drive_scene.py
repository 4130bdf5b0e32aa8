#!/usr/bin/env python3
"""Writes content/scenes/TestDrive.json: a free drive round the city in the car family's own car,
with its chase, cockpit and far orbit cameras under /TestCar/Cams (C cycles them), the driver's
hands at /TestCar/Hands (shown with the cockpit camera), the help box (H) and Escape back to the
main menu. The steering wheel and its grips come from driver_grips.py.

Run it after changing the car: python3 tools/scenes/test_drive_scene.py
"""
import json
import os

import driver_grips
from scene_parts import obj

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")


def renderer(mesh, materials, shadows=True):
    return {"type": "MeshRenderer", "fields": {"mesh": "models/generated/" + mesh,
                                               "materials": ["materials/" + m for m in materials],
                                               "castShadows": shadows}}


LIFT = 0.1
MARK_LIFT = 0.035  # the roads are drawn 1 cm over the ground the wheels touch, their paint a little higher
WHEELS = {"FL": (-0.83, 1.3), "FR": (0.83, 1.3), "RL": (-0.83, -1.3), "RR": (0.83, -1.3)}


def wheel_meshes():
    out = []
    for key, (x, z) in WHEELS.items():
        # The wheel object takes the collider's pose; its mesh inside is turned round on the left
        # so the rim's face looks outwards.
        mesh = obj("Mesh", [renderer("wheel.obj", ["wheel_tyre.json", "wheel_rim.json"])],
                   rot=(0, 180, 0) if x < 0 else (0, 0, 0))
        out.append(obj("Wheel" + key, children=[mesh], id="mesh" + key, pos=(x, 0.33, z)))
    return out


def wheel_colliders():
    out = []
    for key, (x, z) in WHEELS.items():
        out.append(obj("WheelCollider" + key, [
            {"type": "WheelCollider", "fields": {"radius": 0.33, "suspensionDistance": 0.25, "mass": 20,
                                                  "suspensionSpring": {"spring": 35000, "damper": 3500,
                                                                       "targetPosition": 0.0}}},
            {"type": "skidMarks", "fields": {"car1": "testCar", "rear": z < 0, "markLift": MARK_LIFT}},
        ], id="wc" + key, pos=(x, 0.49, z)))
    return out


def driver():
    """The driver's body with the hands that hold the wheel (a copy of the player car's rig)."""
    def arm(side, sx):
        p = side[0].upper()
        mirror = "_left" if side == "Left" else ""  # the left hand is the right one's mirror image
        fingers = obj(side + "Fingers", [renderer("driver_fingers" + mirror + ".obj", ["skin.json"])], id="td" + p + "F", pos=(0, -0.072, -0.036))
        hand = obj(side + "Hand", [renderer("driver_hand" + mirror + ".obj", ["skin.json"])], [fingers], id="td" + p + "H", pos=(0, -0.28, 0))
        fore = obj(side + "Forearm", [renderer("driver_forearm.obj", ["skin.json"])], [hand], id="td" + p + "FA",
                   pos=(0, -0.3, 0), rot=(-60, 0, 0))
        return obj(side + "UpperArm", [renderer("driver_upper_arm.obj", ["cloth.json"])], [fore], id="td" + p + "UA",
                   pos=(sx * 0.2, 0.54, 0.02), rot=(-30, 0, 0))
    head = obj("Head", [renderer("driver_head.obj", ["skin.json", "cloth.json"])], id="tdHead", pos=(0, 0.66, 0.02))
    torso = obj("Torso", [renderer("driver_torso.obj", ["cloth.json"])], [head, arm("Left", -1), arm("Right", 1)],
                id="tdTorso", pos=(0, 0, 0))
    grips = {}
    for side in ("left", "right"):
        grips[side + "IkTarget"] = side + "Grip1"
        for k in range(2, 6):
            grips[f"{side}IkTarget{k}"] = f"{side}Grip{k}"
    # A shoulder comes forward up to 10 cm when its hand crosses to the far side of the wheel.
    grips.update({"hintLeft": "tdHintLeft", "hintRight": "tdHintRight", "shoulderReach": 0.1})
    animator = {"type": "Animator", "fields": {
        "torso": "tdTorso", "head": "tdHead", "leftUpperArm": "tdLUA", "leftForearm": "tdLFA", "leftHand": "tdLH",
        "rightUpperArm": "tdRUA", "rightForearm": "tdRFA", "rightHand": "tdRH",
        "parameterPoses": [{"parameter": "rightOpen", "bone": "tdRF", "eulerOffset": [55, 0, 0]},
                           {"parameter": "leftOpen", "bone": "tdLF", "eulerOffset": [55, 0, 0]}]}}
    return driver_grips.on_layer(obj("Hands", [animator, {"type": "hands", "fields": grips}],
                                     [torso, obj("HintLeft", id="tdHintLeft", pos=(-0.42, 0.28, 0.3)),
                                      obj("HintRight", id="tdHintRight", pos=(0.42, 0.28, 0.3))],
                                     id="testHands", pos=(-0.37, 0.58 + LIFT, -0.12)), driver_grips.INTERIOR_LAYER)


def cockpit():
    needle = obj("SpeedoNeedle", [renderer("speedo_needle.obj", ["speedo_needle.json"], False),
                                  {"type": "SpeedometerNeedle", "fields": {"body": "testCar"}}], pos=(-0.30, 0.16, -0.2))
    # The estate sits 10 cm taller than the player's car: its whole interior and driver go up with it.
    return driver_grips.on_layer(obj("Cockpit", pos=(0, LIFT, 0), children=[
        obj("Shell", [renderer("cockpit_shell.obj", ["cockpit.json", "cockpit.json", "cloth.json"], False)]),
        driver_grips.steering_wheel(),
        obj("DriverSeat", [renderer("seat.obj", ["cloth.json"])], pos=(-0.37, 0.42, -0.2)),
        obj("PassengerSeat", [renderer("seat.obj", ["cloth.json"])], pos=(0.37, 0.42, -0.2)),
        obj("Dashboard", [renderer("cockpit_dash.obj", ["cockpit.json", "gauges.json"])], [needle], pos=(0, 0.9, 0.82)),
    ]), driver_grips.INTERIOR_LAYER)


# The chase and far orbit cameras leave the interior out: the tinted glass hides it from them.
OUTSIDE_VIEWS = ~(1 << driver_grips.INTERIOR_LAYER)


def cameras():
    chase = obj("Chase", [
        {"type": "Camera", "fields": {"fieldOfView": 60, "farClip": 900, "cullingMask": OUTSIDE_VIEWS}},
        {"type": "CameraOrbit", "fields": {"target": "testCar", "distance": 7, "targetHeight": 1.2}},
        {"type": "AudioListener"}], id="camChase", tag="MainCamera", pos=(0, 3, -7), rot=(15, 0, 0))
    inside = obj("Cockpit", [
        {"type": "Camera", "fields": {"fieldOfView": 72, "nearClip": 0.05, "farClip": 900}},
        {"type": "MouseLook2", "fields": {"axes": 0, "sensitivityX": 5, "sensitivityY": 5, "rotationY": -6}},
        {"type": "AudioListener"}], id="camCockpit", tag="MainCamera", pos=(-0.37, 1.22 + LIFT, 0.02), rot=(6, 0, 0))
    orbit = obj("Orbit", [
        {"type": "Camera", "fields": {"fieldOfView": 55, "farClip": 900, "cullingMask": OUTSIDE_VIEWS}},
        {"type": "cameraControl", "fields": {"car1": "testCar", "target": "camTarget", "xSpeed": 4, "ySpeed": 3,
                                             "distance": 16, "minValueY": -5, "maxValueY": 80}},
        {"type": "AudioListener"}], id="camOrbit", tag="MainCamera", pos=(0, 8, -14), rot=(30, 20, 0))
    return obj("Cams", children=[chase, inside, orbit])


def test_car():
    car = {"type": "car", "fields": {
        "centerOfMass": "centerOfMass", "steerWheel": "steeringPivot",
        "cams": ["camChase", "camCockpit", "camOrbit"], "backLights": ["backLightL", "backLightR"],
        "hands": "testHands",
        "WheelFrontRight": "wcFR", "WheelFrontLeft": "wcFL", "WheelRearRight": "wcRR", "WheelRearLeft": "wcRL",
        "wheelFR": "meshFR", "wheelFL": "meshFL", "wheelRR": "meshRR", "wheelRL": "meshRL"}}
    body = obj("Body", [
        renderer("family_car_body.obj", ["family_car_paint.json", "car_glass.json", "car_trim.json",
                                         "car_headlights.json", "car_taillights.json"]),
        {"type": "BoxCollider", "fields": {"center": [0, 0.74, 0], "size": [1.8, 0.86, 4.1]}}])
    lights = obj("BackLights", children=[
        obj("BackLight" + s, [renderer("back_light_panel.obj", ["back_light_glow.json"], False)],
            id="backLight" + s, pos=(x, 0.90, -2.095)) for s, x in (("L", -0.62), ("R", 0.62))])
    return obj("TestCar", [
        {"type": "RigidBody", "fields": {"mass": 1300, "automaticCenterOfMass": False, "angularDrag": 0.05}},
        car,
        {"type": "collisionSound", "fields": {"masterMixer": "audio/main.mixer.json",
                                               "middleSound": ["audio/generated/impact_medium.wav"],
                                               "greatSound": ["audio/generated/impact_heavy.wav"]}},
    ], [
        body,
        obj("CenterOfMass", id="centerOfMass", pos=(0, 0.42, 0.08)),
        obj("CamTarget", id="camTarget", pos=(0, 1.0, 0)),
        lights,
        obj("Wheels", children=wheel_meshes()),
        obj("WheelColliders", children=wheel_colliders()),
        cockpit(),
        driver(),
        cameras(),
    ], id="testCar", pos=(0, 0.05, -40))


def scene():
    return {"scene": "TestDrive", "objects": [
        obj("Sun", [{"type": "Light", "fields": {"type": 0, "color": [1, 0.96, 0.88, 1], "intensity": 1.1,
                                                  "shadows": True}}], id="sun", rot=(50, -35, 0)),
        obj("Environment", [{"type": "Environment"}]),
        obj("Sky", [{"type": "SkyCycle", "fields": {"cycleHour": 13.0, "sun": "sun",
                                                     "windowMaterials": ["materials/facade.json"]}}]),
        {"instance": "prefabs/world/environment_city.json", "id": "city"},
        test_car(),
        obj("Help", [{"type": "help"}]),
        obj("BackKey", [{"type": "SelectionScreenBackHandler"}]),
    ]}


def main():
    path = os.path.join(ROOT, "scenes", "TestDrive.json")
    with open(path, "w") as f:
        f.write(json.dumps(scene(), indent=1) + "\n")


if __name__ == "__main__":
    main()
