#!/usr/bin/env bash
# The grade against the peers' own measures on the shared corpus: Spearman's rank correlation between
# teselka-check's grade (its tier, then its work within the tier) and pbnsolve's difficulty score
# (pbnsolve -h), and the agreement with picross-solver's LINE / BRANCH class, over the puzzles with one
# solution. Each peer runs directly, one process per puzzle.
# usage: bench/grade_vs_peers.sh [BUILD_DIR]   (after ninja -C BUILD_DIR teselka-check)
# Environment: PEERS the peers' folder (default ../shared/peers beside the repository), CORPUS the corpus.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
peers=${PEERS:-$root/../shared/peers}
[ -d "$peers" ] || peers=/work/shared/peers
corpus=${CORPUS:-$root/tests/data/corpus}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -F, 'NR > 1 && $5 == "1" { print $1 }' "$corpus/manifest.csv" | while read -r name; do
  f=$corpus/non/$name.non
  ours=$("$build/tools/check/teselka-check" --json "$f" | python3 -c '
import json, sys
j = json.loads(sys.stdin.readline())
print(j.get("tier") or "-", j.get("work") if j.get("work") is not None else "-", j.get("grade") or "-")')
  pbn=$(timeout 60 "$peers/bin/pbnsolve" -fnon -h "$f" 2>/dev/null | sed -n 's:.*<difficulty>\([0-9]*\)</difficulty>.*:\1:p')
  pic=$(timeout 60 "$peers/bin/picross_solver_cli" --validation "$f" 2>/dev/null | awk -F, 'NR == 2 { print $5 }')
  echo "$name $ours ${pbn:--} ${pic:--}"
done >"$work/table"

python3 - "$work/table" <<'PY'
import sys
rows = [l.split() for l in open(sys.argv[1])]
print(f"{'puzzle':24} {'tier':>4} {'work':>6} {'grade':18} {'pbnsolve':>8} picross-solver")
for r in rows:
    print(f"{r[0]:24} {r[1]:>4} {r[2]:>6} {r[3]:18} {r[4]:>8} {r[5]}")
def ranks(xs):
    order = sorted(range(len(xs)), key=lambda i: xs[i])
    rk = [0.0] * len(xs)
    i = 0
    while i < len(order):
        j = i
        while j + 1 < len(order) and xs[order[j + 1]] == xs[order[i]]:
            j += 1
        for k in range(i, j + 1):
            rk[order[k]] = (i + j) / 2 + 1
        i = j + 1
    return rk
def spearman(a, b):
    ra, rb = ranks(a), ranks(b)
    n = len(a)
    ma, mb = sum(ra) / n, sum(rb) / n
    cov = sum((x - ma) * (y - mb) for x, y in zip(ra, rb))
    va = sum((x - ma) ** 2 for x in ra) ** 0.5
    vb = sum((y - mb) ** 2 for y in rb) ** 0.5
    return cov / (va * vb) if va and vb else float("nan")
both = [r for r in rows if r[1] != "-" and r[4] != "-"]
score = [(int(r[1]), float(r[2])) for r in both]
level = [int(r[1]) * 2 + (1 if int(r[1]) == 2 and float(r[2]) > 0.25 else 0) for r in both]
pbn = [int(r[4]) for r in both]
print(f"\nunique puzzles graded by both: {len(both)}")
print(f"Spearman (tier, work) vs pbnsolve difficulty: {spearman(score, pbn):.2f}")
print(f"Spearman grade (5 levels) vs pbnsolve difficulty: {spearman(level, pbn):.2f}")
cls = [r for r in rows if r[1] != "-" and r[5] in ("LINE", "BRANCH")]
agree = sum((int(r[1]) <= 2) == (r[5] == "LINE") for r in cls)
print(f"tiers 1-2 against picross-solver LINE, tiers 3-4 against BRANCH: {agree} of {len(cls)} agree")
PY
