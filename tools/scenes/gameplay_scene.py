# Writes content/scenes/Gameplay.json (HUD, overlay screens, the ten career levels) and the gameplay
# prefabs (coin, finish line, speed trap, cone and barrier hazards) with their two materials.
# Run it after changing a level: python3 tools/scenes/gameplay_scene.py
import json, math
import os

from scene_parts import rt, img, txt, obj, call
ROOT=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')

PANEL="ui/generated/panel_rounded.png"; CIRCLE="ui/generated/circle.png"
HUD="ui/generated/hud/"
DARK=(0.06,0.08,0.14,0.78)
ORANGE=(1,0.62,0.14,1)

def button(name, label, onclick, pos, size=(360,100), color=ORANGE, id=None, amin=(0.5,0.5), textcolor=(0.12,0.07,0.02,1), fs=42):
    return obj(name, [rt(amin,None,pos,size), img(PANEL,color,True),
                      {"type":"Button","fields":{"onClick":onclick,"highlightedColor":[1,0.93,0.85,1],"pressedColor":[0.8,0.7,0.6,1]}}],
               [obj("Label",[rt((0,0),(1,1),(0,0),(0,0)), txt(label,fs,4,textcolor)])], id=id)
def iconButton(name, icon, onclick, pos, id=None, iconId=None, size=110, amin=(1,1)):
    return obj(name, [rt(amin,None,pos,(size,size),pivot=amin), img(PANEL,DARK,True),
                      {"type":"Button","fields":{"onClick":onclick,"highlightedColor":[0.85,0.9,1,1],"pressedColor":[0.6,0.65,0.75,1]}}],
               [obj("Icon",[rt((0.5,0.5),None,(0,0),(size*0.62,size*0.62)), img(HUD+icon,(1,1,1,1),ray=False)], id=iconId)], id=id)

GBH="GameplayButtonsHandler"
def overlay(name, id, title, subtitle, titleColor, buttons, extra=None, bodyId=None, height=560, slide=1):
    kids=[obj("Title",[rt((0.5,1),None,(0,-70),(900,110)), txt(title,76,4,titleColor,shadow=True)]),
          obj("Body",[rt((0.5,1),None,(0,-190),(860,150)), txt(subtitle,36,4,(0.88,0.91,1,1),bold=False)], id=bodyId)]
    kids+= (extra or [])
    kids+= buttons
    panel=obj("Panel",[rt((0.5,0.5),None,(0,0),(1000,height)), img(PANEL,(0.09,0.12,0.22,0.97),True),
                       {"type":"UISliding","fields":{"slideType":slide}}], kids)
    return obj(name,[rt((0,0),(1,1),(0,0),(0,0)), img(None,(0,0,0,0.6))],[panel], id=id, active=False)

def star(x, y, s=90, id=None):
    return obj("Star",[rt((0.5,1),None,(x,y),(s,s)), img(HUD+"star.png",(1,0.8,0.2,1),ray=False)], id=id)

# ---------------- prefabs ----------------
def write(path, data):
    with open(path,'w') as f: json.dump(data,f,indent=1)

write(ROOT+'/prefabs/gameplay/Coin.json', {"prefab": obj("Coin",
    [{"type":"SphereCollider","fields":{"radius":1.3,"isTrigger":True,"center":[0,1.1,0]}},
     {"type":"CollectCoin","fields":{"ReSpawnAfter":20}}],
    [obj("Model",[{"type":"MeshRenderer","fields":{"mesh":"models/generated/coin.obj","materials":["materials/coin.json"],"castShadows":True}},
                  {"type":"TyreSpin","fields":{"speed":120,"y":1}}], pos=(0,1.1,0), scale=(1.5,1.5,1.5))], id="coin")})
write(ROOT+'/prefabs/gameplay/FinishLine.json', {"prefab": obj("Finish",
    [{"type":"BoxCollider","fields":{"size":[9,5,3],"center":[0,2.5,0],"isTrigger":True}},
     {"type":"FinishScript"}],
    # A gate over the road and a chequered line on it: the camera passes under the banner.
    [obj("Gate",[{"type":"MeshRenderer","fields":{"mesh":"models/generated/finish_gate.obj","materials":["materials/painted.json","materials/finish_banner.json"],"castShadows":True}}]),
     obj("Line",[{"type":"MeshRenderer","fields":{"mesh":"models/generated/finish_strip.obj","materials":["materials/finish_checker.json"],"castShadows":False}}]),
     obj("MapMarker",[], tag="MapPoint", pos=(0,0,0))], id="finish")})
write(ROOT+'/prefabs/gameplay/SpeedTrap.json', {"prefab": obj("SpeedTrap",
    [{"type":"BoxCollider","fields":{"size":[9,5,2],"center":[0,2.5,0],"isTrigger":True}},
     {"type":"speedCheck","fields":{"minSpeed":40,"bitCoinsReward":100}}],
    [obj("Gantry",[{"type":"MeshRenderer","fields":{"mesh":"models/generated/finish_gate.obj","materials":["materials/painted.json","materials/speed_trap_banner.json"],"castShadows":True}}]),
     obj("PostL",[{"type":"MeshRenderer","fields":{"mesh":"models/generated/cone.obj","materials":["materials/painted.json"]}}], pos=(-5.6,0,0)),
     obj("PostR",[{"type":"MeshRenderer","fields":{"mesh":"models/generated/cone.obj","materials":["materials/painted.json"]}}], pos=(5.6,0,0))], id="trap")})
write(ROOT+'/prefabs/gameplay/HazardCone.json', {"prefab": obj("Cone",
    [{"type":"MeshRenderer","fields":{"mesh":"models/generated/cone.obj","materials":["materials/painted.json"]}},
     {"type":"BoxCollider","fields":{"size":[0.62,0.72,0.62],"center":[0,0.36,0]}},
     {"type":"LevelfailonCollision"}], id="cone")})
write(ROOT+'/prefabs/gameplay/HazardBarrier.json', {"prefab": obj("Barrier",
    [{"type":"MeshRenderer","fields":{"mesh":"models/generated/barrier.obj","materials":["materials/painted.json"]}},
     {"type":"BoxCollider","fields":{"size":[2.0,1.0,0.3],"center":[0,0.5,0]}},
     {"type":"LevelfailonCollision"}], id="barrier")})
