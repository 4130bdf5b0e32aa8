# Writes content/scenes/VehicleSelection.json (the garage: the car on a lit turntable, the coin
# balance, the garage menu with its paint and wheel panels, the no-coins message) and the garage's
# display car, content/prefabs/vehicle/garage_car.json.
# Run it after changing the garage: python3 tools/scenes/garage_scene.py
import os
ROOT=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')

from scene_kit import rt, img, txt, obj, call, write, PANEL, CIRCLE, DARK, ORANGE

COIN="ui/generated/hud/coin.png"; LOCK="textures/generated/garage_lock.png"
INK=(0.12,0.07,0.02,1); PALE=(0.75,0.82,1,1)

def button(name, label, onclick, pos, size=(360,100), color=ORANGE, id=None, amin=(0.5,0.5), pivot=None, textcolor=INK, fs=42, children=None):
    kids=[obj("Label",[rt((0,0),(1,1),(0,0),(0,0)), txt(label,fs,4,textcolor)])]+(children or [])
    return obj(name, [rt(amin,None,pos,size,pivot), img(PANEL,color,True),
                      {"type":"Button","fields":{"onClick":onclick,"highlightedColor":[1,0.93,0.85,1],"pressedColor":[0.8,0.7,0.6,1]}}],
               kids, id=id)

# ---------------- the display car ----------------
# The player's car as the garage shows it: body, cockpit seen through the glass and four wheels, with
# no physics or engine. Paint and wheel design come from the stored choice, as on the car in play.
MESH="models/generated/"
def renderer(mesh, materials, shadows=True):
    return {"type":"MeshRenderer","fields":{"mesh":MESH+mesh,"materials":["materials/"+m for m in materials],"castShadows":shadows}}
wheels=[]
for name,x,z in (("WheelFL",-0.83,1.3),("WheelFR",0.83,1.3),("WheelRL",-0.83,-1.3),("WheelRR",0.83,-1.3)):
    wheels.append(obj(name,[renderer("wheel.obj",["wheel_tyre.json","wheel_rim.json"])], pos=(x,0.33,z),
                      rot=(0,180,0) if x<0 else None))
car=obj("GarageCar",[{"type":"ApplyVehicleColor"},
                     {"type":"ApplyWheelDesign","fields":{"designs":"garage/wheel_designs.json","wheels":"wheels"}}],[
    obj("Body",[renderer("car_body.obj",["car_body_paint.json","car_glass.json","car_trim.json","car_headlights.json","car_taillights.json"])], tag="VehicleBody"),
    obj("Wheels",[],wheels, id="wheels"),
    obj("Cockpit",[],[
        obj("SteeringWheel",[renderer("steering_wheel.obj",["cockpit.json","gauges.json"])], pos=(-0.37,1.0,0.52), rot=(-22,0,0)),
        obj("DriverSeat",[renderer("seat.obj",["cloth.json"])], pos=(-0.37,0.42,-0.2)),
        obj("PassengerSeat",[renderer("seat.obj",["cloth.json"])], pos=(0.37,0.42,-0.2)),
        obj("Dashboard",[renderer("dashboard.obj",["cockpit.json","gauges.json"])], pos=(0,0.9,0.82))])],
    id="car", tag="Player", pos=(0,0.06,0), rot=(0,0,0))
write(ROOT+'/prefabs/vehicle/garage_car.json', {"prefab": car})

# ---------------- the room ----------------
def box(name, pos, scale, material, shadows=False, rot=None):
    return obj(name,[{"type":"MeshRenderer","fields":{"primitive":"box","materials":["materials/"+material],"castShadows":shadows}}],
               pos=pos, scale=scale, rot=rot)
