#pragma once
// The parts every generated car is made of: a soft lower body whose sides are cut by round wheel
// arches, a tinted glasshouse with roof and pillars, bumpers, grille and sills, head lights, tail
// lights on a dark rear panel with separate brake lenses, and wheels with tyres and spoked rims.
// Cars face +z with the origin on the ground between the axles.
//
// Group names (one material each, in this order): Body, Glass, Trim, Headlights, Taillights,
// Brakelights; wheels add Tyre and Rim.
#include <glm/glm.hpp>
#include <vector>

#include "ModelBuilder.h"

namespace zv::models {

/// A point of a profile along the car: z in metres (rear negative), y the height there.
struct ProfilePoint {
    float z, y;
};

struct CarShape {
    float length = 4.24f;  ///< bumper to bumper
    float width = 1.80f;
    float wheelbase = 2.6f;
    float axleOffset = 0.0f;  ///< the axles' midpoint along z (long bonnets push it back)
    float track = 1.66f;      ///< wheel centre to wheel centre across the car
    float wheelRadius = 0.33f;
    float wheelWidth = 0.22f;
    float clearance = 0.30f;  ///< the body's underside between the wheels
    /// The player's car (its wheels are separate models that follow the wheel colliders).
CarShape playerCarShape();

/// The top of the lower body (bonnet, waist, boot) from the rear to the nose.
    std::vector<ProfilePoint> deck;
    /// The glasshouse: where the rear glass starts, the roof's two ends and the windscreen's foot.
    float glassRearZ = -1.30f, roofRearZ = -1.02f, roofFrontZ = 0.22f, glassFrontZ = 0.80f;
    float beltY = 0.99f;  ///< the glass's foot
    float roofY = 1.43f;
    float cabinWidth = 1.50f;
    int pillarsPerSide = 1;  ///< upright body-coloured pillars between the side windows
    glm::vec4 paint{1, 1, 1, 1};
};

/// The player's car (its wheels are separate models that follow the wheel colliders).
CarShape playerCarShape();

/// The top of the lower body at z (linear between the deck's points).
float deckHeight(const CarShape& s, float z);

/// How finely a car's body is cut: the rounded corners of its sections, and the metres a dropped
/// section of the lower body may stand off the skin left in its place (a pixel is about 1.5 cm on
/// the car seen from the chase camera, 3 mm in the showroom's close view).
struct BodyCut {
    int cornerSegments = 4;
    float skinTolerance = 0.002f;
};

/// The body of a car without its wheels.
void addCarBody(ModelBuilder& m, const CarShape& s, const BodyCut& cut = BodyCut{});

/// How finely every generated wheel is cut round (segments about the axle). A wheel is under 50
/// pixels high from the chase camera: 20 segments keep the tyre round there and in the showroom,
/// at 636 triangles a wheel with five spokes (916 with 28).
struct WheelSegments {
    int tyre = 20;        ///< the tyre's lathe
    int disc = 14;        ///< the brake disc behind the spokes
    int rimRing = 20;     ///< the rim's outer ring
    int rimRingSides = 5; ///< round the ring's thin tube
    int hub = 10;
};
inline constexpr WheelSegments kWheelSegments{};

struct WheelStyle {
    int spokes = 5;
    glm::vec4 rim{0.82f, 0.84f, 0.86f, 1};
    bool dished = false;  ///< a flat steel wheel with round holes instead of spokes
};

/// One wheel turning about x with its outer face towards +x, centred on the origin, cut round as
/// `cut` says (a far wheel's detail level is cut more coarsely).
void buildWheelParts(ModelBuilder& m, float radius, float width, const WheelStyle& style,
                     const WheelSegments& cut = kWheelSegments);

/// The car's four wheels, in the arches of its shape.
void addWheels(ModelBuilder& m, const CarShape& s, const WheelStyle& style);

}  // namespace zv::models
