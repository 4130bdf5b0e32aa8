# Level 1: a straight first drive up the central avenue, with a pick-and-drop job on the way: the
# passenger waits at the right-hand kerb and goes to the left-hand one further up.
from levels.kit import Level, coinsLine, finish
from levels.missions import pickDrop

LEVEL = Level(1, "Drive up the avenue and through the green finish ring. On the way, stop in the orange ring for a Pick N Drop job: park in each bay until the ring fills. Coins are worth 2 each.",
              (0, -100, 0), coinsLine(0, -88, 0, -64, 4) + [finish(0, -28)]
              + pickDrop("l1", (0, -93), (2.8, -74, 0), (-2.8, -48, 0), 3.8))