with open(ROOT+'/materials/finish_ring.json','w') as f:
    f.write('{"name": "Finish Ring", "color": [1, 1, 1, 0.85], "emissionColor": [0.15, 0.75, 0.3], "blend": "alpha"}\n')
with open(ROOT+'/materials/speed_trap.json','w') as f:
    f.write('{"name": "Speed Trap", "color": [1, 0.6, 0.2, 0.85], "emissionColor": [0.8, 0.35, 0.05], "blend": "alpha"}\n')

# ---------------- levels ----------------
# Headings: rotation y 0 drives +z, 90 drives +x, 180 drives -z, 270 drives -x.
def inst(prefab, name, pos, rot=0, id=None, overrides=None):
    o={"instance":"prefabs/gameplay/"+prefab+".json","name":name,"position":list(pos),"rotation":[0,rot,0]}
    if id: o["id"]=id
    if overrides: o["overrides"]=overrides
    return o
def coin(i,x,z): return inst("Coin","Coin%d"%i,(x,0,z))
def coinsLine(x0,z0,x1,z1,n,start=0):
    return [coin(start+i, round(x0+(x1-x0)*i/max(1,n-1),2), round(z0+(z1-z0)*i/max(1,n-1),2)) for i in range(n)]
def trap(name,x,z,rot,minSpeed,reward):
    return inst("SpeedTrap",name,(x,0,z),rot,overrides=[{"path":"","component":"speedCheck","fields":{"minSpeed":minSpeed,"bitCoinsReward":reward,"coinsRewardUI":"speedMessage"}}])
def cone(i,x,z): return inst("HazardCone","Cone%d"%i,(x,0,z))
def barrier(i,x,z,rot=0): return inst("HazardBarrier","Barrier%d"%i,(x,0,z),rot)
def start(x,z,rot,id): return obj("Start",[],id=id,pos=(x,0.1,z),rot=(0,rot,0))

levels=[]
# A level's route: where a careful driver slows down for each turn on the way to the finish. Every
# turn is two points, one on the approach 6 m short of the junction's centre and one 8 m into the new
# road, so the car swings round inside the crossing (a 6 m arc) and clears the corners. Empty objects
# named Waypoint1, Waypoint2, ... under the level's root; the end-to-end test drives through them.
HEADING={"N":(0,1),"E":(1,0),"S":(0,-1),"W":(-1,0)}
def turn(jx, jz, frm, to):
    f=HEADING[frm]; t=HEADING[to]
    return [(jx-6*f[0], jz-6*f[1]), (jx+8*t[0], jz+8*t[1])]
def waypoints(route):
    pts=[p for tr in route for p in turn(*tr)]
    return [obj("Waypoint%d"%(i+1),[],pos=(x,0,z)) for i,(x,z) in enumerate(pts)]
def level(n, objective, startPose, content, timed=0, route=(), checkpoints=0, checkpointLevel=False):
    sid="start%d"%n; lid="level%d"%n
    levels.append(({"playerPos":sid,"isTimedLevel":timed>0,"levelTime":float(timed),"isCheckpointLevel":checkpointLevel,
                    "totalCheckPoints":checkpoints,"levelObjective":objective,"LevelObject":lid},
                   obj("Level%d"%n,[], [start(*startPose, sid)]+content+waypoints(route), id=lid, active=False)))

# ---------------- missions ----------------
# Checkpoint chains, their offers, the car chase and the pick-and-drop job. Their HUD (offer panel,
# reward panel, hint, black overlay) is made further down, next to the HUD, with these ids.
MISSIONS='prefabs/missions/'
MISSION_HUD={"blackout":"blackout","reward":"missionReward","panel":"missionOffer","title":"offerTitle",
             "description":"offerDescription","accept":"offerAccept","hint":"helpText"}
os.makedirs(ROOT+'/prefabs/missions', exist_ok=True)
def material(name, text):
    with open(ROOT+'/materials/'+name+'.json','w') as f: f.write(text+'\n')
material('checkpoint_glow','{"name": "Checkpoint Glow", "color": [0.25, 0.9, 1, 1], "shading": "unlit"}')
material('offer_marker','{"name": "Offer Marker", "color": [1, 0.75, 0.3, 0.8], "emissionColor": [0.95, 0.55, 0.1], "blend": "alpha"}')
material('getaway_paint','{"name": "Getaway Paint", "color": [0.1, 0.12, 0.18, 1], "glossiness": 0.85}')

# A checkpoint: the arrow's target and a minimap point while it is the current one, a glow at night.
write(ROOT+'/prefabs/missions/Checkpoint.json', {"prefab": obj("Checkpoint",
    [{"type":"BoxCollider","fields":{"size":[8.6,4,3],"center":[0,2,0],"isTrigger":True}},
     {"type":"CheckPointScript"},
     {"type":"NightSwitch","fields":{"nightOnly":["glow"]}}],
    [obj("Gate",[{"type":"MeshRenderer","fields":{"mesh":"models/generated/checkpoint_gate.obj",
                  "materials":["materials/painted.json","materials/checkpoint_glow.json"],"castShadows":False}}]),
     obj("Glow",[{"type":"Light","fields":{"type":1,"color":[0.4,0.9,1,1],"intensity":2.5,"range":16,"shadows":False}}], id="glow", pos=(0,4.2,0), active=False),
     obj("MapMarker",[], tag="MapPoint")], id="checkpoint", tag="CarArrowTarget")})

# An offer in the world: a glowing ring on the road with a map point, its component the kind's.
# (Made in place, not as a prefab: its fields point at the scene's HUD, which a prefab cannot.)
OFFER_TAG={"TimedCheckpointLevel":"VehicleBody","TimeLessCheckpointsLevel":"VehicleBody","StartPickDropLevel":"PlayerCollider"}
def offerObject(kind, at, rot, id, fields):
    ring=lambda name, size, spin: obj(name,[{"type":"MeshRenderer","fields":{"mesh":"models/generated/checkpoint_ring.obj",
        "materials":["materials/offer_marker.json"],"castShadows":False}}]+([{"type":"TyreSpin","fields":{"speed":40,"z":1}}] if spin else []),
        pos=(0,0.05,0), rot=(90,0,0), scale=(size,size,size))
    return obj("Offer",[{"type":"BoxCollider","fields":{"size":[8,4,6],"center":[0,2,0],"isTrigger":True}}, {"type":kind,"fields":fields}],
               [ring("Ring",0.9,False), ring("InnerRing",0.55,True), obj("MapMarker",[], tag="MapPoint")],
               id=id, pos=(at[0],0,at[1]), rot=(0,rot,0))

