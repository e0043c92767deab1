#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing Tarneeb need.
# Idempotent: when everything is present it prints nothing and exits 0.
#   scripts/install-deps.sh --fuzz     also clang and libFuzzer's runtime, for the optional
#                                      libFuzzer binaries (TARNEEB_FUZZ, see tests/fuzz)
#   scripts/install-deps.sh --profile  also valgrind, for profiling with callgrind
#   scripts/install-deps.sh --web      also the browser build's compiler (emscripten) and, for its
#                                      test, chromium with its driver and Python's selenium
set -euo pipefail

packages=(
  build-essential
  cmake
  ninja-build
  pkg-config
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  libsdl2-dev
  libsdl2-ttf-dev
  libsdl2-mixer-dev
  libsdl2-image-dev
  libfribidi-dev
  libdds-dev
  libdds0
  nlohmann-json3-dev
  fonts-dejavu-core
  xvfb
  xdotool
  imagemagick
  python3
  time
)
case "${1:-}" in
  --fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
  --profile) packages+=(valgrind) ;;
  --web) packages+=(emscripten chromium chromium-driver python3-selenium) ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1; then
  run=(sudo)
else
  echo "error: these packages are missing and cannot be installed without root:" >&2
  echo "  ${missing[*]}" >&2
  echo "Run as root, install sudo, or ask an administrator to run:" >&2
  echo "  apt-get install ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq
"${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
