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

/// The value below which `q` (0..1) of the sorted values lie.
float quantile(std::vector<float> v, double q) {
    if (v.empty()) return 0.0f;
    size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(i), v.end());
    return v[i];
}

double mib(uint64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

}  // namespace

uint64_t FrameReport::residentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long size = 0, resident = 0;
    int got = std::fscanf(f, "%lu %lu", &size, &resident);
    std::fclose(f);
    return got == 2 ? static_cast<uint64_t>(resident) * static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) : 0;
}

double FrameReport::processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void FrameReport::frameStarted() {
    if (wallMs_.size() % kMemoryEvery == 0) memorySamples_.push_back(residentBytes());
    wallStart_ = wallSeconds();
    cpuStart_ = processCpuSeconds();
}

void FrameReport::frameEnded(int drawCalls) {
    wallMs_.push_back(static_cast<float>((wallSeconds() - wallStart_) * 1000.0));
    cpuMs_.push_back(static_cast<float>((processCpuSeconds() - cpuStart_) * 1000.0));
    drawCalls_.push_back(drawCalls);
}

std::string FrameReport::text(const std::string& title) const {
    if (wallMs_.empty()) return fmt::format("bench {}: no frames\n", title);
    auto worst = std::max_element(wallMs_.begin(), wallMs_.end());
    double cpuSum = 0.0;
    for (float c : cpuMs_) cpuSum += c;
    std::vector<float> calls(drawCalls_.begin(), drawCalls_.end());
    uint64_t end = residentBytes();
    uint64_t peak = end;
    for (uint64_t m : memorySamples_) peak = std::max(peak, m);
    uint64_t first = memorySamples_.empty() ? end : memorySamples_.front();
    // The first frames build shaders and upload the scene: the steady figures leave them out.
    std::vector<float> steady(wallMs_.begin() + static_cast<long>(std::min<size_t>(wallMs_.size() / 10, 60)), wallMs_.end());
    return fmt::format(
        "bench {}: {} frames\n"
        "  frame ms: median {:.3f}, p99 {:.3f}, worst {:.3f} (frame {}), steady median {:.3f} ({:.0f} fps)\n"
        "  cpu ms per frame: mean {:.3f}, median {:.3f}, p99 {:.3f}\n"
        "  draw calls per frame: median {:.0f}, max {:.0f}\n"
        "  resident memory MiB: first sample {:.1f}, end {:.1f}, peak {:.1f} ({} samples)\n",
        title, wallMs_.size(), quantile(wallMs_, 0.5), quantile(wallMs_, 0.99), *worst, worst - wallMs_.begin(),
        quantile(steady, 0.5), 1000.0 / std::max(0.001f, quantile(steady, 0.5)), cpuSum / static_cast<double>(cpuMs_.size()),
        quantile(cpuMs_, 0.5), quantile(cpuMs_, 0.99), quantile(calls, 0.5), calls.empty() ? 0.0f : *std::max_element(calls.begin(), calls.end()),
        mib(first), mib(end), mib(peak), memorySamples_.size());
}

}  // namespace zv
