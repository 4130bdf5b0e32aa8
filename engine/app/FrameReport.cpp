/*
 * Gathers per-frame time, CPU, draw-call, triangle and memory figures and formats them as a
 * benchmark summary. frameStarted takes the clock readings that frameEnded subtracts, so the two
 * must be called in pairs around each frame. Samples go into histograms with a fixed set of bins
 * instead of a growing list, and text reads medians and 99th percentiles back from them.
 */
#include "engine/app/FrameReport.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace zv {
namespace {

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double mib(uint64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

}  // namespace

void FrameReport::Histogram::add(double ms) {
    ms = std::max(ms, 0.0);
    // Below 10 a bin is 0.001 wide, above it 0.1: 4.5 goes to bin 4500 and 12.5 to kFine + 25.
    // Larger values share the last bin, index kFine + kCoarse, so bins_ must hold one more than
    // that sum.
    int bin = ms < 10.0 ? static_cast<int>(ms * 1000.0)
                        : kFine + std::min(kCoarse, static_cast<int>((ms - 10.0) * 10.0));
    ++bins_[static_cast<size_t>(bin)];
    ++count_;
}

double FrameReport::Histogram::quantile(double q) const {
    if (count_ == 0) return 0.0;
    // Zero-based rank of the wanted sample: of 100 samples, q 0.5 gives rank 50 and q 0.99 gives
    // rank 99, the largest. The cap keeps q = 1 within range.
    uint64_t want = std::min(count_ - 1, static_cast<uint64_t>(q * static_cast<double>(count_)));
    uint64_t seen = 0;
    for (size_t i = 0; i < bins_.size(); ++i) {
        seen += bins_[i];
        if (seen > want) {
            int b = static_cast<int>(i);
            // Returns the lower edge of the bin, the inverse of the mapping in add.
            return b < kFine ? b / 1000.0 : 10.0 + (b - kFine) / 10.0;
        }
    }
    return 0.0;
}

uint64_t FrameReport::residentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long size = 0, resident = 0;
    int got = std::fscanf(f, "%lu %lu", &size, &resident);
    std::fclose(f);
    // The second field of statm counts pages, hence the page size. Zero stands for a failed read.
    return got == 2 ? static_cast<uint64_t>(resident) * static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) : 0;
}

double FrameReport::processCpuSeconds() {
    // Sums the CPU time of all threads, so a frame's CPU time can exceed its wall time.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void FrameReport::frameStarted() {
    // Sampled before the clocks are read, so that reading /proc is not charged to the frame. Frame
    // 0 is always sampled and sets the baseline.
    if (frames_ % kMemoryEvery == 0) {
        uint64_t m = residentBytes();
        if (memorySamples_++ == 0) firstMemory_ = m;
        peakMemory_ = std::max(peakMemory_, m);
    }
    wallStart_ = wallSeconds();
    cpuStart_ = processCpuSeconds();
}

void FrameReport::frameEnded(int drawCalls, int64_t triangles) {
    double ms = (wallSeconds() - wallStart_) * 1000.0;
    double cpu = (processCpuSeconds() - cpuStart_) * 1000.0;
    wall_.add(ms);
    // Warm-up frames are left out of the steady figure only; they still count in wall_ and can be
    // the worst frame.
    if (frames_ >= kWarmUpFrames) steadyWall_.add(ms);
    cpu_.add(cpu);
    cpuSumMs_ += cpu;
    // 500 calls are stored as 0.5, and text multiplies by 1000 again. From 10,000 calls on, the
    // bins are 100 calls wide.
    calls_.add(static_cast<double>(drawCalls) / 1000.0);  // counts kept to the unit in the fine bins
    maxCalls_ = std::max(maxCalls_, drawCalls);
    // Ten triangles to a fine bin: exact to 10 up to 100,000 a frame, to 1,000 above.
    triangles_.add(static_cast<double>(triangles) / kTrianglesPerUnit);
    maxTriangles_ = std::max(maxTriangles_, triangles);
    // Strictly greater, so the earliest of equally slow frames is named.
    if (ms > worstMs_) worstMs_ = ms, worstFrame_ = frames_;
    ++frames_;
}

std::string FrameReport::text(const std::string& title) const {
    if (frames_ == 0) return fmt::format("bench {}: no frames\n", title);
    uint64_t end = residentBytes();
    // A run no longer than the warm-up has no steady samples and falls back to the median of all
    // frames.
    double steady = steadyWall_.count() ? steadyWall_.quantile(0.5) : wall_.quantile(0.5);
    // A steady median of 12.5 ms prints as 80 fps; the floor of 0.001 ms avoids dividing by zero.
    // The closing memory reading also enters the peak, as it may exceed every periodic sample.
    return fmt::format(
        "bench {}: {} frames\n"
        "  frame ms: median {:.3f}, p99 {:.3f}, worst {:.3f} (frame {}), steady median {:.3f} ({:.0f} fps)\n"
        "  cpu ms per frame: mean {:.3f}, median {:.3f}, p99 {:.3f}\n"
        "  draw calls per frame: median {:.0f}, max {}\n"
        "  triangles per frame: median {:.0f}, max {}\n"
        "  resident memory MiB: first sample {:.1f}, end {:.1f}, peak {:.1f} ({} samples)\n",
        title, frames_, wall_.quantile(0.5), wall_.quantile(0.99), worstMs_, worstFrame_, steady,
        1000.0 / std::max(0.001, steady), cpuSumMs_ / static_cast<double>(frames_), cpu_.quantile(0.5),
        cpu_.quantile(0.99), calls_.quantile(0.5) * 1000.0, maxCalls_,
        triangles_.quantile(0.5) * kTrianglesPerUnit, maxTriangles_, mib(firstMemory_), mib(end),
        mib(std::max(peakMemory_, end)), memorySamples_);
}

}  // namespace zv
