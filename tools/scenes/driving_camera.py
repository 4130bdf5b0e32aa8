# The driving camera's tuning shared by the scenes that carry GameplayCameraSwitch. The chase camera
# stays this far from walls, buildings and parked cars (layer 8, the player's car, and triggers
# never stop it) and eases back out over about this time once its view clears; the cockpit view
# draws from 5 cm in front of the eyes, so that the hands on the wheel and the forearms are seen. The
# top-down view stands this high over the car; lines cast up from over its roof bring it down under
# a roof, bridge or gate above the car (the chase camera's margin, easing and layers).
DRIVING_CAMERA = {
    "collisionProbeSpread": 0.3,      # metres from the middle line to each side line
    "collisionMargin": 0.35,          # metres kept between the camera and what it met
    "collisionEaseOutSeconds": 0.45,  # time constant of the way back out
    "collisionGroundClearance": 0.4,  # metres above the ground under the camera
    "collisionLayers": ~(1 << 8),     # every layer but the player's car
    "cockpitNearClip": 0.05,          # metres
    "topDownHeight": 18.0,            # metres over the car
    "topDownCastFrom": 2.0,           # metres over the car where the lines up start
}
