#!/usr/bin/env python3
"""tools/seed_record.py writes a record the game takes as its own: the digest matches (no repair
is logged), the fields seeded are there, the fields not named keep the stored or new-record
values, and bad arguments are refused with a message."""
import json
import pathlib
import shutil
import subprocess
import sys

game, tool, work = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
shutil.rmtree(work, ignore_errors=True)
work.mkdir(parents=True)
data = work / "data"


def run_game():
    dump = work / "dump.json"
    out = subprocess.run([game, "--headless", "--data-dir", str(data), "--frames", "240",
                          "--dump", str(dump)], capture_output=True, text=True, check=True)
    return json.loads(dump.read_text()), out.stdout + out.stderr


def seed(*fields, ok=True):
    r = subprocess.run([sys.executable, tool, str(data), *fields], capture_output=True, text=True)
    assert (r.returncode == 0) == ok, (fields, r.returncode, r.stderr)
    return r.stderr


seed("bestScore=9000", "IsNotToturial=true")
dump, log = run_game()
assert "hack" not in log, log
assert dump["dataSave"]["bestScore"] == 9000, dump["dataSave"]
assert dump["dataSave"]["IsNotToturial"] is True
assert dump["screen"] == "scn_play"

# A second seed keeps what the game saved and changes only what it names.
seed("IdTheme=2")
dump, log = run_game()
assert "hack" not in log, log
assert dump["dataSave"]["IdTheme"] == 2
assert dump["dataSave"]["bestScore"] == 9000
assert dump["dataSave"]["openGameCount"] == 2

for bad in (["bestScore"], ["bestScore=nine"], ["=1"]):
    assert "seed_record" in seed(*bad, ok=False)
(work / "file").write_text("")
r = subprocess.run([sys.executable, tool, str(work / "file"), "bestScore=1"], capture_output=True,
                   text=True)
assert r.returncode == 2 and "not a folder" in r.stderr, r.stderr
print("seed_record: ok")
