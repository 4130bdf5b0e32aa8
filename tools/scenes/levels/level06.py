# Level 6: a closed road and a detour.
from levels.kit import Level, barrier, coinsLine, finish

LEVEL = Level(6, "Road works ahead! The avenue is closed north of the junction: find a way round to the finish within a minute.",
              (0, -20, 0), [barrier(i, x, 30) for i, x in enumerate([-4, -2, 0, 2, 4])] + coinsLine(-20, 0, -45, 0, 3) + coinsLine(-60, 15, -60, 45, 3, 3)
              + coinsLine(-45, 60, -15, 60, 3, 6) + [finish(0, 92)], timed=3600,
              route=[(0, 0, 'N', 'W'), (-60, 0, 'W', 'N'), (-60, 60, 'N', 'E'), (0, 60, 'E', 'N')])
