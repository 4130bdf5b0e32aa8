# Level 8: round the car park block against the clock, a checkpoint level: three checkpoints, the last
# one pays 2,000 and ends the level.
from levels.kit import Level, coinsLine, cone
from levels.missions import chain

LEVEL = Level(8, "Checkpoint lap: round the car park block east, north, then west through all three checkpoints in 44 seconds. Mind the cones at the corners.",
              (8, 0, 90), coinsLine(20, 0, 45, 0, 3) + coinsLine(60, 15, 60, 45, 3, 3) + [cone(0, 64.5, -4), cone(1, 64.5, 64.5), cone(2, -4.5, 64.5)]
              + chain("l8", [(32, 0, 90), (60, 32, 0), (25, 60, 270)]), timed=2640, checkpoints=3, checkpointLevel=True,
              route=[(60, 0, 'E', 'N'), (60, 60, 'N', 'W')])
