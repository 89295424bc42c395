#!/usr/bin/env bash
# Installs what is needed, checks the layer boundaries and the formatting, builds with
# AddressSanitizer and UndefinedBehaviorSanitizer (warnings as errors), makes the Debian package
# for its test, and runs every test through CTest. Extra arguments go to ctest (e.g. -LE system
# skips the tests that start system services).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
bash "$here/scripts/check-layers.sh"
bash "$here/scripts/check-format.sh"
bash "$here/scripts/build.sh" build-tests -DCMAKE_BUILD_TYPE=Debug -DKVR_SANITIZE=ON -DKVR_WERROR=ON \
  -DKVR_BUILD_BENCH=OFF -DKVR_PCH=ON
# The Debian package a user installs (a Release build without sanitizers) is made once here,
# beside the test build; scripts.test_package checks and installs it.
bash "$here/scripts/package.sh" build-package >/dev/null
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# One more test than processors: many tests spend much of their time waiting on a server, a
# child process or a window, and the run stays within its budget on a 2-core machine.
ctest --test-dir "$here/build-tests" --output-on-failure -j"$(($(nproc) + 1))" "$@"
