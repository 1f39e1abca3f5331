#!/usr/bin/env bash
# Renders a set of classic scenes with two persplot-cli builds and compares
# the pictures, exit statuses and messages byte for byte. Run it before landing any
# change near the classic path:
#   scripts/compare-classic.sh OLD/persplot-cli NEW/persplot-cli
set -uo pipefail
old=$1
new=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

scenes=(
  ""
  "--edges"
  "--fix-y2"
  "--formula=sin(x)*cos(y) --edges"
  "--formula=x^2-y^2"
  "--formula=3*exp(-4*(x^2+y^2)) --alfa=250 --x1=-4 --x2=4 --y1=-4 --fix-y2"
  "--alfa=120 --beta=60 --edges"
  "--alfa=200 --beta=10"
  "--alfa=300 --beta=45 --edges"
  "--alfa=90 --beta=30"
  "--alfa=180"
  "--alfa=270"
  "--alfa=360"
  "--alfa=-30"
  "--alfa=0"
  "--beta=0"
  "--beta=90"
  "--beta=-30 --beta-light=-30"
  "--formula=ln(y+1)"
  "--formula=sqrt(1-x^2-y^2)"
  "--formula=1/x"
  "--formula=sin(x"
  "--formula=exp(1000)"
  "--segm-x=0"
  "--segm-x=0.5"
  "--segm-y=-5"
  "--segm-x=100 --segm-y=80 --edges"
  "--segm-x=7 --segm-y=3 --bound-x1=-5 --bound-x2=1"
  "--x2=1e39"
  "--d=2 --edges"
  "--d=50 --x1=-1 --x2=1 --y1=-1 --y2=1"
  "--formula=x*y --alfa-light=200 --beta-light=-10"
  "--formula=fa(3)+z+k"
  "--formula=0,5*x --d=7,5 --segm-x=3.5x"
  "--formula=1.0000000000000002^1000000"
  "--fix-y2 --x2=1e400"
)

first_message() {
  grep -v '^persplot-cli: warning: ' "$1" | head -n 1
}

# The same, without the English meaning a newer build writes after the
# Czech message (`Dělení nulou — division by zero`): the message itself
# stays exact.
first_message_as_written() {
  first_message "$1" | sed 's/ — .*$//'
}

failures=0
for i in "${!scenes[@]}"; do
  read -r -a args <<<"${scenes[$i]}"
  "$old" render "${args[@]}" -o "$work/old$i.ppm" >"$work/old$i.out" 2>&1
  old_status=$?
  "$new" render "${args[@]}" -o "$work/new$i.ppm" >"$work/new$i.out" 2>&1
  new_status=$?
  # The picture, the exit status and the message (the first line of stderr
  # that is not a warning about a field text, as written).
  if [[ $old_status != "$new_status" ]] || ! cmp -s "$work/old$i.ppm" "$work/new$i.ppm" ||
     [[ "$(first_message_as_written "$work/old$i.out")" != \
        "$(first_message_as_written "$work/new$i.out")" ]]; then
    echo "DIFFERS: render ${scenes[$i]} (exit $old_status -> $new_status)"
    failures=$((failures + 1))
  fi
done
echo "${#scenes[@]} classic scenes compared, $failures differ"
[[ $failures == 0 ]]
