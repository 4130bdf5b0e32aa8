# Level 2: the checkpoint tour: an untimed offer on the cross street, six checkpoints to its east end.
from levels.kit import Level, coinsLine
from levels.missions import checkpointOffer

LEVEL = Level(2, "Drive into the glowing ring on the cross street and accept the Checkpoint Tour: pass all six checkpoints for 2,000 coins. Take the coins on the way!",
              (-108, 0, 90), coinsLine(-95, 0, -65, 0, 4) + coinsLine(-45, 2.5, -15, 2.5, 4, 4) + coinsLine(15, -2.5, 45, -2.5, 4, 8)
              + checkpointOffer("TimeLessCheckpointsLevel", "l2", (-82, 0), 90, (-72, 0, 90),
                                [(-45, 0, 90), (-18, 0, 90), (15, 0, 90), (40, 0, 90), (70, 0, 90), (95, 0, 90)]), checkpoints=6)
