#pragma once
// Where a frame is drawn. The finished frame (scene, then UI) is always the window's back
// buffer. Without multisampling and at render scale 1 the scene goes straight into it; otherwise
// the scene is drawn off screen (multisampled, at the quality's render scale) and resolved into
// the back buffer in one copy (two when multisampled: the samples are resolved first).
#include <cstdint>
#include <glm/glm.hpp>

namespace zv {

class FrameTargets {
public:
    ~FrameTargets();
    /// Called at the start of each frame; re-creates the images when a size or setting changed.
    void ensure(const glm::ivec2& windowPixels, int msaaSamples, float renderScale);
    /// True once ensure() ran with a usable size.
    bool ready() const { return frameSize_.x > 0; }
    /// True when the scene is drawn straight into the window (no off-screen image).
    bool direct() const { return ready() && sceneFbo_ == 0; }
    /// Where the scene is drawn (0: the window), and its size in pixels.
    uint32_t sceneFramebuffer() const { return sceneFbo_; }
    glm::ivec2 sceneSize() const { return sceneSize_; }
    /// Copies the scene into the window's back buffer (resolving samples, scaling up); nothing
    /// when direct. Leaves the window bound.
    void resolveScene();
    /// The window's size in pixels: the finished frame's.
    glm::ivec2 frameSize() const { return frameSize_; }
    int samples() const { return samples_; }

private:
    void release();
    uint32_t sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    uint32_t resolveFbo_ = 0, resolveColor_ = 0;  // multisampled: samples resolved here first
    glm::ivec2 frameSize_{0}, sceneSize_{0};
    int samples_ = -1;
    float scale_ = 0.0f;
    uint32_t glGeneration_ = 0;
};

}  // namespace zv
