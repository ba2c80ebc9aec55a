#!/usr/bin/env bash
# Every puzzle of the shared corpus gets the verdict its manifest holds (counted by two SAT solvers), and
# line logic alone solves exactly the ones the manifest says it does; the solution shown for a unique
# .dat puzzle is the picture in its file's bytes.
# usage: corpus_agreement.sh TESELKA_CHECK CORPUS_DIR
set -uo pipefail

bin=$1
corpus=$2
failures=0
checked=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The picture in a .dat file's bytes as rows of # and .: cells are column-major.
dat_rows() {
  awk -F'"' 'NR == 1 {
    split($1, a, ","); n = a[1] + 0; cells = $2
    for (y = 0; y < n; y++) {
      row = ""
      for (x = 0; x < n; x++) row = row (substr(cells, x * n + y + 1, 1) == "1" ? "#" : ".")
      print row
    }
  }' "$1"
}

# check FILE WANT_VERDICT WANT_LINE_LOGIC
check() {
  local file=$1 want=$2 want_line=$3 out verdict line_logic
  checked=$((checked + 1))
  # Verdicts, not speed, are checked here (the benchmarks measure speed): a generous limit, so a loaded machine
  # does not turn a slow answer into an undecided one.
  out=$("$bin" --show --time-limit 120 "$file" 2>&1)
  verdict=$(head -1 <<<"$out" | sed -E 's/^[^:]*: ([a-z]+).*/\1/')
  if [ "$verdict" != "$want" ]; then
    fail "$file: got [$(head -1 <<<"$out")], want $want"
    return
  fi
  case "$(head -1 <<<"$out")" in *": $want, line logic, "*) line_logic=1 ;; *) line_logic=0 ;; esac
  [ "$line_logic" = "$want_line" ] || fail "$file: line logic alone solves it: got $line_logic, want $want_line"
  if [ "$want" = unique ] && [ "${file##*.}" = dat ]; then
    [ "$(sed -n '2,/^$/p' <<<"$out" | sed '/^$/d')" = "$(dat_rows "$file")" ] ||
      fail "$file: the solution shown is not the file's picture"
  fi
}

[ -f "$corpus/manifest.csv" ] || { echo "FAIL: no $corpus/manifest.csv" >&2; exit 1; }
while IFS=, read -r name width height kind solutions line_solvable class; do
  [ "$name" = name ] && continue
  case "$solutions" in
    1) want=unique ;;
    2+) want=multiple ;;
    0) want=none ;;
    *) fail "$name: manifest count '$solutions'"; continue ;;
  esac
  # Line logic "solves" only a unique puzzle.
  [ "$want" = unique ] && want_line=$line_solvable || want_line=0
  [ -f "$corpus/non/$name.non" ] || fail "$name: no $name.non"
  check "$corpus/non/$name.non" "$want" "$want_line"
  [ -f "$corpus/dat/$name.dat" ] && check "$corpus/dat/$name.dat" "$want" "$want_line"
done <"$corpus/manifest.csv"

expected=$(($(wc -l <"$corpus/manifest.csv") - 1 + $(find "$corpus/dat" -name '*.dat' | wc -l)))
[ "$checked" -eq "$expected" ] || fail "$checked files checked, want $expected"
if [ "$failures" -ne 0 ]; then
  echo "$failures of $checked files disagree with the manifest" >&2
  exit 1
fi
echo "all $checked files agree with the manifest"
