#pragma once
// The game's generated models and textures.
#include <string>

#include "ModelBuilder.h"

namespace zv::models {

/// The player's car body (wheels apart) and its wheel.
void buildCarBody(ModelBuilder& m);
void buildWheel(ModelBuilder& m);
void buildCockpit(ModelBuilder& steeringWheel, ModelBuilder& seat, ModelBuilder& dashboard);
void buildLightBar(ModelBuilder& m);
void buildArrow(ModelBuilder& m);
void buildDriverParts(ModelBuilder& torso, ModelBuilder& head, ModelBuilder& upperArm, ModelBuilder& forearm,
                      ModelBuilder& hand, ModelBuilder& fingers);
/// One of the driver's hands gripping the rim with its fingers apart (they open as it slides):
/// `side` 1 for the right hand, -1 for its mirror image, the left.
void buildDriverHand(ModelBuilder& hand, ModelBuilder& fingers, float side);

/// The showroom's cars in showroom order, each a whole car with its wheels.
struct ShowroomCar {
    const char* name;
    void (*build)(ModelBuilder& m);
};
extern const ShowroomCar kShowroomCars[9];

/// A building block of `width` x `depth` x `height` metres, facade texture tiled per 6 m.
void buildBuilding(ModelBuilder& m, float width, float depth, float height, int style);
void buildLampPost(ModelBuilder& m);
void buildTree(ModelBuilder& m);
void buildKerb(ModelBuilder& m);
void buildCone(ModelBuilder& m);
void buildBarrier(ModelBuilder& m);
void buildCoin(ModelBuilder& m);
void buildCheckpointRing(ModelBuilder& m);
/// The career missions' checkpoint: posts at the road's edges and a ring on the road, no bar overhead.
void buildCheckpointGate(ModelBuilder& m);
/// A square of ground `size` metres a side, texture repeating every `tile` metres.
void buildGround(ModelBuilder& m, float size, float tile);
/// A parking bay marking, 4 m by 6 m.
void buildBay(ModelBuilder& m);
/// A straight road piece along z: asphalt and its painted lines as geometry, one part ("Road") over
/// the road texture (asphalt, and white paint at u 0.75 to 1).
void buildRoadStrip(ModelBuilder& m, float width, float length);
/// The city's street parts: the crossing and stop line before a junction (made as the road
/// piece), the hills round the city, the traffic's car, the finish gate and its painted line.
void buildRoadApproach(ModelBuilder& m);
void buildHills(ModelBuilder& m);
void buildTrafficCar(ModelBuilder& m);
void buildFinishGate(ModelBuilder& m);
void buildFinishStrip(ModelBuilder& m);

/// The drift arena's painted circle (a flat line `lineWidth` wide), its tyre wall (10 m), and a
/// metre block the garage walls are scaled from.
void buildPaintedCircle(ModelBuilder& m, float radius, float lineWidth);
void buildTyreWall(ModelBuilder& m);
void buildBlock(ModelBuilder& m);

/// Writes every texture into `dir`; returns the number written (negative on an error).
int writeTextures(const std::string& dir);

}  // namespace zv::models
