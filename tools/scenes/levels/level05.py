# Level 5: a lane of staggered cones, timed.
from levels.kit import Level, coinsLine, cone, finish

cones = [cone(i, 60 + (2.6 if i % 2 == 0 else -2.6), z) for i, z in enumerate(range(-95, -10, 14))]
LEVEL = Level(5, "Thread the lane of cones without touching one, and reach the finish within 19 seconds.",
              (60, -112, 0), cones + coinsLine(60 - 2.6, -88, 60 + 2.6, -18, 6) + [finish(60, 32)], timed=1140)