room=obj("Garage",[],[
    obj("Floor",[{"type":"MeshRenderer","fields":{"mesh":MESH+"pad_50.obj","materials":["materials/garage_floor.json"],"castShadows":False}}]),
    obj("Turntable",[{"type":"MeshRenderer","fields":{"primitive":"cylinder","materials":["materials/garage_turntable.json"],"castShadows":False}}],
        pos=(0,0.03,0), scale=(6.4,0.06,6.4)),
    obj("TurntableRing",[{"type":"MeshRenderer","fields":{"primitive":"cylinder","materials":["materials/garage_stripe.json"],"castShadows":False}}],
        pos=(0,0.02,0), scale=(6.7,0.04,6.7)),
    box("BackWall",(0,3.5,12),(26,7,0.3),"garage_wall.json"),
    box("FrontWall",(0,3.5,-12),(26,7,0.3),"garage_wall.json"),
    box("LeftWall",(-13,3.5,0),(0.3,7,24),"garage_wall.json"),
    box("RightWall",(13,3.5,0),(0.3,7,24),"garage_wall.json"),
    box("Ceiling",(0,7,0),(26,0.3,24),"garage_wall.json"),
    obj("Window",[{"type":"MeshRenderer","fields":{"primitive":"box","materials":["materials/garage_window.json"],"castShadows":False}}],
        pos=(0,3.6,-11.8), scale=(12,3.2,0.1), id="window"),
    box("WindowFrame",(0,3.6,-11.84),(12.4,3.6,0.05),"car_trim.json"),
    box("StripeBack",(0,0.6,11.82),(26,0.18,0.05),"garage_stripe.json"),
    box("StripeLeft",(-12.82,0.6,0),(0.05,0.18,24),"garage_stripe.json"),
    box("StripeRight",(12.82,0.6,0),(0.05,0.18,24),"garage_stripe.json"),
    box("StripeFront",(0,0.6,-11.82),(26,0.18,0.05),"garage_stripe.json"),
    box("LightPanelA",(0,6.82,-3),(6,0.06,1.0),"garage_light_panel.json"),
    box("LightPanelB",(0,6.82,3),(6,0.06,1.0),"garage_light_panel.json"),
    box("Workbench",(-10.5,0.5,7),(2.4,1.0,5),"garage_turntable.json", True),
    box("ToolCabinet",(10.8,1.0,6),(1.6,2.0,3.2),"garage_stripe.json", True),
    obj("Tyres",[],[obj("Tyre%d"%i,[renderer("wheel_design_%d.obj"%i,["wheel_tyre.json","wheel_rim_%d.json"%i])],
                        pos=(-12.5,0.34+0.0*i,-9+1.6*i), rot=(0,90,0)) for i in range(6)]),
])
lights=[
    obj("Sun",[{"type":"Light","fields":{"type":0,"color":[1,0.97,0.92,1],"intensity":0.75,"shadows":True}}], id="sun", rot=(62,-30,0)),
    obj("CeilingLightA",[{"type":"Light","fields":{"type":1,"color":[1,0.96,0.88,1],"intensity":1.6,"range":16}}], pos=(0,6.2,-3)),
    obj("CeilingLightB",[{"type":"Light","fields":{"type":1,"color":[1,0.96,0.88,1],"intensity":1.6,"range":16}}], pos=(0,6.2,3)),
    obj("Spot",[{"type":"Light","fields":{"type":2,"color":[1,0.9,0.75,1],"intensity":2.2,"range":18,"spotAngle":60,"shadows":False}}],
        pos=(0,6.5,0), rot=(90,0,0)),
]
env=obj("Environment",[{"type":"Environment","fields":{"ambientSky":[0.55,0.58,0.66,1],"ambientEquator":[0.42,0.42,0.45,1],
                                                      "ambientGround":[0.25,0.24,0.24,1],"ambientIntensity":1.0,"fog":False}}])
