#!/usr/bin/env bash
# Fails, naming the files, when a tracked C++ file differs from .clang-format; `make format` mends it.
set -euo pipefail
cd "$(dirname "$0")/.."
unformatted=()
while IFS= read -r f; do
  clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
done < <(git ls-files '*.cpp' '*.h')
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "These files differ from .clang-format (run 'make format'):"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
