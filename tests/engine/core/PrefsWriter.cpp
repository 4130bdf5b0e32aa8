// Child program for the preferences kill test: opens the store in DATA_DIR and writes increasing
// counters as fast as a busy game would, until it is killed. After each round of writes it reports
// {counter, steady-clock time in ns} as 16 raw bytes on stdout, so the parent knows what had been
// written and when. Now and then (one round in 32, chosen by SEED) it waits for the store's flush and
// then reports {-counter, time}: from that record on, every round up to the counter is on disk.
//
//   prefs_writer DATA_DIR SEED
//
// Per round n: setInt("n", n), setFloat("f", n * 0.5), setInt("k<0..7>", n) for a key picked by SEED.
// So in any saved snapshot: f is n/2 or (n-1)/2, and every k<i> <= n.
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/core/PreferencesStore.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: prefs_writer DATA_DIR SEED\n");
        return 2;
    }
    std::mt19937 rng(static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10)));
    zv::PreferencesStore store(std::filesystem::path(argv[1]) / zv::kPrefsFileName);
    const std::string keys[] = {"k0", "k1", "k2", "k3", "k4", "k5", "k6", "k7"};

    std::int64_t n = store.getInt("n");
    for (;;) {
        ++n;
        store.setInt("n", static_cast<int>(n));
        store.setFloat("f", static_cast<float>(n) * 0.5f);
        store.setInt(keys[rng() % 8], static_cast<int>(n));
        const std::int64_t ack[2] = {n, std::chrono::duration_cast<std::chrono::nanoseconds>(
                                            std::chrono::steady_clock::now().time_since_epoch())
                                            .count()};
        if (::write(STDOUT_FILENO, ack, sizeof ack) != static_cast<ssize_t>(sizeof ack)) return 1;
        if (rng() % 32 == 0) {
            store.flush();
            const std::int64_t durable[2] = {-n, ack[1]};
            if (::write(STDOUT_FILENO, durable, sizeof durable) != static_cast<ssize_t>(sizeof durable)) return 1;
        }
        // Between 0 and 300 us between rounds: thousands of writes per second, in uneven bursts.
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 300));
    }
}
