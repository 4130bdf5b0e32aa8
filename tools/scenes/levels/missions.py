# The missions a career level places: checkpoint chains and their offers, the car chase, the
# pick-and-drop job and the park-and-hold bay. Their HUD (offer panel, reward panels, hint, hold
# indicator, black overlay) belongs to the Gameplay scene; the links to it are Hud ids, set by the
# scene's instance of the level.
import math

from scene_parts import obj
from levels.kit import HUD_IDS as H, MISSIONS, PARKING, inst

# An offer in the world: a glowing ring on the road with a map point, its component the kind's.
def offerObject(kind, at, rot, id, fields):
    ring = lambda name, size, spin: obj(name, [{"type": "MeshRenderer", "fields": {"mesh": "models/generated/checkpoint_ring.obj",
        "materials": ["materials/offer_marker.json"], "castShadows": False}}] + ([{"type": "TyreSpin", "fields": {"speed": 40, "z": 1}}] if spin else []),
        pos=(0, 0.05, 0), rot=(90, 0, 0), scale=(size, size, size))
    return obj("Offer", [{"type": "BoxCollider", "fields": {"size": [8, 4, 6], "center": [0, 2, 0], "isTrigger": True}}, {"type": kind, "fields": fields}],
               [ring("Ring", 0.9, False), ring("InnerRing", 0.55, True), obj("MapMarker", [], tag="MapPoint")],
               id=id, pos=(at[0], 0, at[1]), rot=(0, rot, 0))


# The player's car's running gear, for the getaway car and the chase's intro car.
WHEELS = [("FL", -0.83, 1.3), ("FR", 0.83, 1.3), ("RL", -0.83, -1.3), ("RR", 0.83, -1.3)]
BODY_MATERIALS = ["materials/getaway_paint.json", "materials/car_glass.json", "materials/car_trim.json",
                  "materials/car_headlights.json", "materials/car_taillights.json"]


def wheelMeshes(follow):
    out = []
    for n, x, z in WHEELS:
        comps = [{"type": "MeshRenderer", "fields": {"mesh": "models/generated/wheel.obj", "materials": ["materials/wheel_tyre.json", "materials/wheel_rim.json"], "castShadows": True}}]
        comps.append({"type": "WheelMeshFollower", "fields": {"wheel": "wc" + n, "leftSide": x < 0}} if follow else {"type": "TyreSpin", "fields": {"speed": 2400, "x": 1}})
        out.append(obj("Wheel" + n, comps, pos=(x, 0.33, z)))
    return out


def minst(prefab, name, pos, rot=0, id=None, fields=None, component=None, active=None):
    over = [{"path": "", "component": component or prefab, "fields": fields}] if fields else None
    return inst(MISSIONS + prefab + ".json", name, pos, rot, id=id, overrides=over, active=active)


def chain(prefix, points, otherJobs=()):
    """Checkpoints at (x, z, heading) in driving order, the first one shown; the last one pays,
    stops the countdown and shows the other offers again."""
    ids = ["%s_cp%d" % (prefix, i + 1) for i in range(len(points))]
    out = []
    for i, (x, z, rot) in enumerate(points):
        if i + 1 < len(points): f = {"nextChk": ids[i + 1]}
        else: f = {"blackOut": H["blackout"], "coinsRewardUI": H["reward"], "time": H["timeSlot"], "timer": H["timer"], "otherJobs": list(otherJobs)}
        out.append(minst("Checkpoint", "Checkpoint%d" % (i + 1), (x, 0, z), rot, id=ids[i], fields=f, component="CheckPointScript", active=i == 0))
    return out


def checkpointOffer(kind, prefix, at, rot, startPose, points, otherJobs=()):
    """An offer, its mission start and its chain (hidden until accepted) under one object."""
    sx, sz, srot = startPose
    f = {"UI": H["panel"], "title": H["title"], "description": H["description"],
         "playerPosition": prefix + "_start", "levelObject": prefix + "_chain", "blackout": H["blackout"],
         "checkpointSlot": H["checkpointSlot"], "acceptButton": H["accept"], "otherJobs": list(otherJobs)}
    if kind == "TimedCheckpointLevel": f.update({"timer": H["timer"], "time": H["timeSlot"]})
    return [offerObject(kind, at, rot, prefix + "_offer", f),
            obj("MissionStart", [], id=prefix + "_start", pos=(sx, 0.1, sz), rot=(0, srot, 0)),
            obj("Chain", [], chain(prefix, points), id=prefix + "_chain", active=False)]


