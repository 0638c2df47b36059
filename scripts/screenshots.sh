#!/usr/bin/env bash
# Makes the user guide's pictures again: runs Velmora under Xvfb with openbox on a freshly seeded data
# folder holding an example calculation, opens each window the guide shows and saves it as
# docs/guide/<language>/images/<name>.png, at most 1024x700 and optimized.
#   scripts/screenshots.sh [sv|en]        (sv by default)
# The language is the data folder's country letter (S or E), which the program starts in. Needs
# the built programs in build/ (or $BUILD_DIR) and the Debian packages xvfb, openbox, imagemagick and
# optipng; it offers the apt-get line when one is missing. DISPLAY_NUMBER (94) picks the X display.
#
# The program takes each picture itself: with VELMORA_SCREENSHOT="NAME FILE" it triggers the main
# menu's item or clicks the main window's button NAME once it is up, saves the window that opened
# to FILE and quits (src/app/screenshot.h).
set -euo pipefail
cd "$(dirname "$0")/.."
language=${1:-sv}
case $language in
    sv) country=S ;;
    en) country=E ;;
    *) echo "usage: scripts/screenshots.sh [sv|en]" >&2; exit 2 ;;
esac
build=${BUILD_DIR:-build}
velmora=$build/src/app/velmora
cli=$build/src/cli/velmora-cli
for program in "$velmora" "$cli"; do
    [ -x "$program" ] || { echo "screenshots: $program is missing; build first (scripts/setup.sh)" >&2; exit 1; }
done
missing=()
for tool in Xvfb:xvfb openbox:openbox convert:imagemagick optipng:optipng; do
    command -v "${tool%%:*}" >/dev/null || missing+=("${tool#*:}")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "screenshots: needs ${missing[*]}: apt-get install ${missing[*]}" >&2
    exit 1
fi

work=$(mktemp -d)
display=:${DISPLAY_NUMBER:-94}
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

"$cli" --data-dir "$work/data" init >/dev/null
printf '%s\r\n' "$country" >"$work/data/country.txt"
# The example: one day of four meals, as the guide's pages describe them.
{
    printf '199\r\n2026-12-01\r\nflera maltider\r\n'
    for _ in 1 2 3 4 5 6 7 8 9; do printf 'reserv\r\n'; done
    printf '%s\r\n' 10027 35.0/35@dl 10060 206.0/103@dl 10201 125.0/125@st 10001 24.0/12@skiva \
        10083 20.0/10@skiva '*0/0' \
        10155 150.0/100@st 10048 150.0/150@port 10259 100.0/100@port '*0/1' \
        10163 125.0/125@port 10052 200.0/200@port 10246 100.0/100@st '*0/2' \
        10202 150.0/150@st 10066 200.0/100@dl '*0/3'
} >"$work/exempel.diet"

out=docs/guide/$language/images
mkdir -p "$out"
# picture name, then the menu item or button that opens its window.
shots=(
    form1:Form1 norm:Standardnormer1 person:Personlignorm1 harris:HarrisBenedikt1 aktiv:Aktiviteter1
    siffror:ButtonVisaSiffror energicirkel:ButtonEnergiCirkel fett:ButtonFett toppen:Nringstoppen1
    kokbok:Kokbok2 jamfor:Jamforberakningar1 egna:Egna1 utskrift:Utskrift21 inst:Instllningar1
    hjalp:Hjlp1
)
failed=0
for shot in "${shots[@]}"; do
    name=${shot%%:*} opener=${shot#*:}
    if ! DISPLAY=$display VELMORA_SCREENSHOT="$opener $work/$name.png" timeout 60 \
        "$velmora" --data-dir "$work/data" "$work/exempel.diet" >/dev/null 2>"$work/$name.err"; then
        echo "screenshots: $name ($opener) failed: $(head -n 1 "$work/$name.err")" >&2
        failed=1
        continue
    fi
    convert "$work/$name.png" -resize '1024x700>' -strip "$out/$name.png"
    optipng -quiet -o2 "$out/$name.png"
    echo "$out/$name.png"
done
exit $failed
