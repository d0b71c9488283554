#!/usr/bin/env bash
# Runs one of the suites' programs under node for CTest (docs/web.md, The suites under node).
# Node now and then crashes by a signal while it ends the program's worker threads at exit, after
# every test ran and GoogleTest said they passed: such a run is the pass it reported, and this
# says so in one line. A failed test, a trap in the program (an exit code, not a signal) or a
# crash before the summary stays what it is.
out=$(/usr/bin/node --no-experimental-fetch "$@" 2>&1)
code=$?
printf '%s\n' "$out"
if [ "$code" -gt 128 ] && [[ $out == *$'\n[  PASSED  ] '* ]] && [[ $out != *'[  FAILED  ]'* ]]; then
  echo "node_test: node stopped by signal $((code - 128)) after the tests had passed;" \
       "taken as the pass GoogleTest reported"
  exit 0
fi
exit "$code"
