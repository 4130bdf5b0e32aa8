#pragma once
// Whether the game's OpenGL context exists. GPU objects (buffers, textures) remember the context
// generation they were made in and are only deleted while that same context is alive, so assets
// that outlive the window (the asset cache) free their CPU copy safely.
#include <cstdint>

namespace zv::gl {

/// Called by the Window right after it made its context current.
void contextCreated();
/// Called by the Window just before it destroys its context.
void contextDestroyed();
/// True while a context is current on the main thread.
bool contextAlive();
/// Changes every time a context is made; 0 when none was ever made.
uint32_t generation();
/// True when an object made in `gen` may still be used or deleted now.
inline bool usable(uint32_t gen) { return gen != 0 && contextAlive() && gen == generation(); }

}  // namespace zv::gl
