#!/usr/bin/env python3
"""Every honest input verifies: games played in the headless runner from the
fixed scripts beside this file and from random input (random_input.py) are
recorded, and every run they leave must verify to what the game recorded.

  headless_property.py HEADLESS GAME_DIR [--games N] [--first-seed S]
                       [--frames F] [--keep-runs DIR]

A failing game's script is kept and named, to be played again by hand."""
import argparse
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

import random_input

HERE = pathlib.Path(__file__).resolve().parent
# What a run's line and its check must agree on.
FIELDS = ("version", "type", "last_level", "score", "frames", "digest")


def fresh_game(game_dir, into):
    """A copy of the game's files with no settings and no records: every game
    starts the same."""
    for part in ("data", "sound"):
        shutil.copytree(game_dir / part, into / part)
    for name in ("settings.dat", "records.dat"):
        (into / "data" / name).unlink(missing_ok=True)


def play(headless, game, script, frames, runs):
    command = [str(headless), "--game-dir", str(game), "--script", str(script), "--frames", str(frames),
               "--dump", os.devnull, "--record-dir", str(runs)]
    env = dict(os.environ, GRAVEWAKE_SCORE_SERVER_URL="http://127.0.0.1:1")
    done = subprocess.run(command, env=env, capture_output=True, text=True, timeout=600)
    return done.returncode, done.stderr


def verify(headless, game, run):
    done = subprocess.run([str(headless), "--game-dir", str(game), "--verify", str(run)],
                          capture_output=True, text=True, timeout=600)
    try:
        return done.returncode, json.loads(done.stdout.strip().splitlines()[-1])
    except (json.JSONDecodeError, IndexError):
        return done.returncode, {"unreadable answer": done.stdout + done.stderr}


def check_game(headless, game_dir, name, lines, frames, work, keep):
    """Plays one script; the list of what went wrong, empty when every run verified."""
    where = work / name
    # Checked as a server checks: in a game folder of its own, never the one
    # the recording game wrote its settings to.
    checker = work / (name + "-check")
    for folder in (where, checker):
        folder.mkdir()
        fresh_game(game_dir, folder)
    script = where / "input.script"
    script.write_text("\n".join(lines) + "\n")
    runs = where / "runs"
    status, errors = play(headless, where, script, frames, runs)
    # Random keys may leave the game by its own menus before the last frame.
    if status != 0 and "the game ended at frame" not in errors:
        return [f"the runner ended with status {status}: {errors.strip()[-400:]}"], 0
    listing = runs / "runs.jsonl"
    recorded = [json.loads(l) for l in listing.read_text().splitlines()] if listing.exists() else []
    if not recorded:
        return ["no game was recorded"], 0
    trouble = []
    for line in recorded:
        status, answer = verify(headless, checker, runs / line["file"])
        differs = [f for f in FIELDS if answer.get(f) != line.get(f)]
        if status != 0 or answer.get("verified") is not True or differs:
            trouble.append(f"{line['file']} does not verify (status {status}): recorded {json.dumps(line)}, "
                           f"checked {json.dumps(answer)}")
        if keep:
            shutil.copy(runs / line["file"], keep / f"{name}-{line['file']}")
    return trouble, len(recorded)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("headless", type=pathlib.Path)
    parser.add_argument("game_dir", type=pathlib.Path)
    parser.add_argument("--games", type=int, default=8)
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--frames", type=int, default=2400)
    parser.add_argument("--keep-runs", type=pathlib.Path)
    args = parser.parse_args()
    if args.keep_runs:
        shutil.rmtree(args.keep_runs, ignore_errors=True)
        args.keep_runs.mkdir(parents=True)

    games = [(p.stem, [l for l in p.read_text().splitlines()]) for p in sorted((HERE / "fixed").glob("*.script"))]
    games += [(f"seed-{s}", random_input.script(s, args.frames))
              for s in range(args.first_seed, args.first_seed + args.games)]
    failed = runs = 0
    with tempfile.TemporaryDirectory(prefix="gravewake-property.") as temp:
        work = pathlib.Path(temp)
        for name, lines in games:
            trouble, recorded = check_game(args.headless, args.game_dir, name, lines, args.frames, work,
                                           args.keep_runs)
            runs += recorded
            if trouble:
                failed += 1
                kept = pathlib.Path(tempfile.gettempdir()) / f"gravewake-property-{name}.script"
                kept.write_text("\n".join(lines) + "\n")
                print(f"FAIL {name} (script kept as {kept}):")
                for t in trouble:
                    print("  " + t)
            else:
                print(f"ok   {name}: {recorded} runs verify")
    print(f"{len(games)} games, {runs} runs, {failed} games with a run that does not verify")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
