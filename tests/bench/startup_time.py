#!/usr/bin/env python3
"""Exec to the first presented frame, as a player starts the game.

Runs one or more game binaries N times each, alternating between them run by run, on one virtual
display, each run with a fresh home folder (its default data folder : the preset and the first start a new player
gets) or with one kept across runs (--keep-data, a returning player). For each run it takes
the monotonic time just before exec and the time the first SDL_GL_SwapWindow returned (a small
preload library reports it, so older binaries are measured the same way), and the main thread's
CPU time at that moment. Reports median, spread (min, quartiles, max) per binary.

  tests/bench/startup_time.py --runs 15 BUILD_OLD/zelvora BUILD_NEW/zelvora
  tests/bench/startup_time.py --load 15 --runs 15 BUILD/zelvora     # with 15 busy processes

Speed depends on the machine and its load: this is a measurement, never a test.
"""
import argparse
import multiprocessing
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SHIM = r"""
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef void (*swap_fn)(void*);
static int reported = 0;

void SDL_GL_SwapWindow(void* window) {
    static swap_fn real = 0;
    if (!real) real = (swap_fn)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    if (reported) return;
    reported = 1;
    struct timespec now, cpu;
    clock_gettime(CLOCK_MONOTONIC, &now);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    const char* path = getenv("ZV_FIRST_SWAP_FILE");
    if (!path) return;
    char line[128];
    int n = snprintf(line, sizeof line, "%lld %lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec,
                     (long long)cpu.tv_sec * 1000000000LL + cpu.tv_nsec);
    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
        if (write(fd, line, (size_t)n) < 0) {}
        close(fd);
    }
}
"""


def build_shim(folder):
    src = os.path.join(folder, "first_swap.c")
    lib = os.path.join(folder, "first_swap.so")
    with open(src, "w") as f:
        f.write(SHIM)
    subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", lib, src, "-ldl"], check=True)
    return lib


def start_display():
    """An Xvfb of our own for the whole measurement; returns (process, DISPLAY)."""
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(r, 16)
        if not chunk:
            raise SystemExit("Xvfb did not start")
        number += chunk
    os.close(r)
    return xvfb, ":" + number.decode().strip()


def busy(stop):
    while not stop.is_set():
        sum(i * i for i in range(10000))


def player_env(env, home):
    """The default data, settings and state folders of a player whose home is `home`."""
    os.makedirs(home, exist_ok=True)
    return dict(env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                XDG_DATA_HOME=os.path.join(home, ".local/share"), XDG_STATE_HOME=os.path.join(home, ".local/state"),
                XDG_CACHE_HOME=os.path.join(home, ".cache"))


def one_run(binary, args, env, work, home):
    stamp = os.path.join(work, "first-swap")
    if os.path.exists(stamp):
        os.remove(stamp)
    run_env = dict(player_env(env, home), ZV_FIRST_SWAP_FILE=stamp)
    cmd = [binary, "--windowed", "--size", "1280x720", "--frames", "2"] + args
    t0 = time.monotonic_ns()
    p = subprocess.run(cmd, env=run_env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if p.returncode != 0:
        raise SystemExit(f"{' '.join(cmd)} exited {p.returncode}:\n{p.stderr[-2000:]}")
    with open(stamp) as f:
        swap_ns, cpu_ns = (int(v) for v in f.read().split())
    return (swap_ns - t0) / 1e6, cpu_ns / 1e6


def spread(values):
    q = statistics.quantiles(values, n=4) if len(values) >= 2 else [values[0]] * 3
    return (f"median {statistics.median(values):7.1f}  min {min(values):7.1f}  q1 {q[0]:7.1f}  q3 {q[2]:7.1f}"
            f"  max {max(values):7.1f}")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("binaries", nargs="+")
    ap.add_argument("--runs", type=int, default=11, help="runs per binary (default 11)")
    ap.add_argument("--load", type=int, default=0, help="busy processes running meanwhile (default none)")
    ap.add_argument("--keep-data", action="store_true", help="one home folder per binary across its runs")
    ap.add_argument("--content", help="content folder for every binary (default: each binary's own)")
    ap.add_argument("game_args", nargs=argparse.REMAINDER, help="after --: more arguments for the game")
    a = ap.parse_args()
    extra = [x for x in a.game_args if x != "--"]
    if a.content:
        extra += ["--content", a.content]
    work = tempfile.mkdtemp(prefix="zv-startup-")
    xvfb = None
    stop = multiprocessing.Event()
    hogs = []
    try:
        shim = build_shim(work)
        xvfb, display = start_display()
        env = dict(os.environ, DISPLAY=display, LD_PRELOAD=shim, ALSOFT_DRIVERS="null")
        # Mesa's shader cache off: a player's first start has none.
        env["MESA_SHADER_CACHE_DISABLE"] = "true"
        hogs = [multiprocessing.Process(target=busy, args=(stop,), daemon=True) for _ in range(a.load)]
        for h in hogs:
            h.start()
        for b in a.binaries:  # one start each first: disk caches warm for every binary alike
            one_run(os.path.abspath(b), extra, env, work, os.path.join(work, "warm"))
        results = {b: ([], []) for b in a.binaries}
        for i in range(a.runs):
            for b in a.binaries:
                home = os.path.join(work, f"home-{a.binaries.index(b)}" + ("" if a.keep_data else f"-{i}"))
                wall, cpu = one_run(os.path.abspath(b), extra, env, work, home)
                results[b][0].append(wall)
                results[b][1].append(cpu)
        load = os.getloadavg()[0]
        print(f"exec -> first presented frame, {a.runs} runs each, {a.load} busy processes, "
              f"load average {load:.1f}, {os.cpu_count()} cores (ms)")
        for b, (wall, cpu) in results.items():
            print(f"{b}\n  wall      {spread(wall)}\n  main CPU  {spread(cpu)}")
    finally:
        stop.set()
        for h in hogs:
            h.join(timeout=2)
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