# The chase's getaway car: the player's car's running gear with its own paint, driven only by its
# autopilot round the level's route, with a catch volume a little larger than its body.
WHEELS=[("FL",-0.83,1.3),("FR",0.83,1.3),("RL",-0.83,-1.3),("RR",0.83,-1.3)]
def wheelMeshes(follow):
    out=[]
    for n,x,z in WHEELS:
        comps=[{"type":"MeshRenderer","fields":{"mesh":"models/generated/wheel.obj","materials":["materials/wheel_tyre.json","materials/wheel_rim.json"],"castShadows":True}}]
        comps.append({"type":"WheelMeshFollower","fields":{"wheel":"wc"+n,"leftSide":x<0}} if follow else {"type":"TyreSpin","fields":{"speed":2400,"x":1}})
        out.append(obj("Wheel"+n,comps,pos=(x,0.33,z)))
    return out
BODY_MATERIALS=["materials/getaway_paint.json","materials/car_glass.json","materials/car_trim.json","materials/car_headlights.json","materials/car_taillights.json"]
write(ROOT+'/prefabs/missions/GetawayCar.json', {"prefab": obj("GetawayCar",
    [{"type":"RigidBody","fields":{"mass":1300,"automaticCenterOfMass":False,"centerOfMass":[0,0.38,0.1],"angularDrag":0.05}},
     {"type":"VehicleController","fields":{"frontLeftWheel":"wcFL","frontRightWheel":"wcFR","rearLeftWheel":"wcRL","rearRightWheel":"wcRR","playerInput":False}},
     {"type":"VehicleAutopilot","fields":{"loopWaypoints":True,"maxSpeed":58}}],
    [obj("Body",[{"type":"MeshRenderer","fields":{"mesh":"models/generated/car_body.obj","materials":BODY_MATERIALS,"castShadows":True}},
                 {"type":"BoxCollider","fields":{"center":[0,0.66,0],"size":[1.82,0.72,4.2]}}]),
     obj("Wheels",[],wheelMeshes(True)),
     obj("WheelColliders",[],[obj("WheelCollider"+n,[{"type":"WheelCollider","fields":{"radius":0.33,"suspensionDistance":0.25,"mass":20,
         "suspensionSpring":{"spring":35000,"damper":3500,"targetPosition":0.0}}}],id="wc"+n,pos=(x,0.49,z)) for n,x,z in WHEELS]),
     obj("Catch",[{"type":"BoxCollider","fields":{"center":[0,0.8,0],"size":[2.6,1.6,5.4],"isTrigger":True}},{"type":"ChaseCatch"}]),
     obj("MapMarker",[], tag="MapPoint")], id="getaway")})

def minst(prefab, name, pos, rot=0, id=None, fields=None, component=None, active=None):
    o={"instance":MISSIONS+prefab+".json","name":name,"position":list(pos),"rotation":[0,rot,0]}
    if id: o["id"]=id
    if active is not None: o["active"]=active
    if fields: o["overrides"]=[{"path":"","component":component or prefab,"fields":fields}]
    return o
def chain(prefix, points, timed=False, otherJobs=()):
    """Checkpoints at (x, z, heading) in driving order, the first one shown; the last one pays,
    stops the countdown and shows the other offers again."""
    ids=["%s_cp%d"%(prefix,i+1) for i in range(len(points))]
    out=[]
    for i,(x,z,rot) in enumerate(points):
        if i+1<len(points): f={"nextChk":ids[i+1]}
        else: f={"blackOut":MISSION_HUD["blackout"],"coinsRewardUI":MISSION_HUD["reward"],"time":"timeSlot","timer":"manager","otherJobs":list(otherJobs)}
        out.append(minst("Checkpoint","Checkpoint%d"%(i+1),(x,0,z),rot,id=ids[i],fields=f,component="CheckPointScript",active=i==0))
    return out
def checkpointOffer(kind, prefix, at, rot, startPose, points, otherJobs=()):
    """An offer, its mission start and its chain (hidden until accepted) under one object."""
    x,z=at; sx,sz,srot=startPose
    f={"UI":MISSION_HUD["panel"],"title":MISSION_HUD["title"],"description":MISSION_HUD["description"],
       "playerPosition":prefix+"_start","levelObject":prefix+"_chain","blackout":MISSION_HUD["blackout"],
       "checkpointSlot":"checkpointSlot","acceptButton":MISSION_HUD["accept"],"otherJobs":list(otherJobs)}
    if kind=="TimedCheckpointLevel": f.update({"timer":"manager","time":"timeSlot"})
    return [offerObject(kind,(x,z),rot,prefix+"_offer",f),
            obj("MissionStart",[],id=prefix+"_start",pos=(sx,0.1,sz),rot=(0,srot,0)),
            obj("Chain",[],chain(prefix,points,kind=="TimedCheckpointLevel"),id=prefix+"_chain",active=False)]
def carChase(prefix, startId, intro, getaway, route):
    """The chase: it starts by itself with the level. The intro rig's car runs along `intro`
    (start x, z, heading, speed m/s) under a roadside camera; the getaway car then starts at
    `getaway` (x, z, heading) and loops round `route` (x, z points)."""
    ix,iz,irot,ispeed=intro; gx,gz,grot=getaway
    h=math.radians(irot); vel=[round(ispeed*math.sin(h),3),0,round(ispeed*math.cos(h),3)]
    side=[round(math.cos(h)*11,2),round(-math.sin(h)*11,2)]  # to the right of the intro car's path
    introCar=obj("IntroCar",[{"type":"CutSceneMover","fields":{"velocity":vel}}],
                 [obj("Body",[{"type":"MeshRenderer","fields":{"mesh":"models/generated/car_body.obj","materials":BODY_MATERIALS,"castShadows":True}}])]+wheelMeshes(False),
                 id=prefix+"_introCar",pos=(ix,0,iz),rot=(0,irot,0))
    camAt=(ix+side[0]+vel[0]*1.6, 1.7, iz+side[1]+vel[2]*1.6)
    introCam=obj("IntroCamera",[{"type":"Camera","fields":{"fieldOfView":55,"farClip":900}},
                                {"type":"CarChaseAnimCamera","fields":{"car":prefix+"_introCar"}},
                                {"type":"CutSceneMover","fields":{"velocity":[round(v*0.25,3) for v in vel]}},
                                {"type":"AudioListener"}],pos=camAt)
    waypointIds=["%s_flee%d"%(prefix,i+1) for i in range(len(route))]
    return [obj("Chase",[{"type":"StartCarChaseLevel","fields":{
                "playerPosition":startId,"ChaseAnim":prefix+"_intro","intelligentCar":prefix+"_getaway",
                "blackout":MISSION_HUD["blackout"],"timer":"manager","time":"timeSlot","mobileControls":"pedals","MainCamera":"cam","gameplayUI":"hud"}}]),
            obj("Intro",[],[introCar,introCam],id=prefix+"_intro",active=False),
            minst("GetawayCar","GetawayCar",(gx,0,gz),grot,id=prefix+"_getaway",active=False,
                  fields={"waypoints":waypointIds},component="VehicleAutopilot"),
            obj("GetawayRoute",[],[obj("Flee%d"%(i+1),[],id=waypointIds[i],pos=(x,0,z)) for i,(x,z) in enumerate(route)])]

