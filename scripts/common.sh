# What the run and test commands share: the packages they need and the build.
# shellcheck shell=bash

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Building and running the programs.
run_packages=(cmake g++ make qt6-base-dev qt6-translations-l10n fonts-noto-cjk libcadical-dev)
# Every test level, the benchmarks, the fuzzer and the package.
test_packages=("${run_packages[@]}" libgtest-dev libbenchmark-dev xvfb xdotool x11-utils imagemagick libx11-dev
  clang libclang-rt-14-dev dpkg-dev desktop-file-utils file time lintian appstream man-db openbox)

# The peer generator that bench/generator_vs_sgt.sh times beside ours.
test_packages+=(sgt-puzzles)

# Installs whichever of the named Debian packages are missing: as root directly, else through
# sudo without a password prompt, else prints the exact command and fails.
ensure_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local cmd=(apt-get install -y --no-install-recommends "${missing[@]}")
  export DEBIAN_FRONTEND=noninteractive
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq && "${cmd[@]}"
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo -n apt-get update -qq && sudo -n DEBIAN_FRONTEND=noninteractive "${cmd[@]}"
  else
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    return 1
  fi
}

# Configures and builds a tree: build_tree DIR [cmake args...]
build_tree() {
  local dir=$1
  shift
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
}
