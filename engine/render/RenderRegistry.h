#pragma once
// The renderers, cameras and lights that are enabled and active now, kept up to date by their
// enable/disable hooks so that a frame never searches the scene.
#include <cstddef>
#include <vector>

namespace zv {

class MeshRenderer;
class Camera;
class Light;

class RenderRegistry {
public:
    static RenderRegistry& global();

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
