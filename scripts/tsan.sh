#!/usr/bin/env bash
# Builds the tests of the serial ports, of the survey engine and of the platform layer
# with ThreadSanitizer into ./build-tsan (those test programs and what they link,
# nothing else) and runs them. Every program runs, whatever the one before it gave;
# the pass fails at the end when a test failed or a race was reported (a program stops
# at its first race). Unoptimised, as the AddressSanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
flags="-fsanitize=thread -fno-omit-frame-pointer"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSKERRA_BUILD_BENCH=OFF \
  -DSKERRA_SANITIZED_SCAN_TESTS=OFF "-DCMAKE_CXX_FLAGS=${flags}" >/dev/null
tests=(devices/serial/serial_device_test navigation/survey_engine_test platform/platform_tests)
cmake --build build-tsan -j"$(nproc)" --target "${tests[@]##*/}"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan.supp"
export QT_QPA_PLATFORM=offscreen
failed=()
for test in "${tests[@]}"; do
  echo "running ${test##*/} under ThreadSanitizer"
  "build-tsan/tests/${test}" --gtest_brief=1 || failed+=("${test##*/}")
done
if ((${#failed[@]})); then
  echo "failed under ThreadSanitizer: ${failed[*]}" >&2
  exit 1
fi
