#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The layers of src/ and what each folder includes of the others.
#
#   scripts/layers.sh graph   prints, folder by folder, the folders it
#                             includes, then the circles among them
#   scripts/layers.sh check   fails when a game or platform-core file
#                             includes an SDL header or a backend's header,
#                             or an engine file a header of anything above
#
# The game (every folder of src/ but the backends) and the platform core
# (src/platform/*) know no SDL: only src/platform/sdl, src/platform/image
# and src/platform/headless, and main() in src/shell/main.cpp, which picks
# a backend, may include them.
set -euo pipefail
src="$(cd "$(dirname "$0")/../src" && pwd)"
mode="${1:-}"

backends="platform/sdl platform/image platform/headless"

# The folders of src/ that hold sources, the backends as their own nodes.
folders() {
  (cd "$src" && find . -name '*.cpp' -o -name '*.h') | sed 's|^\./||' | while read -r f; do
    dir="$(dirname "$f")"
    case "$dir" in platform/*) dir="$(echo "$dir" | cut -d/ -f1-2)" ;; esac
    echo "$dir"
  done | sort -u
}

# The folder a file of src/ counts in.
folder_of() {
  local dir
  dir="$(dirname "$1")"
  case "$dir" in platform/*) dir="$(echo "$dir" | cut -d/ -f1-2)" ;; esac
  echo "$dir"
}

# "FROM TO" for every include of one folder's files of another folder's
# headers; main() is the program, not the shell.
edges() {
  (cd "$src" && grep -rHo '^#include "[a-z_/]*\.h"' --include='*.cpp' --include='*.h' .) |
    sed 's|^\./||; s|:#include "| |; s|"$||' | while read -r file header; do
      from="$(folder_of "$file")"
      [ "$file" = shell/main.cpp ] && from="program"
      to="$(folder_of "$header")"
      [ "$from" != "$to" ] && echo "$from $to"
    done | sort -u
}

case "$mode" in
  graph)
    all_edges="$(edges)"
    echo "# what each folder of src/ includes (program = main() in shell/main.cpp)"
    for f in program $(folders); do
      echo "$f -> $(echo "$all_edges" | awk -v f="$f" '$1 == f { print $2 }' | tr '\n' ' ')"
    done
    echo
    # Circles: the groups of folders that reach each other through their
    # includes (strongly connected, found by transitive closure).
    circles="$(echo "$all_edges" | awk '
      { n[$1] = 1; n[$2] = 1; r[$1, $2] = 1 }
      END {
        for (k in n) for (i in n) if (r[i, k]) for (j in n) if (r[k, j]) r[i, j] = 1
        for (i in n) {
          if (done[i] || !r[i, i]) continue
          line = i; done[i] = 1
          for (j in n) if (j != i && r[i, j] && r[j, i]) { line = line " " j; done[j] = 1 }
          print line
        }
      }' | while read -r group; do echo "$group" | tr ' ' '\n' | sort | tr '\n' ' '; echo; done)"
    if [ -z "$circles" ]; then
      echo "no circles"
    else
      echo "circles (each line: folders that include each other, directly or through others):"
      echo "$circles" | sed 's/^/  /'
    fi
    ;;
  check)
    bad=0
    while IFS= read -r hit; do
      file="${hit%%:*}"
      case "$file" in
        platform/sdl/* | platform/image/* | platform/headless/* | shell/main.cpp) continue ;;
      esac
      echo "$hit: a game or platform-core file includes an SDL or backend header"
      bad=1
    done < <(cd "$src" && grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL|SDL2/|platform/(sdl|image|headless)/)' \
      --include='*.cpp' --include='*.h' . | sed 's|^\./||')
    # The engine is pure: it includes only itself and the tables.
    while IFS= read -r hit; do
      echo "$hit: the engine includes only engine/ and tables/ headers"
      bad=1
    done < <(cd "$src" && grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' engine/*.cpp engine/*.h |
      grep -vE '#[[:space:]]*include[[:space:]]*"(engine|tables)/')
    [ "$bad" = 0 ] && echo "the game and the platform core include no SDL and no backend; the engine only itself"
    exit "$bad"
    ;;
  *)
    echo "usage: $0 graph|check" >&2
    exit 2
    ;;
esac
