#!/usr/bin/env bash
# The fuzz build's compiler launcher (fuzz/CMakeLists.txt): runs the compiler command
# that follows with every path under <root> written as a path under <root seen from the
# build folder>. AddressSanitizer and UndefinedBehaviorSanitizer keep the names of the
# source files in the program for their reports, and a longer name moves whatever is
# laid out after it: with absolute names, where the clone lies would change the fuzz
# pass's figures.
#   relative-paths.sh <root> <root seen from the build folder> <compiler> <arguments...>
set -euo pipefail
root=$1 relative=${2%/}
shift 2
args=()
for a in "$@"; do
  case $a in
    "$root"/*) a="$relative/${a#"$root"/}" ;;
    -I"$root"/*) a="-I$relative/${a#-I"$root"/}" ;;
  esac
  args+=("$a")
done
exec "${args[@]}"
