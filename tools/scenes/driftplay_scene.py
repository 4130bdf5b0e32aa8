# Writes content/scenes/Driftplay.json (the drift arena, the parking lot with its ten parking levels,
# the HUD and the overlay screens) and the parking prefabs (parked car, bay lines, tyre wall, knockable
# cone, lamp post, cut-scene rig) with their materials.
# Run it after changing a level: python3 tools/scenes/driftplay_scene.py
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_kit import (CIRCLE, DARK, GBH, HUD, LIGHT, PANEL, button, call, comp, fill_rect, hud_slot, icon_button,
                       img, instance, obj, overlay, rt, star, txt, write)
from driving_camera import DRIVING_CAMERA
from controls_screen import controls_screen, controls_frame

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')
PREFABS = "prefabs/parking/"
GEN = "models/generated/"


def mesh(model, materials, shadows=True):
    return comp("MeshRenderer", mesh=GEN + model + ".obj", materials=materials, castShadows=shadows, receiveShadows=True)


# ---------------- materials and prefabs ----------------
PAINTS = {"blue": (0.16, 0.36, 0.78), "white": (0.9, 0.9, 0.88), "yellow": (0.95, 0.74, 0.16),
          "green": (0.2, 0.55, 0.32), "grey": (0.42, 0.44, 0.48), "black": (0.1, 0.1, 0.12)}
for name, c in PAINTS.items():
    write(ROOT + '/materials/parked_paint_%s.json' % name, {"name": "Parked " + name.title(), "color": [*c, 1], "glossiness": 0.7})
write(ROOT + '/materials/bay_paint.json', {"name": "Bay Paint", "color": [0.96, 0.96, 0.92, 1], "glossiness": 0.2})
write(ROOT + '/materials/bay_target.json', {"name": "Target Bay", "color": [0.35, 1, 0.5, 0.55],
                                           "emissionColor": [0.1, 0.45, 0.15], "blend": "alpha"})

def car_materials(paint):
    return ["materials/parked_paint_%s.json" % paint, "materials/car_glass.json", "materials/car_trim.json",
            "materials/car_headlights.json", "materials/car_taillights.json"]


wheels = [obj("Wheel" + n, [mesh("wheel", ["materials/wheel_tyre.json", "materials/wheel_rim.json"])],
              pos=(x, 0.33, z), rot=(0, 180 if x < 0 else 0, 0))
          for n, x, z in (("FL", -0.83, 1.3), ("FR", 0.83, 1.3), ("RL", -0.83, -1.3), ("RR", 0.83, -1.3))]
# A parked car: touching it fails the level. Its paint is an override of the body's materials.
write(ROOT + '/' + PREFABS + 'ParkedCar.json', {"prefab": obj("ParkedCar",
      [comp("BoxCollider", size=[1.82, 1.4, 4.2], center=[0, 0.72, 0]), comp("LevelfailonCollision")],
      [obj("Body", [mesh("car_body", car_materials("blue"))], tag="MapObstacle")] + wheels, id="parkedCar")})
# Bay lines: the painted marking, scaled to the bay's size by the instance.
write(ROOT + '/' + PREFABS + 'BayLines.json', {"prefab": obj("BayLines",
      [mesh("parking_bay", ["materials/asphalt_bay.json"], shadows=False)], id="bayLines", tag="MapBay")})
# A cone the drift car can knock over (a light body of its own), unlike the level hazards.
write(ROOT + '/' + PREFABS + 'LooseCone.json', {"prefab": obj("LooseCone",
      [mesh("cone", ["materials/painted.json"]), comp("BoxCollider", size=[0.62, 0.72, 0.62], center=[0, 0.36, 0]),
       comp("RigidBody", mass=4, drag=0.4, angularDrag=0.6)], id="looseCone")})
write(ROOT + '/' + PREFABS + 'TyreWall.json', {"prefab": obj("TyreWall", [mesh("tyre_wall", ["materials/painted.json"])], id="tyres")})
# A lamp post that lights its patch of asphalt at night.
write(ROOT + '/' + PREFABS + 'LampPost.json', {"prefab": obj("LampPost",
      [mesh("lamp_post", ["materials/painted.json", "materials/lamp_glow.json"]),
       comp("BoxCollider", center=[0, 3, 0], size=[0.3, 6, 0.3]), comp("NightSwitch", nightOnly=["lampLight"])],
      [obj("LampLight", [comp("Light", type=1, color=[1, 0.86, 0.62, 1], intensity=2.4, range=18)],
           id="lampLight", active=False, pos=(0, 5.7, 1.4))], id="lamp")})
# The cut-scene rig of a mission bay: its own camera swings round the stopped car.
write(ROOT + '/' + PREFABS + 'CutsceneRig.json', {"prefab": obj("CutsceneRig",
      [comp("CutsceneRig", rigCamera="rigCamera", duration=6.0, startAngle=35, sweepDegrees=160, startDistance=9.5,
            endDistance=6.5, startHeight=2.0, endHeight=3.4, lookHeight=0.8)],
      [obj("Camera", [comp("Camera", fieldOfView=50, farClip=900), comp("AudioListener")], id="rigCamera")],
      id="rig", active=False)})

