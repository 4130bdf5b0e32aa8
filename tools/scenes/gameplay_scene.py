# Writes content/scenes/Gameplay.json (HUD, overlay screens, the level table and the ten career
# levels' instances), each level's prefab content/prefabs/levels/LevelN.json from its module in
# tools/scenes/levels/, and the gameplay and mission prefabs (coin, finish line, speed trap, cone
# and barrier hazards, checkpoint, getaway car) with their materials.
# Run it after changing a level: python3 tools/scenes/gameplay_scene.py
import json, math
import os

import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_parts import rt, img, txt, obj, call
from driving_camera import DRIVING_CAMERA
from detail_levels import add_detail_levels
from controls_screen import controls_screen, controls_frame
import levels
from levels.kit import HUD_IDS
from levels.missions import BODY_MATERIALS, WHEELS, wheelMeshes
MISSION_HUD={k:str(v) for k,v in HUD_IDS.items()}  # the ids the levels' HUD links name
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
    with open(path,'w') as f: json.dump(add_detail_levels(data),f,indent=1)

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

# ---------------- missions ----------------
# The mission prefabs (checkpoint, getaway car) and their materials. The missions themselves and
# the ten levels are in tools/scenes/levels/: one module per level, each written to its own prefab.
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

# The chase's getaway car: the player's car's running gear with its own paint, driven only by its
# autopilot round the level's route, with a catch volume a little larger than its body.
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

# ---------------- levels ----------------
# Each level's prefab without its HUD links; the scene's instance of it sets them.
os.makedirs(ROOT+'/prefabs/levels', exist_ok=True)
levelRecords=[]; levelRoots=[]
for lv in levels.ALL:
    prefab, instance = lv.split()
    write(ROOT+'/'+lv.prefab, prefab)
    levelRecords.append(lv.record); levelRoots.append(instance)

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
# Keys and pad buttons, for the objective panel and the pause screen: the line follows the device in use,
# and each {action} shows what the player bound it to.
KEY_HINTS="{throttle} / {brake}: drive and brake   {steerLeft|steerRight}: steer   {handbrake}: handbrake   {camera}: camera   {pause}: pause   {back}: back"
PAD_HINTS="{steerLeft|steerRight}: steer   {throttle}: drive   {brake}: brake and reverse   {handbrake}: handbrake   {camera}: camera   {back}: back"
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
    # LET'S GO stands clear of the hints line under it (at -190 its frame touched the line).
    [button("Ok","LET'S GO",[call("manager",GBH,"HideObjective")],(0,-165),(420,110),id="objectiveOk"), hints("Hints",18,"objectiveHints")], bodyId="objectiveText", height=600)
# Return, keypad Enter or the pad's A press LET'S GO: the panel's own navigator (it runs only while the
# panel shows, so the arrows keep driving the car) has the button selected as the panel opens.
objective["components"].append({"type":"MenuNavigator","fields":{"highlight":"overlayFrame","firstSelected":"objectiveOk","padding":6}})
# The objective body is taller: the level's text wraps.
objective["children"][0]["children"][1]["components"][0]["fields"].update({"anchoredPosition":[0,-255],"sizeDelta":[860,250]})
objective["children"][0]["children"][1]["components"][1]["fields"]["fontSize"]=40
pause=overlay("Pause","pauseScreen","PAUSED","The countdown waits for you.",(1,1,1,1),
    [button("Resume","RESUME",[call("manager",GBH,"ResumeButtonPressed")],(0,-10),(460,100),id="resumeButton"),
     button("Restart","RESTART",[call("manager",GBH,"RestartButtonPressed")],(-250,-140),(220,90),(0.75,0.82,1,1),fs=34),
     button("Controls","CONTROLS",[call("controlsController","ControlsScreen","OpenPressed")],(0,-140),(220,90),(0.75,0.82,1,1),fs=34),
     button("Home","HOME",[call("manager",GBH,"HomeButtonPressed")],(250,-140),(220,90),(0.75,0.82,1,1),fs=34),
     hints("Hints",18,"pauseHints")])
# Keys and the pad reach every button of the pause screen; the controls screen opens over it.
pause["components"].append({"type":"MenuNavigator","fields":{"highlight":"overlayFrame","firstSelected":"resumeButton","padding":6}})
controlsPanel, controlsController = controls_screen(frame="controlsFrame", open_over="pauseScreen")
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

# Keys and the pad press the result screens' and the leave dialog's buttons too (the leave dialog
# starts on STAY).
leave["children"][0]["children"][3]["id"]="leaveStay"
for screen, first in [(complete,None),(failed,None),(timeup,None),(rateus,None),(leave,"leaveStay")]:
    nav={"highlight":"overlayFrame","padding":6}
    if first: nav["firstSelected"]=first
    screen["components"].append({"type":"MenuNavigator","fields":nav})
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
# The keyboard selection's frame: the overlays' last child, drawn over the panels; taps go through it.
overlays["children"].append(controlsPanel)
overlays["children"].append(obj("SelectionFrame",[rt((0,0),None,(0,0),(100,100)), img("ui/generated/frame_rounded.png",(1,0.84,0.25,1),True,ray=False)], id="overlayFrame", active=False))
overlays["children"].append(controls_frame("controlsFrame"))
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
                      {"type":"GameplayCameraSwitch","fields":{"orbit":"cam",**DRIVING_CAMERA}},
                      {"type":"AudioListener"}], id="cam", tag="MainCamera", pos=(0,5,-110), rot=(14,0,0)),
    {"instance":"prefabs/AudioRig.json","id":"audio"},
    obj("InterstitialAds",[{"type":"InterstitialAds"}]),
    manager,
    controlsController,
    obj("CareerMode",[],[obj("Levels",[],levelRoots)], id="careerMode", active=False),
    canvas, overlays]}
with open(ROOT+'/scenes/Gameplay.json','w') as f: json.dump(scene,f,indent=1)
print("ok", len(levels.ALL))
