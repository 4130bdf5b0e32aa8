#pragma once
// The scene-wide look: ambient light (sky, horizon and ground colours), distance fog and the
// gradient sky. Each world has one set of values (a world service made on first use); an
// Environment component or the sky cycle in its scene sets them.
#include <glm/glm.hpp>

namespace zv {

class World;

enum class FogMode { Linear = 0, Exponential = 1, ExponentialSquared = 2 };

struct RenderSettings {
    glm::vec4 ambientSky{0.46f, 0.52f, 0.62f, 1.0f};
    glm::vec4 ambientEquator{0.40f, 0.42f, 0.44f, 1.0f};
    glm::vec4 ambientGround{0.26f, 0.25f, 0.23f, 1.0f};
    float ambientIntensity = 1.0f;

    bool fog = true;
    FogMode fogMode = FogMode::Linear;
    glm::vec4 fogColor{0.76f, 0.85f, 0.93f, 1.0f};
    float fogDensity = 0.004f;  ///< exponential modes, per metre
    float fogStart = 60.0f;     ///< linear mode, metres
    float fogEnd = 600.0f;

    // The default sky: a gradient from the ground colour below the horizon through the horizon
    // colour to the top colour, with a sun disc in the sun's direction.
    glm::vec4 skyTop{0.30f, 0.55f, 0.90f, 1.0f};
    glm::vec4 skyHorizon{0.78f, 0.87f, 0.95f, 1.0f};
    glm::vec4 skyGround{0.55f, 0.58f, 0.60f, 1.0f};
    float skyExponent = 1.6f;  ///< how fast the horizon colour gives way to the top colour
    float sunSize = 0.035f;    ///< angular radius of the disc, radians
    /// Clouds drawn on the sky: the share of the sky they cover (0 none, 1 overcast) and their colour.
    float cloudCover = 0.0f;
    glm::vec4 cloudColor{0.97f, 0.97f, 0.98f, 1.0f};

    /// The values `world` is drawn with now (the renderer reads them every frame).
    static RenderSettings& of(World& world);
};

}  // namespace zv