def pickDrop(prefix, offerAt, pickBay, dropBay, passengerSide):
    """The pick-and-drop job: its offer, and hidden until accepted the pick-up bay (with the waiting
    passenger and a map point) whose destination is the drop-off bay. Bays are (x, z, heading); the
    car stays where it parked for both cut-scenes."""
    px,pz,prot=pickBay; dx,dz,drot=dropBay
    bayVolume=lambda: {"type":"BoxCollider","fields":{"size":[3.6,2.5,5.6],"center":[0,1.25,0],"isTrigger":True}}
    lines={"instance":"prefabs/parking/BayLines.json","name":"Lines"}
    passenger=obj("Passenger",[],[
        obj("Body",[{"type":"MeshRenderer","fields":{"mesh":"models/generated/driver_torso.obj","materials":["materials/cloth.json"]}}],pos=(0,0.85,0)),
        obj("Head",[{"type":"MeshRenderer","fields":{"mesh":"models/generated/driver_head.obj","materials":["materials/skin.json"]}}],pos=(0,1.5,0)),
        obj("Legs",[{"type":"MeshRenderer","fields":{"mesh":"models/generated/driver_upper_arm.obj","materials":["materials/cloth.json"]}}],pos=(-0.1,0.85,0),scale=(1.4,2.6,1.4)),
        obj("Legs2",[{"type":"MeshRenderer","fields":{"mesh":"models/generated/driver_upper_arm.obj","materials":["materials/cloth.json"]}}],pos=(0.1,0.85,0),scale=(1.4,2.6,1.4))],
        pos=(passengerSide,0.15,0), rot=(0,-90 if passengerSide>0 else 90,0))
    rig=lambda name, seconds: {"instance":"prefabs/parking/CutsceneRig.json","name":name,"id":prefix+"_"+name.lower(),
        "overrides":[{"path":"","component":"CutsceneRig","fields":{"duration":seconds}}]}
    drop=obj("DropoffBay",[bayVolume(),{"type":"FinalParkingController","fields":{"Parking":"parkHold","blackout":MISSION_HUD["blackout"],
        "coinsRewardUI":"jobReward","gameplayUI":"hud","AnimationObject":prefix+"_dropscene","playerDropPos":prefix+"_drop","MainCamera":"cam"}}],
        [lines, obj("MapMarker",[], tag="MapPoint")], id=prefix+"_dropbay", pos=(dx,0,dz), rot=(0,drot,0), active=False)
    pick=obj("PickupBay",[bayVolume(),{"type":"ParkingController","fields":{"Parking":"parkHold","blackout":MISSION_HUD["blackout"],
        "destPoint":prefix+"_dropbay","helpText":MISSION_HUD["hint"],"gameplayUI":"hud","AnimationObject":prefix+"_pickscene",
        "playerPickPos":prefix+"_pick","MainCamera":"cam","parkingObject":prefix+"_waiting"}}],
        [obj("Waiting",[],[lines, passenger],id=prefix+"_waiting"), obj("MapMarker",[], tag="MapPoint")], pos=(px,0,pz), rot=(0,prot,0))
    f={"pickDropUI":MISSION_HUD["panel"],"title":MISSION_HUD["title"],"description":MISSION_HUD["description"],
       "levelObject":prefix+"_job","blackout":MISSION_HUD["blackout"],"acceptButton":MISSION_HUD["accept"],"helpText":MISSION_HUD["hint"]}
    return [offerObject("StartPickDropLevel",offerAt,0,prefix+"_offer",f),
            obj("Job",[],[pick,drop],id=prefix+"_job",active=False),
            obj("PickPose",[],id=prefix+"_pick",pos=(px,0.1,pz),rot=(0,prot,0)),
            obj("DropPose",[],id=prefix+"_drop",pos=(dx,0.1,dz),rot=(0,drot,0)),
            rig("PickScene",6.0), rig("DropScene",7.0)]

# 1: a straight first drive up the central avenue, with a pick-and-drop job on the way: the
# passenger waits at the right-hand kerb and goes to the left-hand one further up.
level(1,"Drive up the avenue and through the green finish ring. On the way, stop in the orange ring for a Pick N Drop job: park in each bay until the ring fills. Coins are worth 2 each.",
      (0,-100,0), coinsLine(0,-88,0,-64,4)+[inst("FinishLine","Finish",(0,0,-28))]
      +pickDrop("l1",(0,-93),(2.8,-74,0),(-2.8,-48,0),3.8))
# 2: the checkpoint tour: an untimed offer on the cross street, six checkpoints to its east end.
level(2,"Drive into the glowing ring on the cross street and accept the Checkpoint Tour: pass all six checkpoints for 2,000 coins. Take the coins on the way!",
      (-108,0,90), coinsLine(-95,0,-65,0,4)+coinsLine(-45,2.5,-15,2.5,4,4)+coinsLine(15,-2.5,45,-2.5,4,8)
      +checkpointOffer("TimeLessCheckpointsLevel","l2",(-82,0),90,(-72,0,90),
                       [(-45,0,90),(-18,0,90),(15,0,90),(40,0,90),(70,0,90),(95,0,90)]), checkpoints=6)
