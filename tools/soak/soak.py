#!/usr/bin/env python3
"""Soak: a seeded random player taps through the real game's UI for many
actions (box taps, the generator, Done, props, panel buttons opened and
closed) through the script driver, and reports the process's memory at
1,000 actions and at the end.

    soak.py --binary build/r-asan/bin/stowlark --actions 10000 --seed 1

Exit status 0 when the game ran every action, quit cleanly (under ASan:
no leak, no error report) and, for runs past 1,000 actions, the peak
resident memory at the end is within --flat (10%) of the peak at 1,000.
"""
import argparse
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

LAYERS = ["Common", "Popup", "Top"]
# Buttons a random player must not press: the main menu's back key quits,
# and none of these is wanted either (leaving the game).
SKIP = re.compile(r"(quit|exit)", re.IGNORECASE)


class Game:
    def __init__(self, binary, data_dir, seed, stderr_path):
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
        # Leak checking at exit; a small quarantine so that freed memory held
        # back by ASan does not pass for growth.
        env["ASAN_OPTIONS"] = "detect_leaks=1:quarantine_size_mb=16:" + env.get("ASAN_OPTIONS", "")
        self.stderr = open(stderr_path, "w")
        self.proc = subprocess.Popen(
            [binary, "--headless", "--script", "-", "--data-dir", data_dir, "--seed", str(seed)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.stderr, text=True, bufsize=1, env=env)

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def ask(self, line):
        self.send(line)
        answer = self.proc.stdout.readline()
        if not answer:
            raise RuntimeError("the game stopped answering after: " + line)
        return json.loads(answer)

    def memory(self):
        """Current and peak resident set size in kB."""
        with open(f"/proc/{self.proc.pid}/status") as f:
            status = dict(line.split(":", 1) for line in f if ":" in line)
        return int(status["VmRSS"].split()[0]), int(status["VmHWM"].split()[0])

    def quit(self):
        self.send("quit")
        self.proc.stdin.close()
        code = self.proc.wait(timeout=300)
        self.stderr.close()
        return code


def targets(game):
    """Active, interactable nodes with their centres, top layer last."""
    found = []
    for layer in LAYERS:
        for node in game.ask(f"nodes {layer} -"):
            if not node.get("active") or not node.get("interactable"):
                continue
            r = node.get("rect") or {}
            if r.get("w", 0) <= 0 or r.get("h", 0) <= 0:
                continue
            name = node["path"].rsplit("/", 1)[-1]
            if SKIP.search(name):
                continue
            found.append((name, r["x"] + r["w"] / 2, r["y"] + r["h"] / 2))
    return found


def choose(rng, found):
    """Weighted: boxes, generator, Done, props, then any other button."""
    groups = {"box": [], "generator": [], "done": [], "prop": [], "other": []}
    for t in found:
        name = t[0]
        if name.startswith("storageBox") and name != "storageBoxGenerator":
            groups["box"].append(t)
        elif name == "btnLaundryBag":
            groups["generator"].append(t)
        elif name == "btnStorageBag":
            groups["done"].append(t)
        elif name in ("backProp", "resetProp", "cueProp"):
            groups["prop"].append(t)
        else:
            groups["other"].append(t)
    weights = {"box": 45, "generator": 15, "done": 8, "prop": 7, "other": 25}
    live = [g for g in groups if groups[g]]
    if not live:
        return None
    g = rng.choices(live, [weights[x] for x in live])[0]
    return rng.choice(groups[g])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", required=True)
    ap.add_argument("--actions", type=int, default=10000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--flat", type=float, default=0.10)
    ap.add_argument("--keep", help="keep the data folder and log here")
    args = ap.parse_args()

    work = tempfile.mkdtemp(prefix="stowlark-soak-")
    data = os.path.join(work, "data")
    os.makedirs(data)
    stderr_path = os.path.join(work, "stderr.txt")
    rng = random.Random(args.seed)
    game = Game(args.binary, data, args.seed, stderr_path)
    marks = {}
    counts = {}
    ok = True
    try:
        for line in ["wait 1", "tap **/btnStartPanelStart", "wait 1"]:
            game.send(line)
        for action in range(1, args.actions + 1):
            pick = choose(rng, targets(game))
            if pick is None:
                game.send("frames 30")
            else:
                name, x, y = pick
                counts[name] = counts.get(name, 0) + 1
                game.send(f"tapat {x:.1f} {y:.1f}")
                game.send(f"frames {rng.randint(1, 40)}")
                if rng.random() < 0.05:
                    game.send(f"wait {rng.choice([1, 2, 6])}")  # lets timers and advert countdowns run out
            if action in (1000, args.actions):
                game.ask("dump -")  # every line before has run
                marks[action] = game.memory()
                print(f"after {action} actions: RSS {marks[action][0] / 1024:.1f} MB, "
                      f"peak {marks[action][1] / 1024:.1f} MB", flush=True)
    except Exception as e:  # the game died or answered garbage
        print(f"soak: failed: {e}", file=sys.stderr)
        ok = False
    code = game.quit() if ok else game.proc.wait(timeout=60)
    log = open(stderr_path, errors="replace").read()
    reports = [m for m in ("ERROR: LeakSanitizer", "ERROR: AddressSanitizer", "runtime error:") if m in log]
    top = sorted(counts.items(), key=lambda kv: -kv[1])[:12]
    print("taps: " + ", ".join(f"{k} {v}" for k, v in top))
    if code != 0 or reports:
        print(f"soak: exit status {code}; {', '.join(reports) or 'see the log'}", file=sys.stderr)
        print(log[-3000:], file=sys.stderr)
        ok = False
    if ok and 1000 in marks and args.actions > 1000:
        early, late = marks[1000][1], marks[args.actions][1]
        growth = (late - early) / early
        print(f"peak memory growth from 1000 to {args.actions} actions: {growth * 100:.1f}%")
        if growth > args.flat:
            print("soak: memory is not flat", file=sys.stderr)
            ok = False
    if args.keep:
        shutil.copytree(work, args.keep, dirs_exist_ok=True)
    shutil.rmtree(work, ignore_errors=True)
    print("soak: " + ("ok" if ok else "FAILED"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
