#pragma once
// Figures of a run, taken by the game itself (--bench): per frame, the wall time the frame took,
// the CPU time of the whole process (a software GL driver's threads included) and the draw calls;
// and the memory in use, sampled as the run goes so that growth over a long run shows.
#include <cstdint>
#include <string>
#include <vector>

namespace zv {

class FrameReport {
public:
    /// Call just before a frame, then `frameEnded` just after it with that frame's draw calls.
    void frameStarted();
    void frameEnded(int drawCalls);

    /// One paragraph: frames; frame time median, 99th percentile and worst (with its frame number);
    /// CPU per frame; draw calls; resident memory at the first sample, the end and its peak.
    std::string text(const std::string& title) const;

    size_t frames() const { return wallMs_.size(); }

    /// Resident memory of this process in bytes (0 where it cannot be read).
    static uint64_t residentBytes();
    /// CPU time of this process, every thread, in seconds.
    static double processCpuSeconds();

private:
    std::vector<float> wallMs_, cpuMs_;
    std::vector<int> drawCalls_;
    std::vector<uint64_t> memorySamples_;  // one every kMemoryEvery frames
    double wallStart_ = 0.0, cpuStart_ = 0.0;
    static constexpr size_t kMemoryEvery = 600;
};

}  // namespace zv
