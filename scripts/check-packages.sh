#!/usr/bin/env bash
# Checks that every system file a configured build uses comes from a Debian package that
# scripts/setup.sh installs, directly or as a hard dependency of one it lists. A package that is on
# this machine only because somebody installed it by hand would otherwise pass here and fail on a
# fresh one.
#
#   scripts/check-packages.sh BUILD_DIR...
#
# The files looked at: the *_DIR, *_INCLUDE_DIR and *_LIBRARY entries of each CMakeCache.txt that
# point into /usr (and the CMake config files in the *_DIR folders), and every header under /usr
# that the build's compilations read (ninja's dependency log, when the build has run).
# VELMORA_PACKAGES replaces the set-up's list (the test of this check uses it).
# Exit status: 0 all files covered, 1 a file from a package the list does not bring in, 2 usage.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -eq 0 ]; then
    echo "usage: scripts/check-packages.sh BUILD_DIR..." >&2
    exit 2
fi

# Finds that CMake makes on its own account and the build never links or includes.
ALLOWED_UNUSED=(
    OPENGL_glu_LIBRARY       # FindOpenGL always looks for GLU; nothing here links it
)

if [ -n "${VELMORA_PACKAGES:-}" ]; then
    read -r -a listed <<<"$VELMORA_PACKAGES"
else
    read -r -a listed <<<"$(scripts/setup.sh --list)"
fi

# Every package the list brings in: the listed ones and their hard dependencies, recursively.
declare -A allowed=()
while read -r name; do
    allowed[$name]=1
done < <(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
             --no-replaces --no-enhances "${listed[@]}" 2>/dev/null |
         sed -n -e 's/^\([^ <][^ ]*\)$/\1/p' -e 's/^ *|\{0,1\}\(Pre\)\{0,1\}Depends: \([^ <][^ ]*\).*/\2/p' |
         sed 's/:[a-z0-9]*$//' | sort -u)
if [ ${#allowed[@]} -eq 0 ]; then
    echo "check-packages: apt-cache knows none of the set-up's packages (run apt-get update)" >&2
    exit 1
fi

is_allowed_unused() {
    local entry
    for entry in "${ALLOWED_UNUSED[@]}"; do [ "$1" = "$entry" ] && return 0; done
    return 1
}

# "file<TAB>what needed it" lines: regular files must have an owner in the closure; folders
# (an include folder such as /usr/include) only need one of their owners there.
for build in "$@"; do
    if [ ! -f "$build/CMakeCache.txt" ]; then
        echo "check-packages: $build/CMakeCache.txt not found (configure the build first)" >&2
        exit 2
    fi
done
files=$(mktemp)
trap 'rm -f "$files"' EXIT
for build in "$@"; do
    cache="$build/CMakeCache.txt"
    while IFS='=' read -r key value; do
        entry=${key%%:*}
        is_allowed_unused "$entry" && continue
        case "$value" in /usr/*) ;; *) continue ;; esac
        [ -e "$value" ] || continue
        if [[ $entry == *_DIR && -d $value && $entry != *_INCLUDE_DIR ]]; then
            find "$value" -maxdepth 1 -type f -name '*.cmake' -printf "%p\t$entry\n"
        else
            printf '%s\t%s\n' "$value" "$entry"
        fi
    done < <(grep -E '^[A-Za-z0-9_]+(_DIR|_INCLUDE_DIR|_LIBRARY|_LIBRARY_RELEASE|_LIBRARY_DEBUG):[A-Z]+=' "$cache")
    if [ -f "$build/build.ninja" ] && [ -f "$build/.ninja_deps" ]; then
        ninja -C "$build" -t deps 2>/dev/null | sed -n 's/^    \(\/usr\/.*\)$/\1/p' | sort -u |
            sed 's/$/\theader read by the build/'
    fi
done | sort -u -t$'\t' -k1,1 >"$files"

# A path that is a symlink is also looked up by its target, and a path under /usr/lib also under
# /lib, where merged-/usr systems may have registered it. dpkg's file lists are read directly: a
# dpkg-query -S per path would take many seconds.
mapfile -t paths < <(cut -f1 "$files")
paste "$files" <(printf '%s\0' "${paths[@]}" | xargs -0 readlink -f) >"$files.real"
mv "$files.real" "$files"
printf '%s\n' "${!allowed[@]}" |
awk -F'\t' '
    FILENAME == "-" { allowed[$0] = 1; next }
    FILENAME == files {
        path[++n] = $1; needer[n] = $2; real[n] = $3
        want[$1] = want[$3] = 1
        alt = $1; if (sub(/^\/usr\/lib\//, "/lib/", alt)) { want[alt] = 1; lib[n] = alt }
        next
    }
    ($0 in want) {
        pkg = FILENAME; sub(/.*\//, "", pkg); sub(/\.list$/, "", pkg); sub(/:.*/, "", pkg)
        owners[$0] = owners[$0] " " pkg
    }
    END {
        for (i = 1; i <= n; i++) {
            candidates = owners[path[i]] owners[real[i]] owners[lib[i]]
            if (candidates == "") {
                if (system("test -d \"" path[i] "\"") == 0) continue
                candidates = " (no Debian package)"
            }
            k = split(candidates, list, " "); covered = 0; key = ""
            delete seen
            for (j = 1; j <= k; j++) {
                if (list[j] in allowed) covered = 1
                if (!(list[j] in seen)) { seen[list[j]] = 1; key = key (key == "" ? "" : ", ") list[j] }
            }
            if (covered) continue
            if (!(key in count)) first[key] = path[i] " (" needer[i] ")"
            count[key]++
        }
        status = 0
        for (key in count) {
            more = count[key] > 1 ? " and " (count[key] - 1) " more file(s)" : ""
            print "check-packages: " key " is not installed by scripts/setup.sh, but the build uses " first[key] more
            status = 1
        }
        if (!status) print "check-packages: " n " system files, all from packages scripts/setup.sh installs"
        exit status
    }' files="$files" - "$files" /var/lib/dpkg/info/*.list
