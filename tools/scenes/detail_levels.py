# The coarser levels of the models the city has many of (zv_models writes them beside the full
# model as NAME_lod1.obj, NAME_lod2.obj) and the distance from which each is drawn: metres as a
# 60 degree camera sees them at the lightest preset (finer presets and narrower cameras keep detail
# further out). Each switch falls where the part is a few pixels across at the lightest preset, so
# that the step does not show. Every mesh renderer of a generated file that draws one of these
# models gets its levels: scene_kit.write and city_scene.py call add_detail_levels.
MODELS = "models/generated/"
LEVELS = {
    "lamp_post": (30, 70),        # the pole 2.8 px wide at 30 m
    "tree": (30, 70),
    "traffic_car": (25, 60),      # a wheel 12 px across at 25 m
    "cone": (15, 35),
    "coin": (20, 45),
    "checkpoint_ring": (35, 80),  # the ring's tube 2 px thick at 35 m
    "wheel": (12, 30),            # parked and chased cars: 26 px across at 12 m
    "car_body": (12, 30),
}


def levels_for(mesh):
    name = mesh[len(MODELS):-len(".obj")] if mesh.startswith(MODELS) and mesh.endswith(".obj") else None
    if name not in LEVELS:
        return None
    return [{"mesh": "%s%s_lod%d.obj" % (MODELS, name, i + 1), "distance": d} for i, d in enumerate(LEVELS[name])]


def add_detail_levels(data):
    """Sets "detailLevels" on every MeshRenderer in `data` (a scene, prefab or part of one) whose
    mesh has coarser levels; returns `data`."""
    if isinstance(data, list):
        for item in data:
            add_detail_levels(item)
    elif isinstance(data, dict):
        if data.get("type") == "MeshRenderer" and isinstance(data.get("fields"), dict):
            levels = levels_for(data["fields"].get("mesh", ""))
            if levels:
                data["fields"]["detailLevels"] = levels
        for value in data.values():
            add_detail_levels(value)
    return data
