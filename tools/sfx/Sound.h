#pragma once
// One generated sound: its file name, samples and whether the game plays it as a loop.
#include <string>
#include <vector>

namespace zv::sfx {

struct Sound {
    std::string name;            ///< file name without extension
    std::vector<float> samples;  ///< interleaved, -1..1, at kRate
    int channels = 1;
    bool loop = false;           ///< played looping: the end must join the start without a click
};

}  // namespace zv::sfx
