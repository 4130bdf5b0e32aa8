#pragma once
// The window and renderer in one include: meshes, primitives, lofts, models, textures, materials,
// the MeshRenderer, Camera, Light and Environment components, quality presets and the sky hook.
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/Light.h"
#include "engine/render/Loft.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialFile.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ObjLoader.h"
#include "engine/render/Primitives.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SkyContext.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace zv {
/// Registers the renderer's component types and asset loaders (the render module does it at start).
void registerRenderTypes();
}  // namespace zv
