#!/usr/bin/env bash
# Benchmark of the four programs: builds the release preset, generates seeded inputs, runs each
# program as a whole process (standard input from a file, standard output to /dev/null) beside two
# reference programs that do the same work with the standard library: one through our console layer,
# one written the usual way (std::cin >>, std::cout <<, std::endl, default stream settings), and
# beside a limit program that does the program's work with the same nodes, written for speed alone
# (its output is checked identical to the program's before anything is timed). It runs main's
# rising chains beside their floor, a program that makes only the node visits the chain needs. It
# prints a table of wall time, growth from one size to the next, the ratios to the references and
# to the limit, peak resident memory, the memory per stored value above the empty run and the
# number of write calls per run; it checks the targets and says which are met, and draws the time
# per value against the number of values in an SVG file (with gnuplot, where it is installed).
#
#   bench/bench.sh [-b build-dir] [-r repetitions] [-s seed] [-q]
#
# -b  build directory (default build/release, or $BENCH_BUILD_DIR); configured with the release
#     preset whatever it is.
# -r  runs of each program and reference at the random sizes; the fastest counts (default 3).
#     Rising chains run twice beside their floor; elenco runs once.
# -s  seed of the generated inputs (default 1).
# -q  quick: no 10^7 entries and no rising chain of 10^5; the targets there are skipped.
# Exit status: 0 when every target is met, 1 when one is missed, 2 when a run, a check of the limit
# programs' output or the build fails.
#
# The inputs are kept in <build-dir>/bench-ingressi (about 100 MB each at 10^7 entries) and made
# again only when missing; the plot is <build-dir>/crescita.svg, its data <build-dir>/crescita.dat.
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
    *) sed -n '14,23p' "${BASH_SOURCE[0]}" >&2; exit 2 ;;
  esac