# ---------------- world ----------------
def asphalt(name, cx, cz, tiles):
    """A square of asphalt made of 50 m pads, `tiles` a side, centred on (cx, cz)."""
    h = (tiles - 1) * 25.0
    return [obj("%s%d" % (name, i * tiles + j), [mesh("pad_50", ["materials/asphalt.json"], shadows=False)],
                pos=(cx - h + 50 * i, 0.02, cz - h + 50 * j)) for i in range(tiles) for j in range(tiles)]


def lamp(name, x, z, heading):
    return instance(PREFABS + "LampPost.json", name, (x, 0, z), heading)


def loose_cone(i, x, z):
    return instance(PREFABS + "LooseCone.json", "Cone%d" % i, (x, 0.02, z))


# The drift arena: a 100 m lot west of the parking lot, with two painted circles for figure
# eights, cones to drift round and a slalom, grass run-off and a tyre wall round it all.
AX, AZ = -100.0, 0.0
arena = asphalt("Asphalt", AX, AZ, 2)
arena += [obj("Circle%d" % i, [mesh("painted_circle_12", ["materials/bay_paint.json"], shadows=False)], pos=(AX, 0.03, AZ + dz))
          for i, dz in enumerate((-20, 20))]
cones = []
for k, dz in enumerate((-20, 20)):  # a cluster at each circle's centre
    for j, (ox, oz) in enumerate(((0, 0), (0.9, 0.5), (-0.9, 0.5))):
        cones.append((AX + ox, AZ + dz + oz))
for i in range(8):  # the slalom along the east side
    cones.append((AX + 38 + (2.5 if i % 2 else -2.5), AZ - 35 + 10 * i))
arena += [loose_cone(i, x, z) for i, (x, z) in enumerate(cones)]
WALL = 62.0  # the tyre wall stands 12 m beyond the asphalt's edge
for side, (dx, dz, rot) in enumerate(((0, -1, 0), (0, 1, 0), (-1, 0, 90), (1, 0, 90))):
    cx, cz = AX + dx * WALL, AZ + dz * WALL
    arena.append(obj("TyreWallCollider%d" % side, [comp("BoxCollider", size=[2 * WALL, 1.2, 0.8], center=[0, 0.6, 0])],
                     pos=(cx, 0, cz), rot=(0, rot, 0)))
    for k in range(-6, 7):
        along = k * 10.0
        x, z = (cx + along, cz) if rot == 0 else (cx, cz + along)
        arena.append(instance(PREFABS + "TyreWall.json", "Tyres%d_%d" % (side, k + 6), (x, 0, z), rot))
for i, (x, z, h) in enumerate(((AX - 50, AZ - 50, 45), (AX + 50, AZ - 50, 315), (AX - 50, AZ + 50, 135), (AX + 50, AZ + 50, 225),
                               (AX, AZ - 51, 0), (AX, AZ + 51, 180), (AX - 51, AZ, 90), (AX + 51, AZ, 270))):
    arena.append(lamp("Lamp%d" % i, x, z, h))
drift_arena = obj("DriftArena", [comp("SkyHourOnStart", sky="sky", followDayTime=True)], arena, id="driftArena", active=False)
drift_start = obj("DriftStart", [], id="driftStart", pos=(AX, 0.1, AZ - 42), rot=(0, 0, 0))

# The parking lot east of the arena: the ten levels share its asphalt and its lamps.
LX, LZ = 70.0, 0.0
lot = asphalt("Asphalt", LX, LZ, 2)
for i, (x, z, h) in enumerate(((LX - 46, LZ - 46, 45), (LX + 46, LZ - 46, 315), (LX - 46, LZ + 46, 135), (LX + 46, LZ + 46, 225),
                               (LX - 46, LZ, 90), (LX + 46, LZ, 270))):
    lot.append(lamp("Lamp%d" % i, x, z, h))
for i in range(12):  # trees along the lot's north and south edges
    x = LX - 44 + 8 * i
    for side, z in ((0, LZ - 54), (1, LZ + 54)):
        lot.append(obj("Tree%d_%d" % (side, i), [mesh("tree", ["materials/painted.json", "materials/painted.json"]),
                                               comp("BoxCollider", center=[0, 1.5, 0], size=[0.5, 3, 0.5])],
                       pos=(x + (2 if side else -2), 0, z), rot=(0, 37 * i, 0)))
parking_lot = obj("ParkingLot", [], lot)

# ---------------- parking levels ----------------
# Each level's root stands at the lot's centre; positions below are from there, headings in degrees
# (0 drives +z, 90 drives +x). A bay's forward axis is the way the parked car's nose points.
NOSE_ANY, NOSE_FORWARD = 0, 1
DAY, NIGHT = 13.0, 21.0


