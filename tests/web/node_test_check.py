#!/usr/bin/env python3
"""tests/web/node_test.sh forgives node only its own crash after GoogleTest's pass: a failure, a
trap of the program or a crash before the summary keeps its exit code.

    node_test_check.py tests/web/node_test.sh SCRATCH_DIR
"""
import pathlib
import subprocess
import sys

# A stand-in for a suite's program: GoogleTest's summary lines, then how the process ends.
PROGRAM = r"""
const [summary, end] = process.argv.slice(2);
console.log('[==========] 1 test from 1 test suite ran.');
if (summary !== 'none') console.log(summary === 'pass' ? '[  PASSED  ] 1 test.' : '[  FAILED  ] 1 test, listed below:');
if (end === 'segv') process.kill(process.pid, 'SIGSEGV');
process.exitCode = end === 'trap' ? 7 : (summary === 'pass' ? 0 : 1);
"""

CASES = [
    # summary, end, the exit code CTest must see
    ("pass", "exit", 0),
    ("pass", "segv", 0),
    ("fail", "segv", 139),
    ("fail", "exit", 1),
    ("none", "segv", 139),
    ("pass", "trap", 7),
]


def main(wrapper, scratch):
    folder = pathlib.Path(scratch)
    folder.mkdir(parents=True, exist_ok=True)
    program = folder / "suite.js"
    program.write_text(PROGRAM)
    wrong = []
    for summary, end, expected in CASES:
        run = subprocess.run([wrapper, str(program), summary, end], capture_output=True, text=True)
        if run.returncode != expected:
            wrong.append(f"{summary}/{end}: exit {run.returncode}, expected {expected}")
        if "[==========]" not in run.stdout:
            wrong.append(f"{summary}/{end}: the program's output was not passed on")
    for line in wrong:
        print("node_test_check: " + line, file=sys.stderr)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
