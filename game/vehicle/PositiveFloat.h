#pragma once
// A designer-set number that must be above 0 (a speed something is divided by). Scene files give
// it as a plain number; 0, a negative number or a non-finite one refuses the file, so
// `zelvora --check` reports it.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/FieldCodec.h"

namespace zv::game {

struct PositiveFloat {
    float value = 1.0f;
    operator float() const { return value; }
};

}  // namespace zv::game

namespace zv {

template <>
struct FieldCodec<game::PositiveFloat> {
    static const char* describe() { return "a number above 0"; }
    static void read(game::PositiveFloat& out, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
        float v = 0.0f;
        FieldCodec<float>::read(v, j, ctx, ptr);
        if (!(v > 0.0f)) throw LoadError(ptr, describe(), describeJson(j));
        out.value = v;
    }
};

}  // namespace zv
