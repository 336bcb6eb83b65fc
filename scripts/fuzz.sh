#!/usr/bin/env bash
# Builds the libFuzzer programs with clang in their own build directory and runs each for
# FUZZ_SECONDS over its seed corpus. New inputs go to BUILD/corpus, crashes to BUILD/crashes;
# the tree's seeds are only read. Fails when a target found a crash, naming the input.
#   scripts/fuzz.sh [BUILD] [SECONDS] [TARGET...]
set -eu
cd "$(dirname "$0")/.."
build="${1:-build-fuzz}"
seconds="${2:-60}"
shift $(( $# > 2 ? 2 : $# ))

bash scripts/ensure-deps.sh clang
# The fuzzer runtime comes in a package of its own, named after clang's major version.
runtime_dir="$(clang --print-runtime-dir 2>/dev/null || true)"
if ! ls "$runtime_dir"/libclang_rt.fuzzer*.a >/dev/null 2>&1; then
  bash scripts/ensure-deps.sh "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -DTRELVAN_FUZZ=ON -DTRELVAN_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc 2>/dev/null || echo 2)}" --target fuzzers

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for directory in fuzz/corpus/*/; do targets+=("$(basename "$directory")"); done
fi

# Options of one target: the readers take lines longer than their 32 KB buffer; the include scan
# spends most of its time in the missing-file prompt's tones, which sleep, so several processes
# share its time.
target_options() {
  case "$1" in
    line_tokenizer | config_file | makefile_reader) echo "-max_len=65536" ;;
    include_scanner) echo "-fork=4 -max_len=2048" ;;
    *) echo "" ;;
  esac
}

failed=()
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target" "$build/crashes/$target"
  read -r -a options <<<"$(target_options "$target")"
  [ -f "fuzz/dictionaries/$target.dict" ] && options+=("-dict=fuzz/dictionaries/$target.dict")
  echo "== $target: $seconds s"
  started="$build/crashes/$target/.started"
  touch "$started"
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$target/" "${options[@]}" \
    "$build/corpus/$target" "fuzz/corpus/$target" 2>"$build/fuzz_$target.log" && status=0 || status=$?
  # An input kept in crashes/ is a finding, whatever the exit status says (fork mode).
  found="$(find "$build/crashes/$target" -type f -newer "$started" ! -name .started)"
  if [ "$status" -ne 0 ] || [ -n "$found" ]; then
    failed+=("$target")
    tail -n 40 "$build/fuzz_$target.log" >&2
  fi
  grep -E '^(Done [0-9]+ runs|#[0-9]+: cov)' "$build/fuzz_$target.log" | tail -n 1 || true
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]}; the inputs are in $build/crashes/" >&2
  exit 1
fi
echo "Fuzzing: no target found a fault in $seconds s each."