class Level:
    def __init__(self, n, objective, start, hour=DAY, timed=0):
        self.n, self.objective, self.start, self.hour, self.timed = n, objective, start, hour, timed
        self.kids, self.route, self.counts = [], [], {}

    def name(self, kind):
        self.counts[kind] = self.counts.get(kind, 0) + 1
        return "%s%d" % (kind, self.counts[kind])

    def bay(self, x, z, heading, width, length, facing=NOSE_FORWARD, hold=3.0):
        lines = instance(PREFABS + "BayLines.json", "Lines", (0, 0.004, 0), 0)
        lines["scale"] = [round(width / 4.0, 3), 1, round(length / 6.0, 3)]
        glow = obj("Glow", [mesh("parking_bay", ["materials/bay_target.json"], shadows=False)], pos=(0, 0.01, 0),
                   scale=(width / 4.0 * 0.92, 1, length / 6.0 * 0.94))
        self.kids.append(obj("Bay", [comp("ParkingLevelBay", Parking="parkHold", halfWidth=width / 2, halfLength=length / 2,
                                          holdSeconds=hold, facing=facing, maxSpeed=1.5, maxAngle=12)],
                             [lines, glow, obj("MapMarker", [], tag="MapPoint")], pos=(x, 0, z), rot=(0, heading, 0)))

    def lines(self, x, z, heading, width=3.0, length=6.0):
        o = instance(PREFABS + "BayLines.json", self.name("Lines"), (x, 0.004, z), heading)
        o["scale"] = [round(width / 4.0, 3), 1, round(length / 6.0, 3)]
        self.kids.append(o)

    def car(self, x, z, heading, paint="blue"):
        over = [] if paint == "blue" else [{"path": "Body", "component": "MeshRenderer", "fields": {"materials": car_materials(paint)}}]
        self.kids.append(instance(PREFABS + "ParkedCar.json", self.name("ParkedCar"), (x, 0, z), heading, overrides=over or None))

    def cone(self, x, z):
        self.kids.append(instance("prefabs/gameplay/HazardCone.json", self.name("Cone"), (x, 0.02, z)))

    def kerb(self, x, z, heading, length):
        self.kids.append(obj(self.name("Kerb"), [mesh("kerb", ["materials/concrete.json"]),
                                                 comp("BoxCollider", center=[0, 0.075, 0], size=[0.3, 0.15, 1])],
                             pos=(x, 0, z), rot=(0, heading, 0), scale=(1, 1, length)))

    def wall(self, x, z, heading, width, height, depth):
        self.kids.append(obj(self.name("Wall"), [mesh("block", ["materials/concrete.json"]),
                                                 comp("BoxCollider", center=[0, 0.5, 0], size=[1, 1, 1]), comp("LevelfailonCollision")],
                             pos=(x, 0, z), rot=(0, heading, 0), scale=(width, height, depth), tag="MapObstacle"))

    def lamp(self, x, z, heading):
        self.kids.append(lamp(self.name("Lamp"), x, z, heading))

    def waypoint(self, x, z):
        self.route.append(obj("Waypoint%d" % (len(self.route) + 1), [], pos=(x, 0, z)))

    def record_and_root(self):
        sid, lid = "parkStart%d" % self.n, "parkLevel%d" % self.n
        record = {"playerPos": sid, "isTimedLevel": self.timed > 0, "levelTime": float(self.timed), "isCheckpointLevel": False,
                  "totalCheckPoints": 0, "levelObjective": self.objective, "LevelObject": lid}
        sx, sz, sh = self.start
        start = obj("Start", [], id=sid, pos=(sx, 0.1, sz), rot=(0, sh, 0))
        root = obj("Level%d" % self.n, [comp("SkyHourOnStart", sky="sky", hour=self.hour)], [start] + self.kids + self.route,
                   id=lid, active=False, pos=(LX, 0, LZ))
        return record, root


def row(level, z, heading, xs, cars, width=3.0, length=6.0):
    """A row of bays along x at `z`, parked cars in some: `cars` maps x to a paint."""
    for x in xs:
        level.lines(x, z, heading, width, length)
        if x in cars: level.car(x, z, heading, cars[x])


levels = []

# 1: forward into an open bay straight ahead.
L = Level(1, "Drive forward into the green bay ahead and stop inside its lines. Hold still until the ring fills.", (0, -22, 0))
L.bay(0, 10, 0, 3.0, 6.0)
row(L, 10, 0, (-6, -3, 3, 6), {})
for i, z in enumerate((-14, -7, 0)):
    L.cone(-4.2, z); L.cone(4.2, z)
levels.append(L)

# 2: forward between two parked cars.
L = Level(2, "Park nose first between the two cars. Touch a car and the level is lost.", (0, -22, 0))
L.bay(0, 10, 0, 3.0, 6.0)
row(L, 10, 0, (-9, -6, -3, 3, 6, 9), {-6: "white", -3: "yellow", 3: "grey", 9: "green"})
levels.append(L)

