#!/usr/bin/env bash
# Benchmark of the four programs: builds the release preset, generates seeded inputs, runs each
# program as a whole process (standard input from a file, standard output to /dev/null) beside a
# reference program that does the same work with the standard library, and prints a table of wall
# time, growth from one size to the next, the ratio to the reference, peak resident memory and the
# memory per stored value above the empty run. Then it checks the targets and says which are met.
#
#   bench/bench.sh [-b build-dir] [-r repetitions] [-s seed] [-q]
#
# -b  build directory (default build/release, or $BENCH_BUILD_DIR); configured with the release
#     preset whatever it is.
# -r  runs of each program and reference at the random sizes; the fastest counts (default 3).
#     Rising chains and elenco run once.
# -s  seed of the generated inputs (default 1).
# -q  quick: only the two smaller sizes of each series; the targets at the largest size are skipped.
# Exit status: 0 when every target is met, 1 when one is missed, 2 when a run or the build fails.
set -euo pipefail

radice=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cartella=${BENCH_BUILD_DIR:-$radice/build/release}
ripetizioni=3
seme=1
rapido=0
while getopts "b:r:s:q" opzione; do
  case $opzione in
    b) cartella=$OPTARG ;;
    r) ripetizioni=$OPTARG ;;
    s) seme=$OPTARG ;;
    q) rapido=1 ;;
    *) sed -n '8,16p' "${BASH_SOURCE[0]}" >&2; exit 2 ;;
  esac