def carChase(prefix, startId, intro, getaway, route):
    """The chase: it starts by itself with the level. The intro rig's car runs along `intro`
    (start x, z, heading, speed m/s) under a roadside camera; the getaway car then starts at
    `getaway` (x, z, heading) and loops round `route` (x, z points)."""
    ix, iz, irot, ispeed = intro; gx, gz, grot = getaway
    h = math.radians(irot); vel = [round(ispeed * math.sin(h), 3), 0, round(ispeed * math.cos(h), 3)]
    side = [round(math.cos(h) * 11, 2), round(-math.sin(h) * 11, 2)]  # to the right of the intro car's path
    introCar = obj("IntroCar", [{"type": "CutSceneMover", "fields": {"velocity": vel}}],
                   [obj("Body", [{"type": "MeshRenderer", "fields": {"mesh": "models/generated/car_body.obj", "materials": BODY_MATERIALS, "castShadows": True}}])] + wheelMeshes(False),
                   id=prefix + "_introCar", pos=(ix, 0, iz), rot=(0, irot, 0))
    camAt = (ix + side[0] + vel[0] * 1.6, 1.7, iz + side[1] + vel[2] * 1.6)
    introCam = obj("IntroCamera", [{"type": "Camera", "fields": {"fieldOfView": 55, "farClip": 900}},
                                   {"type": "CarChaseAnimCamera", "fields": {"car": prefix + "_introCar"}},
                                   {"type": "CutSceneMover", "fields": {"velocity": [round(v * 0.25, 3) for v in vel]}},
                                   {"type": "AudioListener"}], pos=camAt)
    waypointIds = ["%s_flee%d" % (prefix, i + 1) for i in range(len(route))]
    return [obj("Chase", [{"type": "StartCarChaseLevel", "fields": {
                "playerPosition": startId, "ChaseAnim": prefix + "_intro", "intelligentCar": prefix + "_getaway",
                "blackout": H["blackout"], "timer": H["timer"], "time": H["timeSlot"], "mobileControls": H["pedals"],
                "MainCamera": H["camera"], "gameplayUI": H["hud"]}}]),
            obj("Intro", [], [introCar, introCam], id=prefix + "_intro", active=False),
            minst("GetawayCar", "GetawayCar", (gx, 0, gz), grot, id=prefix + "_getaway", active=False,
                  fields={"waypoints": waypointIds}, component="VehicleAutopilot"),
            obj("GetawayRoute", [], [obj("Flee%d" % (i + 1), [], id=waypointIds[i], pos=(x, 0, z)) for i, (x, z) in enumerate(route)])]


def bayVolume():
    return {"type": "BoxCollider", "fields": {"size": [3.6, 2.5, 5.6], "center": [0, 1.25, 0], "isTrigger": True}}


def bayLines():
    return {"instance": PARKING + "BayLines.json", "name": "Lines"}


def cutsceneRig(prefix, name, seconds):
    """A cut-scene camera swinging round the stopped car for `seconds`, on its own camera."""
    return {"instance": PARKING + "CutsceneRig.json", "name": name, "id": prefix + "_" + name.lower(),
            "overrides": [{"path": "", "component": "CutsceneRig", "fields": {"duration": seconds}}]}


