#pragma once
// Where a frame is drawn. Without multisampling and at render scale 1 everything goes straight
// into the window's back buffer (no copies). Otherwise the scene is drawn off screen
// (multisampled and at the quality's render scale) and resolved into a finished-frame image at
// the window's full pixel size, on which the UI is drawn, from which screenshots are read and
// which is copied to the window before the swap.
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
    /// True when the frame is drawn straight into the window (framebuffer 0).
    bool direct() const { return ready() && frameFbo_ == 0; }
    /// Where the scene is drawn (0: the window), and its size in pixels.
    uint32_t sceneFramebuffer() const { return sceneFbo_ ? sceneFbo_ : frameFbo_; }
    glm::ivec2 sceneSize() const { return sceneSize_; }
    /// Copies the scene into the finished frame (resolving samples, scaling up); nothing when direct.
    void resolveScene();
    /// The finished frame (0: the window's back buffer) and its size in pixels.
    uint32_t frameFramebuffer() const { return frameFbo_; }
    glm::ivec2 frameSize() const { return frameSize_; }
    int samples() const { return samples_; }

private:
    void release();
    uint32_t frameFbo_ = 0, frameColor_ = 0, frameDepth_ = 0;
    uint32_t sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    uint32_t resolveFbo_ = 0, resolveColor_ = 0;  // scaled and multisampled: samples resolved here first
    glm::ivec2 frameSize_{0}, sceneSize_{0};
    int samples_ = -1;
    float scale_ = 0.0f;
    uint32_t glGeneration_ = 0;
};

}  // namespace zv
