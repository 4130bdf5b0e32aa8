#pragma once
// The renderers, cameras and lights that are enabled and active now in one world, kept up to date
// by their enable/disable hooks so that a frame never searches the scene. Each world has its own
// (a world service made on first use); a component keeps the one it joined.
#include <cstddef>
#include <vector>

namespace zv {

class MeshRenderer;
class Camera;
class Light;
class World;

class RenderRegistry {
public:
    /// The lists of `world` (made the first time they are asked for).
    static RenderRegistry& of(World& world);

    std::vector<MeshRenderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;

    template <class T>
    static void add(std::vector<T*>& list, T* item) {
        list.push_back(item);
    }
    /// Order does not matter for renderers and lights; cameras keep theirs (first enabled wins).
    template <class T>
    static void remove(std::vector<T*>& list, T* item, bool keepOrder = false) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) {
                if (keepOrder) list.erase(list.begin() + static_cast<long>(i));
                else {
                    list[i] = list.back();
                    list.pop_back();
                }
                return;
            }
    }
};

}  // namespace zv
