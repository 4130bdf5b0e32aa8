// Images through the bounded decoder: headers that claim huge sizes are refused before decoding.
#include <cstdlib>

#include "engine/render/Texture.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zv::fuzz::quiet();
    std::string error;
    auto t = zv::Texture::decodePng(zv::fuzz::bytes(data, size), error);
    if (t && (t->width() > zv::Texture::kMaxSide || t->height() > zv::Texture::kMaxSide)) std::abort();
    return 0;
}
