#!/usr/bin/env bash
# Builds the save decoder's fuzz target with clang 14's libFuzzer into build/fuzz, apart from the
# normal build and test run, and runs it when given a number of seconds:
#
#   fuzz/build.sh          # build only
#   fuzz/build.sh 300      # build, then fuzz for five minutes from the seeds in fuzz/corpus
#
# New inputs the fuzzer finds go to build/fuzz/corpus (fuzz/corpus stays as committed); a crash is
# written to build/fuzz/crash-* and reproduces with `build/fuzz/save_decoder_fuzz FILE`.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang++-14 >/dev/null || ! compgen -G "/usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update
  $sudo_cmd apt-get install -y clang-14 libclang-rt-14-dev
fi

CXX=clang++-14 cmake -S fuzz -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
cmake --build build/fuzz --target save_decoder_fuzz -j"$(nproc)"

if [ "${1:-}" != "" ]; then
  mkdir -p build/fuzz/corpus
  cd build/fuzz
  ./save_decoder_fuzz -max_total_time="$1" -max_len=8192 -timeout=5 -rss_limit_mb=2048 corpus ../../fuzz/corpus
fi
