// zv_models --out CONTENT_DIR: writes the game's generated models (OBJ) and textures (PNG) and a
// manifest listing them with their triangle counts.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "CockpitModels.h"
#include "DetailModels.h"
#include "Models.h"
#include "WheelModels.h"

namespace fs = std::filesystem;
using zv::models::ModelBuilder;

// Exit codes: 2 when no output directory was given, 1 when at least one step counted a failure, 0
// otherwise. A counted failure does not stop the run, so one pass reports as many problems as it
// can and leaves the files that did succeed on disk.
int main(int argc, char** argv) {
    std::string out;
    // Stopping at i + 1 < argc keeps argv[i + 1] a real argument: a trailing --out without a value
    // is ignored and ends in the usage message. If --out is given twice, the last one wins.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
    if (out.empty()) {
        std::fprintf(stderr, "usage: zv_models --out CONTENT_DIR\n");
        return 2;
    }
    fs::path models = fs::path(out) / "models" / "generated";
    fs::path textures = fs::path(out) / "textures" / "generated";
    // Must come before the manifest is opened, since an ofstream does not create missing
    // directories. Directories that already exist are fine; a real error throws and ends the
    // program.
    fs::create_directories(models);
    fs::create_directories(textures);

    std::ofstream manifest(models / "manifest.txt");
    int failures = 0;
    // Each call starts from an empty builder, so no geometry carries over from one model to the
    // next. The build function runs before this returns, which is why callers may pass lambdas
    // that capture loop variables by reference.
    auto write = [&](const std::string& name, const std::function<void(ModelBuilder&)>& build) {
        ModelBuilder m;
        build(m);
        std::string path = (models / (name + ".obj")).string();
        if (!m.writeObj(path)) {
            std::fprintf(stderr, "zv_models: cannot write %s\n", path.c_str());
            ++failures;
        }
        manifest << name << ".obj\t" << m.triangleCount() << " triangles\n";
    };

    write("car_body", zv::models::buildCarBody);
    write("wheel", zv::models::buildWheel);
    for (const auto& car : zv::models::kShowroomCars) write(std::string("showroom_") + car.name, car.build);
    {
        // One call fills three builders, which the single-builder helper above cannot take, so the
        // loop repeats its steps. The pairs hold pointers, so the builders themselves are not
        // copied.
        ModelBuilder steering, seat, dash;
        zv::models::buildCockpit(steering, seat, dash);
        for (auto& [name, m] : std::vector<std::pair<std::string, ModelBuilder*>>{{"steering_wheel", &steering}, {"seat", &seat}, {"dashboard", &dash}}) {
            if (!m->writeObj((models / (name + ".obj")).string())) ++failures;
            manifest << name << ".obj\t" << m->triangleCount() << " triangles\n";
        }
    }
    write("cockpit_shell", zv::models::buildCockpitShell);
    write("cockpit_dash", zv::models::buildCockpitDash);
    write("speedo_needle", zv::models::buildSpeedoNeedle);
    write("family_car_body", zv::models::buildFamilyCar);
    write("back_light_panel", zv::models::buildBackLightPanel);
    write("light_bar", zv::models::buildLightBar);
    write("arrow", zv::models::buildArrow);
    {
        ModelBuilder torso, head, upper, fore, hand, fingers;
        zv::models::buildDriverParts(torso, head, upper, fore, hand, fingers);
        const std::pair<const char*, ModelBuilder*> parts[] = {{"driver_torso", &torso}, {"driver_head", &head},
                                                               {"driver_upper_arm", &upper}, {"driver_forearm", &fore},
                                                               {"driver_hand", &hand}, {"driver_fingers", &fingers}};
        for (auto& [name, m] : parts) {
            if (!m->writeObj((models / (std::string(name) + ".obj")).string())) ++failures;
            manifest << name << ".obj\t" << m->triangleCount() << " triangles\n";
        }
        ModelBuilder leftHand, leftFingers;
        zv::models::buildDriverHand(leftHand, leftFingers, -1.0f);
        // The first pair spells out its type because the list's element type is deduced from it;
        // the second, in bare braces, then follows.
        for (auto& [name, m] : {std::pair<const char*, ModelBuilder*>{"driver_hand_left", &leftHand}, {"driver_fingers_left", &leftFingers}}) {
            if (!m->writeObj((models / (std::string(name) + ".obj")).string())) ++failures;
            manifest << name << ".obj\t" << m->triangleCount() << " triangles\n";
        }
    }
    // One row per building, passed on as three dimensions together with the row's index. The
    // loop's bound of 5 is written by hand and must change with the number of rows.
    const float blocks[][3] = {{14, 12, 9}, {18, 14, 15}, {12, 12, 24}, {22, 16, 12}, {16, 16, 30}};
    for (int i = 0; i < 5; ++i)
        write("building_" + std::to_string(i), [&](ModelBuilder& m) { zv::models::buildBuilding(m, blocks[i][0], blocks[i][1], blocks[i][2], i); });
    write("lamp_post", zv::models::buildLampPost);
    write("tree", zv::models::buildTree);
    write("kerb", zv::models::buildKerb);
    write("cone", zv::models::buildCone);
    write("barrier", zv::models::buildBarrier);
    write("coin", zv::models::buildCoin);
    write("checkpoint_ring", zv::models::buildCheckpointRing);
    write("checkpoint_gate", zv::models::buildCheckpointGate);
    write("ground", [](ModelBuilder& m) { zv::models::buildGround(m, 1100.0f, 4.0f); });  // past the hills: no edge
    write("pad_10", [](ModelBuilder& m) { zv::models::buildGround(m, 10.0f, 5.0f); });
    write("pad_50", [](ModelBuilder& m) { zv::models::buildGround(m, 50.0f, 5.0f); });
    write("parking_bay", [](ModelBuilder& m) { zv::models::buildBay(m); });
    write("road_straight", [](ModelBuilder& m) { zv::models::buildRoadStrip(m, 8.0f, 40.0f); });
    write("road_approach", zv::models::buildRoadApproach);
    write("hills", zv::models::buildHills);
    write("traffic_car", zv::models::buildTrafficCar);
    write("finish_gate", zv::models::buildFinishGate);
    write("finish_strip", zv::models::buildFinishStrip);
    write("painted_circle_12", [](ModelBuilder& m) { zv::models::buildPaintedCircle(m, 12.0f, 0.35f); });
    write("tyre_wall", zv::models::buildTyreWall);
    write("block", zv::models::buildBlock);

    // Coarser levels of what the city has many of, each checked against the level before it.
    for (const auto& d : zv::models::detailedModels()) {
        // The full model is built here only to compare against; its own file was written above
        // under the plain name. For the tree, this loop adds tree_lod1 and tree_lod2.
        ModelBuilder finer;
        d.build(finer, 0);
        for (int level = 1; level <= d.levels; ++level) {
            const std::string name = std::string(d.name) + "_lod" + std::to_string(level);
            ModelBuilder coarse;
            d.build(coarse, level);
            // An empty string means the same groups in the same order and strictly fewer
            // triangles. A mismatch counts as a failure, but the level is still written.
            if (std::string why = zv::models::detailMismatch(finer, coarse); !why.empty()) {
                std::fprintf(stderr, "zv_models: %s cannot stand in for the level before it: %s\n", name.c_str(), why.c_str());
                ++failures;
            }
            // Builds the level a second time, because the helper fills its own builder; a build
            // function must therefore give the same mesh each time for the same level.
            write(name, [&](ModelBuilder& m) { d.build(m, level); });
            // The next level is measured against this one, not the full model, so triangle counts
            // must fall at every step: full, then lod1, then lod2. The move comes last because
            // coarse is empty of use afterwards.
            finer = std::move(coarse);
        }
    }
    for (int i = 0; i < zv::models::wheelDesignCount(); ++i)
        write("wheel_design_" + std::to_string(i), [i](ModelBuilder& m) { zv::models::buildWheelDesign(m, i); });
    // A negative result means failure. If the wheel icons fail, the garage textures are not
    // attempted, and the pair adds one failure at most.
    if (zv::models::writeWheelIcons(textures.string()) < 0 || zv::models::writeGarageTextures(textures.string()) < 0) ++failures;
    int tex = zv::models::writeTextures(textures.string());
    if (tex < 0) ++failures;
    manifest << tex << " textures\n";
    manifest.close();
    if (failures) {
        std::fprintf(stderr, "zv_models: %d files could not be written\n", failures);
        return 1;
    }
    return 0;
}
