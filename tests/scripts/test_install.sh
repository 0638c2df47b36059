#!/usr/bin/env bash
# The install as a user gets it: installs the build into a scratch root with DESTDIR, validates the
# desktop entry, the AppStream metainfo, the MIME type, the icons, the manual pages and the bash
# completion, checks that no installed file names this machine's source or build folder, and runs the
# installed programs from a copy of the prefix elsewhere, with no way back to the source tree.
#   test_install.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=$(cd "$1" && pwd) build_dir=$(cd "$2" && pwd)
app_id=se.velmora.Velmora

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
for tool in desktop-file-validate appstreamcli xmllint update-mime-database man; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
done
[ $failures -eq 0 ] || exit 1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
if ! out=$(DESTDIR=$root cmake --install "$build_dir" --prefix /usr --strip 2>&1); then
    echo "$out"
    echo "FAIL: cmake --install"
    exit 1
fi
usr=$root/usr
echo "installed files:"
(cd "$root" && find . -type f -o -type l | sed 's|^\./|/|' | sort)

for file in bin/velmora bin/velmora-cli share/velmora/nvnamn.txt share/velmora/tables/nalvex100.tsv \
    share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml share/mime/packages/velmora.xml \
    share/icons/hicolor/scalable/apps/$app_id.svg share/man/man1/velmora.1.gz share/man/man1/velmora-cli.1.gz \
    share/bash-completion/completions/velmora-cli share/doc/velmora/copyright share/doc/velmora/LICENSE; do
    [ -s "$usr/$file" ] || fail "$file was not installed"
