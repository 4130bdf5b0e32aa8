/*
 * Creates and owns the off-screen buffers a frame needs and copies the drawn scene to the window.
 * ensure() compares size, samples, scale and context generation with the stored ones and rebuilds
 * everything through release() when one differs. sceneFbo_ and resolveFbo_ staying 0 is what tells
 * resolveScene() which copies to skip. Both need a current GL context.
 */
#include "engine/render/detail/FrameTargets.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/detail/GlContext.h"

namespace zv {

namespace {

/// A render buffer of `format` (multisampled when samples > 0).
uint32_t renderBuffer(const glm::ivec2& size, int samples, GLenum format) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (samples > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    else glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    return rb;
}

// A depth of 0 leaves the framebuffer with colour only, enough for a blit target. An incomplete
// one is logged and still returned.
uint32_t framebuffer(uint32_t color, uint32_t depth) {
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        log::error("an off-screen frame image could not be made complete");
    return fb;
}

}  // namespace

FrameTargets::~FrameTargets() { release(); }

// Names from a lost context are forgotten without a delete call, since a newer context may have
// given the same numbers to other objects. GL ignores zeros in the delete calls.
void FrameTargets::release() {
    frameSize_ = sceneSize_ = glm::ivec2(0);
    if (gl::usable(glGeneration_)) {
        GLuint fbs[2] = {sceneFbo_, resolveFbo_};
        GLuint rbs[3] = {sceneColor_, sceneDepth_, resolveColor_};
        glDeleteFramebuffers(2, fbs);
        glDeleteRenderbuffers(3, rbs);
    }
    sceneFbo_ = sceneColor_ = sceneDepth_ = resolveFbo_ = resolveColor_ = 0;
}

void FrameTargets::ensure(const glm::ivec2& windowPixels, int msaaSamples, float renderScale) {
    glm::ivec2 size = glm::max(windowPixels, glm::ivec2(1));
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    int samples = std::clamp(msaaSamples, 0, static_cast<int>(maxSamples));
    // One sample is the same as none, so changing between 0 and 1 rebuilds nothing.
    if (samples == 1) samples = 0;
    float scale = std::clamp(renderScale, 0.25f, 2.0f);
    if (ready() && glGeneration_ == gl::generation() && size == frameSize_ && samples == samples_ && scale == scale_)
        return;
    // Must come before glGeneration_ is updated: release() checks the generation the old objects
    // were made in.
    release();
    glGeneration_ = gl::generation();
    frameSize_ = size;
    sceneSize_ = size;
    samples_ = samples;
    scale_ = scale;
    bool scaled = scale != 1.0f;
    if (samples == 0 && !scaled) return;  // straight into the window
    // Rounded to the nearest pixel: 1366 wide at scale 0.75 gives 1024.5, stored as 1025. The
    // lower bound keeps a tiny window from getting a zero-sized buffer.
    if (scaled) sceneSize_ = glm::max(glm::ivec2(glm::vec2(size) * scale + 0.5f), glm::ivec2(1));
    sceneColor_ = renderBuffer(sceneSize_, samples, GL_RGBA8);
    sceneDepth_ = renderBuffer(sceneSize_, samples, GL_DEPTH24_STENCIL8);
    sceneFbo_ = framebuffer(sceneColor_, sceneDepth_);
    // Samples are resolved into an image of the scene's own format before going to the window,
    // whose format may differ.
    if (samples > 0) {
        resolveColor_ = renderBuffer(sceneSize_, 0, GL_RGBA8);
        resolveFbo_ = framebuffer(resolveColor_, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTargets::resolveScene() {
    if (!sceneFbo_) return;
    GLuint source = sceneFbo_;
    if (resolveFbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, sceneSize_.x, sceneSize_.y, 0, 0, sceneSize_.x, sceneSize_.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        source = resolveFbo_;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes copy pixel for pixel; only a scaled scene needs filtering.
    glBlitFramebuffer(0, 0, sceneSize_.x, sceneSize_.y, 0, 0, frameSize_.x, frameSize_.y, GL_COLOR_BUFFER_BIT,
                      sceneSize_ == frameSize_ ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace zv