# 3: against the clock, a right turn.
level(3,"Beat the clock: reach the finish before the countdown runs out. Turn right at the second junction.",
      (0,-108,0), coinsLine(0,-90,0,-70,3)+coinsLine(15,0,45,0,3,3)+[inst("FinishLine","Finish",(78,0,0),90)], timed=1920,
      route=[(0,0,'N','E')])
# 4: the first speed camera, then a timed checkpoint job: east, north up the x = 60 road, west
# along the top road, five checkpoints in 2:30.
level(4,"Drive through the speed camera at 50 km/h or more to earn 300 coins, then accept the timed checkpoint job in the ring ahead: five checkpoints in 2:30 for 2,000 coins.",
      (-108,60,90), [trap("SpeedTrap",-30,60,90,50,300)]+coinsLine(-50,60,-40,60,2)
      +checkpointOffer("TimedCheckpointLevel","l4",(22,60),90,(30,60,90),
                       [(42,60,90),(60,92,0),(30,120,270),(0,120,270),(-35,120,270)]), checkpoints=5,
      route=[(60,60,'E','N'),(60,120,'N','W')])
# 5: a lane of staggered cones, timed.
cones=[]
for i,z in enumerate(range(-95,-10,14)):
    x=60+(2.6 if i%2==0 else -2.6)
    cones.append(cone(i,x,z))
level(5,"Thread the lane of cones without touching one, and reach the finish within 19 seconds.",
      (60,-112,0), cones+coinsLine(60-2.6,-88,60+2.6,-18,6)+[inst("FinishLine","Finish",(60,0,32))], timed=1140)
# 6: a closed road and a detour.
level(6,"Road works ahead! The avenue is closed north of the junction: find a way round to the finish within a minute.",
      (0,-20,0), [barrier(i,x,30) for i,x in enumerate([-4,-2,0,2,4])]+coinsLine(-20,0,-45,0,3)+coinsLine(-60,15,-60,45,3,3)
      +coinsLine(-45,60,-15,60,3,6)+[inst("FinishLine","Finish",(0,0,92))], timed=3600,
      route=[(0,0,'N','W'),(-60,0,'W','N'),(-60,60,'N','E'),(0,60,'E','N')])
# 7: the car chase: a slow-motion look at the getaway car, then catch it before 3:20 is up. It
# loops round the block east of the avenue's south half.
level(7,"Car chase! A getaway car is loose in the south of the city. Catch it: touch it with your car before the clock runs out.",
      (-110,-60,90), coinsLine(-90,-60,-70,-60,3)
      +carChase("l7","start7",(-104,-60,90,14.0),(-58,-60,90),[p for t in [(60,-60,'E','N'),(60,0,'N','W'),(-60,0,'W','S'),(-60,-60,'S','E')] for p in turn(*t)]))
# 8: round the car park block against the clock, a checkpoint level: three checkpoints, the last
# one pays 2,000 and ends the level.
level(8,"Checkpoint lap: round the car park block east, north, then west through all three checkpoints in 44 seconds. Mind the cones at the corners.",
      (8,0,90), coinsLine(20,0,45,0,3)+coinsLine(60,15,60,45,3,3)+[cone(0,64.5,-4),cone(1,64.5,64.5),cone(2,-4.5,64.5)]
      +chain("l8",[(32,0,90),(60,32,0),(25,60,270)]), timed=2640, checkpoints=3, checkpointLevel=True,
      route=[(60,0,'E','N'),(60,60,'N','W')])
# 9: hazards and a camera on the west side.
level(9,"The west road: keep clear of the barriers, hit the camera at 55 km/h and reach the finish up north.",
      (-60,-110,0), [barrier(0,-57,-80,0),barrier(1,-63,-45,0),barrier(2,-57,-15,0)]+[trap("SpeedTrap",-60,30,0,55,500)]
      +coinsLine(-62,-95,-58,-60,3)+[inst("FinishLine","Finish",(-60,0,95))], timed=1500)
# 10: the marathon.
level(10,"City marathon: north along the west edge, then east along the top road. Camera at 60 km/h, cones on the corner, 45 seconds on the clock.",
      (-120,-110,0), coinsLine(-120,-90,-120,90,8)+[cone(0,-116,115),cone(1,-124,124),cone(2,-115,124)]
      +[trap("SpeedTrap",-45,120,90,60,800)]+coinsLine(-100,120,-64,120,4,8)+[inst("FinishLine","Finish",(-10,0,120),90)], timed=2700,
      route=[(-120,120,'N','E')])

levelRecords=[r for r,_ in levels]
levelRoots=[o for _,o in levels]

# ---------------- HUD ----------------
def pedal(name, action, icon, pos, size, id=None, active=None, color=(1,1,1,0.28)):
    return obj(name,[rt((1,0),None,pos,size,pivot=(1,0)), img(PANEL,color,True), {"type":"DrivePedalButton","fields":{"action":action}}],
               [obj("Icon",[rt((0.5,0.5),None,(0,0),(min(size)*0.55,min(size)*0.55)), img(HUD+icon,(1,1,1,0.9),ray=False)])], id=id, active=active)
def steerBtn(name, action, icon, pos):
    return obj(name,[rt((0,0),None,pos,(220,220),pivot=(0,0)), img(PANEL,(1,1,1,0.28),True), {"type":"DrivePedalButton","fields":{"action":action}}],
               [obj("Icon",[rt((0.5,0.5),None,(0,0),(120,120)), img(HUD+icon,(1,1,1,0.9),ray=False)])])

controlsButton=iconButton("Controls","buttons.png",[call("manager","CarControls","changeControls")],(-290,-30), id="controlsButton", iconId="controlIcon")
controlsButton["children"][0]["components"][0]["fields"]["anchoredPosition"]=[0,10]
controlsButton["children"].append(obj("Caption",[rt((0.5,0),None,(0,8),(110,26),pivot=(0.5,0)), txt("BUTTONS",18,4,(0.85,0.9,1,1))], id="controlLabel"))
# Keys and pad buttons, for the objective panel and the pause screen: the line follows the device in use.
KEY_HINTS="W / S or arrows: drive and brake   A / D: steer   Space: handbrake   P: pause   Esc: back"
PAD_HINTS="Left stick: steer   RT: drive   LT: brake and reverse   A: handbrake   B: back"
TOUCH_HINTS="Pedals on the right, steering on the left; the wheel button switches the steering"
def hints(name, y, id):
    return obj(name,[rt((0.5,0),None,(0,y),(940,44),pivot=(0.5,0)), txt(KEY_HINTS,24,4,(0.72,0.78,0.92,1),bold=False),
                     {"type":"DeviceHints","fields":{"label":id,"keyboardText":KEY_HINTS,"gamepadText":PAD_HINTS,"touchText":TOUCH_HINTS}}], id=id)

