#include "engine/render/Renderer.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DetailLevels.h"
#include "engine/render/detail/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/detail/LightChoice.h"
#include "engine/render/detail/LightGrid.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/detail/ShaderSources.h"
#include "engine/render/detail/SurfaceShaders.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace zv {

namespace {

glm::vec3 rgb(const glm::vec4& c) { return glm::vec3(c); }

// The depth images carry a stencil part that nothing draws with. Clearing depth alone makes a
// software rasteriser keep the stencil bits of every pixel (a read, a mask and a write per pixel:
// the largest single cost of llvmpipe's threads in a city frame at the lowest preset, 4 % of their
// time); clearing both is a plain fill.
constexpr GLbitfield kDepthClear = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;

}  // namespace

Renderer::Renderer(Window& window) : window_(window) {
    glGenBuffers(1, &instanceVbo_);
    glGenBuffers(1, &transparentVbo_);
    glGenVertexArrays(1, &emptyVao_);
    // Lighter presets read the nearer mip level only (half the texel reads of trilinear).
    glGenSamplers(2, nearMipSamplers_);
    glGenSamplers(2, anisoSamplers_);
    // The finer presets read markings seen at a grazing angle (the road's centre line) along
    // their length too; clamped to what the driver offers, off where it offers none. Software
    // rasterisers take it too literally: llvmpipe drew the menu at 1 fps with 4x instead of 16.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    bool software = renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe") ||
                                 std::strstr(renderer, "SwiftShader"));
    flushMidPass_ = software;
    if (!software && (epoxy_gl_version() >= 46 || epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                      epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))) {
        GLfloat most = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        anisotropy_ = std::min(kAnisotropy, most);
    }
    for (int i = 0; i < 2; ++i) {
        GLint wrap = i == 0 ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glSamplerParameteri(nearMipSamplers_[i], GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glSamplerParameteri(anisoSamplers_[i], GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        for (GLuint sm : {nearMipSamplers_[i], anisoSamplers_[i]}) {
            glSamplerParameteri(sm, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glSamplerParameteri(sm, GL_TEXTURE_WRAP_S, wrap);
            glSamplerParameteri(sm, GL_TEXTURE_WRAP_T, wrap);
        }
        if (anisotropy_ > 1.0f) glSamplerParameterf(anisoSamplers_[i], GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy_);
    }
}

Renderer::~Renderer() {
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteBuffers(1, &transparentVbo_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteSamplers(2, nearMipSamplers_);
    glDeleteSamplers(2, anisoSamplers_);
}

void Renderer::render(World& world, float) {
    scene_ = &RenderRegistry::of(world);
    quality_ = Quality::of(world).level();  // a copy: a frame read back later draws the same
    look_ = &RenderSettings::of(world);
    drawFrame();
}

void Renderer::drawFrame() {
    stats_ = {};
    glm::ivec2 size = window_.drawableSize();
    if (window_.minimized() || size.x <= 0 || size.y <= 0) return;
    const QualityLevel& q = quality_;
    // A frame read back before the world's first one has no scene yet: it is black.
    std::vector<Camera*> cams = scene_ ? scene_->cameras : std::vector<Camera*>{};
    // With no camera the scene is only black under the UI (the splash): cleared straight in the
    // window, without the preset's off-screen images to make, fill and copy up.
    if (cams.empty()) targets_.ensure(size, 0, 1.0f);
    else targets_.ensure(size, q.msaa, q.renderScale);
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    glBindFramebuffer(GL_FRAMEBUFFER, targets_.sceneFramebuffer());
    glViewport(0, 0, targets_.sceneSize().x, targets_.sceneSize().y);
    if (cams.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | kDepthClear);
        // Black by mistake only when there is 3D content that no camera shows: a scene that is
        // all UI (the splash) has no renderer, and its black under the canvases is on purpose.
        if (!noCameraLogged_ && scene_ && !scene_->renderers.empty()) {
            log::warning("no enabled camera: the frame is black");
            noCameraLogged_ = true;
        }
    }
    for (size_t i = 0; i < cams.size(); ++i) {
        cameraIndex_ = i;
        renderCamera(*cams[i], i == 0);
    }
    targets_.resolveScene();
    frameState_ = FrameState::Drawn;
}

void Renderer::setupLights(const glm::vec3& cameraPos, const glm::mat4& viewProj, float reach) {
    Light* sun = nullptr;
    for (Light* l : scene_->lights)
        if (l->type == Light::Type::Directional && (!sun || (l->shadows && !sun->shadows))) sun = l;
    sunDir_ = sun ? -glm::normalize(sun->transform().forward()) : glm::vec3(0, 1, 0);
    sunColor_ = sun ? rgb(sun->color) * sun->intensity : glm::vec3(0.0f);
    // Every lamp and headlight in view goes into the light grid, best ranked first where cells crowd.
    std::vector<Light*> ranked = chooseLocalLights(scene_->lights, cameraPos, LightGrid::kMaxLights * 4);
    localLights_.clear();
    for (Light* l : ranked) {
        bool spot = l->type == Light::Type::Spot;
        LocalLight ll;
        ll.position = l->transform().position();
        ll.range = l->range;
        ll.color = rgb(l->color) * l->intensity;
        ll.direction = glm::normalize(l->transform().forward());
        ll.coneCos = spot ? std::cos(glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f)) : -2.0f;
        localLights_.push_back(ll);
    }
    lightGrid_.build(localLights_, Frustum(viewProj), cameraPos, reach);
    // One set of grid textures per camera of the frame: rewriting the set an earlier camera's
    // draws still read would make a software driver finish those draws first.
    while (lightTextures_.size() <= cameraIndex_) lightTextures_.push_back(std::make_unique<LightGridTextures>());
    lightTextures_[cameraIndex_]->upload(lightGrid_);
    stats_.lights = lightGrid_.lightCount();
    shadowsThisFrame_ = sun && sun->shadows && quality_.shadows && sun->intensity > 0.0f;
}

void Renderer::collect(Camera& cam, const glm::mat4& viewProj, float drawDistance, bool withCasters) {
    list_.clear();
    Frustum frustum(viewProj);
    glm::vec3 camPos = cam.transform().position();
    const glm::vec3 shadowCenter = shadow_.center();
    const float shadowRadius = shadow_.radius();
    const DetailView detail(cam.effectiveFieldOfView(), quality_.detailScale);
    for (MeshRenderer* r : scene_->renderers) {
        Mesh* mesh = r->mesh.get();
        if (!mesh || mesh->vertexCount() == 0) continue;
        if ((cam.cullingMask & (1 << (r->gameObject().layer() & 31))) == 0) continue;
        Bounds b = r->worldBounds();
        float radius = glm::length(b.extents);
        float dist = glm::length(b.center - camPos);
        bool inView = dist - radius <= drawDistance && frustum.visible(b);
        bool caster = withCasters && r->castShadows && glm::length(b.center - shadowCenter) - radius <= shadowRadius;
        if (!inView && !caster) {
            ++stats_.objectsCulled;
            continue;
        }
        const glm::mat4* model = &r->transform().localToWorld();
        // A far part draws a coarser model of itself, and casts its shadow with the same one.
        Mesh* drawn = r->meshAt(detail.distanceTo(b, camPos));
        const auto& mats = r->sharedMaterials();
        int parts = std::max(1, static_cast<int>(mats.size()));
        for (int i = 0; i < parts; ++i) {
            Material* m = i < static_cast<int>(mats.size()) && mats[static_cast<size_t>(i)]
                              ? mats[static_cast<size_t>(i)].get()
                              : &defaultMaterial_;
            DrawItem item{drawn, m, std::min(i, drawn->subMeshCount() - 1), r->receiveShadows, model, dist,
                          r->transform().version(), r->serial()};
            if (inView) {
                ++stats_.objectsDrawn;
                if (m->blend == Material::Blend::Opaque) list_.addOpaque(item);
                else list_.addTransparent(item);
            }
            if (caster && m->blend == Material::Blend::Opaque) list_.addCaster(item);
        }
    }
    list_.build();
}

void Renderer::uploadInstances() {
    // Opaque and caster instances: the whole list when it was regrouped, else what changed.
    const auto& data = list_.instanceData();
    size_t bytes = data.size() * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    if (bytes > instanceCapacity_ || (list_.regrouped() && bytes)) {
        if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_DYNAMIC_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data.data());
        stats_.instancesUploaded += static_cast<int>(data.size() / DrawList::kInstanceFloats);
    } else if (list_.changedEnd() > list_.changedFirst()) {
        const size_t per = DrawList::kInstanceFloats * sizeof(float);
        size_t first = list_.changedFirst(), count = list_.changedEnd() - list_.changedFirst();
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * per), static_cast<GLsizeiptr>(count * per),
                        &data[first * DrawList::kInstanceFloats]);
        stats_.instancesUploaded += static_cast<int>(count);
    }
    // Transparent instances change order with the camera: streamed every frame.
    const auto& t = list_.transparentData();
    size_t tbytes = t.size() * sizeof(float);
    if (!tbytes) return;
    glBindBuffer(GL_ARRAY_BUFFER, transparentVbo_);
    if (tbytes > transparentCapacity_) transparentCapacity_ = std::max(tbytes, transparentCapacity_ * 2);
    // Orphan the old contents so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(transparentCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(tbytes), t.data());
    stats_.instancesUploaded += static_cast<int>(t.size() / DrawList::kInstanceFloats);
}

