# What a career level is made of: its start, coins, speed cameras, hazards, finish and turn
# waypoints, and the record of the level table. A level is one prefab file
# (content/prefabs/levels/LevelN.json) that the Gameplay scene instances under
# /CareerMode/Levels/LevelN; the links to the scene's HUD (overlay, panels, countdown, cameras) are
# not in the prefab but set by the scene's instance, so a level file reads as the level alone.
from scene_parts import obj

GAMEPLAY = "prefabs/gameplay/"
MISSIONS = "prefabs/missions/"
PARKING = "prefabs/parking/"


class Hud(str):
    """The id of an object of the Gameplay scene's HUD: the scene's instance of the level sets it."""


# The HUD objects the missions use, by their ids in the Gameplay scene.
HUD_IDS = dict(blackout=Hud("blackout"), reward=Hud("missionReward"), panel=Hud("missionOffer"), title=Hud("offerTitle"),
               description=Hud("offerDescription"), accept=Hud("offerAccept"), hint=Hud("helpText"),
               timer=Hud("manager"), timeSlot=Hud("timeSlot"), checkpointSlot=Hud("checkpointSlot"), camera=Hud("cam"),
               hud=Hud("hud"), pedals=Hud("pedals"), speedMessage=Hud("speedMessage"), hold=Hud("parkHold"),
               jobReward=Hud("jobReward"))


# Headings: rotation y 0 drives +z, 90 drives +x, 180 drives -z, 270 drives -x.
def inst(prefab, name, pos, rot=0, id=None, overrides=None, active=None):
    o = {"instance": prefab, "name": name, "position": list(pos), "rotation": [0, rot, 0]}
    if id: o["id"] = id
    if active is not None: o["active"] = active
    if overrides: o["overrides"] = overrides
    return o


def coin(i, x, z): return inst(GAMEPLAY + "Coin.json", "Coin%d" % i, (x, 0, z))


def coinsLine(x0, z0, x1, z1, n, start=0):
    return [coin(start + i, round(x0 + (x1 - x0) * i / max(1, n - 1), 2), round(z0 + (z1 - z0) * i / max(1, n - 1), 2))
            for i in range(n)]


def trap(name, x, z, rot, minSpeed, reward):
    return inst(GAMEPLAY + "SpeedTrap.json", name, (x, 0, z), rot, overrides=[{"path": "", "component": "speedCheck", "fields": {
        "minSpeed": minSpeed, "bitCoinsReward": reward, "coinsRewardUI": HUD_IDS["speedMessage"]}}])


def cone(i, x, z): return inst(GAMEPLAY + "HazardCone.json", "Cone%d" % i, (x, 0, z))


def barrier(i, x, z, rot=0): return inst(GAMEPLAY + "HazardBarrier.json", "Barrier%d" % i, (x, 0, z), rot)


def finish(x, z, rot=0): return inst(GAMEPLAY + "FinishLine.json", "Finish", (x, 0, z), rot)


# A level's route: where a careful driver slows down for each turn on the way to the finish. Every
# turn is two points, one on the approach 6 m short of the junction's centre and one 8 m into the new
# road, so the car swings round inside the crossing (a 6 m arc) and clears the corners. Empty objects
# named Waypoint1, Waypoint2, ... under the level's root; the end-to-end test drives through them.
HEADING = {"N": (0, 1), "E": (1, 0), "S": (0, -1), "W": (-1, 0)}


def turn(jx, jz, frm, to):
    f = HEADING[frm]; t = HEADING[to]
    return [(jx - 6 * f[0], jz - 6 * f[1]), (jx + 8 * t[0], jz + 8 * t[1])]


def waypoints(route):
    pts = [p for tr in route for p in turn(*tr)]
    return [obj("Waypoint%d" % (i + 1), [], pos=(x, 0, z)) for i, (x, z) in enumerate(pts)]


class Level:
    """One career level: its number, the record of the level table and its root object."""

    def __init__(self, n, objective, startPose, content, timed=0, route=(), checkpoints=0, checkpointLevel=False):
        x, z, rot = startPose
        self.n = n
        self.id = "level%d" % n
        start = obj("Start", [], id="start%d" % n, pos=(x, 0.1, z), rot=(0, rot, 0))
        self.root = obj("Level%d" % n, [], [start] + content + waypoints(route), id=self.id, active=False)
        # Ids inside the level are reached from the scene as "levelN/ID".
        self.record = {"playerPos": "%s/start%d" % (self.id, n), "isTimedLevel": timed > 0, "levelTime": float(timed),
                       "isCheckpointLevel": checkpointLevel, "totalCheckPoints": checkpoints, "levelObjective": objective,
                       "LevelObject": self.id}

    @property
    def prefab(self):
        return "prefabs/levels/Level%d.json" % self.n

    def split(self):
        """The level's prefab (without its HUD links) and the scene's instance of it (which sets them)."""
        overrides = []

        def hud_fields(fields):
            links = {k: str(v) for k, v in fields.items() if isinstance(v, Hud)}
            for k in links: del fields[k]
            return links

        def visit(o, path):
            for c in o.get("components", []):
                links = hud_fields(c.get("fields", {}))
                if links: overrides.append({"path": path, "component": c["type"], "fields": links})
                if "fields" in c and not c["fields"]: del c["fields"]
            if "instance" in o:
                kept = []
                for ov in o.get("overrides", []):
                    links = hud_fields(ov.get("fields", {}))
                    if links: overrides.append({"path": "/".join(p for p in (path, ov["path"]) if p),
                                                "component": ov["component"], "fields": links})
                    if ov.get("fields") or set(ov) - {"path", "component", "fields"}: kept.append(ov)
                if kept: o["overrides"] = kept
                else: o.pop("overrides", None)
            for child in o.get("children", []):
                visit(child, "/".join(p for p in (path, child["name"]) if p))

        visit(self.root, "")
        instance = {"instance": self.prefab, "id": self.id, "name": self.root["name"]}
        if overrides: instance["overrides"] = overrides
        return {"prefab": self.root}, instance
