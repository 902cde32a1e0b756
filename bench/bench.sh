#!/usr/bin/env bash
# Benchmark of the four programs: builds the release preset, generates seeded inputs, runs each
# program as a whole process (standard input from a file, standard output to /dev/null) beside two
# reference programs that do the same work with the standard library: one through our console layer,
# one written the usual way (std::cin >>, std::cout <<, std::endl, default stream settings). It
# runs main's rising chains beside their floor, a program that makes only the node visits the chain
# needs. It prints a table of wall time, growth from one size to the next, the ratios to the
# references, peak resident memory, the memory per stored value above the empty run and the number
# of write calls per run. Then it checks the targets and says which are met.
#
#   bench/bench.sh [-b build-dir] [-r repetitions] [-s seed] [-q]
#
# -b  build directory (default build/release, or $BENCH_BUILD_DIR); configured with the release
#     preset whatever it is.
# -r  runs of each program and reference at the random sizes; the fastest counts (default 3).
#     Rising chains run twice beside their floor; elenco runs once.
# -s  seed of the generated inputs (default 1).
# -q  quick: only the two smaller sizes of each series; the targets at 10^6 and 10^5 are skipped.
# Exit status: 0 when every target is met, 1 when one is missed, 2 when a run or the build fails.
#
# Write calls are counted by the runner from /proc/<pid>/io. Where strace is installed (Debian:
# apt-get install strace) the script also counts them with strace -c -f at the smallest size and
# says whether both counts agree.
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
    *) sed -n '11,19p' "${BASH_SOURCE[0]}" >&2; exit 2 ;;
  esac
