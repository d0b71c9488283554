#!/usr/bin/env python3
"""Kills the built-in player at random moments and checks that every relaunch resumes the stored game.

Each round runs `tessaro --headless --autoplay --seed S --data-dir D`, sends it SIGKILL after a
random delay (so kills land at every stage: the boot, mid-move, mid-save), reads the record the
store holds from settings.db, then relaunches for one frame with a dump. The relaunched game must
show exactly the stored record (its launch count one higher, its save stamps renewed) and log no line of damage. The next
round plays on from there, so later kills hit games in progress, game overs and replays.

Both the killed player and the relaunch record themselves (--record); a failing round keeps the two
recordings and says how to replay them: the relaunch from the store the kill left, and the killed
player's game up to the last frame it began with input. A passing run removes them.

    kill_relaunch.py TESSARO WORK_DIR KILLS SEED
"""
import base64
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import time

# What the game logs when it finds its store or record damaged, or has to start over.
DAMAGE = ("damaged", "hack", "tao moi data", "unreadable", "cannot", "moved it to")
MAX_DELAY = 0.6


def stored_record(data_dir):
    """The record in the store as the relaunch will find it, or None when there is none yet."""
    path = os.path.join(data_dir, "settings.db")
    if not os.path.exists(path):
        return None
    # A normal connection, as the game's: it replays the write-ahead log a killed writer left.
    db = sqlite3.connect(path)
    try:
        row = db.execute("SELECT value FROM settings WHERE key = 'odvuzhy'").fetchone()
    except sqlite3.OperationalError:
        return None  # killed before the table was created
    finally:
        db.close()
    if row is None:
        return None
    return json.loads(base64.b64decode(row[0], validate=True))


def last_frame(recording):
    """The last frame a recording names: where a killed run's recording stops."""
    last = 0
    with open(recording) as f:
        for line in f:
            try:
                last = max(last, json.loads(line).get("frame", last))
            except (ValueError, AttributeError):
                pass  # the header's and the settings' lines name none
    return last


def remove_recordings(recordings):
    for recording, _ in recordings:
        if os.path.exists(recording):
            os.remove(recording)


def fail(round_no, problem, output="", tessaro=None, recordings=()):
    replays = ""
    for recording, whole in recordings:
        if os.path.exists(recording):
            frames = "" if whole else f" --frames {last_frame(recording)}"
            replays += f"Replay: {tessaro} --headless --replay {recording}{frames}\n"
    sys.exit(f"kill_relaunch: round {round_no}: {problem}\n{replays}{output[-3000:]}")


def main():
    tessaro, work, kills, seed = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    data_dir = os.path.join(work, "data")
    dump_file = os.path.join(work, "dump.json")
    killed_replay = os.path.join(work, "killed.replay")
    relaunch_replay = os.path.join(work, "relaunch.replay")
    recordings = ((killed_replay, False), (relaunch_replay, True))
    os.makedirs(work, exist_ok=True)
    for name in ("settings.db", "settings.db-wal", "settings.db-shm"):
        if os.path.exists(os.path.join(data_dir, name)):
            os.remove(os.path.join(data_dir, name))
    rng = random.Random(seed)
    resumed = 0
    games_seen = set()
    started = time.monotonic()
    for round_no in range(1, kills + 1):
        remove_recordings(recordings)  # a kill before the recording opened leaves none
        player = subprocess.Popen(
            [tessaro, "--headless", "--autoplay", "--seed", str(seed + round_no), "--data-dir", data_dir,
             "--record", killed_replay],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(rng.uniform(0, MAX_DELAY))
        player.send_signal(signal.SIGKILL)
        player.wait()
        if player.returncode != -signal.SIGKILL:
            fail(round_no, f"the player ended by itself with exit code {player.returncode}",
                 tessaro=tessaro, recordings=recordings[:1])

        record = stored_record(data_dir)
        if os.path.exists(dump_file):
            os.remove(dump_file)
        relaunch = subprocess.run(
            [tessaro, "--headless", "--frames", "1", "--seed", str(seed), "--data-dir", data_dir,
             "--dump", dump_file, "--record", relaunch_replay],
            capture_output=True, text=True, timeout=60)
        output = relaunch.stdout + relaunch.stderr
        def failed(problem):
            fail(round_no, problem, output, tessaro, recordings)

        if relaunch.returncode != 0:
            failed(f"the relaunch exited with {relaunch.returncode}")
        with open(dump_file) as f:
            state = json.load(f)
        damage = [line for line in state["log"] if any(word in line for word in DAMAGE)]
        if damage:
            failed(f"the relaunch logged damage: {damage}")
        shown = state["dataSave"]
        if shown is None:
            failed("the relaunch has no record after its first frame")
        if record is not None:
            # A load stores the record again with fresh save stamps: those may differ, as long as
            # they still carry the best score.
            expected = dict(record, openGameCount=record["openGameCount"] + 1,
                            todayDate=shown["todayDate"], numBlockInDayCount=shown["numBlockInDayCount"])
            if shown["numBlockInDayCount"] - shown["todayDate"] != shown["bestScore"]:
                failed("the relaunch's save stamps lost the best score")
            if shown != expected:
                changed = {k: (record.get(k), shown.get(k)) for k in shown if shown.get(k) != expected.get(k)}
                failed(f"the relaunch shows another game than the stored one: {changed}")
            resumed += 1
            games_seen.add(json.dumps(record, sort_keys=True))
    remove_recordings(recordings)
    # Kills that only ever caught the same stored game would test little.
    print(f"kill_relaunch: {kills} kills, {resumed} relaunches resumed a stored game exactly, "
          f"{len(games_seen)} different games stored, {time.monotonic() - started:.1f} s")


if __name__ == "__main__":
    main()
