#!/usr/bin/env bash
# Times of verifica (verifica/): one right hand-in of all four programs on 2 cores, then batches of
# 1, 2, 4 and 8 copies of it on 2 cores and on every core, each timed once, wall clock, builds
# included (the model's builds are made once per run of the tool, as for a class). Run it from
# anywhere after the release build; the table goes to standard output.
#
#   bench/verifica.sh [build-dir]
set -euo pipefail
radice=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$radice/build/release}
verifica=$build/bin/verifica
giusta=$radice/tests/verifica/consegne/giusta
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
tutti=$(nproc)

# Seconds taken by `verifica ARGS...` on the cores `$1` (a taskset list).
secondi() {
  local cores=$1
  shift
  local inizio fine
  inizio=$(date +%s.%N)
  taskset -c "$cores" "$verifica" "$@" --rapporti "$lavoro/rapporti" >/dev/null || [ $? -eq 1 ]
  fine=$(date +%s.%N)
  awk -v a="$inizio" -v b="$fine" 'BEGIN { printf "%.1f", b - a }'
}

echo "one hand-in (giusta), 2 cores: $(secondi 0,1 "$giusta") s"
printf '| hand-ins | 2 cores (s) | %s cores (s) |\n|---|---|---|\n' "$tutti"
for n in 1 2 4 8; do
  classe=$lavoro/classe$n
  mkdir -p "$classe"
  for i in $(seq "$n"); do cp -r "$giusta" "$classe/consegna$i"; done
  printf '| %s | %s | %s |\n' "$n" "$(secondi 0,1 --classe "$classe")" "$(secondi "0-$((tutti - 1))" --classe "$classe")"
done
