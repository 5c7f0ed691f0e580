#!/usr/bin/env bash
# Threaded runs of a Windows build give the native bytes, every time: the
# batch program on large CSVs and a table with several workers, each run
# RUNS times under Wine (inside a Wine session that the caller has
# started). A run fails on any exit status or byte of stdout or stderr that
# differs from the native run's; comparing the bytes also catches a crash
# that Wine reports as success, since its output is cut short.
#   tests/calc/threads.sh NATIVE_PROGRAM WINDOWS_PROGRAM.exe [RUNS]
set -u
native="$1"; windows="$2"; runs="${3:-10}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# Fixed pseudo-random rows: 30,000 Erlang C rows of a, n, h and T, and
# 20,000 extended Erlang B rows of a, n and r.
python3 - "$out" <<'PY'
import random, sys
random.seed(5)
with open(sys.argv[1] + "/erlangc.csv", "w") as f:
    f.write("a,n,h,T\n")
    for _ in range(30000):
        f.write("%d,%d,%d,%d\n" % (random.randint(1, 50), random.randint(1, 80),
                                   random.randint(1, 300), random.randint(0, 60)))
with open(sys.argv[1] + "/exterlangb.csv", "w") as f:
    f.write("a,n,r\n")
    for _ in range(20000):
        f.write("%d,%d,%d\n" % (random.randint(1, 50), random.randint(1, 80),
                                random.randint(0, 100)))
PY

cases=(
  "erlangc-pt --csv $out/erlangc.csv --jobs 8"
  "exterlangb --csv $out/exterlangb.csv --jobs 8"
  "table erlangb-traffic n=1..1000 Bt=0.1,0.5,1,2,5,10,20,30,40,50 --jobs 4"
)
failed=0
for c in "${cases[@]}"; do
  read -r -a args <<<"$c"
  "$native" "${args[@]}" >"$out/n.out" 2>"$out/n.err" </dev/null; n=$?
  bad=0
  for ((i = 1; i <= runs; i++)); do
    /usr/lib/wine/wine "$windows" "${args[@]}" >"$out/w.out" 2>"$out/w.err" </dev/null; w=$?
    if [ "$n" != "$w" ] || ! cmp -s "$out/n.out" "$out/w.out" || ! cmp -s "$out/n.err" "$out/w.err"; then
      bad=$((bad + 1))
      echo "calc threads: run $i DIFFERS (status $n/$w, $(wc -l <"$out/n.out")/$(wc -l <"$out/w.out") lines): $c"
      head -3 "$out/w.err"
    fi
  done
  echo "calc threads: $((runs - bad)) of $runs runs gave the native bytes: ${c//$out\//}"
  [ "$bad" -eq 0 ] || failed=1
done
exit $failed