hud=obj("Hud",[rt((0,0),(1,1),(0,0),(0,0)),
               {"type":"TouchControlsSwitch","fields":{"touchOnly":["drivingControls","controlsButton"]}}],[
    obj("Coins",[rt((0,1),None,(30,-30),(300,90),pivot=(0,1)), img(PANEL,DARK,True)],[
        obj("Icon",[rt((0,0.5),None,(50,0),(64,64)), img(HUD+"coin.png",(1,0.8,0.2,1),ray=False)]),
        obj("Value",[rt((0,0),(1,1),(40,0),(-90,0)), txt("0",50,5,(1,0.92,0.55,1),shadow=True)], id="coinsText")]),
    obj("Minimap",[rt((0,1),None,(30,-140),(280,280),pivot=(0,1)), img(CIRCLE,(0.05,0.08,0.14,0.7),ray=False),
                   {"type":"Minimap","fields":{"range":110,"dotSprite":CIRCLE,"dotColor":[0.3,1,0.45,1],"dotSize":26}}],[
        obj("Roads",[rt((0,0),(1,1),(0,0),(0,0)), {"type":"MinimapRoads","fields":{"color":[0.62,0.68,0.78,0.85],"raycastTarget":False}}]),
        obj("Rim",[rt((0,0),(1,1),(0,0),(0,0)), {"type":"Image","fields":{"sprite":"ui/generated/glow.png","color":[0.45,0.7,1,0.25],"raycastTarget":False}}]),
        obj("Player",[rt((0.5,0.5),None,(0,0),(40,40)), img(HUD+"arrow_up.png",(1,1,1,1),ray=False)])], id="minimap"),
    obj("TimeSlot",[rt((0.5,1),None,(0,-30),(300,100),pivot=(0.5,1)), img(PANEL,DARK,True)],[
        obj("Icon",[rt((0,0.5),None,(55,0),(62,62)), img(HUD+"clock.png",(1,1,1,1),ray=False)]),
        obj("Value",[rt((0,0),(1,1),(35,0),(-70,0)), txt("00:00",58,4,(1,1,1,1),shadow=True)], id="timerText")], id="timeSlot", active=False),
    obj("Hurry",[rt((0.5,1),None,(0,-140),(700,80),pivot=(0.5,1)), txt("HURRY UP!",62,4,(1,0.3,0.2,1),shadow=True)], id="hurry", active=False),
    obj("Checkpoints",[rt((0.5,1),None,(360,-30),(300,100),pivot=(0.5,1)), img(PANEL,DARK,True)],[
        obj("Icon",[rt((0,0.5),None,(55,0),(62,62)), img(HUD+"flag.png",(1,1,1,1),ray=False)]),
        obj("Value",[rt((0,0),(1,1),(35,0),(-70,0)), txt("0 / 0",50,4,(1,1,1,1),shadow=True)], id="checkpointsText")], id="checkpointSlot", active=False),
    iconButton("Pause","pause.png",[call("manager",GBH,"PauseButtonPressed")],(-30,-30), id="pauseButton"),
    iconButton("Camera","camera.png",[call("cam","GameplayCameraSwitch","NextView")],(-160,-30), id="cameraButton"),
    controlsButton,
    obj("Speed",[rt((0.5,0),None,(0,30),(320,120),pivot=(0.5,0)), img(PANEL,DARK,True),
                 {"type":"GearIndicator","fields":{"label":"gearText"}}],[
        obj("Value",[rt((0,0),(1,1),(-60,4),(-150,-8)), txt("0.0",68,5,(1,1,1,1),shadow=True)], id="speedText"),
        obj("Unit",[rt((1,0),None,(-18,18),(110,40),pivot=(1,0)), txt("km/h",30,3,(0.75,0.82,1,1))]),
        obj("Gear",[rt((1,1),None,(-22,-14),(70,60),pivot=(1,1)), txt("N",44,5,(1,1,1,1),shadow=True)], id="gearText")]),
    obj("SpeedMessage",[rt((0.5,1),None,(0,-250),(1000,90),pivot=(0.5,1)), img(PANEL,(0.95,0.55,0.1,0.92),True,ray=False)],[
        obj("Label",[rt((0,0),(1,1),(0,0),(-30,0)), txt("",40,4,(0.1,0.05,0,1))])], id="speedMessage", active=False),
    obj("DrivingControls",[rt((0,0),(1,1),(0,0),(0,0)),
        {"type":"VehicleOnScreenControls","fields":{"pedalsGroup":"pedals","buttonsGroup":"steerButtons","steeringWheelGroup":"wheelGroup","tiltGroup":"tiltGroup"}}],[
        obj("Pedals",[rt((0,0),(1,1),(0,0),(0,0))],[
            pedal("Accelerate",0,"arrow_up.png",(-50,50),(210,290), id="raceButton"),
            pedal("SecondBrake",1,"arrow_down.png",(-50,50),(210,290), id="secondBrake", active=False, color=(1,0.45,0.4,0.32)),
            pedal("Brake",1,"arrow_down.png",(-290,50),(210,210)),
            obj("Handbrake",[rt((1,0),None,(-290,285),(210,100),pivot=(1,0)), img(PANEL,(1,1,1,0.28),True), {"type":"DrivePedalButton","fields":{"action":4}}],
                [obj("Label",[rt((0,0),(1,1),(0,0),(0,0)), txt("HANDBRAKE",28,4,(1,1,1,0.9))])])], id="pedals"),
        obj("SteerButtons",[rt((0,0),(1,1),(0,0),(0,0))],[steerBtn("Left",2,"arrow_left.png",(50,50)), steerBtn("Right",3,"arrow_right.png",(300,50))], id="steerButtons"),
        obj("SteeringWheel",[rt((0,0),(1,1),(0,0),(0,0))],[
            obj("Wheel",[rt((0,0),None,(50,40),(400,400),pivot=(0,0)), {"type":"SteeringWheelControl","fields":{"sprite":HUD+"steering.png","color":[1,1,1,0.55]}}])], id="wheelGroup", active=False),
        obj("Tilt",[rt((0,0),(1,1),(0,0),(0,0))],[
            obj("Hint",[rt((0,0),None,(50,170),(520,60),pivot=(0,0)), txt("Tilt to steer",40,3,(1,1,1,0.85),shadow=True)]),
            obj("Calibrate",[rt((0,0),None,(50,50),(330,100),pivot=(0,0)), img(PANEL,DARK,True),
                             {"type":"Button","fields":{"onClick":[call("drivingControls","VehicleOnScreenControls","CalibrateTilt")]}}],
                [obj("Label",[rt((0,0),(1,1),(0,0),(0,0)), txt("SET LEVEL",34,4)])])], id="tiltGroup", active=False)], id="drivingControls")
], id="hud")

