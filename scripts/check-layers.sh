#!/usr/bin/env bash
# The layers look down only: platform/ <- core <- net <- ui <- the areas <- the top of src/.
# Prints each include that runs back up and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
areas='boot|lobby|battle|gear|shop|pvp|contents|guild|tools'
status=0
check() {  # folder, pattern of what it must not include, what that is
  local hits
  hits=$(grep -rnE "#include \"($2)" "$1" --include='*.h' --include='*.cpp' || true)
  if [ -n "$hits" ]; then
    echo "$1 includes $3:"
    echo "$hits"
    status=1
  fi
}
check platform "(core|net|ui|$areas)/|[A-Za-z]+\.h\"" "the game"
check src/core "(net|ui|$areas)/|[A-Za-z]+\.h\"" "a layer above it"
check src/net "(ui|$areas)/|[A-Za-z]+\.h\"" "a layer above it"
check src/ui "($areas)/|[A-Za-z]+\.h\"" "an area above it"
for area in ${areas//|/ }; do
  check "src/$area" "[A-Za-z]+\.h\"" "the library's top"
done
[ $status -eq 0 ] && echo "layers: every include looks down"
exit $status
