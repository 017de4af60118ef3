#!/usr/bin/env python3
"""Verification speed: games recorded by the headless runner's autoplay
player, each checked as the server does it (`gravewake-verify --verify
FILE`, a process of its own from start-up, on one core), its processor time
(user + system, from wait4) against the play it holds (frames at 75 a
second). One longer run, played by a script on the easiest difficulty until the
hero is lost, shows what a long game costs, and a game of 160 s with F11
pressed every 4 frames what display switches cost.

  verify_speed.py [GAME_DIR] [--seeds 11,12,13] [--frames 9000] [--long-frames 60000]

Prints each run, the median ratio, and PASS when the median is at least
300 times real time and the long run's and the switching run's checks take at
most their play / 300."""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

GOAL = 300.0
FRAME_RATE = 75
REPEATS = 3  # each run checked this often; the least time counts


def cpu_seconds(argv):
    """Runs argv; its exit status, standard output and processor time."""
    with tempfile.TemporaryFile() as out:
        child = subprocess.Popen(argv, stdout=out, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status)
        out.seek(0)
        return child.returncode, out.read().decode(), usage.ru_utime + usage.ru_stime


def record(headless, game, out_dir, extra):
    argv = [headless, "--game-dir", game, "--record-dir", out_dir, "--dump", os.devnull] + extra
    if subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
        sys.exit(f"FAIL: recording failed: {' '.join(argv)}")
    runs = []
    with open(os.path.join(out_dir, "runs.jsonl")) as lines:
        for line in lines:
            row = json.loads(line)
            runs.append((os.path.join(out_dir, row["file"]), row))
    return runs


def long_script(path, frames):
    """Type 1 from level 1, a hand that walks both ways, jumps and strikes
    but never leaves the game: the run lasts while the hero does."""
    keys = [205, 200, 29, 203, 200, 29]  # right, up, ctrl, left, up, ctrl
    with open(path, "w") as s:
        s.write("1 start 1 1\n")
        frame, turn = 100, 0
        while frame < frames:
            key = keys[turn % len(keys)]
            hold = 40 if key in (203, 205) else 2
            s.write(f"{frame} down {key}\n{frame + hold} up {key}\n")
            frame += hold + 20
            turn += 1


def switch_script(path, frames):
    """Type 1 from level 1 with F11 pressed every 4 frames: each press asks
    for an engine restart."""
    with open(path, "w") as s:
        s.write("1 start 1 1\n100 down 205\n")
        for frame in range(100, frames, 4):
            s.write(f"{frame} press F11\n")


def check(verifier, game, path):
    best = None
    for _ in range(REPEATS):
        status, line, cpu = cpu_seconds([verifier, "--game-dir", game, "--verify", path])
        answer = json.loads(line)
        if status != 0 or not answer.get("verified"):
            sys.exit(f"FAIL: {path} did not verify: {line.strip()}")
        best = cpu if best is None else min(best, cpu)
    return answer["frames"], best


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("game", nargs="?", default=os.path.join(here, "../../build/release/game"))
    parser.add_argument("--seeds", default="11,12,13")
    parser.add_argument("--frames", type=int, default=9000)
    parser.add_argument("--long-frames", type=int, default=60000)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as work:
        # A game folder of its own: the runner keeps the player's files in data/.
        game = os.path.join(work, "game")
        os.mkdir(game)
        shutil.copytree(os.path.join(args.game, "data"), os.path.join(game, "data"))
        os.symlink(os.path.abspath(os.path.join(args.game, "sound")), os.path.join(game, "sound"))
        headless = os.path.join(os.path.abspath(args.game), "gravewake-headless")
        verifier = os.path.join(os.path.abspath(args.game), "gravewake-verify")

        load = os.getloadavg()[0]
        runs = []
        for seed in args.seeds.split(","):
            runs += record(headless, game, os.path.join(work, "seed" + seed),
                           ["--autoplay", seed, "--no-memory-check", "--frames", str(args.frames)])
        script = os.path.join(work, "long.txt")
        long_script(script, args.long_frames)
        long_runs = record(headless, game, os.path.join(work, "long"),
                           ["--script", script, "--frames", str(args.long_frames)])

        script = os.path.join(work, "switch.txt")
        switch_frames = 160 * FRAME_RATE
        switch_script(script, switch_frames)
        switch_run = record(headless, game, os.path.join(work, "switch"),
                            ["--script", script, "--frames", str(switch_frames)])[-1][0]

        ratios, checked = [], []
        print(f"{'run':<24} {'frames':>7} {'play s':>8} {'cpu s':>7} {'ratio':>7}")
        for path, _ in runs:
            frames, cpu = check(verifier, game, path)
            ratio = frames / FRAME_RATE / cpu
            ratios.append(ratio)
            checked.append((frames, cpu))
            name = os.path.relpath(path, work)
            print(f"{name:<24} {frames:>7} {frames / FRAME_RATE:>8.1f} {cpu:>7.3f} {ratio:>7.0f}")
        longest = max(long_runs, key=lambda r: r[1]["frames"])[0]
        frames, cpu = check(verifier, game, longest)
        long_ratio = frames / FRAME_RATE / cpu
        print(f"{'long (script, type 1)':<24} {frames:>7} {frames / FRAME_RATE:>8.1f} {cpu:>7.3f} "
              f"{long_ratio:>7.0f}")

        switch_frames, switch_cpu = check(verifier, game, switch_run)
        switch_ratio = switch_frames / FRAME_RATE / switch_cpu
        print(f"{'F11 every 4 frames':<24} {switch_frames:>7} {switch_frames / FRAME_RATE:>8.1f} "
              f"{switch_cpu:>7.3f} {switch_ratio:>7.0f}")

        # The fixed cost (start-up to the menus) and the cost of play, by
        # a straight line through every check.
        xs = [f for f, _ in checked] + [frames]
        ys = [c for _, c in checked] + [cpu]
        slope, fixed = statistics.linear_regression(xs, ys)
        print(f"fit: {fixed:.3f} s fixed (start-up), then {slope * FRAME_RATE * 60:.3f} s a minute of play: "
              f"{1 / (slope * FRAME_RATE):.0f} x beyond start-up")

        median = statistics.median(ratios)
        print(f"{len(ratios)} autoplay runs: median {median:.0f} x real time (least of {REPEATS} checks "
              f"each); the long run {frames / FRAME_RATE:.0f} s of play in {cpu:.2f} s: {long_ratio:.0f} x; "
              f"load average {load:.1f} at the start, {os.getloadavg()[0]:.1f} at the end; goal {GOAL:.0f} x; "
              f"F11 every 4 frames: {switch_frames / FRAME_RATE:.0f} s of play in {switch_cpu:.2f} s: "
              f"{switch_ratio:.0f} x")
        if median < GOAL or long_ratio < GOAL or switch_ratio < GOAL:
            print("FAIL: under the goal")
            return 1
        print("PASS")
        return 0


if __name__ == "__main__":
    sys.exit(main())
