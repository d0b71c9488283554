#!/usr/bin/env python3
"""Writes a saved game into a data folder, for looking at the game in a given state:

    tools/seed_record.py DIR --best 2000 [--theme 3]

DIR/settings.db gets a record with that best score and theme and the tutorial done, with its
digest (docs/save-format.md); every other field takes a new record's value when the game loads
it. Then: build/dev/tessaro --headless --data-dir DIR --script S.
"""
import argparse
import base64
import hashlib
import json
import os
import sqlite3


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dir")
    parser.add_argument("--best", type=int, default=0)
    parser.add_argument("--theme", type=int, default=0)
    args = parser.parse_args()
    record = {"bestScore": args.best, "IsNotToturial": True, "IdTheme": args.theme}
    text = json.dumps(record, separators=(",", ":"))
    digest = hashlib.md5((text + str(args.best)).encode()).hexdigest()
    os.makedirs(args.dir, exist_ok=True)
    db = sqlite3.connect(os.path.join(args.dir, "settings.db"))
    db.execute("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value)")
    rows = [("odvuzhy", base64.b64encode(text.encode()).decode()), ("Data_Hash", digest)]
    db.executemany("INSERT OR REPLACE INTO settings(key, value) VALUES (?, ?)", rows)
    db.commit()
    db.close()


if __name__ == "__main__":
    main()
