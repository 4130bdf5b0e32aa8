/*
 * Collects objects from one part of the scene and shuffles object lists. The three searches share
 * one recursive walk that flattens the hierarchy into a list, parents before children, and then
 * filter that list by tag or name. The results are plain pointers that keep nothing alive, and a
 * search without a match returns an empty list.
 */
#include "game/shell/CustomUtilities.h"

#include <chrono>
#include <functional>
#include <random>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace zv::game {

namespace {

/// Every object of the hierarchy in pre-order, parent first; inactive ones only when asked.
std::vector<GameObject*> walk(GameObject& parent, bool includeInactive) {
    std::vector<GameObject*> out;
    // Returning early skips the whole subtree. That loses no active object, since nothing below an
    // inactive parent is active in the hierarchy. With includeInactive false, an inactive starting
    // object therefore gives an empty list.
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        if (!o.alive() || (!includeInactive && !o.activeInHierarchy())) return;
        out.push_back(&o);
        for (Transform* child : o.transform().children()) visit(child->gameObject());
    };
    visit(parent);
    return out;
}

}  // namespace

std::vector<GameObject*> CustomUtilities::FindSceneObjectsInChilderenWithTag(GameObject& _parent, const std::string& _tag,
                                                                              bool includeInactive) {
    std::vector<GameObject*> found;
    for (GameObject* o : walk(_parent, includeInactive))
        if (o->compareTag(_tag)) found.push_back(o);
    return found;
}

std::vector<GameObject*> CustomUtilities::FindSceneObjectsInChilderenWithName(GameObject& _parent,
                                                                               const std::string& _name,
                                                                               bool includeInactive) {
    std::vector<GameObject*> found;
    for (GameObject* o : walk(_parent, includeInactive))
        if (o->name() == _name) found.push_back(o);
    return found;
}

std::vector<GameObject*> CustomUtilities::FindUIObjectsInChilderenWithName(GameObject& _parent, const std::string& _name,
                                                                            bool includeInactive) {
    // The elements are gathered before the names are compared, so the logged number counts every
    // one looked at: with 10 elements and 2 matches it logs 10 and returns 2.
    std::vector<GameObject*> rects;
    for (GameObject* o : walk(_parent, includeInactive))
        if (o->getComponent<ui::RectTransform>()) rects.push_back(o);
    log::infof("{} RECT TRANSFORMS in {}", rects.size(), _parent.name());
    std::vector<GameObject*> found;
    for (GameObject* o : rects)
        if (o->name() == _name) found.push_back(o);
    return found;
}

std::vector<GameObject*> CustomUtilities::Randomize(const std::vector<GameObject*>& input) {
    std::mt19937 rng(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::vector<GameObject*> pool = input;
    std::vector<GameObject*> out;
    out.reserve(pool.size());
    // Each round moves one random entry from the pool to the output, so every entry, duplicates
    // included, comes out exactly once. From {A, B, C}, drawing index 1 outputs B and leaves {A,
    // C}. The loop test also keeps size() - 1 from wrapping around on an empty pool.
    while (!pool.empty()) {
        std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
        size_t i = pick(rng);
        out.push_back(pool[i]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return out;
}

}  // namespace zv::game
