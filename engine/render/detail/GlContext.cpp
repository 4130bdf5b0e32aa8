/*
 * Keeps a live flag and a counter that numbers contexts from 1, surviving each context's
 * destruction.
 */
#include "engine/render/detail/GlContext.h"

namespace zv::gl {

namespace {
bool alive = false;
uint32_t gen = 0;
}  // namespace

void contextCreated() {
    alive = true;
    ++gen;
}
void contextDestroyed() { alive = false; }
bool contextAlive() { return alive; }
uint32_t generation() { return gen; }

}  // namespace zv::gl
