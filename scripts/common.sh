# What the run and test commands share: the packages they need and the build.
# shellcheck shell=bash

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Building and running the programs.
# qt6-svg-dev: the editor's SVG export (Qt's print support comes with qt6-base-dev).
run_packages=(cmake g++ make qt6-base-dev qt6-svg-dev qt6-translations-l10n fonts-noto-cjk libcadical-dev)
# Every test level, the benchmarks, the fuzzer and the package.
test_packages=("${run_packages[@]}" libgtest-dev libbenchmark-dev xvfb xdotool x11-utils imagemagick libx11-dev
  clang libclang-rt-14-dev dpkg-dev desktop-file-utils file time lintian appstream man-db openbox)
# poppler-utils: pdfinfo and pdftoppm read the printed and exported PDF pages back.
test_packages+=(poppler-utils)

# The peer generator that bench/generator_vs_sgt.sh times beside ours.
test_packages+=(sgt-puzzles)

# Whether the X server that $DISPLAY names answers, with nothing but bash and /proc: false only when
# it surely does not (no socket of a local display, a TCP port that refuses), true when in doubt (a
# socket file from another network namespace, a form of DISPLAY this does not know).
x_display_answers() {
  local display=${DISPLAY:-} host number
  [[ $display =~ ^([^:/]*):([0-9]+)(\.[0-9]+)?$ ]] || return 0
  host=${BASH_REMATCH[1]} number=${BASH_REMATCH[2]}
  if [ -z "$host" ] || [ "$host" = unix ]; then
    local socket=/tmp/.X11-unix/X$number
    # A listening socket of that name, in the file system or the abstract namespace.
    if [ -r /proc/net/unix ] && grep -qE " (@)?$socket\$" /proc/net/unix; then
      return 0
    fi
    [ -S "$socket" ] || return 1
    # A socket file nobody here listens on: a server that ended, or one in another namespace.
    if command -v python3 >/dev/null; then
      python3 -c 'import socket, sys
s = socket.socket(socket.AF_UNIX); s.settimeout(2); s.connect(sys.argv[1])' "$socket" 2>/dev/null
      return
    fi
    return 0
  fi
  timeout 2 bash -c "exec 3<>/dev/tcp/$host/$((6000 + number))" 2>/dev/null
}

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
