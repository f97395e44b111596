#!/usr/bin/env bash
# Builds the VO record reader's fuzz target with clang (libFuzzer, address and
# undefined-behaviour sanitizers) and runs it briefly from the seed files.
# Usage: fuzz_vo_record.sh SOURCE_DIR WORK_DIR [SECONDS]
set -euo pipefail
SRC=$1
WORK=$2
SECONDS_TO_RUN=${3:-10}
mkdir -p "$WORK/corpus"
cp "$SRC"/tests/debit/seeds/* "$WORK/corpus/"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I"$SRC/src" "$SRC/src/debit/vo_record_fuzz.cpp" "$SRC/src/debit/vo_record.cpp" "$SRC/src/kit/file_number.cpp" \
  "$SRC/src/util/dates.cpp" "$SRC/src/util/numbers.cpp" "$SRC/src/util/text.cpp" \
  -o "$WORK/vo_record_fuzz"
"$WORK/vo_record_fuzz" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 \
  -artifact_prefix="$WORK/" "$WORK/corpus" 2>&1 | tail -n 5
