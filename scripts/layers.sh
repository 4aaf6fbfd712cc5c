#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The layers of src/ and what each folder includes of the others.
#
#   scripts/layers.sh graph [LAYERS]   prints, folder by folder, the folders
#                                      it includes (and, given the build's
#                                      layers.txt, what its libraries
#                                      declare), then the circles among them
#   scripts/layers.sh check            fails when a game or platform-core
#                                      file includes an SDL header or a
#                                      backend's header, or an engine file a
#                                      header of anything above
#   scripts/layers.sh order LAYERS     fails on a circle, among the includes
#                                      or the declared libraries, on an
#                                      include of a folder its libraries do
#                                      not declare (or one declared and never
#                                      included), and on a library whose
#                                      archive uses a symbol of one it does
#                                      not reach through what it declares
#
# LAYERS is build/<preset>/layers.txt, written by src/CMakeLists.txt: a
# library a line, "library folder archive linked-library...".
#
# The game (every folder of src/ but the backends) and the platform core
# (src/platform/*) know no SDL: only src/platform/sdl, src/platform/image
# and src/platform/headless, and main() in src/shell/main.cpp, which picks
# a backend, may include them.
set -euo pipefail
# LAYERS_SRC names another tree to read (the check's own test does).
src="$(cd "${LAYERS_SRC:-$(dirname "$0")/../src}" && pwd)"
mode="${1:-}"
layers="${2:-}"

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

# "FROM TO FILE" for every include of one folder's files of another folder's
# headers; main() is the program, not the shell.
include_edges() {
  (cd "$src" && grep -rHo '^#include "[a-z_/]*\.h"' --include='*.cpp' --include='*.h' . || true) |
    sed 's|^\./||; s|:#include "| |; s|"$||' | while read -r file header; do
      from="$(folder_of "$file")"
      [ "$file" = shell/main.cpp ] && from="program"
      to="$(folder_of "$header")"
      if [ "$from" != "$to" ]; then echo "$from $to $file"; fi
    done | sort -u
}

# "FROM TO" for every folder a folder's libraries link, from LAYERS.
declared_edges() {
  awk '{ folder[$1] = $2; line[NR] = $0 }
       END { for (n = 1; n <= NR; ++n) { split(line[n], f, " ")
               for (i = 4; i in f; ++i) if (folder[f[i]] != f[2]) print f[2], folder[f[i]] } }' "$1" |
    sort -u
}

# The circles of a graph of "FROM TO" lines: the groups of nodes that reach
# each other (strongly connected, found by transitive closure), one a line.
circles() {
  awk '
    { n[$1] = 1; n[$2] = 1; r[$1, $2] = 1 }
    END {
      for (k in n) for (i in n) if (r[i, k]) for (j in n) if (r[k, j]) r[i, j] = 1
      for (i in n) {
        if (done[i] || !r[i, i]) continue
        line = i; done[i] = 1
        for (j in n) if (j != i && r[i, j] && r[j, i]) { line = line " " j; done[j] = 1 }
        print line
      }
    }' | while read -r group; do echo "$group" | tr ' ' '\n' | sort | tr '\n' ' ' | sed 's/ $//'; echo; done
}

need_layers() {
  if [ -z "$layers" ] || [ ! -f "$layers" ]; then
    echo "usage: $0 $mode build/<preset>/layers.txt (written when CMake configures)" >&2
    exit 2
  fi
}

