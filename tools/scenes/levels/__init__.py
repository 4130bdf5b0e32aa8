# The ten career levels, one module each (level01.py ... level10.py), in the order of the level table.
import importlib

ALL = [importlib.import_module("levels.level%02d" % n).LEVEL for n in range(1, 11)]