# ---------------- overlays ----------------
objective=overlay("Objective","objectiveScreen","OBJECTIVE","",(1,0.8,0.35,1),
    [button("Ok","LET'S GO",[call("manager",GBH,"HideObjective")],(0,-190),(420,110)), hints("Hints",18,"objectiveHints")], bodyId="objectiveText", height=600)
# The objective body is taller: the level's text wraps.
objective["children"][0]["children"][1]["components"][0]["fields"].update({"anchoredPosition":[0,-170],"sizeDelta":[860,260]})
objective["children"][0]["children"][1]["components"][1]["fields"]["fontSize"]=40
pause=overlay("Pause","pauseScreen","PAUSED","The countdown waits for you.",(1,1,1,1),
    [button("Resume","RESUME",[call("manager",GBH,"ResumeButtonPressed")],(0,-10),(460,100)),
     button("Restart","RESTART",[call("manager",GBH,"RestartButtonPressed")],(-120,-140),(220,90),(0.75,0.82,1,1),fs=34),
     button("Home","HOME",[call("manager",GBH,"HomeButtonPressed")],(120,-140),(220,90),(0.75,0.82,1,1),fs=34),
     hints("Hints",18,"pauseHints")])
complete=overlay("Complete","completeScreen","LEVEL COMPLETE!","+500 coins",(0.45,1,0.5,1),
    [button("Next","NEXT LEVEL",[call("manager",GBH,"NextButtonPressed")],(150,-180),(400,100),id="nextButton"),
     obj("Levels",[rt((0.5,0.5),None,(150,-180),(400,100)), img(PANEL,ORANGE,True),
                   {"type":"Button","fields":{"onClick":[call("manager",GBH,"LevelListButtonPressed")]}}],
         [obj("Label",[rt((0,0),(1,1),(0,0),(0,0)), txt("ALL LEVELS",42,4,(0.12,0.07,0.02,1))])], id="levelsButton", active=False),
     button("Restart","REPLAY",[call("manager",GBH,"RestartButtonPressed")],(-230,-180),(260,100),(0.75,0.82,1,1),fs=38),
     button("Home","HOME",[call("manager",GBH,"HomeButtonPressed")],(-230,-60),(260,80),(0.75,0.82,1,1),fs=32)],
    extra=[star(-110,-250,id="star1"),star(0,-235,110,id="star2"),star(110,-250,id="star3"),
           obj("StarsLine",[rt((0.5,1),None,(0,-310),(860,44)), txt("",30,4,(0.88,0.91,1,1),bold=False)], id="starsText")], height=660)
complete["components"].append({"type":"ResultJingle","fields":{"completed":True}})
complete["children"][0]["children"][1]["components"][0]["fields"]["anchoredPosition"]=[0,-165]
failed=overlay("Failed","failScreen","LEVEL FAILED","You hit an obstacle. Try again!",(1,0.4,0.35,1),
    [button("Restart","TRY AGAIN",[call("manager",GBH,"RestartButtonPressed")],(120,-150),(400,100)),
     button("Home","HOME",[call("manager",GBH,"HomeButtonPressed")],(-220,-150),(240,100),(0.75,0.82,1,1),fs=38)])
failed["components"].append({"type":"ResultJingle","fields":{"completed":False}})
timeup=overlay("TimeUp","timeUpScreen","TIME'S UP!","The clock beat you this time.",(1,0.75,0.3,1),
    [button("Restart","TRY AGAIN",[call("manager",GBH,"RestartButtonPressed")],(120,-150),(400,100)),
     button("Home","HOME",[call("manager",GBH,"HomeButtonPressed")],(-220,-150),(240,100),(0.75,0.82,1,1),fs=38)])
rateus=overlay("RateUs","rateUsScreen","ENJOYING ZELVORA?","Rate us in the store: it helps a lot!",(1,0.8,0.35,1),
    [button("Yes","RATE NOW",[call("manager",GBH,"RateUsYesPressed")],(140,-150),(380,100)),
     button("No","LATER",[call("manager",GBH,"RateUsNoPressed")],(-200,-150),(260,100),(0.75,0.82,1,1),fs=38)],
    extra=[star(-110,-250,80),star(0,-250,80),star(110,-250,80)])
rateus["children"][0]["children"][1]["components"][0]["fields"]["anchoredPosition"]=[0,-150]
leave=obj("LeaveLevel",[rt((0,0),(1,1),(0,0),(0,0)), img(None,(0,0,0,0.6)), {"type":"ExitButtonGameplayHandler"}],[
    obj("Panel",[rt((0.5,0.5),None,(0,0),(900,460)), img(PANEL,(0.09,0.12,0.22,0.97),True), {"type":"UISliding","fields":{"slideType":1}}],[
        obj("Title",[rt((0.5,1),None,(0,-70),(800,100)), txt("LEAVE LEVEL?",64,4,(1,1,1,1),shadow=True)]),
        obj("Body",[rt((0.5,1),None,(0,-170),(800,80)), txt("Your progress in this level will be lost.",34,4,(0.88,0.91,1,1),bold=False)]),
        button("Yes","LEAVE",[call("leaveDialog","ExitButtonGameplayHandler","ExitGameplayYesPressed")],(-190,-120),(300,100),(0.75,0.82,1,1)),
        button("No","STAY",[call("leaveDialog","ExitButtonGameplayHandler","ExitGameplayNoPressed")],(190,-120),(300,100))])],
    id="leaveDialog", active=False)

