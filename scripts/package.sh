#!/usr/bin/env bash
# Builds the Debian package velmora_<version>_amd64.deb in build-package/ (or $BUILD_DIR): a Release
# build of the programs without tests or benchmarks, installed into /usr by CPack, with the library
# dependencies that dpkg-shlibdeps finds in the binaries.
#   scripts/package.sh      then: apt-get install ./build-package/velmora_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-build-package}
BUILD_TYPE=Release CMAKE_EXTRA_ARGS="-DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF" scripts/setup.sh
rm -f "$BUILD_DIR"/velmora_*.deb
(cd "$BUILD_DIR" && cpack -G DEB)
package=$(ls "$BUILD_DIR"/velmora_*.deb)
echo "$package: $(du -h "$package" | cut -f1)"