# 3: turn in from the aisle between parked cars.
L = Level(3, "Drive along the aisle and turn into the free bay on your left, nose first.", (-28, -2, 90))
L.bay(0, 9, 0, 3.0, 6.0)
row(L, 9, 0, (-12, -9, -6, -3, 3, 6, 9, 12), {-9: "white", -3: "black", 3: "yellow", 6: "blue", 12: "grey"})
row(L, -10, 180, (-12, -6, 0, 6, 12), {-6: "green", 6: "white"})
L.waypoint(-3, -5)
levels.append(L)

# 4: reverse into an empty bay.
L = Level(4, "Back into the green bay: drive past it, then reverse in and finish with your nose facing the aisle.", (-26, -2, 90))
L.bay(0, 7, 180, 3.0, 6.0)
row(L, 7, 180, (-9, -6, -3, 3, 6, 9), {})
L.waypoint(7, -1)
levels.append(L)

# 5: reverse between parked cars.
L = Level(5, "Reverse into the gap between the parked cars, nose facing the aisle. Do not touch them.", (-26, -2, 90))
L.bay(0, 7, 180, 3.0, 6.0)
row(L, 7, 180, (-9, -6, -3, 3, 6, 9), {-9: "grey", -3: "white", 3: "blue", 6: "yellow"})
row(L, -10, 0, (-9, -3, 3, 9), {-9: "green", 3: "black"})
L.waypoint(7, -1)
levels.append(L)

# 6: reverse-parallel at the kerb, between two parked cars: past the gap, back in on an S, then
# forward to straighten up. The gap leaves 7.2 m of kerb between the bumpers for the 4.2 m car.
KZ, GAP = 4.85, 7.2  # the parked cars' line and the free kerb between them
L = Level(6, "Parallel parking: drive past the gap, then reverse into it between the cars at the kerb and stop straight.",
          (-30, KZ - 2.62, 90))
L.kerb(0, KZ + 1.36, 90, 60)
front = GAP / 2 + 2.1
L.car(-front, KZ, 90, "white"); L.car(-front - 5.4, KZ, 90, "green"); L.car(front, KZ, 90, "yellow"); L.car(front + 5.4, KZ, 90, "grey")
L.bay(0, KZ, 90, 2.5, GAP - 0.3, NOSE_FORWARD)
levels.append(L)

# 7: an angled bay in a row of angled parked cars.
L = Level(7, "Angled bays: turn into the free bay on your left and park along its lines.", (-28, -3, 90))
for k, x in enumerate((-11.1, -7.4, -3.7, 3.7, 7.4, 11.1)):
    L.lines(x, 7, 30, 3.0, 6.0)
    if k != 1: L.car(x, 7, 30, ("white", "grey", "black", "blue", "yellow", "green")[k])
L.lines(0, 7, 30, 3.0, 6.0)
L.bay(0, 7, 30, 3.0, 6.0)
L.waypoint(-9, -3)
levels.append(L)

# 8: against the clock: down a lane of cones to a bay between parked cars.
L = Level(8, "Against the clock: down the lane of cones and into the bay at its end, nose first. Every cone counts.", (0, -36, 0), timed=1800)
for i in range(7):
    z = -26 + 5.5 * i
    L.cone(-3.0, z); L.cone(3.0, z)
L.bay(0, 18, 0, 3.0, 6.0)
row(L, 18, 0, (-9, -6, -3, 3, 6, 9), {-6: "grey", -3: "blue", 3: "white", 9: "black"})
levels.append(L)

# 9: at night, reverse between parked cars by the light of the lamps.
L = Level(9, "Night parking: reverse into the lit gap between the cars, nose facing the aisle.", (-26, -2, 90), hour=NIGHT)
L.bay(0, 7, 180, 2.9, 6.0)
row(L, 7, 180, (-8.7, -5.8, -2.9, 2.9, 5.8, 8.7), {-8.7: "yellow", -5.8: "white", -2.9: "grey", 2.9: "blue", 5.8: "black"})
L.lamp(0, 11.5, 180); L.lamp(-14, -10.5, 0)
L.waypoint(7, -1)
levels.append(L)

# 10: a tight garage, against the clock.
L = Level(10, "The garage: drive all the way in without touching its walls, before the clock runs out.", (-18, -22, 40), timed=1440)
GW, GD, GH = 2.9, 6.4, 2.6  # inner width and depth, wall height
L.wall(-GW / 2 - 0.15, 12, 0, 0.3, GH, GD)
L.wall(GW / 2 + 0.15, 12, 0, 0.3, GH, GD)
L.wall(0, 12 + GD / 2 + 0.15, 0, GW + 0.6, GH, 0.3)
L.wall(0, 12, 0, GW + 0.6, 0.25, GD + 0.3)  # the roof, on the walls
L.kids[-1]["position"][1] = GH
L.bay(0, 12, 0, 2.7, 6.0)
L.cone(-4.5, 4); L.cone(4.5, 4); L.cone(-4.5, -2); L.cone(4.5, -2)
levels.append(L)

records, roots = zip(*(lv.record_and_root() for lv in levels))