void Renderer::bindInstances(uint32_t buffer, uint32_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = DrawList::kInstanceFloats * sizeof(float);
    size_t base = static_cast<size_t>(firstInstance) * static_cast<size_t>(stride);
    for (int i = 0; i < 7; ++i) {
        GLuint loc = static_cast<GLuint>(4 + i);
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + static_cast<size_t>(i) * 4 * sizeof(float)));
        glVertexAttribDivisor(loc, 1);
    }
}

bool Renderer::LazyShader::ready() {
    if (shader.valid() || failed) return !failed;
    std::string error;
    if (!shader.build(name, vertex, fragment, error)) {
        failed = true;
        log::errorf("{}; drawn without it", error);
    }
    return !failed;
}

void Renderer::drawShadows() {
    if (!shadowShader_.ready()) return;
    Shader& shadowShader = shadowShader_.shader;
    shadow_.begin();
    shadowShader.use();
    shadowShader.set("uViewProj", shadow_.viewProjection());
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (const DrawBatch& b : list_.casterBatches()) {
        if (!b.mesh->bindForDraw()) continue;
        bindInstances(instanceVbo_, b.firstInstance);
        uint32_t first = 0, count = 0;
        b.mesh->subMeshRange(b.subMesh, first, count);
        if (!count) continue;
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(static_cast<size_t>(first) * sizeof(uint32_t)),
                                static_cast<GLsizei>(b.instanceCount));
        ++stats_.drawCalls;
        ++stats_.shadowDrawCalls;
        stats_.triangles += static_cast<int64_t>(count / 3) * b.instanceCount;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::bindSceneTexture(int unit, Texture* t) {
    if (!t) return;
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    t->glTexture();
    uint32_t sampler = 0;  // the texture's own filtering
    if (t->filter == Texture::Filter::Trilinear) {
        int wrap = t->wrap == Texture::Wrap::Repeat ? 0 : 1;
        if (!quality_.trilinear) sampler = nearMipSamplers_[wrap];
        else if (anisotropy_ > 1.0f) sampler = anisoSamplers_[wrap];
    }
    glBindSampler(static_cast<GLuint>(unit), sampler);
}

bool Renderer::useSurface(const Material& m, bool receiveShadows) {
    const RenderSettings& rs = *look_;
    int fog = rs.fog ? std::clamp(static_cast<int>(rs.fogMode), 0, 2) + 1 : 0;
    // An emission map under a black emission colour (lit windows by day) adds nothing: not read.
    // The light presets (those without trilinear filtering) light by the vertices.
    bool emissionMap = m.getTexture("_EmissionMap") && rgb(m.getColor("_EmissionColor")) != glm::vec3(0.0f);
    unsigned key = SurfaceShaders::key(m.shading == Material::Shading::Lit, shadowsThisFrame_ && receiveShadows,
                                       m.getTexture("_MainTex") != nullptr, emissionMap, fog, !lightGrid_.empty(),
                                       !quality_.trilinear);
    Shader* sh = surfaces_.get(key);
    if (!sh) return false;
    if (sh != surface_) {
        sh->use();
        surface_ = sh;
        boundMaterial_ = nullptr;
    }
    if (surfaces_.takePassUniforms(key)) {
        sh->set("uViewProj", pass_.viewProj);
        sh->set("uCameraPos", pass_.cameraPos);
        sh->set("uShadowMatrix", pass_.shadowMatrix);
        sh->set("uShadowParams", pass_.shadowParams);
        sh->set("uAmbSky", pass_.ambSky);
        sh->set("uAmbEquator", pass_.ambEquator);
        sh->set("uAmbGround", pass_.ambGround);
        sh->set("uFog", pass_.fog);
        sh->set("uSunDir", sunDir_);
        sh->set("uSunColor", sunColor_);
        sh->set("uLightArea", lightGrid_.area());
        sh->set("uLightCells", LightGridTextures::kCellsUnit);
        sh->set("uLightList", LightGridTextures::kListUnit);
        sh->set("uMainTex", 0);
        sh->set("uEmissionMap", 1);
        sh->set("uShadowMap", 2);
    }
    return true;
}

void Renderer::applyMaterial(Material& m, bool receiveShadows) {
    if (boundMaterial_ == &m && boundReceive_ == static_cast<int>(receiveShadows)) return;
    boundMaterial_ = &m;
    boundReceive_ = receiveShadows;
    glm::vec4 color = m.getColor("_Color");
    if (m.hasProperty("_TintColor")) color *= m.getColor("_TintColor") * 2.0f;
    Shader& sh = *surface_;
    sh.set("uColor", color);
    sh.set("uEmission", rgb(m.getColor("_EmissionColor")));
    float gloss = m.getFloat("_Glossiness", 0.15f);
    sh.set("uGloss", gloss);
    sh.set("uShininess", std::exp2(gloss * 9.0f + 2.0f));
    bindSceneTexture(0, m.getTexture("_MainTex").get());
    bindSceneTexture(1, m.getTexture("_EmissionMap").get());
    if (m.doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    const RenderSettings& rs = *look_;
    // Additive light (glows, flares) fades to nothing in fog rather than to the fog colour.
    sh.set("uFogColor", m.blend == Material::Blend::Additive ? glm::vec3(0.0f) : rgb(rs.fogColor));
}

void Renderer::drawBatch(const DrawBatch& b, bool transparent) {
    if (transparent) {
        if (b.material->blend == Material::Blend::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    if (!useSurface(*b.material, b.receiveShadows)) return;
    applyMaterial(*b.material, b.receiveShadows);
    if (!b.mesh->bindForDraw()) return;
    bindInstances(transparent ? transparentVbo_ : instanceVbo_, b.firstInstance);
    uint32_t first = 0, count = 0;
    b.mesh->subMeshRange(b.subMesh, first, count);
    if (!count) return;
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(static_cast<size_t>(first) * sizeof(uint32_t)),
                            static_cast<GLsizei>(b.instanceCount));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int64_t>(count / 3) * b.instanceCount;
}

int64_t Renderer::triangles(const DrawBatch& b) {
    uint32_t first = 0, count = 0;
    b.mesh->subMeshRange(b.subMesh, first, count);
    return static_cast<int64_t>(count / 3) * b.instanceCount;
}

void Renderer::drawOpaque() {
    // One flush, half-way by triangles: the rasteriser's cost follows them, not the draw calls.
    // More flushes cost more than they give (each stores and reloads every tile of the target), and
    // so does one into a multisampled target (four or eight samples a pixel to store and reload:
    // the city at preset 3 drew in 70 ms a frame with it against 58 without, on a busy machine).
    const bool split = flushMidPass_ && quality_.msaa <= 1;
    int64_t total = 0;
    if (split)
        for (const DrawBatch& b : list_.opaqueBatches()) total += triangles(b);
    int64_t sent = 0;
    bool flushed = !split || total == 0;
    for (uint32_t i : list_.opaqueOrder()) {
        const DrawBatch& b = list_.opaqueBatches()[i];
        drawBatch(b, false);
        if (flushed) continue;
        sent += triangles(b);
        if (sent * 2 >= total) {
            glFlush();
            flushed = true;
            ++stats_.midPassFlushes;
        }
    }
}

void Renderer::drawGradientSky(const SkyContext& ctx) {
    const RenderSettings& rs = *look_;
    // The light presets keep the plain gradient (the cloud noise costs llvmpipe most of a
    // millisecond), as does a clear sky.
    const bool clouds = quality_.trilinear && rs.cloudCover > 0.0f && cloudySkyShader_.ready();
    LazyShader& program = clouds ? cloudySkyShader_ : skyShader_;
    if (!program.ready()) return;
    Shader& sky = program.shader;
    sky.use();
    sky.set("uInvViewProj", ctx.inverseViewProjection);
    sky.set("uCameraPos", ctx.cameraPosition);
    sky.set("uTop", rgb(rs.skyTop));
    sky.set("uHorizon", rgb(rs.skyHorizon));
    sky.set("uGround", rgb(rs.skyGround));
    sky.set("uExponent", std::max(0.05f, rs.skyExponent));
    sky.set("uSunDir", ctx.sunDirection);
    sky.set("uSunColor", glm::min(ctx.sunColor, glm::vec3(1.0f)));
    sky.set("uSunCos", glm::vec2(std::cos(rs.sunSize), std::cos(rs.sunSize * 0.7f)));
    sky.set("uCloudColor", rgb(rs.cloudColor));
    sky.set("uCloudCover", rs.cloudCover);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

void Renderer::drawSky(Camera& cam, const glm::mat4& view, const glm::mat4& proj, const glm::mat4& viewProj,
                       const glm::ivec4& vp) {
    SkyContext ctx;
    ctx.view = view;
    ctx.projection = proj;
    ctx.viewProjection = viewProj;
    ctx.inverseViewProjection = glm::inverse(viewProj);
    ctx.cameraPosition = cam.transform().position();
    ctx.sunDirection = sunDir_;
    ctx.sunColor = sunColor_;
    ctx.viewportSize = {vp.z, vp.w};
    ctx.drawGradient = [this, &ctx] { drawGradientSky(ctx); };
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    if (skyDrawer_) skyDrawer_(ctx);
    else drawGradientSky(ctx);
    glDepthMask(GL_TRUE);
}

void Renderer::renderCamera(Camera& cam, bool first) {
    ++stats_.cameras;
    const QualityLevel& q = quality_;
    glm::ivec2 ts = targets_.sceneSize();
    glm::vec4 vr = glm::clamp(cam.viewportRect, glm::vec4(0.0f), glm::vec4(1.0f));
    glm::ivec4 vp(static_cast<int>(vr.x * static_cast<float>(ts.x)), static_cast<int>(vr.y * static_cast<float>(ts.y)),
                  std::max(1, static_cast<int>(vr.z * static_cast<float>(ts.x))),
                  std::max(1, static_cast<int>(vr.w * static_cast<float>(ts.y))));
    glm::mat4 view = cam.viewMatrix();
    glm::mat4 proj = cam.projectionMatrix(static_cast<float>(vp.z) / static_cast<float>(vp.w));
    glm::mat4 viewProj = proj * view;
    glm::vec3 camPos = cam.transform().position();

    surfaces_.newPass();
    surface_ = nullptr;
    setupLights(camPos, viewProj, std::min(q.drawDistance, cam.farClip));
    if (shadowsThisFrame_) {
        shadow_.ensure(q.shadowResolution);
        shadow_.fit(camPos, cam.transform().forward(), std::min(q.shadowDistance, cam.farClip), -sunDir_);
    }
    collect(cam, viewProj, std::min(q.drawDistance, cam.farClip), shadowsThisFrame_);
    uploadInstances();
    if (shadowsThisFrame_) drawShadows();

    glBindFramebuffer(GL_FRAMEBUFFER, targets_.sceneFramebuffer());
    glViewport(vp.x, vp.y, vp.z, vp.w);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.z, vp.w);
    glDepthMask(GL_TRUE);
    const RenderSettings& rs = *look_;
    switch (cam.clearFlags) {
        case Camera::Clear::Sky:
        case Camera::Clear::SolidColor: {
            glm::vec4 c = cam.clearFlags == Camera::Clear::Sky ? rs.skyHorizon : cam.backgroundColor;
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | kDepthClear);
            break;
        }
        case Camera::Clear::DepthOnly: glClear(kDepthClear); break;
        case Camera::Clear::Nothing:
            if (first) glClear(GL_COLOR_BUFFER_BIT | kDepthClear);
            break;
    }
    glDisable(GL_SCISSOR_TEST);
    boundMaterial_ = nullptr;
    pass_.viewProj = viewProj;
    pass_.cameraPos = camPos;
    pass_.shadowMatrix = shadowsThisFrame_ ? shadow_.textureMatrix() : glm::mat4(1.0f);
    pass_.shadowParams = glm::vec3(1.0f / static_cast<float>(std::max(1, shadow_.resolution())), 0.0008f,
                                   std::max(1.0f, q.shadowDistance));
    pass_.ambSky = rgb(rs.ambientSky) * rs.ambientIntensity;
    pass_.ambEquator = rgb(rs.ambientEquator) * rs.ambientIntensity;
    pass_.ambGround = rgb(rs.ambientGround) * rs.ambientIntensity;
    pass_.fog = glm::vec4(static_cast<float>(rs.fogMode), rs.fogDensity, rs.fogStart, rs.fogEnd);
    lightTextures_[cameraIndex_]->bind();
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadowsThisFrame_ ? shadow_.texture() : 0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // see Camera::viewMatrix: the view mirrors z
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    drawOpaque();
    if (cam.clearFlags == Camera::Clear::Sky) {
        // After the opaque parts: the depth test leaves out every pixel they cover.
        drawSky(cam, view, proj, viewProj, vp);
        surface_ = nullptr;  // the sky used a program of its own
        boundMaterial_ = nullptr;
        lightTextures_[cameraIndex_]->bind();
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, shadowsThisFrame_ ? shadow_.texture() : 0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
    }
    if (!list_.transparentBatches().empty()) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        for (const DrawBatch& b : list_.transparentBatches()) drawBatch(b, true);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    glBindSampler(0, 0);
    glBindSampler(1, 0);
}

glm::ivec2 Renderer::bindFrameTarget() {
    glm::ivec2 size = targets_.ready() ? targets_.frameSize() : window_.drawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    return size;
}

void Renderer::beforeSwap() {
    if (frameState_ == FrameState::Drawn) frameState_ = FrameState::Presented;
}

void Renderer::addOverlay(const void* owner, std::function<void()> redraw) {
    removeOverlay(owner);
    overlays_.push_back({owner, std::move(redraw)});
}

void Renderer::removeOverlay(const void* owner) {
    overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [&](const Overlay& o) { return o.owner == owner; }),
                    overlays_.end());
}

bool Renderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!targets_.ready() || frameState_ == FrameState::None) return false;
    if (frameState_ == FrameState::Presented) {
        // Swapped since: the back buffer no longer holds the frame. Draw it again (scene, then
        // what goes over it) and read it before any swap.
        Stats shown = stats_;  // the figures stay those of the frame shown
        drawFrame();
        for (const Overlay& o : overlays_) o.redraw();
        stats_ = shown;
    }
    glm::ivec2 s = targets_.frameSize();
    width = s.x;
    height = s.y;
    std::vector<uint8_t> raw(static_cast<size_t>(s.x) * static_cast<size_t>(s.y) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.x, s.y, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    rgba.resize(raw.size());
    size_t row = static_cast<size_t>(s.x) * 4;
    for (int y = 0; y < s.y; ++y)
        std::copy_n(&raw[static_cast<size_t>(s.y - 1 - y) * row], row, &rgba[static_cast<size_t>(y) * row]);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the frame is opaque
    return true;
}

bool Renderer::savePng(const std::string& path, std::string& error) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (!readPixels(px, w, h)) {
        error = "no frame has been drawn yet";
        return false;
    }
    if (!stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace zv
