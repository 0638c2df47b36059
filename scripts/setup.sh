#!/usr/bin/env bash
# Shared by ./run and ./test: installs the Debian packages the build needs when any is missing,
# then configures and builds in build/ (or $BUILD_DIR).
#   scripts/setup.sh --list   prints the package list and does nothing else
# scripts/check-packages.sh checks that this list covers every system file the build uses.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev
    libsqlite3-dev libzip-dev libpugixml-dev libcli11-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    qt6-translations-l10n
    libxlsxwriter-dev poppler-utils fonts-liberation qt6-svg-dev
    libglpk-dev
    librsvg2-bin desktop-file-utils appstream libxml2-utils shared-mime-info man-db
    dpkg-dev file
    cmark-gfm
)

if [ "${1:-}" = "--list" ]; then
    echo "${PACKAGES[@]}"
    exit 0
fi

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

missing=()
for package in "${PACKAGES[@]}"; do
    installed "$package" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "setup: cannot install ${missing[*]}: this needs root or sudo" >&2
            exit 1
        fi
        SUDO=(sudo)
    fi
    log=$(mktemp)
    if ! { "${SUDO[@]}" apt-get update -qq &&
           DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -qq --no-install-recommends \
               "${missing[@]}"; } >"$log" 2>&1; then
        still=()
        for package in "${missing[@]}"; do installed "$package" || still+=("$package"); done
        echo "setup: could not install ${still[*]:-${missing[*]}} (apt-get failed: $(grep -E '^(E|W):' "$log" | head -n 1)); see $log" >&2
        exit 1
    fi
    rm -f "$log"
fi

cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" ${CMAKE_EXTRA_ARGS:-} >/dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