# ---------------- HUD ----------------
def pedal(name, action, icon, pos, size, id=None, active=None, color=(1, 1, 1, 0.28)):
    return obj(name, [rt((1, 0), None, pos, size, pivot=(1, 0)), img(PANEL, color, True), comp("DrivePedalButton", action=action)],
               [obj("Icon", [rt((0.5, 0.5), None, (0, 0), (min(size) * 0.55, min(size) * 0.55)), img(HUD + icon, (1, 1, 1, 0.9), ray=False)])],
               id=id, active=active)


def steer_button(name, action, icon, pos):
    return obj(name, [rt((0, 0), None, pos, (220, 220), pivot=(0, 0)), img(PANEL, (1, 1, 1, 0.28), True), comp("DrivePedalButton", action=action)],
               [obj("Icon", [rt((0.5, 0.5), None, (0, 0), (120, 120)), img(HUD + icon, (1, 1, 1, 0.9), ray=False)])])


driving = obj("DrivingControls", [fill_rect(), comp("VehicleOnScreenControls", pedalsGroup="pedals", buttonsGroup="steerButtons",
                                                    steeringWheelGroup="wheelGroup", tiltGroup="tiltGroup")], [
    obj("Pedals", [fill_rect()], [
        pedal("Accelerate", 0, "arrow_up.png", (-50, 50), (210, 290), id="raceButton"),
        pedal("SecondBrake", 1, "arrow_down.png", (-50, 50), (210, 290), id="secondBrake", active=False, color=(1, 0.45, 0.4, 0.32)),
        pedal("Brake", 1, "arrow_down.png", (-290, 50), (210, 210)),
        obj("Handbrake", [rt((1, 0), None, (-290, 285), (210, 100), pivot=(1, 0)), img(PANEL, (1, 1, 1, 0.28), True), comp("DrivePedalButton", action=4)],
            [obj("Label", [fill_rect(), txt("HANDBRAKE", 28, 4, (1, 1, 1, 0.9))])])], id="pedals"),
    obj("SteerButtons", [fill_rect()], [steer_button("Left", 2, "arrow_left.png", (50, 50)), steer_button("Right", 3, "arrow_right.png", (300, 50))], id="steerButtons"),
    obj("SteeringWheel", [fill_rect()], [obj("Wheel", [rt((0, 0), None, (50, 40), (400, 400), pivot=(0, 0)),
                                                       comp("SteeringWheelControl", sprite=HUD + "steering.png", color=[1, 1, 1, 0.55])])], id="wheelGroup", active=False),
    obj("Tilt", [fill_rect()], [
        obj("Hint", [rt((0, 0), None, (50, 170), (520, 60), pivot=(0, 0)), txt("Tilt to steer", 40, 3, (1, 1, 1, 0.85), shadow=True)]),
        obj("Calibrate", [rt((0, 0), None, (50, 50), (330, 100), pivot=(0, 0)), img(PANEL, DARK, True),
                          {"type": "Button", "fields": {"onClick": [call("drivingControls", "VehicleOnScreenControls", "CalibrateTilt")]}}],
            [obj("Label", [fill_rect(), txt("SET LEVEL", 34, 4)])])], id="tiltGroup", active=False)], id="drivingControls")

# The hold ring: a radial fill round the parking sign, shown while the car stands in the bay.
hold_ring = obj("ParkHold", [rt((0.5, 0), None, (0, 170), (170, 170), pivot=(0.5, 0)),
                             {"type": "Image", "fields": {"sprite": CIRCLE, "color": [0.3, 1, 0.45, 1], "type": 3, "fillAmount": 0, "raycastTarget": False}}], [
    obj("Inner", [rt((0.5, 0.5), None, (0, 0), (136, 136)), img(CIRCLE, (0.06, 0.08, 0.14, 0.92), ray=False)]),
    obj("Icon", [rt((0.5, 0.5), None, (0, 8), (70, 70)), img(HUD + "parking.png", ray=False)]),
    obj("Label", [rt((0.5, 0), None, (0, 14), (136, 34), pivot=(0.5, 0)), txt("HOLD", 26, 4, (0.75, 1, 0.8, 1))])],
    id="parkHold", active=False)

# The HUD's corners, in canvas units from the screen's edges: the coins and the minimap down the
# left (330 across, the minimap 420 down), the view, pause and (for touch) control buttons across the
# top right (400 across, 140 down), the drift score under them (470 across, 340 down). The touch
# steering wheel stands 450 across and 440 up from the bottom left, the pedals 500 across and 385
# up from the bottom right. The narrowest canvas is 1200 x 900 (a 4:3 window at large text), so
# what goes between the corners must fit there.
LEFT_COLUMN, TOP_RIGHT_BUTTONS, DRIFT_PANEL_BOTTOM = 330, 400, 340

# The drift hint (shown for a few seconds as the arena opens) under the drift score on the right,
# wider than it but clear of the minimap and the touch wheel on the left and of the pedals below.
hint = obj("Hint", [rt((1, 1), None, (-30, -(DRIFT_PANEL_BOTTOM + 20)), (690, 140), pivot=(1, 1)),
                    img(PANEL, (0.06, 0.08, 0.14, 0.85), True, ray=False)],
           [obj("Label", [rt((0, 0), (1, 1), (0, 0), (-40, -16)), txt("", 32, 4, (1, 1, 1, 1), bold=False)], id="hintText")], active=False)

