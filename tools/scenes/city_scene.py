# Writes the streets of content/prefabs/world/environment_city.json: the road strips between the
# junctions with their painted lines as geometry of their own (crisp far down the road), the
# crossings and stop lines before each junction, the junction pads, the hills round the city, parked
# cars in the car park and the traffic on the roads at the city's edge. The lamps light the road at
# night by their own lights: no pool of light is painted under them. The lamp posts, trees and cars
# get their coarser levels (detail_levels.py). The blocks (pavements, kerbs, buildings, the park, the car park's bays)
# and the lamp posts are placed by hand in the prefab and kept as they are; run this again after
# moving them: python3 tools/scenes/city_scene.py
import json, os

from detail_levels import add_detail_levels

PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'prefabs', 'world', 'environment_city.json')
LINES = [-120, -60, 0, 60, 120]   # the roads' centre lines, both ways (metres)
HALF_PAD = 5                      # a junction pad is 10 m square
WIDTH_SCALE = 1.25                # the 8 m road meshes make 10 m roads
LANE = 2.5                        # a lane's centre from the road's centre line
GENERATED = ('Road', 'Approach', 'Junction_', 'Hills', 'ParkedCar', 'Traffic')

def renderer(mesh, materials, shadows=False):
    return {"type": "MeshRenderer", "fields": {"mesh": "models/generated/" + mesh, "materials": materials,
                                               "castShadows": shadows, "receiveShadows": True}}

def road_part(name, mesh, material, x, z, rot, y=0.0):
    # The road meshes carry their paint (edge lines, centre line, crossing and stop line) as geometry.
    return {"name": name, "tag": "MapRoad", "position": [x, y, z], "rotation": [0, rot, 0], "scale": [WIDTH_SCALE, 1, 1],
            "components": [renderer(mesh, ["materials/" + material])]}

def streets():
    out = []
    n = 0
    for line in LINES:
        for a, b in zip(LINES, LINES[1:]):
            mid = (a + b) / 2
            # Along z at x = line, and along x at z = line (rotation 90 turns +z to +x).
            for along_z in (True, False):
                def at(d):
                    return (line, d) if along_z else (d, line)
                base = 0 if along_z else 90
                x, z = at(mid)
                out.append(road_part("Road%d" % n, "road_straight.obj", "road.json", x, z, base)); n += 1
                # The approaches' v = 1 ends touch the junctions: towards b as they are, towards a turned round.
                x, z = at(b - HALF_PAD - 2.5)
                out.append(road_part("Approach%d" % n, "road_approach.obj", "road.json", x, z, base)); n += 1
                x, z = at(a + HALF_PAD + 2.5)
                out.append(road_part("Approach%d" % n, "road_approach.obj", "road.json", x, z, base + 180)); n += 1
    for x in LINES:
        for z in LINES:
            out.append({"name": "Junction_%d_%d" % (x, z), "tag": "MapRoad", "position": [x, 0.008, z],
                        "components": [renderer("pad_10.obj", ["materials/asphalt.json"])]})
    return out

def hills():
    return [{"name": "Hills", "components": [renderer("hills.obj", ["materials/hills.json"])]}]

CAR_MATERIALS = lambda paint: ["materials/traffic_paint_%s.json" % paint, "materials/car_glass.json", "materials/car_trim.json",
                               "materials/traffic_lights.json", "materials/car_taillights.json"]
CAR_BOX = {"type": "BoxCollider", "fields": {"center": [0, 0.8, 0], "size": [1.8, 1.3, 4.2]}}

def parked_cars():
    # In some of the car park's bays (the block at 30, 30: rows at z 22 and 38, bays every 4 m from x 16).
    spots = [(16, 22, 0, "blue"), (24, 22, 180, "white"), (36, 22, 0, "grey"), (44, 22, 0, "red"),
             (20, 38, 180, "yellow"), (32, 38, 180, "green"), (40, 38, 0, "white")]
    return [{"name": "ParkedCar%d" % i, "position": [x, 0.03, z], "rotation": [0, r, 0],
             "components": [renderer("traffic_car.obj", CAR_MATERIALS(paint), True), CAR_BOX]}
            for i, (x, z, r, paint) in enumerate(spots)]

def traffic():
    # Along the roads at the city's edge that no career level drives: up one lane, round at the
    # junction and back down the other.
    def there_and_back(x0, z0, x1, z1):
        if x0 == x1:  # along z: northbound in the east lane
            return [(x0 + LANE, z0), (x0 + LANE, z1), (x0 - LANE, z1), (x0 - LANE, z0)]
        return [(x0, z0 - LANE), (x1, z0 - LANE), (x1, z0 + LANE), (x0, z0 + LANE)]  # eastbound south of the line
    routes = [("TrafficEast", there_and_back(120, -120, 120, 120), [(0.0, "red"), (0.5, "white")]),
              ("TrafficSouth", there_and_back(-120, -120, 120, -120), [(0.25, "blue")]),
              ("TrafficNorth", there_and_back(0, 120, 120, 120), [(0.6, "yellow")])]
    out = []
    for name, corners, cars in routes:
        rid = name.lower() + "Route"
        out.append({"name": name + "Route", "id": rid,
                    "children": [{"name": "Corner%d" % i, "position": [x, 0, z]} for i, (x, z) in enumerate(corners)]})
        for j, (start, paint) in enumerate(cars):
            out.append({"name": "%sCar%d" % (name, j), "position": [corners[0][0], 0.02, corners[0][1]],
                        "components": [{"type": "RigidBody", "fields": {"isKinematic": True, "mass": 1200}},
                                       {"type": "TrafficCar", "fields": {"route": rid, "startAt": start}},
                                       renderer("traffic_car.obj", CAR_MATERIALS(paint), True), CAR_BOX]})
    return out

def without_painted_pools(kids):
    # The lamps' own lights light the road under them; a pool of light painted there as well would
    # light it twice. Takes the painted pools of earlier city files out of the lamp posts.
    for k in kids:
        if not k["name"].startswith("LampPost"):
            continue
        pools = [c.get("id") for c in k.get("children", []) if c.get("name") == "LightPool"]
        k["children"] = [c for c in k.get("children", []) if c.get("name") != "LightPool"]
        if not k["children"]:
            del k["children"]
        for c in k["components"]:
            if c["type"] == "NightSwitch":
                c["fields"]["nightOnly"] = [i for i in c["fields"].get("nightOnly", []) if i not in pools]

with open(PATH) as f:
    city = json.load(f)
kids = [k for k in city["prefab"]["children"] if not k["name"].startswith(GENERATED)]
without_painted_pools(kids)
city["prefab"]["children"] = add_detail_levels(kids + streets() + hills() + parked_cars() + traffic())
with open(PATH, "w") as f:
    json.dump(city, f, indent=1)
print("ok", len(city["prefab"]["children"]))