canvas=obj("Canvas",[{"type":"Canvas","fields":{"sortingOrder":0}}],[hud], id="canvas")
overlays=obj("Overlays",[{"type":"Canvas","fields":{"sortingOrder":10}}],[objective,pause,complete,failed,timeup,rateus,leave], id="overlays")
# The missions' HUD: the offer panel every offer shares, the 2,000 reward panel, the job's hint and
# the black overlay of every cut (under the result screens).
missionHud=obj("Missions",[rt((0,0),(1,1),(0,0),(0,0))],[
    obj("Offer",[rt((0.5,0),None,(0,170),(920,330),pivot=(0.5,0)), img(PANEL,(0.09,0.12,0.22,0.95),True)],[
        obj("Title",[rt((0.5,1),None,(0,-48),(860,70)), txt("",52,4,(1,0.8,0.35,1),shadow=True)], id=MISSION_HUD["title"]),
        obj("Description",[rt((0.5,1),None,(0,-140),(840,110)), txt("",32,4,(0.88,0.91,1,1),bold=False)], id=MISSION_HUD["description"]),
        button("Accept","ACCEPT",[],(0,-105),(360,90), id=MISSION_HUD["accept"])], id=MISSION_HUD["panel"], active=False),
    obj("Reward",[rt((0.5,0.5),None,(0,120),(700,190)), img(PANEL,(0.09,0.12,0.22,0.95),True,ray=False)],[
        obj("Icon",[rt((0,0.5),None,(90,0),(110,110)), img(HUD+"coin.png",(1,0.8,0.2,1),ray=False)]),
        obj("Label",[rt((0,0),(1,1),(70,0),(-170,0)), txt("+2,000 COINS",64,4,(1,0.88,0.4,1),shadow=True)])], id=MISSION_HUD["reward"], active=False),
    obj("JobReward",[rt((0.5,0.5),None,(0,120),(760,190)), img(PANEL,(0.09,0.12,0.22,0.95),True,ray=False)],[
        obj("Icon",[rt((0,0.5),None,(90,0),(110,110)), img(HUD+"coin.png",(1,0.8,0.2,1),ray=False)]),
        obj("Label",[rt((0,0),(1,1),(70,0),(-170,0)), txt("+30,000 COINS",64,4,(1,0.88,0.4,1),shadow=True)])], id="jobReward", active=False),
    obj("ParkHold",[rt((0.5,0),None,(0,170),(170,170),pivot=(0.5,0)),
                    {"type":"Image","fields":{"sprite":CIRCLE,"color":[0.3,1,0.45,1],"type":3,"fillAmount":0,"raycastTarget":False}}],[
        obj("Inner",[rt((0.5,0.5),None,(0,0),(136,136)), img(CIRCLE,(0.06,0.08,0.14,0.92),ray=False)]),
        obj("Icon",[rt((0.5,0.5),None,(0,8),(70,70)), img(HUD+"parking.png",ray=False)]),
        obj("Label",[rt((0.5,0),None,(0,14),(136,34),pivot=(0.5,0)), txt("HOLD",26,4,(0.75,1,0.8,1))])], id="parkHold", active=False),
    obj("Hint",[rt((0.5,1),None,(0,-140),(980,80),pivot=(0.5,1)), img(PANEL,(0.09,0.12,0.22,0.9),True,ray=False)],[
        obj("Label",[rt((0,0),(1,1),(0,0),(-30,0)), txt("",36,4,(1,1,1,1))], id=MISSION_HUD["hint"])], id="missionHint", active=False)])
canvas["children"].append(missionHud)
overlays["children"].insert(0, obj("Blackout",[rt((0,0),(1,1),(0,0),(0,0)), img(None,(0,0,0,1),ray=False)], id=MISSION_HUD["blackout"], active=False))

manager=obj("GameplayManager",[
    {"type":"GameplayController","fields":{
        "levelsInfo":levelRecords,"vehicle":"prefabs/vehicle/player_car.json","careerMode":"careerMode",
        "environment":"prefabs/world/environment_city.json","skyManager":"sky","checkpointSlot":"checkpointSlot",
        "TimeSlot":"timeSlot","timer":"manager","LevelObjectiveText":"objectiveText","coinsText":"coinsText",
        "speedText":"speedText","checkpointsText":"checkpointsText","gameplayCamera":"cam"}},
    {"type":GBH,"fields":{"gameCompleteScreen":"completeScreen","gameFailScreen":"failScreen","gamePauseScreen":"pauseScreen",
        "timeUpScreen":"timeUpScreen","objectiveScreen":"objectiveScreen","RateUsScreen":"rateUsScreen",
        "nextButton":"nextButton","levelListButton":"levelsButton","stars":["star1","star2","star3"],"starsText":"starsText"}},
    {"type":"Timer","fields":{"TimerText":"timerText","HurryText":"hurry"}},
    {"type":"CarControls","fields":{"controlImage":"controlIcon","steering":HUD+"steering.png","mobileTilt":HUD+"tilt.png",
        "simpleuttons":HUD+"buttons.png","raceButton":"raceButton","secondBreakButton":"secondBrake","controlLabel":"controlLabel"}},
    {"type":"GameplaySceneBackHandler","fields":{"ExitDialogue":"leaveDialog"}}], id="manager")

scene={"scene":"Gameplay","objects":[
    obj("Sun",[{"type":"Light","fields":{"type":0,"color":[1,0.96,0.88,1],"intensity":1.1,"shadows":True}}], id="sun", rot=(50,-35,0)),
    obj("Environment",[{"type":"Environment"}]),
    obj("Sky",[{"type":"SkyCycle","fields":{"cycleHour":13.0,"sun":"sun","windowMaterials":["materials/facade.json","materials/lamp_glow.json"]}}], id="sky"),
    obj("MainCamera",[{"type":"Camera","fields":{"fieldOfView":60,"farClip":900}},
                      {"type":"CameraOrbit","fields":{"distance":7.5,"targetHeight":1.4,"minDistance":3,"maxDistance":18}},
                      {"type":"GameplayCameraSwitch","fields":{"orbit":"cam"}},
                      {"type":"AudioListener"}], id="cam", tag="MainCamera", pos=(0,5,-110), rot=(14,0,0)),
    {"instance":"prefabs/AudioRig.json","id":"audio"},
    obj("InterstitialAds",[{"type":"InterstitialAds"}]),
    manager,
    obj("CareerMode",[],[obj("Levels",[],levelRoots)], id="careerMode", active=False),
    canvas, overlays]}
with open(ROOT+'/scenes/Gameplay.json','w') as f: json.dump(scene,f,indent=1)
print("ok", len(levels))