case "$mode" in
  graph)
    all_edges="$(include_edges | cut -d' ' -f1-2 | sort -u)"
    echo "# what each folder of src/ includes (program = main() in shell/main.cpp)"
    for f in program $(folders); do
      echo "$f -> $(echo "$all_edges" | awk -v f="$f" '$1 == f { print $2 }' | tr '\n' ' ')"
    done
    if [ -n "$layers" ]; then
      echo
      echo "# what each folder's libraries declare (src/CMakeLists.txt)"
      awk '{ folder[$1] = $2; line[NR] = $0 }
           END { for (n = 1; n <= NR; ++n) { split(line[n], f, " "); out = f[2] " (" f[1] ") ->"
                   for (i = 4; i in f; ++i) out = out " " folder[f[i]]
                   print out } }' "$layers" | sort
    fi
    echo
    found="$(echo "$all_edges" | circles)"
    if [ -z "$found" ]; then
      echo "no circles"
    else
      echo "circles (each line: folders that include each other, directly or through others):"
      echo "$found" | sed 's/^/  /'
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
  order)
    need_layers
    bad=0
    includes="$(include_edges | awk '$1 != "program"')"
    declared="$(declared_edges "$layers")"
    # Every folder with sources is built by a library of its own.
    for f in $(folders); do
      if ! awk -v f="$f" '$2 == f { found = 1 } END { exit !found }' "$layers"; then
        echo "src/$f: no library in src/CMakeLists.txt builds this folder"
        bad=1
      fi
    done
    while read -r group; do
      [ -z "$group" ] && continue
      echo "circle among the includes: $group"
      for a in $group; do
        echo "$includes" | awk -v a="$a" -v g=" $group " \
          '$1 == a && index(g, " " $2 " ") && !seen[$2]++ { print "  src/" $3 " includes " $2 "/" }'
      done
      bad=1
    done < <(echo "$includes" | cut -d' ' -f1-2 | sort -u | circles)
    while read -r group; do
      [ -z "$group" ] && continue
      echo "circle among the libraries src/CMakeLists.txt declares: $group"
      bad=1
    done < <(echo "$declared" | circles)
    # What a folder includes, its libraries declare; and they declare no
    # more than that, so the graph says what each folder really uses.
    while read -r from to file; do
      if ! grep -qx -- "$from $to" <<<"$declared"; then
        echo "src/$file includes $to/, which the libraries of $from/ do not link (src/CMakeLists.txt)"
        bad=1
      fi
    done < <(echo "$includes" | sort -u -k1,2 | awk '!seen[$1 " " $2]++')
    while read -r from to; do
      if ! echo "$includes" | awk -v a="$from" -v b="$to" '$1 == a && $2 == b { found = 1 } END { exit !found }'; then
        echo "the libraries of $from/ link $to/, which no file of $from/ includes"
        bad=1
      fi
    done <<<"$declared"
    # The symbols: a library's archive needs nothing from a library it does
    # not reach through what it links. A function declared in a shared
    # header and written in a folder above its callers shows up here.
    symbols="$(awk '$3 != "-" { print $1, $3 }' "$layers" | while read -r lib archive; do
      [ -f "$archive" ] || continue
      nm -C --defined-only "$archive" 2>/dev/null |
        awk -v l="$lib" '$2 ~ /^[TDBR]$/ { $1 = ""; $2 = ""; sub(/^  /, ""); print "D\t" l "\t" $0 }'
      nm -C -u "$archive" 2>/dev/null | awk -v l="$lib" 'NF { $1 = ""; sub(/^ /, ""); print "U\t" l "\t" $0 }'
    done)"
    if [ -n "$symbols" ]; then
      while IFS=$'\t' read -r user owner symbol; do
        echo "$user uses $symbol of $owner, which it does not link (src/CMakeLists.txt)"
        bad=1
      done < <(awk 'part == 1 { for (i = 4; i <= NF; ++i) r[$1, $i] = 1; lib[$1] = 1; next }
        $1 == "D" { def[$3] = $2; next }
        { use[++n] = $2 "\t" $3 }
        END {
          for (k in lib) for (i in lib) if (r[i, k]) for (j in lib) if (r[k, j]) r[i, j] = 1
          for (u = 1; u <= n; ++u) {
            split(use[u], f, "\t")
            if ((f[2] in def) && def[f[2]] != f[1] && !r[f[1], def[f[2]]] && !seen[f[1], def[f[2]]]++)
              print f[1] "\t" def[f[2]] "\t" f[2]
          }
        }' part=1 FS=' ' "$layers" part=2 FS='\t' - <<<"$symbols")
    fi
    [ "$bad" = 0 ] && echo "no circles: every folder includes only what its library links, in one direction"
    exit "$bad"
    ;;
  *)
    echo "usage: $0 graph [LAYERS] | check | order LAYERS" >&2
    exit 2
    ;;
esac