done
case $cartella in /*) ;; *) cartella=$PWD/$cartella ;; esac

# --- build -----------------------------------------------------------------------------------------
# The build's own messages are shown only when it fails.
if ! registro=$(cd "$radice" && cmake --preset release -B "$cartella" 2>&1 &&
  cmake --build "$cartella" --target main magazzino filvara elenco bench_esegui bench_genera \
    bench_rif_main bench_rif_magazzino bench_rif_filvara bench_semplice_main \
    bench_semplice_magazzino bench_semplice_filvara bench_pavimento 2>&1); then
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
# misura <program> <input> [dir]: sets tempo (µs), memoria (KiB), scritte (write calls, -1 when
# unknown); fails on a non-zero status.
misura() {
  local risultato stato
  if [[ $# -gt 2 ]]; then
    risultato=$("$bin/bench_esegui" -C "$3" "$2" "$1")
  else
    risultato=$("$bin/bench_esegui" "$2" "$1")
  fi
  read -r tempo memoria stato scritte <<<"$risultato"
  if [[ $stato != 0 ]]; then
    echo "$(basename "$1") on $(basename "$2") ended with status $stato" >&2
    exit 2
  fi
}

# migliore <program> <layer reference or -> <plain reference or -> <input> <runs>: the fastest of
# runs taken in turn; sets t_prog, m_prog, w_prog, and t_rif, t_sem, w_sem (0 without them).
migliore() {
  t_prog=0 m_prog=0 w_prog=- t_rif=0 t_sem=0 w_sem=-
  local i
  for ((i = 0; i < $5; i++)); do
    misura "$bin/$1" "$4"
    if ((t_prog == 0 || tempo < t_prog)); then t_prog=$tempo; fi
    if ((m_prog == 0 || memoria < m_prog)); then m_prog=$memoria; fi
    w_prog=$(conto "$scritte")
    if [[ $2 != - ]]; then
      misura "$bin/$2" "$4"
      if ((t_rif == 0 || tempo < t_rif)); then t_rif=$tempo; fi
    fi
    if [[ $3 != - ]]; then
      misura "$bin/$3" "$4"
      if ((t_sem == 0 || tempo < t_sem)); then t_sem=$tempo; fi
      w_sem=$(conto "$scritte")
    fi
  done
}

conto() { if (($1 < 0)); then echo -; else echo "$1"; fi; }

# decimale <value × 1000>: the value with three decimals.
decimale() { printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)); }

formato='%-9s %-7s %8s %8s %9s %7s %9s %6s %9s %6s %9s %7s %8s %8s\n'
# shellcheck disable=SC2059
printf "$formato" program input size held "time (s)" growth "layer (s)" ratio "plain (s)" ratio \
  "peak KiB" B/value writes "pl.writes"
riga() {  # program input size held time growth layer ratio plain ratio peak bytes-per-value writes
  # shellcheck disable=SC2059
  printf "$formato" "$@"
}

declare -A rapporto_sem byte_valore tempo_di
t_prima=0
# serie <program> <layer reference or -> <plain reference or -> <generator kind> <runs> <label>
#       <sizes...>
serie() {
  local programma=$1 riferimento=$2 semplice=$3 tipo=$4 giri=$5 etichetta=$6
  shift 6
  local ingresso=$lavoro/$tipo-0.txt tenuti base n
  "$bin/bench_genera" "$tipo" 0 "$seme" "$ingresso" >/dev/null
  migliore "$programma" - - "$ingresso" 1
  base=$m_prog
  riga "$programma" empty 0 0 "$(decimale $((t_prog / 1000)))" - - - - - "$m_prog" - "$w_prog" -
  t_prima=0
  for n in "$@"; do
    ingresso=$lavoro/$tipo-$n.txt
    tenuti=$("$bin/bench_genera" "$tipo" "$n" "$seme" "$ingresso")
    migliore "$programma" "$riferimento" "$semplice" "$ingresso" "$giri"
    local crescita=- rif=- quoto=- sem=- quoto_sem=- per_valore=$(((m_prog - base) * 1024 / tenuti))
    ((t_prima > 0)) && crescita=$(decimale $((t_prog * 1000 / t_prima)))
    if ((t_rif > 0)); then
      rif=$(decimale $((t_rif / 1000)))
      quoto=$(decimale $((t_prog * 1000 / t_rif)))
    fi
    if ((t_sem > 0)); then
      sem=$(decimale $((t_sem / 1000)))
      quoto_sem=$(decimale $((t_prog * 1000 / t_sem)))
      rapporto_sem[$programma-$n]=$((t_prog * 1000 / t_sem))
    fi
    byte_valore[$programma-$etichetta-$n]=$per_valore
    tempo_di[$programma-$etichetta-$n]=$t_prog
    riga "$programma" "$etichetta" "$n" "$tenuti" "$(decimale $((t_prog / 1000)))" "$crescita" \
      "$rif" "$quoto" "$sem" "$quoto_sem" "$m_prog" "$per_valore" "$w_prog" "$w_sem"
    t_prima=$t_prog
  done
}

# main's rising chains, each run in turn with its floor (bench_pavimento), twice; the floor gets a
# row of its own below each chain.
declare -A pavimento_di
serie_catena() {
  local ingresso=$lavoro/main-crescente-0.txt base n i t_main t_pav m_main m_pav w_main w_pav
  local p_prima=0
  "$bin/bench_genera" main-crescente 0 "$seme" "$ingresso" >/dev/null
  migliore main - - "$ingresso" 1
  base=$m_prog
  riga main empty 0 0 "$(decimale $((t_prog / 1000)))" - - - - - "$m_prog" - "$w_prog" -
  t_prima=0
  for n in "$@"; do
    ingresso=$lavoro/main-crescente-$n.txt
    "$bin/bench_genera" main-crescente "$n" "$seme" "$ingresso" >/dev/null
    t_main=0 t_pav=0
    for ((i = 0; i < 2; i++)); do
      misura "$bin/main" "$ingresso"
      if ((t_main == 0 || tempo < t_main)); then t_main=$tempo m_main=$memoria; fi
      w_main=$(conto "$scritte")
      misura "$bin/bench_pavimento" "$ingresso"
      if ((t_pav == 0 || tempo < t_pav)); then t_pav=$tempo m_pav=$memoria; fi
      w_pav=$(conto "$scritte")
    done
    local crescita=- crescita_pav=- per_valore=$(((m_main - base) * 1024 / n))
    ((t_prima > 0)) && crescita=$(decimale $((t_main * 1000 / t_prima)))
    ((p_prima > 0)) && crescita_pav=$(decimale $((t_pav * 1000 / p_prima)))
    byte_valore[main-rising-$n]=$per_valore
    tempo_di[main-rising-$n]=$t_main
    pavimento_di[$n]=$t_pav
    riga main rising "$n" "$n" "$(decimale $((t_main / 1000)))" "$crescita" - - - - "$m_main" \
      "$per_valore" "$w_main" -
    riga floor rising "$n" "$n" "$(decimale $((t_pav / 1000)))" "$crescita_pav" - - - - "$m_pav" \
      - "$w_pav" -
    t_prima=$t_main p_prima=$t_pav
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
    riga elenco "text" "$((n / 1000))KB" "$n" "$(decimale $((tempo / 1000)))" "$crescita" - - - - \
      "$memoria" - "$(conto "$scritte")" -
    t_prima=$tempo
  done
}

# The write calls once more, counted by strace at the smallest size, where it is installed.
controllo_strace() {
  if ! command -v strace >/dev/null; then
    echo "write calls: counted from /proc/<pid>/io (strace not installed, no second count)"
    return
  fi
  local programma ingresso conteggio esito=agree
  local -a voci=()
  for programma in main bench_semplice_main magazzino bench_semplice_magazzino filvara \
    bench_semplice_filvara; do
    case $programma in
      *main) ingresso=$lavoro/main-casuale-$1.txt ;;
      *magazzino) ingresso=$lavoro/magazzino-casuale-$1.txt ;;
      *) ingresso=$lavoro/filvara-$1.txt ;;
    esac
    strace -f -c -e trace=write -o "$lavoro/strace.txt" "$bin/$programma" <"$ingresso" >/dev/null
    conteggio=$(awk '$NF == "write" { print $4 }' "$lavoro/strace.txt")
    misura "$bin/$programma" "$ingresso"
    [[ ${conteggio:-0} == "$scritte" ]] || esito=DISAGREE
    voci+=("$programma ${conteggio:-0}/$scritte")
  done
  echo "write calls at $1 entries, strace -c -f / own count: ${voci[*]}: $esito"
}

if ((rapido)); then
  casuali=(10000 100000) catena=(10000 30000) testi=(10000 30000)
else
  casuali=(10000 100000 1000000) catena=(10000 30000 100000) testi=(10000 30000 100000)
fi
serie main bench_rif_main bench_semplice_main main-casuale "$ripetizioni" random "${casuali[@]}"
serie_catena "${catena[@]}"
serie magazzino bench_rif_magazzino bench_semplice_magazzino magazzino-casuale "$ripetizioni" \
  random "${casuali[@]}"
serie magazzino - - magazzino-crescente 1 rising 32767
serie filvara bench_rif_filvara bench_semplice_filvara filvara "$ripetizioni" random "${casuali[@]}"
serie_elenco "${testi[@]}"

# --- targets ---------------------------------------------------------------------------------------
echo
controllo_strace "${casuali[0]}"
for n in "${catena[@]}"; do
  t=${tempo_di[main-rising-$n]} f=${pavimento_di[$n]}
  echo "main rising chain of $n: $(decimale $((t * 2000000 / (n * n)))) ns per visited node," \
    "floor $(decimale $((f * 2000000 / (n * n)))) ns (time / (n^2/2)):" \
    "$(decimale $((t * 1000 / f))) x floor"
done
echo
mancati=0
obiettivo() {  # <description> <measured × 1000 or whole> <limit> <shown measured>
  local esito=met
  if (($2 > $3)); then esito=MISSED; mancati=1; fi
  printf '%-62s %10s  %s\n' "$1" "$4" "$esito"
}
volte() {  # <description> <measured × 1000> <limit × 1000>
  obiettivo "$1" "$2" "$3" "$(decimale "$2")"
}
byte() {  # <description> <bytes> <limit>
  obiettivo "$1" "$2" "$3" "$2 B"
}
volte "main rising 3*10^4: time at most 1.3 x its floor" \
  $((tempo_di[main-rising-30000] * 1000 / pavimento_di[30000])) 1300
if ((rapido)); then
  echo "quick run: the targets at 10^6 and 10^5 entries were not checked"
  exit "$mancati"
fi
volte "main rising 10^5: time at most 1.3 x its floor" \
  $((tempo_di[main-rising-100000] * 1000 / pavimento_di[100000])) 1300
volte "main 10^6 random: time at most 0.75 x plain std::set" "${rapporto_sem[main-1000000]}" 750
volte "magazzino 10^6 random: time at most 0.25 x plain std::map" \
  "${rapporto_sem[magazzino-1000000]}" 250
volte "filvara 10^6: time at most 0.5 x plain std::deque" "${rapporto_sem[filvara-1000000]}" 500
byte "main 10^6 random: at most 64 bytes per stored value" "${byte_valore[main-random-1000000]}" 64
byte "main rising 10^5: at most 64 bytes per stored value" "${byte_valore[main-rising-100000]}" 64
byte "magazzino 10^6 random: at most 64 bytes per stored code" \
  "${byte_valore[magazzino-random-1000000]}" 64
byte "magazzino rising 32767: at most 64 bytes per stored code" \
  "${byte_valore[magazzino-rising-32767]}" 64
byte "filvara 10^6: at most 112 bytes per queued value" "${byte_valore[filvara-random-1000000]}" 112
exit "$mancati"
