#!/usr/bin/env python3
"""Writes fields into the saved record of a data folder, with a digest the game accepts.

    tools/seed_record.py DATA_DIR bestScore=9000 IsNotToturial=true

Each value is JSON (a number, true/false, a list). The record already in DATA_DIR/settings.db is
kept and only the named fields change; without one, the record holds just the named fields and
the game gives every other field its new-record value. For trying out what a long-time player
sees (every theme and character open), not for the game itself: the game never runs this.
"""
import base64
import hashlib
import json
import pathlib
import sqlite3
import sys

RECORD_KEY = "odvuzhy"
DIGEST_KEY = "Data_Hash"


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    folder = pathlib.Path(argv[1])
    changes = {}
    for item in argv[2:]:
        name, sep, text = item.partition("=")
        if not sep or not name:
            print(f"seed_record: '{item}' is not FIELD=VALUE", file=sys.stderr)
            return 2
        try:
            changes[name] = json.loads(text)
        except json.JSONDecodeError:
            print(f"seed_record: the value of {name} is not JSON: {text}", file=sys.stderr)
            return 2
    if folder.exists() and not folder.is_dir():
        print(f"seed_record: {folder} is not a folder", file=sys.stderr)
        return 2
    folder.mkdir(parents=True, exist_ok=True)

    db = sqlite3.connect(folder / "settings.db")
    db.execute("create table if not exists settings(key text primary key, value)")
    row = db.execute("select value from settings where key=?", (RECORD_KEY,)).fetchone()
    record = {}
    if row is not None and isinstance(row[0], (str, bytes)):
        try:
            record = json.loads(base64.b64decode(row[0]))
        except (ValueError, json.JSONDecodeError):
            print("seed_record: the stored record is unreadable; writing a new one", file=sys.stderr)
    record.update(changes)
    record.setdefault("bestScore", 0)

    text = json.dumps(record, separators=(",", ":"), ensure_ascii=False)
    digest = hashlib.md5((text + str(record["bestScore"])).encode()).hexdigest()
    encoded = base64.b64encode(text.encode()).decode()
    with db:
        db.execute("insert or replace into settings values(?, ?)", (RECORD_KEY, encoded))
        db.execute("insert or replace into settings values(?, ?)", (DIGEST_KEY, digest))
    db.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