# The orbit looks at the car's middle, not at its wheels' contact patch.
look=obj("CarLookPoint",[], id="lookPoint", pos=(0,0.75,0))
# Close-up of the front left wheel, the panel's row of designs below it.
wheelCam=obj("WheelCamPose",[], id="wheelCamPose", pos=(-2.55,0.95,2.35), rot=(17,120,0))
# Kept inside the room: at the farthest and highest the camera stays under the ceiling (7 m).
camera=obj("MainCamera",[{"type":"Camera","fields":{"fieldOfView":60,"farClip":200}},
                         {"type":"DragMouseOrbitDefault","fields":{"target":"lookPoint","distance":6.8,"distanceMin":4.2,
                          "distanceMax":9,"yMinLimit":2,"yMaxLimit":38,"xSpeed":60,"ySpeed":60}},
                         {"type":"AudioListener"}], id="cam", tag="MainCamera", pos=(4.5,3.0,6.0), rot=(16,215,0))

# ---------------- UI ----------------
CMB="CustomMainMenuButtons"
# 300 wide: clear of the banner's right end on a 4:3 window.
coins=obj("Coins",[rt((1,1),None,(-40,-40),(300,100),(1,1)), img(PANEL,DARK,True)],[
    obj("Icon",[rt((0,0.5),None,(55,0),(64,64)), img(COIN,(1,0.8,0.2,1),ray=False)]),
    obj("Value",[rt((0,0),(1,1),(40,0),(-100,0)), txt("0",48,5,(1,0.85,0.35,1))], id="coinsValue")])
# Below the main menu's banner ad, which stays up over the garage.
title=obj("Title",[rt((0.5,1),None,(0,-125),(700,100),(0.5,1)), txt("GARAGE",78,4,(1,1,1,1),shadow=True)])
back=button("Back","BACK",[call("garage","VehicleSelection","BackButtonPressed")],(40,-40),(220,100),PALE,amin=(0,1),pivot=(0,1))

# The vehicle's own lock card: the garage's one car is item 0 of its family, owned from the start.
vehicleCard=obj("VehicleCard",[rt((0,1),None,(40,-170),(380,150),(0,1)), img(PANEL,DARK,True),
    {"type":"VehicleLockController","fields":{"price":0,"prefix":"Vehicle","id":0,"vehicleNumer":0,"LockIcon":"vehicleLock",
     "ItemPriceText":"vehiclePrice","purchaseButton":"vehicleBuy","VehicleUnlockedObjects":["vehicleOwned"]}}],[
    obj("Name",[rt((0,1),(1,1),(0,-45),(-40,60)), txt("ZELVORA GT",40,4,(1,1,1,1))]),
    obj("Owned",[rt((0,0),(1,0),(0,40),(-40,50)), txt("OWNED",32,4,(0.55,0.95,0.6,1))], id="vehicleOwned"),
    obj("Lock",[rt((0,0),None,(50,40),(48,48)), img(LOCK,(1,0.8,0.3,1),ray=False)], id="vehicleLock", active=False),
    obj("Price",[rt((0,0),(1,0),(0,40),(-40,50)), txt("0",32,4,(1,0.85,0.35,1))], id="vehiclePrice", active=False),
    button("Buy","BUY",[call("vehicleCard","VehicleLockController","Purchase")],(-20,20),(120,60),amin=(1,0),pivot=(1,0),fs=30,id="vehicleBuy")],
    id="vehicleCard")
vehicleCard["children"][-1]["active"]=False

mainButtons=obj("MainButtons",[rt((0,0),None,(40,60),(380,420),(0,0))],[
    button("Paint","PAINT",[call("garage",CMB,"PaintButtonPressed")],(0,320),(380,100),PALE,amin=(0,0),pivot=(0,0)),
    button("Wheels","WHEELS",[call("garage",CMB,"WheelButtonPressed")],(0,190),(380,100),PALE,amin=(0,0),pivot=(0,0)),
    button("Play","PLAY",[call("garage","VehicleSelection","PlayButtonPressed")],
           (0,0),(380,130),amin=(0,0),pivot=(0,0),fs=56,id="mainPlay")], id="mainButtons")

