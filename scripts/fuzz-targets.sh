# Sourced by scripts/fuzz.sh and scripts/fuzz-search.sh: the fuzz targets, how to
# build them into ./build-fuzz and the options every run of one shares.

# Each target with the number of inputs the fixed pass runs through it: about 15 s
# of one core each, a minute for the layout-file reader and the DXF import (measured
# as execs per second of each with the seed corpus).
declare -A FUZZ_RUNS=(
  [scan_format]=880000 [nmea]=58000 [nmea_sentence]=50000 [sounder_line]=900000
  [gnss_lines]=54000 [rtcm]=17000 [ntrip]=240000 [ini]=9000 [display_settings]=18000
  [svp_cast]=42000 [kml]=37000 [kmz]=34000 [xyz]=650000 [language_file]=115000
  [qmt]=12000 [dxf]=55000
)
FUZZ_TARGETS=(scan_format nmea nmea_sentence sounder_line gnss_lines rtcm ntrip ini display_settings
  svp_cast kml kmz xyz language_file qmt dxf)

# What would vary from one run to the next inside the targets: Qt's hash seed and the
# platform plugin of the targets that paint.
export QT_HASH_SEED=0 QT_QPA_PLATFORM=offscreen

fuzz_installed() { [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]; }

# Installs clang when it is missing and builds every target.
build_fuzz_targets() {
  if ! fuzz_installed clang-14 || ! fuzz_installed libclang-rt-14-dev; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends clang-14 libclang-rt-14-dev >/dev/null
  fi
  cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
  cmake --build build-fuzz -j"${FUZZ_BUILD_JOBS:-$(nproc)}"
}

# fuzz_known_target <name>: fails with the list when <name> is no target.
fuzz_known_target() {
  [ -n "${FUZZ_RUNS[$1]:-}" ] && return 0
  echo "no fuzz target '$1'; the targets: ${FUZZ_TARGETS[*]}" >&2
  return 1
}

# fuzz_dict_option <target>: the dictionary option, when the target has one.
fuzz_dict_option() { [ -f "fuzz/$1.dict" ] && echo "-dict=fuzz/$1.dict" || true; }
