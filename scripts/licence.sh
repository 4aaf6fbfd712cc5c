#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the project carries its licence line.
#   bash scripts/licence.sh          lists the files that lack it (exit 1 if any)
#   bash scripts/licence.sh add      adds it where it is missing
set -euo pipefail
cd "$(dirname "$0")/.."
tag='SPDX-License-Identifier: GPL-3.0-or-later'
missing=0
while IFS= read -r -d '' f; do
  grep -q 'SPDX-License-Identifier' "$f" && continue
  if [ "${1:-}" != add ]; then
    echo "no licence line: $f"
    missing=1
    continue
  fi
  case "$f" in
    *.cpp | *.h | *.c) sed -i "1i // $tag" "$f" ;;
    *.S) sed -i "1i /* $tag */" "$f" ;;
    *)
      # After a #! line, which must stay first.
      if head -1 "$f" | grep -q '^#!'; then sed -i "1a # $tag" "$f"; else sed -i "1i # $tag" "$f"; fi
      ;;
  esac
done < <(git ls-files -z -- '*.cpp' '*.h' '*.c' '*.S' '*.py' '*.sh' '*.cmake' 'CMakeLists.txt' '*/CMakeLists.txt' '.ci/run')
exit "$missing"