PALETTE=[(0,0,0),(0,186,255),(0,0,255),(0,255,0),(255,114,0),(255,0,0),(255,255,255),(255,255,0)]
swatches=[]
for i,c in enumerate(PALETTE):
    x=-560+i*140
    swatches.append(obj("Color%d"%i,[rt((0.5,0.5),None,(x,10),(112,112)), img(CIRCLE,(0.92,0.94,1,1)),
        {"type":"Button","fields":{"onClick":[call("colorScreen","ColorSelection","ColorSelected",i)],
         "highlightedColor":[1,1,1,1],"pressedColor":[0.7,0.7,0.7,1]}}],
        [obj("Swatch",[rt((0.5,0.5),None,(0,0),(92,92)), img(CIRCLE,(c[0]/255,c[1]/255,c[2]/255,1),ray=False)])]))
colorScreen=obj("ColorScreen",[rt((0.5,0),None,(0,50),(1500,240),(0.5,0)), img(PANEL,DARK,True), {"type":"ColorSelection"}],
    [obj("Heading",[rt((0.5,1),None,(0,30),(600,60),(0.5,0)), txt("CHOOSE A PAINT",40,4,(1,1,1,1),shadow=True)])]+swatches+
    [button("Done","DONE",[call("garage",CMB,"PaintDoneButtonPressed")],(-30,0),(190,100),amin=(1,0.5),pivot=(1,0.5))],
    id="colorScreen", active=False)

PRICES=[0,1000,2000,3000,5000,8000]
NAMES=["CLASSIC FIVE","FINE TEN","WIDE THREE","GOLD EIGHT","SPLIT SIX","VENTED DISH"]
designs=[]
for i,price in enumerate(PRICES):
    # A pale plate with the wheel's picture; the chosen design keeps only the plate's frame. The name
    # sits below the plate, on the panel, where it reads the same either way.
    designs.append(obj("Design%d"%i,[rt((0.5,0.5),None,(-470+i*152,22),(145,150)), img(PANEL,(0.82,0.87,1,1),True),
        {"type":"Button","fields":{"onClick":[call("wheelScreen","WheelSelection","WheelSelectionButtonPressed",i)],
         "highlightedColor":[1,0.93,0.85,1],"pressedColor":[0.8,0.7,0.6,1]}},
        {"type":"LockController","fields":{"price":price,"prefix":"Wheel","id":i,"ItemPriceText":"price%d"%i,
         "VehicleLockedObjects":["lock%d"%i],"VehicleUnlockedObjects":["owned%d"%i]}}],[
        obj("Icon",[rt((0.5,0.5),None,(0,0),(118,118)), img("textures/generated/wheel_icon_%d.png"%i,(1,1,1,1),ray=False)]),
        obj("Name",[rt((0.5,0),None,(0,-24),(155,30)), txt(NAMES[i],21,4,(1,1,1,1))]),
        obj("Owned",[rt((0.5,0),None,(0,-52),(155,26)), txt("OWNED",21,4,(0.55,0.95,0.6,1))], id="owned%d"%i),
        obj("Lock",[rt((0,0),(1,1),(0,0),(0,0)), img(PANEL,(0.02,0.03,0.08,0.62),True,ray=False)],[
            obj("Icon",[rt((0.5,1),None,(0,-18),(54,54),(0.5,1)), img(LOCK,(1,0.85,0.35,1),ray=False)]),
            obj("Coin",[rt((0,0),None,(28,32),(30,30)), img(COIN,(1,0.8,0.2,1),ray=False)]),
            obj("Price",[rt((0,0),(1,0),(16,32),(-44,36)), txt(str(price),28,4,(1,0.85,0.35,1))], id="price%d"%i)],
            id="lock%d"%i)], id="design%d"%i))