# The drift score, under the buttons on the right: the run in progress, its multiplier and the
# best run; the last run's result shows across the top of the screen for a moment, between the
# coins and the buttons (the arena has no countdown there), in up to two lines.
drift_panel = obj("Drift", [rt((1, 1), None, (-30, -160), (440, 180), pivot=(1, 1)), img(PANEL, DARK, True)], [
    obj("Label", [rt((0.5, 1), None, (0, -10), (400, 36), pivot=(0.5, 1)), txt("DRIFT", 30, 4, (0.75, 0.82, 1, 1))]),
    obj("Value", [rt((0, 1), None, (20, -46), (280, 80), pivot=(0, 1)), txt("", 62, 3, (1, 0.92, 0.55, 1), shadow=True)], id="driftScoreText"),
    obj("Multiplier", [rt((1, 1), None, (-20, -50), (120, 70), pivot=(1, 1)), txt("", 52, 5, (1, 0.55, 0.25, 1), shadow=True)], id="driftMultiplierText"),
    obj("Best", [rt((0.5, 0), None, (0, 12), (400, 38), pivot=(0.5, 0)), txt("BEST 0", 30, 4, (0.75, 1, 0.8, 1))], id="driftBestText")],
    id="driftPanel", active=False)
RESULT_LEFT, RESULT_RIGHT = LEFT_COLUMN + 50, TOP_RIGHT_BUTTONS + 30
drift_result = obj("DriftResult", [rt((0, 1), (1, 1), ((RESULT_LEFT - RESULT_RIGHT) / 2, -30), (-(RESULT_LEFT + RESULT_RIGHT), 100), pivot=(0.5, 1)),
                                   txt("", 40, 4, (1, 1, 1, 1), shadow=True)], id="driftResultText")

# The pedals, steering and control-scheme button show only to a player who drives by touch.
hud = obj("Hud", [fill_rect(), comp("TouchControlsSwitch", touchOnly=["drivingControls", "controlsButton"])], [
    obj("Coins", [rt((0, 1), None, (30, -30), (300, 90), pivot=(0, 1)), img(PANEL, DARK, True)], [
        obj("Icon", [rt((0, 0.5), None, (50, 0), (64, 64)), img(HUD + "coin.png", (1, 0.8, 0.2, 1), ray=False)]),
        obj("Value", [rt((0, 0), (1, 1), (40, 0), (-90, 0)), txt("0", 50, 5, (1, 0.92, 0.55, 1), shadow=True)], id="coinsText")]),
    obj("Minimap", [rt((0, 1), None, (30, -140), (280, 280), pivot=(0, 1)), img(CIRCLE, (0.05, 0.08, 0.14, 0.7), ray=False),
                    # 35 m to the rim: a parked car reads as a block, and a bay further off sits at the rim.
                    comp("Minimap", range=35, dotSprite=CIRCLE, dotColor=[0.3, 1, 0.45, 1], dotSize=26)], [
        # The lot as a parking player reads it: the painted bays, and the parked cars and walls
        # that end the level when touched, round the green dot of the free bay.
        obj("Bays", [fill_rect(), comp("MinimapRoads", roadTag="MapBay", color=[0.62, 0.68, 0.78, 0.6], raycastTarget=False)]),
        obj("Obstacles", [fill_rect(), comp("MinimapRoads", roadTag="MapObstacle", color=[1, 0.45, 0.3, 0.9], raycastTarget=False)]),
        obj("Rim", [fill_rect(), {"type": "Image", "fields": {"sprite": "ui/generated/glow.png", "color": [0.45, 0.7, 1, 0.25], "raycastTarget": False}}]),
        obj("Player", [rt((0.5, 0.5), None, (0, 0), (40, 40)), img(HUD + "arrow_up.png", ray=False)])]),
    hud_slot("TimeSlot", "clock.png", "timerText", "00:00", (0, -30), id="timeSlot", active=False, fs=58),
    obj("Hurry", [rt((0.5, 1), None, (0, -140), (700, 80), pivot=(0.5, 1)), txt("HURRY UP!", 62, 4, (1, 0.3, 0.2, 1), shadow=True)], id="hurry", active=False),
    hint,
    drift_panel, drift_result,
    icon_button("Pause", "pause.png", [call("manager", GBH, "PauseButtonPressed")], (-30, -30), id="pauseButton"),
    icon_button("Camera", "camera.png", [call("cam", "GameplayCameraSwitch", "NextView")], (-160, -30), id="cameraButton"),
    icon_button("Controls", "steering.png", [call("manager", "CarControls", "changeControls")], (-290, -30), id="controlsButton", icon_id="controlIcon"),
    # The gear letter as in the career levels: R tells a parking player the car is backing.
    obj("Speed", [rt((0.5, 0), None, (0, 30), (320, 120), pivot=(0.5, 0)), img(PANEL, DARK, True),
                  comp("GearIndicator", label="gearText")], [
        obj("Value", [rt((0, 0), (1, 1), (-60, 4), (-150, -8)), txt("0.0", 68, 5, shadow=True)], id="speedText"),
        obj("Unit", [rt((1, 0), None, (-18, 18), (110, 40), pivot=(1, 0)), txt("km/h", 30, 3, (0.75, 0.82, 1, 1))]),
        obj("Gear", [rt((1, 1), None, (-22, -14), (70, 60), pivot=(1, 1)), txt("N", 44, 5, shadow=True)], id="gearText")]),
    hold_ring,
    driving], id="hud")

