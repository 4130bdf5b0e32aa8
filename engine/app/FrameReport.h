#pragma once
// Figures of a run, taken by the game itself (--bench): per frame, the wall time the frame took,
// the CPU time of the whole process (a software GL driver's threads included), the draw calls and
// the triangles they sent;
// and the memory in use, sampled as the run goes so that growth over a long run shows. Storage is
// fixed (histograms), so an hours-long soak measures the game, not the recorder.
#include <array>
#include <cstdint>
#include <string>

namespace zv {

class FrameReport {
public:
    /// Call just before a frame, then `frameEnded` just after it with that frame's draw calls and
    /// the triangles they sent (a software driver's main thread pays for each one).
    void frameStarted();
    void frameEnded(int drawCalls, int64_t triangles = 0);

    /// One paragraph: frames; frame time median, 99th percentile and worst (with its frame number);
    /// CPU per frame; draw calls; triangles; resident memory at the first sample, the end and its peak.
    std::string text(const std::string& title) const;

    uint64_t frames() const { return frames_; }

    /// Resident memory of this process in bytes (0 where it cannot be read).
    static uint64_t residentBytes();
    /// CPU time of this process, every thread, in seconds.
    static double processCpuSeconds();

    /// Milliseconds in steps of 1 us up to 10 ms, of 0.1 ms up to 1 s; longer frames in the last bin.
    class Histogram {
    public:
        void add(double ms);
        /// The value below which `q` (0..1) of the added values lie (to the bin's width).
        double quantile(double q) const;
        uint64_t count() const { return count_; }

    private:
        static constexpr int kFine = 10000, kCoarse = 9900;
        std::array<uint32_t, kFine + kCoarse + 1> bins_{};
        uint64_t count_ = 0;
    };

private:
    Histogram wall_, steadyWall_, cpu_, calls_, triangles_;
    uint64_t frames_ = 0, worstFrame_ = 0;
    double worstMs_ = 0.0, cpuSumMs_ = 0.0;
    int maxCalls_ = 0;
    int64_t maxTriangles_ = 0;
    uint64_t firstMemory_ = 0, peakMemory_ = 0, memorySamples_ = 0;
    double wallStart_ = 0.0, cpuStart_ = 0.0;
    static constexpr uint64_t kMemoryEvery = 600;
    static constexpr uint64_t kWarmUpFrames = 60;  // shader builds and the first uploads
    static constexpr double kTrianglesPerUnit = 10000.0;  // triangles kept in the histogram's milliseconds
};

}  // namespace zv
