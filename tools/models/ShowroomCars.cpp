// The showroom's nine cars, each made from the car kit with its own proportions, paint, wheels and
// details, so that each reads from a chase camera: sedan, hatchback, SUV, pickup, sports car, van,
// taxi, police car and muscle car. Body colours are in the vertex colours (one glossy white paint
// material serves all nine).
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "CarKit.h"
#include "Models.h"
#include "engine/render/Primitives.h"

namespace zv::models {

namespace {

// Shared vertex colours. The group name passed to add() picks the material, so a part in "Body"
// can still be black.
const glm::vec4 kTrim{0.10f, 0.10f, 0.11f, 1};
const glm::vec4 kBlack{0.05f, 0.05f, 0.06f, 1};
const glm::vec4 kSilver{0.82f, 0.84f, 0.86f, 1};
const glm::vec4 kDarkRim{0.16f, 0.16f, 0.17f, 1};

// The shape shared by the sedan, the taxi and the police car, which differ in paint and in what is
// added afterwards. The car faces +z. Deck points are z and height from tail to nose, and the
// first and last lie at half the length: 2.25 for 4.5 m.
CarShape saloon(const glm::vec4& paint) {
    const CarShape s{.length = 4.5f, .width = 1.80f, .wheelbase = 2.7f, .track = 1.62f, .wheelRadius = 0.33f,
                     .deck = {{-2.25f, 0.88f}, {-2.1f, 0.98f}, {-1.35f, 1.0f}, {1.1f, 0.97f}, {1.95f, 0.86f}, {2.25f, 0.74f}},
                     .glassRearZ = -1.45f, .roofRearZ = -1.1f, .roofFrontZ = 0.2f, .glassFrontZ = 0.85f, .beltY = 1.0f,
                     .roofY = 1.42f, .cabinWidth = 1.56f, .paint = paint};
    return s;
}

/// A band of colour along both flanks at `y`, between the bumpers' ends.
void sideBand(ModelBuilder& m, const CarShape& s, float y, float height, const glm::vec4& color) {
    // The 12 mm thick box is centred 2 mm outside half the width, so it stands 8 mm proud and no
    // face is coplanar with the flank, which would flicker. At a width of 1.80 m it spans 0.896 to
    // 0.908.
    for (float side : {-1.0f, 1.0f})
        m.add("Body", *primitives::box({0.012f, height, s.length * 0.80f}, color), {side * (s.width * 0.5f + 0.002f), y, 0.0f});
}

/// A strip of colour lying on the bonnet or the boot from z0 to z1, `width` across at `x`.
void deckPanel(ModelBuilder& m, const CarShape& s, float x, float width, float z0, float z1, const glm::vec4& color) {
    // Laid in 0.1 m pieces so that it follows the deck's bends. Pieces are not trimmed, so the
    // last may run up to 9 cm past z1: 0.93 to 2.08 takes 12 pieces and ends at 2.13. The 1 cm
    // margin stops rounding in z from adding one more piece.
    for (float z = z0; z < z1 - 0.01f; z += 0.1f) {
        // A positive turn about x dips the +z end, hence the minus sign below: a deck falling 1 cm
        // over the step has a slope of about -5.7 degrees, and the piece turns by +5.7.
        const float slope = std::atan2(deckHeight(s, z + 0.1f) - deckHeight(s, z), 0.1f);
        // Raised by half its thickness so that it lies on the deck, and 4 mm longer than the step
        // so that neighbours overlap where the slope changes.
        m.add("Body", *primitives::box({width, 0.012f, 0.104f}, color), {x, deckHeight(s, z + 0.05f) + 0.006f, z + 0.05f},
              glm::angleAxis(-slope, glm::vec3(1, 0, 0)));
    }
}

/// Two stripes over the bonnet, the roof and the boot.
void raceStripes(ModelBuilder& m, const CarShape& s, const glm::vec4& color) {
    // Stopping 12 cm short of nose and tail leaves room for deckPanel()'s overrun of up to 9 cm.
    const float half = s.length * 0.5f - 0.12f;
    // Each stripe covers 0.09 to 0.23 m from the centre line, leaving an 18 cm gap between them.
    for (float x : {-0.16f, 0.16f}) {
        deckPanel(m, s, x, 0.14f, -half, s.glassRearZ - 0.05f, color);
        deckPanel(m, s, x, 0.14f, s.glassFrontZ + 0.05f, half, color);
        // One flat box does for the roof, ending 5 cm short of its front and rear edges.
        m.add("Body", *primitives::box({0.14f, 0.012f, s.roofFrontZ - s.roofRearZ - 0.1f}, color),
              {x, s.roofY + 0.047f, (s.roofFrontZ + s.roofRearZ) * 0.5f});
    }
}

// Each car calls this before adding its details, so the kit's groups come first in the group order
// and new ones such as "Sign" follow. Body and wheels must get the same shape.
void build(ModelBuilder& m, const CarShape& s, const WheelStyle& wheels) {
    addCarBody(m, s);
    addWheels(m, s, wheels);
}

void sedan(ModelBuilder& m) { build(m, saloon({0.16f, 0.36f, 0.78f, 1}), WheelStyle{5, kSilver, false}); }

// The rear glass starts 9 cm from the tail and rises 0.48 m over only 0.24 m, so there is no boot
// to speak of.
void hatchback(ModelBuilder& m) {
    const CarShape s{.length = 3.9f, .width = 1.74f, .wheelbase = 2.45f, .track = 1.56f, .wheelRadius = 0.31f,
                     .deck = {{-1.95f, 0.95f}, {-1.85f, 1.0f}, {1.0f, 0.95f}, {1.7f, 0.84f}, {1.95f, 0.72f}},
                     .glassRearZ = -1.86f, .roofRearZ = -1.62f, .roofFrontZ = 0.05f, .glassFrontZ = 0.72f,
                     .beltY = 1.0f, .roofY = 1.48f, .cabinWidth = 1.52f, .paint = {0.10f, 0.62f, 0.62f, 1}};
    build(m, s, WheelStyle{6, kDarkRim, false});
}

void suv(ModelBuilder& m) {
    const CarShape s{.length = 4.6f, .width = 1.92f, .wheelbase = 2.8f, .track = 1.70f, .wheelRadius = 0.40f,
                     .wheelWidth = 0.26f, .clearance = 0.42f,
                     .deck = {{-2.3f, 1.05f}, {-2.2f, 1.16f}, {1.2f, 1.14f}, {2.0f, 1.05f}, {2.3f, 0.92f}},
                     .glassRearZ = -2.08f, .roofRearZ = -1.96f, .roofFrontZ = 0.45f, .glassFrontZ = 1.08f,
                     .beltY = 1.16f, .roofY = 1.78f, .cabinWidth = 1.72f, .pillarsPerSide = 2,
                     .paint = {0.16f, 0.36f, 0.26f, 1}};
    build(m, s, WheelStyle{6, kSilver, false});
    // Roof rails and a dark lower cladding.
    for (float x : {-0.62f, 0.62f})
        m.add("Trim", *primitives::box({0.05f, 0.05f, 2.2f}, kTrim), {x, s.roofY + 0.09f, -0.75f});
    // Covers heights 0.44 to 0.64, starting 2 cm above the clearance of 0.42.
    sideBand(m, s, s.clearance + 0.12f, 0.2f, kTrim);
}

// The cab's rear glass stands almost upright at -0.5, which leaves the deck behind it free for the
// bed.
void pickup(ModelBuilder& m) {
    const CarShape s{.length = 5.0f, .width = 1.90f, .wheelbase = 3.1f, .track = 1.68f, .wheelRadius = 0.40f,
                     .wheelWidth = 0.26f, .clearance = 0.42f,
                     .deck = {{-2.5f, 1.05f}, {-2.4f, 1.12f}, {1.3f, 1.10f}, {2.1f, 1.02f}, {2.5f, 0.9f}},
                     .glassRearZ = -0.52f, .roofRearZ = -0.48f, .roofFrontZ = 0.5f, .glassFrontZ = 1.08f,
                     .beltY = 1.12f, .roofY = 1.80f, .cabinWidth = 1.70f, .paint = {0.75f, 0.12f, 0.10f, 1}};
    build(m, s, WheelStyle{5, {0.78f, 0.78f, 0.80f, 1}, true});
    // The open load bed behind the cab: a dark floor inside raised side walls and a tailgate.
    const float bedFront = -0.62f, bedRear = -2.38f, top = 1.12f;
    // Nothing is cut out of the body: the bed is a black panel at deck height with walls round it.
    // It is 1.68 m wide, so its edges at 0.84 reach 5 mm under the side walls, whose inner faces
    // are at 0.835.
    m.add("Trim", *primitives::box({s.width - 0.22f, 0.02f, bedFront - bedRear}, kBlack), {0, top + 0.006f, (bedFront + bedRear) * 0.5f});
    for (float side : {-1.0f, 1.0f})
        m.add("Body", *primitives::box({0.09f, 0.12f, bedFront - bedRear}, s.paint), {side * (s.width * 0.5f - 0.07f), top + 0.06f, (bedFront + bedRear) * 0.5f});
    m.add("Body", *primitives::box({s.width - 0.1f, 0.12f, 0.08f}, s.paint), {0, top + 0.06f, bedRear});
    // The front board closes the bed behind the cab, its front face at -0.58, clear of the rear
    // glass at -0.52.
    m.add("Body", *primitives::box({s.width - 0.1f, 0.12f, 0.08f}, s.paint), {0, top + 0.06f, bedFront});
}

void sportsCar(ModelBuilder& m) {
    const CarShape s{.length = 4.4f, .width = 1.92f, .wheelbase = 2.6f, .track = 1.72f, .wheelRadius = 0.34f,
                     .wheelWidth = 0.27f, .clearance = 0.20f,
                     .deck = {{-2.2f, 0.78f}, {-2.05f, 0.86f}, {-1.3f, 0.88f}, {0.9f, 0.80f}, {1.9f, 0.66f}, {2.2f, 0.56f}},
                     .glassRearZ = -1.3f, .roofRearZ = -0.78f, .roofFrontZ = 0.02f, .glassFrontZ = 0.88f,
                     .beltY = 0.86f, .roofY = 1.18f, .cabinWidth = 1.44f, .paint = {0.47f, 0.18f, 0.78f, 1}};
    build(m, s, WheelStyle{10, kDarkRim, false});
    // Rear wing on two posts.
    m.add("Trim", *primitives::box({s.width * 0.82f, 0.035f, 0.26f}, kBlack), {0, 1.02f, -1.95f});
    // The posts span heights 0.85 to 1.01, so their tops end inside the wing, whose underside is
    // just above 1.0, and no gap shows.
    for (float x : {-0.5f, 0.5f}) m.add("Trim", *primitives::box({0.04f, 0.16f, 0.08f}, kBlack), {x, 0.93f, -1.95f});
    raceStripes(m, s, {0.95f, 0.95f, 0.97f, 1});
}

// The roof runs for 3.5 m of the 4.9 m length, with only a short bonnet ahead of the windscreen.
void van(ModelBuilder& m) {
    const CarShape s{.length = 4.9f, .width = 1.95f, .wheelbase = 3.0f, .axleOffset = 0.05f, .track = 1.72f,
                     .wheelRadius = 0.34f, .wheelWidth = 0.24f, .clearance = 0.32f,
                     .deck = {{-2.45f, 1.02f}, {-2.35f, 1.08f}, {1.4f, 1.08f}, {2.1f, 1.0f}, {2.45f, 0.86f}},
                     .glassRearZ = -2.4f, .roofRearZ = -2.32f, .roofFrontZ = 1.18f, .glassFrontZ = 1.78f,
                     .beltY = 1.08f, .roofY = 2.0f, .cabinWidth = 1.88f, .pillarsPerSide = 3,
                     .paint = {0.93f, 0.94f, 0.96f, 1}};
    build(m, s, WheelStyle{6, kSilver, true});
    sideBand(m, s, 0.72f, 0.14f, {0.12f, 0.40f, 0.86f, 1});
}

void taxi(ModelBuilder& m) {
    CarShape s = saloon({0.98f, 0.76f, 0.08f, 1});
    build(m, s, WheelStyle{5, {0.70f, 0.70f, 0.72f, 1}, true});
    // A chequered band along the doors and the lit roof sign.
    for (float side : {-1.0f, 1.0f})
        for (int i = 0; i < 16; ++i) {
            // Centres run from -1.5 to 1.2 in steps of one square's length, so the 16 squares join
            // into a band 2.88 m long.
            const float z = -1.5f + 0.18f * static_cast<float>(i);
            for (int row = 0; row < 2; ++row) {
                // Neighbours along the car and between the two rows get opposite colours: square 0
                // is black below and white above, square 1 the reverse.
                const glm::vec4 c = (i + row) % 2 == 0 ? kBlack : glm::vec4(0.95f, 0.95f, 0.95f, 1);
                m.add("Body", *primitives::box({0.012f, 0.07f, 0.18f}, c), {side * (s.width * 0.5f + 0.002f), 0.70f + 0.07f * static_cast<float>(row), z});
            }
        }
    m.add("Trim", *primitives::box({0.5f, 0.04f, 0.2f}, kTrim), {0, s.roofY + 0.065f, -0.45f});
    // A group of its own, so the sign can have its own material once loaded. Its underside, at
    // roofY + 0.085, is exactly the top of the base.
    m.add("Sign", *primitives::box({0.62f, 0.15f, 0.22f}, {1.0f, 0.92f, 0.55f, 1}), {0, s.roofY + 0.16f, -0.45f});
}

void police(ModelBuilder& m) {
    CarShape s = saloon({0.95f, 0.95f, 0.96f, 1});
    build(m, s, WheelStyle{5, kDarkRim, true});
    sideBand(m, s, 0.72f, 0.2f, {0.07f, 0.14f, 0.42f, 1});
    // Dark bonnet and boot.
    deckPanel(m, s, 0.0f, 1.5f, s.glassFrontZ + 0.08f, s.length * 0.5f - 0.12f, kBlack);
    // Centred on the roof, whose ends at -1.1 and 0.2 have their middle at -0.45. Its top, at
    // roofY + 0.10, carries the lamps.
    m.add("Trim", *primitives::box({1.10f, 0.06f, 0.24f}, kTrim), {0, s.roofY + 0.07f, -0.45f});
    // Red and blue are separate groups so that each has its own material. The lamps are 0.48 wide
    // and centred 0.27 from the middle, leaving 6 cm between them.
    m.add("LightBarRed", *primitives::box({0.48f, 0.10f, 0.20f}, {1.0f, 0.12f, 0.10f, 1}), {-0.27f, s.roofY + 0.15f, -0.45f});
    m.add("LightBarBlue", *primitives::box({0.48f, 0.10f, 0.20f}, {0.15f, 0.35f, 1.0f, 1}), {0.27f, s.roofY + 0.15f, -0.45f});
}

void muscleCar(ModelBuilder& m) {
    const CarShape s{.length = 4.8f, .width = 1.92f, .wheelbase = 2.8f, .axleOffset = 0.1f, .track = 1.70f,
                     .wheelRadius = 0.35f, .wheelWidth = 0.28f, .clearance = 0.26f,
                     .deck = {{-2.4f, 0.86f}, {-2.3f, 0.96f}, {-1.6f, 0.98f}, {0.6f, 0.95f}, {2.2f, 0.92f}, {2.4f, 0.80f}},
                     .glassRearZ = -1.6f, .roofRearZ = -1.05f, .roofFrontZ = -0.08f, .glassFrontZ = 0.62f,
                     .beltY = 0.98f, .roofY = 1.32f, .cabinWidth = 1.5f, .paint = {0.90f, 0.38f, 0.06f, 1}};
    build(m, s, WheelStyle{8, kSilver, false});
    // The scoop added next is 0.5 m wide, so it covers both stripes, which reach 0.23 from the
    // centre, between z 0.9 and 1.5.
    raceStripes(m, s, kBlack);
    // Bonnet scoop.
    m.add("Trim", *primitives::box({0.5f, 0.09f, 0.6f}, kBlack), {0, deckHeight(s, 1.2f) + 0.04f, 1.2f});
}

}  // namespace

// The order is the showroom's order, so moving an entry changes which car an index gives. The car
// functions are private to this file and reached through these pointers. With fewer than nine
// entries it would still compile, leaving null names and functions at the end.
const ShowroomCar kShowroomCars[9] = {
    {"sedan", sedan},         {"hatchback", hatchback}, {"suv", suv},       {"pickup", pickup},       {"sports_car", sportsCar},
    {"van", van},             {"taxi", taxi},           {"police", police}, {"muscle_car", muscleCar},
};

}  // namespace zv::models