# ---------------- overlays ----------------
pause = overlay("Pause", "pauseScreen", "PAUSED", "Take a breath. The car waits for you.", (1, 1, 1, 1),
    [button("Resume", "RESUME", [call("manager", GBH, "ResumeButtonPressed")], (0, -10), (460, 100), id="resumeButton"),
     button("Restart", "RESTART", [call("manager", GBH, "RestartButtonPressed")], (-250, -140), (220, 90), LIGHT, fs=34),
     button("Controls", "CONTROLS", [call("controlsController", "ControlsScreen", "OpenPressed")], (0, -140), (220, 90), LIGHT, fs=34),
     button("Home", "HOME", [call("manager", GBH, "HomeButtonPressed")], (250, -140), (220, 90), LIGHT, fs=34)])
# Keys and the pad reach every button of the pause screen; the controls screen opens over it.
pause["components"].append(comp("MenuNavigator", highlight="overlayFrame", firstSelected="resumeButton", padding=6))
controls_panel, controls_controller = controls_screen(frame="controlsFrame", open_over="pauseScreen")
complete = overlay("Complete", "completeScreen", "PARKED!", "+500 coins", (0.45, 1, 0.5, 1),
    [button("Next", "NEXT LEVEL", [call("manager", GBH, "NextButtonPressed")], (150, -180), (400, 100), id="nextButton"),
     button("Levels", "ALL LEVELS", [call("manager", GBH, "LevelListButtonPressed")], (150, -180), (400, 100), id="levelsButton", active=False),
     button("Restart", "REPLAY", [call("manager", GBH, "RestartButtonPressed")], (-230, -180), (260, 100), LIGHT, fs=38),
     button("Home", "HOME", [call("manager", GBH, "HomeButtonPressed")], (-230, -60), (260, 80), LIGHT, fs=32)],
    extra=[star(-110, -250), star(0, -235, 110), star(110, -250)], height=620)
complete["components"].append(comp("ResultJingle", completed=True))
complete["children"][0]["children"][1]["components"][0]["fields"]["anchoredPosition"] = [0, -165]
failed = overlay("Failed", "failScreen", "LEVEL FAILED", "You touched a car, a cone or a wall. Try again!", (1, 0.4, 0.35, 1),
    [button("Restart", "TRY AGAIN", [call("manager", GBH, "RestartButtonPressed")], (120, -150), (400, 100)),
     button("Home", "HOME", [call("manager", GBH, "HomeButtonPressed")], (-220, -150), (240, 100), LIGHT, fs=38)])
failed["components"].append(comp("ResultJingle", completed=False))
timeup = overlay("TimeUp", "timeUpScreen", "TIME'S UP!", "The clock beat you this time.", (1, 0.75, 0.3, 1),
    [button("Restart", "TRY AGAIN", [call("manager", GBH, "RestartButtonPressed")], (120, -150), (400, 100)),
     button("Home", "HOME", [call("manager", GBH, "HomeButtonPressed")], (-220, -150), (240, 100), LIGHT, fs=38)])
rateus = overlay("RateUs", "rateUsScreen", "ENJOYING ZELVORA?", "Rate us in the store: it helps a lot!", (1, 0.8, 0.35, 1),
    [button("Yes", "RATE NOW", [call("manager", GBH, "RateUsYesPressed")], (140, -150), (380, 100)),
     button("No", "LATER", [call("manager", GBH, "RateUsNoPressed")], (-200, -150), (260, 100), LIGHT, fs=38)],
    extra=[star(-110, -250, 80), star(0, -250, 80), star(110, -250, 80)])
rateus["children"][0]["children"][1]["components"][0]["fields"]["anchoredPosition"] = [0, -150]
leave = obj("LeaveLevel", [fill_rect(), img(None, (0, 0, 0, 0.6)), comp("ExitButtonGameplayHandler")], [
    obj("Panel", [rt((0.5, 0.5), None, (0, 0), (900, 460)), img(PANEL, (0.09, 0.12, 0.22, 0.97), True), comp("UISliding", slideType=1)], [
        obj("Title", [rt((0.5, 1), None, (0, -70), (800, 100)), txt("LEAVE LEVEL?", 64, 4, shadow=True)]),
        obj("Body", [rt((0.5, 1), None, (0, -170), (800, 80)), txt("Your progress in this level will be lost.", 34, 4, (0.88, 0.91, 1, 1), bold=False)]),
        button("Yes", "LEAVE", [call("leaveDialog", "ExitButtonGameplayHandler", "ExitGameplayYesPressed")], (-190, -120), (300, 100), LIGHT),
        button("No", "STAY", [call("leaveDialog", "ExitButtonGameplayHandler", "ExitGameplayNoPressed")], (190, -120), (300, 100))])],
    id="leaveDialog", active=False)

