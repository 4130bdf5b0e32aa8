#pragma once
// An engine subsystem that takes part in the frame (input, physics, audio, rendering). The world
// calls these at the fixed points of the frame order in World.cpp; every method is optional.
namespace zv {

class World;

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    /// First in the frame: read devices and update input state.
    virtual void input(World&) {}
    /// One fixed physics step of `dt` seconds, after every physics-step hook ran; delivers trigger and
    /// collision callbacks before it returns.
    virtual void physicsStep(World&, float /*dt*/) {}
    /// After the late hooks and end-of-frame destruction: draw the scene (alpha = interpolation).
    virtual void render(World&, float /*alpha*/) {}
    /// After the GUI pass: show the frame (swap, audio update).
    virtual void present(World&) {}
    /// The scene is about to be replaced (old objects still exist) / was replaced.
    virtual void sceneUnloading(World&) {}
    virtual void sceneLoaded(World&) {}
};

}  // namespace zv