done
# The PNG sizes, read from each file's own header (width and height at bytes 16-23).
for size in 48 64 128 256; do
    png=$usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    dims=$(od -An -tu1 -j16 -N8 "$png" 2>/dev/null | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
    [ "$dims" = "${size}x${size}" ] || fail "$png is ${dims:-missing}, not ${size}x${size}"
done

echo "--- the user guide"
# Every page of both languages as HTML, with its pictures; every link and picture of a page reaches an
# installed file, and no link still points at a Markdown page.
guide=$usr/share/doc/velmora/guide
for language in sv en; do
    for page in "$source_dir"/docs/guide/$language/*.md; do
        html=$guide/$language/$(basename "${page%.md}").html
        [ -s "$html" ] || fail "the guide's ${html#"$usr"/} was not installed"
    done
done
[ -n "$(find "$guide" -name '*.png' 2>/dev/null)" ] || fail "the guide's pictures were not installed"
while IFS= read -r html; do
    grep -q '<title>' "$html" || fail "${html#"$usr"/} has no head"
    for target in $(grep -oE '(href|src)="[^"#:]+' "$html" | sed -E 's/^(href|src)="//'); do
        [ -f "$(dirname "$html")/$target" ] || fail "${html#"$usr"/} points at $target, which is not installed"
        [[ $target != *.md ]] || fail "${html#"$usr"/} still links the Markdown page $target"
    done
    for anchor in $(grep -oE 'href="[^"#:]+\.html#[^"]+"' "$html" | sed -E 's/^href="//; s/"$//'); do
        grep -qF "id=\"${anchor#*#}\"" "$(dirname "$html")/${anchor%%#*}" ||
            fail "${html#"$usr"/} points at $anchor, a heading the page does not have"
    done
done < <(find "$guide" -name '*.html')
grep -q 'href="norms.html"' "$guide/sv/index.html" || fail "the contents do not link norms.html"
grep -q '<h2 id="harris-benedict">' "$guide/en/norms.html" || fail "headings have no ids: $(grep -m1 '<h2' "$guide/en/norms.html")"

echo "--- validators"
desktop=$usr/share/applications/$app_id.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
echo "desktop-file-validate: ${out:-no remarks}"
out=$(appstreamcli validate --no-net "$usr/share/metainfo/$app_id.metainfo.xml" 2>&1) || fail "appstreamcli: $out"
echo "appstreamcli validate --no-net: $(tail -n 1 <<<"$out")"
out=$(xmllint --noout "$usr/share/mime/packages/velmora.xml" 2>&1) || fail "xmllint: $out"
echo "xmllint: ${out:-well-formed}"
# The MIME database built from the package file: ".diet" in any letter case is our type.
cp -r "$usr/share/mime" "$scratch/mime"
update-mime-database "$scratch/mime" >/dev/null 2>&1 || fail "update-mime-database refused the MIME file"
grep -qx '[0-9]*:application/x-velmora-diet:\*\.diet' "$scratch/mime/globs2" ||
    fail "globs2 has no case-insensitive *.diet: $(grep velmora "$scratch/mime/globs2")"
grep -qx 'MimeType=application/x-velmora-diet;' "$desktop" || fail "the desktop entry does not open .diet files"
grep -qx 'Exec=velmora %f' "$desktop" || fail "the desktop entry does not hand the file to velmora"
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry names another icon"
for page in velmora velmora-cli; do
    out=$(LC_ALL=C.UTF-8 MANWIDTH=100 man --warnings -E UTF-8 -l "$usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$out" ] || fail "$page.1: $out"
done
echo "man --warnings: no warnings"

echo "--- no path of this machine"
for path in "$source_dir" "$build_dir"; do
    found=$(grep -rlF -- "$path" "$root")
    [ -z "$found" ] || fail "installed files name $path: $found"
done

# From here on the programs run from a copy of the prefix elsewhere; nothing points back.
moved=$scratch/elsewhere/velmora
mkdir -p "$scratch/elsewhere"
cp -a "$usr" "$moved"
run() { env -u VELMORA_SHIPPED_DATA -u VELMORA_HOME -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/share" "$@"; }

echo "--- the installed programs"
out=$(run "$moved/bin/velmora" --version 2>&1) && grep -qx "Velmora [0-9.]*" <<<"$out" ||
    fail "velmora --version without a display: $out"
echo "velmora --version: $out"
out=$(run "$moved/bin/velmora" --help 2>&1) && grep -q "^Användning: velmora" <<<"$out" ||
    fail "velmora --help without a display: $out"
# --help names the installed guide, and the guide is where it says.
page=$(grep -oE '/usr/share/doc/velmora/guide/sv/index.html' <<<"$out")
[ -n "$page" ] && [ -s "$root$page" ] || fail "velmora --help names no installed guide: $out"

data=$scratch/data
out=$(run "$moved/bin/velmora-cli" --data-dir "$data" init 2>&1) || fail "velmora-cli init: $out"
[ -s "$data/tables.sqlite" ] && [ -s "$data/nvnamn.txt" ] || fail "init did not seed $data: $out"
# Two decilitres of milk (a food of the shipped national table) on the first day's breakfast.
{
    printf '199\r\n2026-12-13\r\nmjölk\r\n'
    for i in $(seq 9); do printf 'reserv\r\n'; done
    printf '10059\r\n206.0/103@dl\r\n'
    for meal in $(seq 0 8); do printf '*0/%d\r\n' "$meal"; done
} >"$scratch/mjolk.diet"
out=$(run "$moved/bin/velmora-cli" --data-dir "$data" totals "$scratch/mjolk.diet" 2>&1) ||
    fail "velmora-cli totals: $out"
grep -qE '^  Energi +[1-9][0-9.]* kJ' <<<"$out" || fail "velmora-cli totals counted no energy: $out"

# A broken install: the message names where the shipped data was looked for, and no folder is made.
mv "$moved/share/velmora" "$moved/share/velmora.away"
out=$(run "$moved/bin/velmora-cli" --data-dir "$scratch/data2" init 2>&1)
status=$?
[ $status -eq 1 ] && grep -qF "Letade i:" <<<"$out" && grep -qF "$moved/share/velmora" <<<"$out" ||
    fail "missing shipped data: exit $status: $out"
[ ! -e "$scratch/data2" ] || fail "a broken install left an empty data folder"
mv "$moved/share/velmora.away" "$moved/share/velmora"

echo "--- bash completion"
completion=$moved/share/bash-completion/completions/velmora-cli
complete_words() { # the words of a command line, the last one being completed
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _velmora_cli
             [ ${#COMPREPLY[@]} -eq 0 ] || printf "%s\n" "${COMPREPLY[@]}"' \
        _ "$completion" "$@" 2>&1 | sort | tr '\n' ' '
}
expect_completion() { # the words that must be offered (all of them, or none when empty), then the line
    local expected=$1 word
    shift
    got=$(complete_words "$@")
    if [ -z "$expected" ]; then
        [ -z "$got" ] || fail "completing '$*': got '$got', expected nothing"
    fi
    for word in $expected; do
        [[ " $got" == *" $word "* ]] || fail "completing '$*': got '$got', missing '$word'"
    done
}
mkdir -p "$scratch/comp/mapp" && touch "$scratch/comp/vecka.diet"
expect_completion "totals" velmora-cli tot
expect_completion "--data-dir --day --json" velmora-cli totals --
expect_completion "$scratch/comp/mapp" velmora-cli --data-dir "$scratch/comp/m"
expect_completion "$scratch/comp/vecka.diet" velmora-cli --data-dir "$scratch/comp/mapp" totals "$scratch/comp/v"
expect_completion "" velmora-cli totals x.diet --day ""
expect_completion "meal day all" velmora-cli print x.diet --scope ""
expect_completion "$scratch/comp/vecka.diet" velmora-cli print x.diet --out "$scratch/comp/v"
[ "$(complete_words velmora-cli "" | wc -w)" -eq "$(run "$moved/bin/velmora-cli" --help | awk '/^Kommandon/ { on = 1; next } on && /^  [a-z]/ { n++ } END { print n }')" ] ||
    fail "the completion does not offer every command of velmora-cli --help"

[ $failures -eq 0 ] && echo "install check: all passed"
exit $((failures > 0))