done
case $cartella in /*) ;; *) cartella=$PWD/$cartella ;; esac

# --- build -----------------------------------------------------------------------------------------
# The build's own messages are shown only when it fails.
if ! registro=$(cd "$radice" && cmake --preset release -B "$cartella" 2>&1 &&
  cmake --build "$cartella" --target main magazzino filvara elenco bench_esegui bench_genera \
    bench_rif_main bench_rif_magazzino bench_rif_filvara bench_semplice_main \
    bench_semplice_magazzino bench_semplice_filvara bench_pavimento bench_limite_main \
    bench_limite_magazzino bench_limite_filvara 2>&1); then
  echo "$registro" >&2
  exit 2
fi
bin=$cartella/bin
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
ingressi=$cartella/bench-ingressi
mkdir -p "$ingressi"

# genera <kind> <n> <file>: the input, made only when it is not there yet; prints the values held.
genera() {
  if [[ ! -s $3 || ! -s $3.tenuti ]]; then
    "$bin/bench_genera" "$1" "$2" "$seme" "$3" >"$3.tenuti"
  fi
  cat "$3.tenuti"
}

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

# migliore <program> <layer reference or -> <plain reference or -> <limit or -> <input> <runs>:
# the fastest of runs taken in turn; sets t_prog, m_prog, w_prog, t_rif, t_sem, w_sem and t_lim (0
# or - without them).
migliore() {
  t_prog=0 m_prog=0 w_prog=- t_rif=0 t_sem=0 w_sem=- t_lim=0
  local i
  for ((i = 0; i < $6; i++)); do
    misura "$bin/$1" "$5"
    if ((t_prog == 0 || tempo < t_prog)); then t_prog=$tempo; fi
    if ((m_prog == 0 || memoria < m_prog)); then m_prog=$memoria; fi
    w_prog=$(conto "$scritte")
    if [[ $4 != - ]]; then
      misura "$bin/$4" "$5"
      if ((t_lim == 0 || tempo < t_lim)); then t_lim=$tempo; fi
    fi
    if [[ $2 != - ]]; then
      misura "$bin/$2" "$5"
      if ((t_rif == 0 || tempo < t_rif)); then t_rif=$tempo; fi
    fi
    if [[ $3 != - ]]; then
      misura "$bin/$3" "$5"
      if ((t_sem == 0 || tempo < t_sem)); then t_sem=$tempo; fi
      w_sem=$(conto "$scritte")
    fi
  done
}

# stessibyte <program> <limit> <input>: fails unless both end with status 0 and write the same
# bytes on standard output and on standard error.
stessibyte() {
  local a b
  a=$(set -o pipefail; "$bin/$1" <"$3" 2>"$lavoro/err-$1" | sha1sum) || {
    echo "$1 failed on $(basename "$3")" >&2
    exit 2
  }
  b=$(set -o pipefail; "$bin/$2" <"$3" 2>"$lavoro/err-$2" | sha1sum) || {
    echo "$2 failed on $(basename "$3")" >&2
    exit 2
  }
  if [[ $a != "$b" ]] || ! cmp -s "$lavoro/err-$1" "$lavoro/err-$2"; then
    echo "$2 does not write what $1 writes on $(basename "$3")" >&2
    exit 2
  fi
}

conto() { if (($1 < 0)); then echo -; else echo "$1"; fi; }

# decimale <value × 1000>: the value with three decimals.
decimale() { printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)); }

formato='%-9s %-7s %8s %8s %9s %7s %9s %6s %9s %6s %9s %6s %9s %7s %8s %8s\n'
# shellcheck disable=SC2059
printf "$formato" program input size held "time (s)" growth "layer (s)" ratio "plain (s)" ratio \
  "limit (s)" ratio "peak KiB" B/value writes "pl.writes"
# riga <program> <input> <size> <held> <time> <growth> <layer> <ratio> <plain> <ratio> <limit>
#      <ratio> <peak> <bytes per value> <writes> <plain writes>
riga() {
  # shellcheck disable=SC2059
  printf "$formato" "$@"
}

declare -A rapporto_sem rapporto_lim byte_valore tempo_di
t_prima=0
# The plot's data: one line per series and size, the time per value in nanoseconds.
grafico=$cartella/crescita.dat
: >"$grafico"
punto() {  # <series> <n> <time µs>
  echo "$1 $2 $(($3 * 1000 / $2))" >>"$grafico"
}
# serie <program> <layer reference or -> <plain reference or -> <limit or -> <generator kind>
#       <runs> <label> <sizes...>
serie() {
  local programma=$1 riferimento=$2 semplice=$3 limite=$4 tipo=$5 giri=$6 etichetta=$7
  shift 7
  local ingresso=$ingressi/$tipo-0-$seme.txt tenuti base n
  genera "$tipo" 0 "$ingresso" >/dev/null
  [[ $limite == - ]] || stessibyte "$programma" "$limite" "$ingresso"
  migliore "$programma" - - - "$ingresso" 1
  base=$m_prog
  riga "$programma" empty 0 0 "$(decimale $((t_prog / 1000)))" - - - - - - - "$m_prog" - \
    "$w_prog" -
  t_prima=0
  for n in "$@"; do
    ingresso=$ingressi/$tipo-$n-$seme.txt
    tenuti=$(genera "$tipo" "$n" "$ingresso")
    [[ $limite == - ]] || stessibyte "$programma" "$limite" "$ingresso"
    migliore "$programma" "$riferimento" "$semplice" "$limite" "$ingresso" "$giri"
    local crescita=- rif=- quoto=- sem=- quoto_sem=- lim=- quoto_lim=-
    local per_valore=$(((m_prog - base) * 1024 / tenuti))
    ((t_prima > 0)) && crescita=$(decimale $((t_prog * 1000 / t_prima)))
    if ((t_rif > 0)); then
      rif=$(decimale $((t_rif / 1000)))
      quoto=$(decimale $((t_prog * 1000 / t_rif)))
    fi
    if ((t_sem > 0)); then
      sem=$(decimale $((t_sem / 1000)))
      quoto_sem=$(decimale $((t_prog * 1000 / t_sem)))
      rapporto_sem[$programma-$n]=$((t_prog * 1000 / t_sem))
      punto "$programma-plain" "$n" "$t_sem"
    fi
    if ((t_lim > 0)); then
      lim=$(decimale $((t_lim / 1000)))
      quoto_lim=$(decimale $((t_prog * 1000 / t_lim)))
      rapporto_lim[$programma-$n]=$((t_prog * 1000 / t_lim))
      [[ $etichetta == random ]] && punto "$programma-limit" "$n" "$t_lim"
    fi
    [[ $etichetta == random ]] && punto "$programma" "$n" "$t_prog"
    byte_valore[$programma-$etichetta-$n]=$per_valore
    tempo_di[$programma-$etichetta-$n]=$t_prog
    riga "$programma" "$etichetta" "$n" "$tenuti" "$(decimale $((t_prog / 1000)))" "$crescita" \
      "$rif" "$quoto" "$sem" "$quoto_sem" "$lim" "$quoto_lim" "$m_prog" "$per_valore" "$w_prog" \
      "$w_sem"
    t_prima=$t_prog
  done
}

# main's rising chains, each run in turn with its floor (bench_pavimento), twice; the floor gets a
# row of its own below each chain.
declare -A pavimento_di
serie_catena() {
  local ingresso=$ingressi/main-crescente-0-$seme.txt base n i t_main t_pav m_main m_pav w_main
  local w_pav p_prima=0
  genera main-crescente 0 "$ingresso" >/dev/null
  migliore main - - - "$ingresso" 1
  base=$m_prog
  riga main empty 0 0 "$(decimale $((t_prog / 1000)))" - - - - - - - "$m_prog" - "$w_prog" -
  t_prima=0
  for n in "$@"; do
    ingresso=$ingressi/main-crescente-$n-$seme.txt
    genera main-crescente "$n" "$ingresso" >/dev/null
    stessibyte main bench_limite_main "$ingresso"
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
    punto main-rising "$n" "$t_main"
    riga main rising "$n" "$n" "$(decimale $((t_main / 1000)))" "$crescita" - - - - - - \
      "$m_main" "$per_valore" "$w_main" -
    riga floor rising "$n" "$n" "$(decimale $((t_pav / 1000)))" "$crescita_pav" - - - - - - \
      "$m_pav" - "$w_pav" -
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
      - - "$memoria" - "$(conto "$scritte")" -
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
      *main) ingresso=$ingressi/main-casuale-$1-$seme.txt ;;
      *magazzino) ingresso=$ingressi/magazzino-casuale-$1-$seme.txt ;;
      *) ingresso=$ingressi/filvara-$1-$seme.txt ;;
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
  casuali=(10000 100000 1000000) catena=(10000 30000) testi=(10000 30000)
else
  casuali=(10000 100000 1000000 10000000) catena=(10000 30000 100000) testi=(10000 30000 100000)
fi
serie main bench_rif_main bench_semplice_main bench_limite_main main-casuale "$ripetizioni" random \
  "${casuali[@]}"
serie_catena "${catena[@]}"
serie magazzino bench_rif_magazzino bench_semplice_magazzino bench_limite_magazzino \
  magazzino-casuale "$ripetizioni" random "${casuali[@]}"
serie magazzino - - bench_limite_magazzino magazzino-crescente 1 rising 32767
serie filvara bench_rif_filvara bench_semplice_filvara bench_limite_filvara filvara "$ripetizioni" \
  random "${casuali[@]}"
serie_elenco "${testi[@]}"

# --- the plot --------------------------------------------------------------------------------------
# Time per value against the number of values, both axes logarithmic: a flat line is linear time,
# a slow rise n log n, a line that rises a decade per decade the rising chain's n^2.
disegna() {
  local svg=$cartella/crescita.svg
  if ! command -v gnuplot >/dev/null; then
    echo "plot: not drawn, gnuplot is not installed (Debian: apt-get install gnuplot-nox);" \
      "its data is in $grafico"
    return
  fi
  local nome linee=() colore titolo stile
  for nome in main main-limit main-plain main-rising magazzino magazzino-limit magazzino-plain \
    filvara filvara-limit filvara-plain; do
    grep -q "^$nome " "$grafico" || continue
    case $nome in
      main*) colore='#1f77b4' ;;
      magazzino*) colore='#2ca02c' ;;
      *) colore='#d62728' ;;
    esac
    case $nome in
      *-limit) stile='dt 2 lw 1.5 pt 6' titolo="${nome%-limit}, limit program" ;;
      *-plain) stile='dt 3 lw 1.5 pt 4' titolo="${nome%-plain}, plain standard library" ;;
      *-rising) stile='lw 2 pt 9' titolo='main, rising chain' colore='#9467bd' ;;
      *) stile='lw 2 pt 7' titolo=$nome ;;
    esac
    linee+=("'< grep \"^$nome \" $grafico' using 2:3 with linespoints $stile lc rgb '$colore' title '$titolo'")
  done
  local elenco
  elenco=$(IFS=,; echo "${linee[*]}")
  if gnuplot 2>"$lavoro/gnuplot.txt" <<GNUPLOT; then
set terminal svg size 960,560 dynamic enhanced font 'sans,12' background '#ffffff'
set output '$svg'
set title 'Time per value against the number of values (fastest of $ripetizioni runs, seed $seme)'
set xlabel 'values read'
set ylabel 'time per value (ns)'
set logscale xy
set format x '10^{%L}'
set grid xtics ytics mxtics mytics lc rgb '#dddddd'
set key outside right top Left reverse samplen 3
plot $elenco
GNUPLOT
    echo "plot: $svg"
  else
    echo "plot: gnuplot failed:" >&2
    cat "$lavoro/gnuplot.txt" >&2
  fi
}

# --- targets ---------------------------------------------------------------------------------------
echo
disegna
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
((rapido)) || volte "main rising 10^5: time at most 1.3 x its floor" \
  $((tempo_di[main-rising-100000] * 1000 / pavimento_di[100000])) 1300
for n in 1000000 10000000; do
  ((rapido && n > 1000000)) && continue
  e=$((n == 1000000 ? 6 : 7))
  volte "main 10^$e random: time at most 1.1 x its limit program" "${rapporto_lim[main-$n]}" 1100
  volte "magazzino 10^$e random: time at most 1.1 x its limit program" \
    "${rapporto_lim[magazzino-$n]}" 1100
  volte "filvara 10^$e: time at most 1.1 x its limit program" "${rapporto_lim[filvara-$n]}" 1100
done
volte "main 10^6 random: time at most 0.75 x plain std::set" "${rapporto_sem[main-1000000]}" 750
volte "magazzino 10^6 random: time at most 0.25 x plain std::map" \
  "${rapporto_sem[magazzino-1000000]}" 250
volte "filvara 10^6: time at most 0.5 x plain std::deque" "${rapporto_sem[filvara-1000000]}" 500
byte "main 10^6 random: at most 64 bytes per stored value" "${byte_valore[main-random-1000000]}" 64
((rapido)) ||
  byte "main rising 10^5: at most 64 bytes per stored value" "${byte_valore[main-rising-100000]}" 64
byte "magazzino 10^6 random: at most 64 bytes per stored code" \
  "${byte_valore[magazzino-random-1000000]}" 64
byte "magazzino rising 32767: at most 64 bytes per stored code" \
  "${byte_valore[magazzino-rising-32767]}" 64
byte "filvara 10^6: at most 112 bytes per queued value" "${byte_valore[filvara-random-1000000]}" 112
if ((rapido)); then
  echo "quick run: the targets at 10^7 entries and on the rising chain of 10^5 were not checked"
else
  byte "main 10^7 random: at most 64 bytes per stored value" "${byte_valore[main-random-10000000]}" 64
  byte "magazzino 10^7 random: at most 64 bytes per stored code" \
    "${byte_valore[magazzino-random-10000000]}" 64
  byte "filvara 10^7: at most 112 bytes per queued value" \
    "${byte_valore[filvara-random-10000000]}" 112
fi
exit "$mancati"
