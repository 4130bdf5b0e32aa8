# Level 3: against the clock, a right turn.
from levels.kit import Level, coinsLine, finish

LEVEL = Level(3, "Beat the clock: reach the finish before the countdown runs out. Turn right at the second junction.",
              (0, -108, 0), coinsLine(0, -90, 0, -70, 3) + coinsLine(15, 0, 45, 0, 3, 3) + [finish(78, 0, 90)], timed=1920,
              route=[(0, 0, 'N', 'E')])
