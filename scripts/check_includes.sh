#!/usr/bin/env bash
# Fails when an include of src/ runs upward across the program's layers:
#   shell/                      may use everything; nothing uses it
#   the command folders (objects view analysis stats geometry print)
#                               use each other and everything below
#   app/                        the App: app/, model/, ui/, formula/, platform/
#   ui/                         the toolkit: ui/, formula/ and platform/ only
#   model/                      the objects: model/, formula/ and platform/ only
#   formula/, platform/         nothing of ours outside themselves
# The build keeps the same order (each layer is a library that sees only the
# headers of what it links); this check says it sooner and names the line.
# Prints each offending file and line. Usage: bash scripts/check_includes.sh
set -euo pipefail
cd "$(dirname "$0")/.."

allowed_for() {
  case "$1" in
    shell) echo "shell objects view analysis stats geometry print app model ui formula platform" ;;
    objects|view|analysis|stats|geometry|print)
      echo "objects view analysis stats geometry print app model ui formula platform" ;;
    app) echo "app model ui formula platform" ;;
    ui) echo "ui formula platform" ;;
    model) echo "model formula platform" ;;
    formula) echo "formula" ;;
    platform) echo "platform" ;;
    *) echo "" ;;
  esac
}

status=0
while IFS= read -r file; do
  layer=${file#src/}
  layer=${layer%%/*}
  [ "$layer" = "main.cpp" ] && continue
  allowed=" $(allowed_for "$layer") "
  if [ "$allowed" = "  " ]; then
    echo "$file: the folder src/$layer/ is no layer the include check knows; add it to scripts/check_includes.sh"
    status=1
    continue
  fi
  while IFS=: read -r line target; do
    case "$target" in
      */*) ;;
      *) continue ;;  # generated headers of the build directory
    esac
    folder=${target%%/*}
    if [[ "$allowed" != *" $folder "* ]]; then
      echo "$file:$line: src/$layer/ may not include \"$target\" (it may use: $(allowed_for "$layer"))"
      status=1
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" | sed -E 's/^([0-9]+):[^"]*"([^"]+)".*/\1:\2/')
done < <(find src -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

[ "$status" -eq 0 ] && echo "include check: every include runs downward"
exit "$status"
