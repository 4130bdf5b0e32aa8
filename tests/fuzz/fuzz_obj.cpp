// OBJ models from text: faces that index past their lists, huge counts, odd corners.
#include "engine/render/ObjLoader.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zv::fuzz::quiet();
    std::string error;
    (void)zv::parseObj(std::string(zv::fuzz::text(data, size)), "fuzz.obj", error);
    return 0;
}
