# Level 9: park and hold on the west road: past the barriers and through the camera, then into the
# marked bay in the right-hand lane, short of a parked car whose touch fails the level; hold it for
# five seconds. The clock stops with the hold.
from levels.kit import PARKING, Level, barrier, coinsLine, inst, trap
from levels.missions import parkAndHold

BAY = (-57.2, 92, 0)
LEVEL = Level(9, "Park on the west road: keep clear of the barriers, hit the camera at 55 km/h, then stop in the marked bay before the parked car up north and hold it there for 5 seconds.",
              (-60, -110, 0), [barrier(0, -63, -80, 0), barrier(1, -56.5, -45, 0), barrier(2, -63, -15, 0)] + [trap("SpeedTrap", -60, 30, 0, 55, 500)]
              + coinsLine(-62, -95, -58, -60, 3)
              + [inst(PARKING + "ParkedCar.json", "ParkedCar", (BAY[0], 0.03, BAY[1] + 6.6))]
              + parkAndHold("l9", BAY), timed=1800)