done
case $cartella in /*) ;; *) cartella=$PWD/$cartella ;; esac

# --- build -----------------------------------------------------------------------------------------
# The build's own messages are shown only when it fails.
if ! registro=$(cd "$radice" && cmake --preset release -B "$cartella" 2>&1 &&
  cmake --build "$cartella" --target main magazzino filvara elenco bench_esegui bench_genera \
    bench_rif_main bench_rif_magazzino bench_rif_filvara 2>&1); then
  echo "$registro" >&2
  exit 2
fi
bin=$cartella/bin
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT

compilatore=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$cartella/CMakeCache.txt")
echo "machine: $(nproc) CPUs, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)"
echo "compiler: $("$compilatore" --version | head -n 1), release preset, seed $seme"
echo

# --- measuring -------------------------------------------------------------------------------------
# misura <program> <input> [dir]: sets tempo (µs), memoria (KiB); fails on a non-zero status.
misura() {
  local risultato stato
  if [[ $# -gt 2 ]]; then
    risultato=$("$bin/bench_esegui" -C "$3" "$2" "$1")
  else
    risultato=$("$bin/bench_esegui" "$2" "$1")
  fi
  read -r tempo memoria stato <<<"$risultato"
  if [[ $stato != 0 ]]; then
    echo "$(basename "$1") on $(basename "$2") ended with status $stato" >&2
    exit 2
  fi
}

# migliore <program> <reference or -> <input> <runs>: the fastest of alternating runs; sets
# t_prog, m_prog, t_rif (0 without a reference).
migliore() {
  t_prog=0 m_prog=0 t_rif=0
  local i
  for ((i = 0; i < $4; i++)); do
    misura "$bin/$1" "$3"
    if ((t_prog == 0 || tempo < t_prog)); then t_prog=$tempo; fi
    if ((m_prog == 0 || memoria < m_prog)); then m_prog=$memoria; fi
    if [[ $2 != - ]]; then
      misura "$bin/$2" "$3"
      if ((t_rif == 0 || tempo < t_rif)); then t_rif=$tempo; fi
    fi
  done
}

# decimale <value × 1000>: the value with three decimals.
decimale() { printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)); }

printf '%-10s %-10s %8s %8s %10s %7s %10s %6s %10s %9s\n' program input size held "time (s)" \
  growth "ref. (s)" ratio "peak KiB" "B/value"
riga() {  # program input size held time growth ref ratio peak bytes-per-value
  printf '%-10s %-10s %8s %8s %10s %7s %10s %6s %10s %9s\n' "$@"
}

declare -A rapporto byte_valore tempo_di
t_prima=0
# serie <program> <reference or -> <generator kind> <runs> <label> <sizes...>
serie() {
  local programma=$1 riferimento=$2 tipo=$3 giri=$4 etichetta=$5
  shift 5
  local ingresso=$lavoro/$tipo-0.txt tenuti base n
  "$bin/bench_genera" "$tipo" 0 "$seme" "$ingresso" >/dev/null
  migliore "$programma" - "$ingresso" 1
  base=$m_prog
  riga "$programma" empty 0 0 "$(decimale $((t_prog / 1000)))" - - - "$m_prog" -
  t_prima=0
  for n in "$@"; do
    ingresso=$lavoro/$tipo-$n.txt
    tenuti=$("$bin/bench_genera" "$tipo" "$n" "$seme" "$ingresso")
    migliore "$programma" "$riferimento" "$ingresso" "$giri"
    local crescita=- rif=- quoto=- per_valore=$(((m_prog - base) * 1024 / tenuti))
    ((t_prima > 0)) && crescita=$(decimale $((t_prog * 1000 / t_prima)))
    if ((t_rif > 0)); then
      rif=$(decimale $((t_rif / 1000)))
      quoto=$(decimale $((t_prog * 1000 / t_rif)))
      rapporto[$programma-$n]=$((t_prog * 1000 / t_rif))
    fi
    byte_valore[$programma-$etichetta-$n]=$per_valore
    tempo_di[$programma-$etichetta-$n]=$t_prog
    riga "$programma" "$etichetta" "$n" "$tenuti" "$(decimale $((t_prog / 1000)))" "$crescita" \
      "$rif" "$quoto" "$m_prog" "$per_valore"
    t_prima=$t_prog
  done
}

# elenco reads elenco.txt in its working directory; the memory column is left out (its list holds
# one node per byte, but no target is set for it).
serie_elenco() {
  local n dir
  t_prima=0
  for n in "$@"; do
    dir=$lavoro/elenco-$n
    mkdir -p "$dir"
    "$bin/bench_genera" elenco "$n" "$seme" "$dir/elenco.txt" >/dev/null
    misura "$bin/elenco" /dev/null "$dir"
    local crescita=-
    ((t_prima > 0)) && crescita=$(decimale $((tempo * 1000 / t_prima)))
    riga elenco "text" "$((n / 1000))KB" "$n" "$(decimale $((tempo / 1000)))" "$crescita" - - \
      "$memoria" -
    t_prima=$tempo
  done
}

if ((rapido)); then
  casuali=(10000 100000) catena=(10000 30000) testi=(10000 30000)
else
  casuali=(10000 100000 1000000) catena=(10000 30000 100000) testi=(10000 30000 100000)
fi
serie main bench_rif_main main-casuale "$ripetizioni" random "${casuali[@]}"
serie main - main-crescente 1 rising "${catena[@]}"
serie magazzino bench_rif_magazzino magazzino-casuale "$ripetizioni" random "${casuali[@]}"
serie magazzino - magazzino-crescente 1 rising 32767
serie filvara bench_rif_filvara filvara "$ripetizioni" random "${casuali[@]}"
serie_elenco "${testi[@]}"

# --- targets ---------------------------------------------------------------------------------------
echo
mancati=0
obiettivo() {  # <description> <measured × 1000 or whole> <limit> <shown measured>
  local esito=met
  if (($2 > $3)); then esito=MISSED; mancati=1; fi
  printf '%-62s %10s  %s\n' "$1" "$4" "$esito"
}
for n in "${catena[@]}"; do
  t=${tempo_di[main-rising-$n]}
  echo "main rising chain of $n: completed, $(decimale $((t * 2000000 / (n * n)))) ns per visited node (time / (n^2/2))"
done
if ((rapido)); then
  echo "quick run: the targets at 10^6 entries were not checked"
  exit 0
fi
obiettivo "main 10^6 random: time at most 1.2 x std::set" "${rapporto[main-1000000]}" 1200 \
  "$(decimale "${rapporto[main-1000000]}")"
obiettivo "magazzino 10^6 random: time at most 1.2 x std::map" "${rapporto[magazzino-1000000]}" \
  1200 "$(decimale "${rapporto[magazzino-1000000]}")"
obiettivo "filvara 10^6: time at most 1.5 x std::deque" "${rapporto[filvara-1000000]}" 1500 \
  "$(decimale "${rapporto[filvara-1000000]}")"
obiettivo "main 10^6 random: at most 64 bytes per stored value" \
  "${byte_valore[main-random-1000000]}" 64 "${byte_valore[main-random-1000000]} B"
obiettivo "main rising 10^5: at most 64 bytes per stored value" \
  "${byte_valore[main-rising-100000]}" 64 "${byte_valore[main-rising-100000]} B"
obiettivo "magazzino 10^6 random: at most 64 bytes per stored code" \
  "${byte_valore[magazzino-random-1000000]}" 64 "${byte_valore[magazzino-random-1000000]} B"
obiettivo "magazzino rising 32767: at most 64 bytes per stored code" \
  "${byte_valore[magazzino-rising-32767]}" 64 "${byte_valore[magazzino-rising-32767]} B"
obiettivo "filvara 10^6: at most 112 bytes per queued value" \
  "${byte_valore[filvara-random-1000000]}" 112 "${byte_valore[filvara-random-1000000]} B"
exit "$mancati"