# Keys and the pad press the result screens' and the leave dialog's buttons too (the leave dialog
# starts on STAY).
leave["children"][0]["children"][3]["id"] = "leaveStay"
for screen, first in [(complete, None), (failed, None), (timeup, None), (rateus, None), (leave, "leaveStay")]:
    nav = {"highlight": "overlayFrame", "padding": 6}
    if first:
        nav["firstSelected"] = first
    screen["components"].append(comp("MenuNavigator", **nav))
canvas = obj("Canvas", [comp("Canvas", sortingOrder=0)], [hud], id="canvas")
# The selection frames last, drawn over the screens; taps go through them.
overlay_frame = obj("SelectionFrame", [rt((0, 0), None, (0, 0), (100, 100)), img("ui/generated/frame_rounded.png", (1, 0.84, 0.25, 1), True, ray=False)],
                    id="overlayFrame", active=False)
overlays = obj("Overlays", [comp("Canvas", sortingOrder=10)],
               [pause, complete, failed, timeup, rateus, leave, controls_panel, overlay_frame, controls_frame("controlsFrame")], id="overlays")

manager = obj("DriftManager", [
    comp("DriftManager", parkingLevelsInfo=list(records), vehicle="prefabs/vehicle/player_car.json", driftEnvitonment="driftArena",
         driftVehiclePos="driftStart", TimeSlot="timeSlot", timer="manager", coinsText="coinsText", speedText="speedText",
         gameplayCamera="cam", hintText="hintText",
         driftHint="Drift mode: slide round the painted circles and the cones. The handbrake starts a slide.",
         driftScore="manager"),
    # Drift scoring: a slide counts past 12 degrees at 25 km/h or more; 100 points a second at 30
    # degrees and 40 km/h, growing by half for every second it is held; slides within 1.5 s of each
    # other link and raise the multiplier by 1, up to x5; a hit over 1.5 m/s or a spin past 110
    # degrees loses the run.
    comp("DriftScore", panel="driftPanel", scoreText="driftScoreText", multiplierText="driftMultiplierText",
         resultText="driftResultText", bestText="driftBestText", resultSeconds=2.5,
         settings={"minSlipAngle": 12, "minSpeed": 25, "pointsPerSecond": 100, "referenceAngle": 30, "referenceSpeed": 40,
                   "durationGrowth": 0.5, "slideGrace": 0.35, "linkWindow": 1.5, "multiplierStep": 1, "maxMultiplier": 5,
                   "spinOutAngle": 110, "hitSpeed": 1.5}),
    comp(GBH, gameCompleteScreen="completeScreen", gameFailScreen="failScreen", gamePauseScreen="pauseScreen",
         timeUpScreen="timeUpScreen", RateUsScreen="rateUsScreen", nextButton="nextButton", levelListButton="levelsButton"),
    comp("Timer", TimerText="timerText", HurryText="hurry"),
    comp("CarControls", controlImage="controlIcon", steering=HUD + "steering.png", mobileTilt=HUD + "tilt.png",
         simpleuttons=HUD + "buttons.png", raceButton="raceButton", secondBreakButton="secondBrake"),
    comp("GameplaySceneBackHandler", ExitDialogue="leaveDialog")], id="manager")

scene = {"scene": "Driftplay", "objects": [
    obj("Sun", [comp("Light", type=0, color=[1, 0.96, 0.88, 1], intensity=1.1, shadows=True)], id="sun", rot=(50, -35, 0)),
    obj("Environment", [comp("Environment")]),
    obj("Sky", [comp("SkyCycle", cycleHour=13.0, sun="sun")], id="sky"),
    obj("Ground", [mesh("ground", ["materials/grass.json"], shadows=False), comp("BoxCollider", center=[0, -0.5, 0], size=[400, 1, 400])]),
    obj("MainCamera", [comp("Camera", fieldOfView=60, farClip=900),
                       comp("CameraOrbit", distance=7.5, targetHeight=1.4, minDistance=3, maxDistance=18),
                       comp("GameplayCameraSwitch", orbit="cam", **DRIVING_CAMERA), comp("AudioListener")],
        id="cam", tag="MainCamera", pos=(LX, 5, LZ - 30), rot=(14, 0, 0)),
    {"instance": "prefabs/AudioRig.json", "id": "audio"},
    obj("InterstitialAds", [comp("InterstitialAds")]),
    manager,
    controls_controller,
    drift_arena, drift_start, parking_lot,
    obj("ParkingLevels", [], list(roots), id="parkingLevels"),
    canvas, overlays]}
write(ROOT + '/scenes/Driftplay.json', scene)
print("ok", len(levels), "parking levels")
