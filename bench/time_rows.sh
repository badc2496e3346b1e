#!/usr/bin/env bash
# Times the compile of a generated command table per row kind: the wall and
# user time and peak compiler memory of the table, and the wall time of the
# same unit without the table ("bare": headers and the rows' own lambdas).
# Each figure is the best of REPEAT compiles (3), since other work on the
# machine only adds time. See bench/compile-time.md.
#   bench/time_rows.sh [N] [KIND...]      (CXX, CXXFLAGS and REPEAT may be set)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
n=${1:-500}
shift || true
kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(lambda member field accessor)
cxx=${CXX:-g++}
flags=${CXXFLAGS:--O2 -g -DNDEBUG -Wall -Wextra}
repeat=${REPEAT:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints "wall user KiB" of the best of $repeat compiles of $1.
best() {
  for ((i = 0; i < repeat; i++)); do
    # shellcheck disable=SC2086
    /usr/bin/time -v -o "$work/time" "$cxx" -std=c++20 $flags -I"$root/src" -c "$1" -o "$work/out.o"
    wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time" |
      awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')
    user=$(sed -n 's/.*User time (seconds): //p' "$work/time")
    kib=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")
    echo "$wall $user $kib"
  done | sort -n | head -n 1
}

printf '%-9s %6s %8s %8s %9s %8s\n' kind rows wall user "peak MiB" bare
for kind in "${kinds[@]}"; do
  python3 "$root/bench/gen_rows.py" "$kind" "$n" >"$work/$kind.cpp"
  python3 "$root/bench/gen_rows.py" "$kind" "$n" --bare >"$work/$kind.bare.cpp"
  read -r wall user kib < <(best "$work/$kind.cpp")
  read -r bare _ _ < <(best "$work/$kind.bare.cpp")
  printf '%-9s %6d %8.2f %8.2f %9d %8.2f\n' "$kind" "$n" "$wall" "$user" $((kib / 1024)) "$bare"
done
