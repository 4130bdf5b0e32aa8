# Level 4: the first speed camera, then a timed checkpoint job: east, north up the x = 60 road, west
# along the top road, five checkpoints in 2:30.
from levels.kit import Level, coinsLine, trap
from levels.missions import checkpointOffer

LEVEL = Level(4, "Drive through the speed camera at 50 km/h or more to earn 300 coins, then accept the timed checkpoint job in the ring ahead: five checkpoints in 2:30 for 2,000 coins.",
              (-108, 60, 90), [trap("SpeedTrap", -30, 60, 90, 50, 300)] + coinsLine(-50, 60, -40, 60, 2)
              + checkpointOffer("TimedCheckpointLevel", "l4", (22, 60), 90, (30, 60, 90),
                                [(42, 60, 90), (60, 92, 0), (30, 120, 270), (0, 120, 270), (-35, 120, 270)]), checkpoints=5,
              route=[(60, 60, 'E', 'N'), (60, 120, 'N', 'W')])
