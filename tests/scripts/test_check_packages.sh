#!/usr/bin/env bash
# The package check must name a package the build uses but the set-up list does not bring in,
# and pass the list as it is.
#   test_check_packages.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=$1 build_dir=$2
check="$source_dir/scripts/check-packages.sh"
command -v dpkg-query >/dev/null && command -v apt-cache >/dev/null || { echo "no dpkg here"; exit 77; }

failures=0
expect() { # expected-status expected-text description [env...]
    local status=$1 text=$2 what=$3
    shift 3
    out=$(env "$@" "$check" "$build_dir" 2>&1)
    got=$?
    if [ "$got" -ne "$status" ] || ! grep -qF -- "$text" <<<"$out"; then
        echo "FAIL: $what: exit $got (expected $status), output:"
        echo "$out" | head -n 5
        failures=$((failures + 1))
    fi
}

list=$("$source_dir/scripts/setup.sh" --list)
without() { tr ' ' '\n' <<<"$list" | grep -vx "$1" | tr '\n' ' '; }

expect 0 "all from packages scripts/setup.sh installs" "the set-up's own list"
# Qt Charts needs Qt OpenGL's development files; a recommends-free install does not bring them.
expect 1 "libqt6opengl6-dev is not installed by scripts/setup.sh" "list without Qt OpenGL" \
    VELMORA_PACKAGES="$(without libqt6opengl6-dev)"
expect 1 "libsqlite3-dev is not installed by scripts/setup.sh" "list without SQLite" \
    VELMORA_PACKAGES="$(without libsqlite3-dev)"

fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
out=$("$check" "$fake" 2>&1)
[ $? -eq 2 ] && grep -qF "CMakeCache.txt not found" <<<"$out" || { echo "FAIL: unconfigured build: $out"; failures=$((failures + 1)); }

# A find the build never uses may stand in the allow-list; another entry may not.
glu=$(ls /usr/lib/*/libGLU.so* 2>/dev/null | head -n 1)
if [ -n "$glu" ]; then
    printf 'OPENGL_glu_LIBRARY:FILEPATH=%s\n' "$glu" >"$fake/CMakeCache.txt"
    out=$("$check" "$fake" 2>&1); [ $? -eq 0 ] || { echo "FAIL: allow-listed GLU: $out"; failures=$((failures + 1)); }
    printf 'GLU_LIBRARY:FILEPATH=%s\n' "$glu" >"$fake/CMakeCache.txt"
    out=$("$check" "$fake" 2>&1)
    [ $? -eq 1 ] && grep -qF "(GLU_LIBRARY)" <<<"$out" || { echo "FAIL: GLU outside the allow-list: $out"; failures=$((failures + 1)); }
fi

[ $failures -eq 0 ] && echo "package check: all cases passed"
exit $((failures > 0))