def pickDrop(prefix, offerAt, pickBay, dropBay, passengerSide):
    """The pick-and-drop job: its offer, and hidden until accepted the pick-up bay (with the waiting
    passenger and a map point) whose destination is the drop-off bay. Bays are (x, z, heading); the
    car stays where it parked for both cut-scenes."""
    px, pz, prot = pickBay; dx, dz, drot = dropBay
    passenger = obj("Passenger", [], [
        obj("Body", [{"type": "MeshRenderer", "fields": {"mesh": "models/generated/driver_torso.obj", "materials": ["materials/cloth.json"]}}], pos=(0, 0.85, 0)),
        obj("Head", [{"type": "MeshRenderer", "fields": {"mesh": "models/generated/driver_head.obj", "materials": ["materials/skin.json"]}}], pos=(0, 1.5, 0)),
        obj("Legs", [{"type": "MeshRenderer", "fields": {"mesh": "models/generated/driver_upper_arm.obj", "materials": ["materials/cloth.json"]}}], pos=(-0.1, 0.85, 0), scale=(1.4, 2.6, 1.4)),
        obj("Legs2", [{"type": "MeshRenderer", "fields": {"mesh": "models/generated/driver_upper_arm.obj", "materials": ["materials/cloth.json"]}}], pos=(0.1, 0.85, 0), scale=(1.4, 2.6, 1.4))],
        pos=(passengerSide, 0.15, 0), rot=(0, -90 if passengerSide > 0 else 90, 0))
    drop = obj("DropoffBay", [bayVolume(), {"type": "FinalParkingController", "fields": {"Parking": H["hold"], "blackout": H["blackout"],
        "helpText": H["hint"], "coinsRewardUI": H["jobReward"], "gameplayUI": H["hud"], "AnimationObject": prefix + "_dropscene", "playerDropPos": prefix + "_drop", "MainCamera": H["camera"]}}],
        [bayLines(), obj("MapMarker", [], tag="MapPoint")], id=prefix + "_dropbay", pos=(dx, 0, dz), rot=(0, drot, 0), active=False)
    pick = obj("PickupBay", [bayVolume(), {"type": "ParkingController", "fields": {"Parking": H["hold"], "blackout": H["blackout"],
        "destPoint": prefix + "_dropbay", "helpText": H["hint"], "gameplayUI": H["hud"], "AnimationObject": prefix + "_pickscene",
        "playerPickPos": prefix + "_pick", "MainCamera": H["camera"], "parkingObject": prefix + "_waiting"}}],
        [obj("Waiting", [], [bayLines(), passenger], id=prefix + "_waiting"), obj("MapMarker", [], tag="MapPoint")], pos=(px, 0, pz), rot=(0, prot, 0))
    f = {"pickDropUI": H["panel"], "title": H["title"], "description": H["description"],
         "levelObject": prefix + "_job", "blackout": H["blackout"], "acceptButton": H["accept"], "helpText": H["hint"]}
    return [offerObject("StartPickDropLevel", offerAt, 0, prefix + "_offer", f),
            obj("Job", [], [pick, drop], id=prefix + "_job", active=False),
            obj("PickPose", [], id=prefix + "_pick", pos=(px, 0.1, pz), rot=(0, prot, 0)),
            obj("DropPose", [], id=prefix + "_drop", pos=(dx, 0.1, dz), rot=(0, drot, 0)),
            cutsceneRig(prefix, "PickScene", 6.0), cutsceneRig(prefix, "DropScene", 7.0)]


def parkAndHold(prefix, bay, cutsceneSeconds=5.0):
    """The level's goal is a bay at (x, z, heading): hold the car in it for five seconds, then a
    cut-scene round the parked car and the level is complete. The countdown stops with the hold."""
    x, z, rot = bay
    park = obj("ParkBay", [bayVolume(), {"type": "ParkAndHoldLevel", "fields": {"Parking": H["hold"], "blackout": H["blackout"],
        "gameplayUI": H["hud"], "AnimationObject": prefix + "_parkscene", "playerParkPos": prefix + "_park",
        "MainCamera": H["camera"], "timer": H["timer"], "cutsceneSeconds": cutsceneSeconds}}],
        [bayLines(), obj("MapMarker", [], tag="MapPoint")], pos=(x, 0, z), rot=(0, rot, 0))
    return [park, obj("ParkPose", [], id=prefix + "_park", pos=(x, 0.1, z), rot=(0, rot, 0)),
            cutsceneRig(prefix, "ParkScene", cutsceneSeconds)]
