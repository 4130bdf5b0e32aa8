# Level 10: the marathon.
from levels.kit import Level, coinsLine, cone, finish, trap

LEVEL = Level(10, "City marathon: north along the west edge, then east along the top road. Camera at 60 km/h, cones on the corner, 45 seconds on the clock.",
              (-120, -110, 0), coinsLine(-120, -90, -120, 90, 8) + [cone(0, -116, 115), cone(1, -124, 124), cone(2, -115, 124)]
              + [trap("SpeedTrap", -45, 120, 90, 60, 800)] + coinsLine(-100, 120, -64, 120, 4, 8) + [finish(-10, 120, 90)], timed=2700,
              route=[(-120, 120, 'N', 'E')])
