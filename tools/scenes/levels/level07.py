# Level 7: the car chase: a slow-motion look at the getaway car, then catch it before 3:20 is up. It
# loops round the block east of the avenue's south half.
from levels.kit import Level, coinsLine, turn
from levels.missions import carChase

LEVEL = Level(7, "Car chase! A getaway car is loose in the south of the city. Catch it: touch it with your car before the clock runs out.",
              (-110, -60, 90), coinsLine(-90, -60, -70, -60, 3)
              + carChase("l7", "start7", (-104, -60, 90, 14.0), (-58, -60, 90),
                         [p for t in [(60, -60, 'E', 'N'), (60, 0, 'N', 'W'), (-60, 0, 'W', 'S'), (-60, -60, 'S', 'E')] for p in turn(*t)]))
