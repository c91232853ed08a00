# Shared by scripts/run and scripts/test: installs what the build needs and builds.
set -euo pipefail

QUORVANE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
QUORVANE_PACKAGES=(
  g++ cmake make pkg-config
  qt6-base-dev libjpeg62-turbo-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang
  xvfb xdotool matchbox-window-manager wmctrl x11-utils x11-apps python3 fonts-dejavu-core fonts-liberation2
  nginx
  libqt6svg6 desktop-file-utils appstream
  libx11-dev libxdamage-dev libxtst-dev
)
# Only CI needs these: the format and tidy checks, and the Windows core's cross build and Wine
# to run its tests (about 170 MB to download).
QUORVANE_CI_PACKAGES=(
  clang-format clang-tidy
  g++-mingw-w64-x86-64-posix googletest wine wine64
)

# Installs the Debian packages that are missing, through sudo when not root.
quorvane_install_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
}

# quorvane_build <build folder> [--target NAME]... [cmake options...]
# Without --target everything is built, tests and tools included.
quorvane_build() {
  local dir=$1 targets=()
  shift
  while [ "${1:-}" = --target ]; do
    targets+=(--target "$2")
    shift 2
  done
  cmake -S "$QUORVANE_ROOT" -B "$dir" "$@" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
}

# quorvane_prepare_run_folder <folder> <build folder>: a working folder for the program. A new
# folder gets the demo set-up (sample game files and the hints to find them); the catalogue and
# its pictures are refreshed every time. The program's own files there are never touched.
quorvane_prepare_run_folder() {
  local run=$1 build=$2
  if [ ! -d "$run" ]; then
    mkdir -p "$run"
    [ -d "$QUORVANE_ROOT/demo" ] && cp -R "$QUORVANE_ROOT/demo/." "$run/"
  fi
  mkdir -p "$run/Data"
  cp -R "$QUORVANE_ROOT/data/Data/." "$run/Data/"
  [ -d "$build/pictures/Data" ] && cp -R "$build/pictures/Data/." "$run/Data/"
  return 0
}