# 1130 wide at the bottom right: on a 4:3 window (1663 units across) it stays clear of the Paint,
# Wheels and Play column and of the screen's edge (1440 wide it ran off the right and over Wheels).
wheelScreen=obj("WheelScreen",[rt((1,0),None,(-40,40),(1130,310),(1,0)), img(PANEL,DARK,True),
    {"type":"WheelSelection","fields":{"Wheels":"garage/wheel_designs.json","buttons":["design%d"%i for i in range(6)],
     "PlayBtn":"wheelPlay","NoCoins":"noCoins","Cam":"cam","WheelCamTransform":"wheelCamPose","coins":"coinsValue"}}],
    [obj("Heading",[rt((0.5,1),None,(0,20),(700,60),(0.5,0)), txt("CHOOSE YOUR WHEELS",40,4,(1,1,1,1),shadow=True)])]+
    designs+
    [button("Play","PLAY",[call("garage","VehicleSelection","PlayButtonPressed")],(-25,0),(150,200),amin=(1,0.5),pivot=(1,0.5),fs=40,id="wheelPlay")],
    id="wheelScreen", active=False)

noCoins=obj("NoCoins",[rt((0,0),(1,1),(0,0),(0,0)), img(None,(0,0,0,0.6))],[
    obj("Panel",[rt((0.5,0.5),None,(0,0),(900,460)), img(PANEL,(0.09,0.12,0.22,0.97),True)],[
        obj("Icon",[rt((0.5,1),None,(0,-40),(90,90),(0.5,1)), img(COIN,(1,0.8,0.2,1),ray=False)]),
        obj("Title",[rt((0.5,1),None,(0,-140),(820,90),(0.5,1)), txt("NOT ENOUGH COINS",64,4,(1,1,1,1),shadow=True)]),
        obj("Body",[rt((0.5,1),None,(0,-240),(820,70),(0.5,1)), txt("Complete levels and collect coins to buy this design.",32,4,(0.88,0.91,1,1),bold=False)]),
        button("Ok","OK",[call("noCoins","Deactive","Deactivate")],(0,50),(300,100),amin=(0.5,0),pivot=(0.5,0))])],
    id="noCoins", active=False)
noCoins["components"].append({"type":"Deactive"})

# Keyboard and pad: arrows or Tab move the selection, Enter or A presses; the frame is drawn last.
selectionFrame=obj("SelectionFrame",[rt((0,0),None,(0,0),(100,100)), img("ui/generated/frame_rounded.png",(1,0.84,0.25,1),True,ray=False)],
                   id="selectionFrame", active=False)
# A larger text size stops at the 1600 x 1080 units the layout needs (smaller, the coins went under
# the banner and the panels' rows ran together).
canvas=obj("Canvas",[{"type":"Canvas","fields":{"sortingOrder":0,"minLayoutSize":[1600,1080]}},
                     {"type":"MenuNavigator","fields":{"highlight":"selectionFrame","firstSelected":"mainPlay","padding":6}}],
           [title, back, coins, vehicleCard, mainButtons, colorScreen, wheelScreen, noCoins, selectionFrame], id="canvas")

manager=obj("GarageManager",[
    {"type":"VehicleSelection","fields":{"garageVehicle":"prefabs/vehicle/garage_car.json","coins":"coinsValue"}},
    {"type":CMB,"fields":{"mainButtons":"mainButtons","colorScreen":"colorScreen","WheelScreen":"wheelScreen"}},
    {"type":"NightModeController","fields":{"nightMat":["materials/garage_window.json"],
      "DayTexture":["textures/generated/garage_window_day.png"],"NightTexture":["textures/generated/garage_window_night.png"]}},
    {"type":"SelectionScreenBackHandler"}], id="garage")

scene={"scene":"VehicleSelection","objects":lights+[env, room, look, wheelCam, camera,
    {"instance":"prefabs/AudioRig.json","id":"audio"}, manager, canvas]}
write(ROOT+'/scenes/VehicleSelection.json', scene)
print("ok")
