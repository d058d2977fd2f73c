# Shared by scripts/run and scripts/test: installs what is missing, builds.
set -euo pipefail

CADMYRA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
JOBS="${CADMYRA_JOBS:-2}"

# Debian 12 packages the project needs to build, run and test.
CADMYRA_PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  libavformat-dev libavcodec-dev libavdevice-dev libavutil-dev libswscale-dev libswresample-dev
  libpulse-dev libssl-dev zlib1g-dev libkissfft-dev libcurl4-openssl-dev
  libcpp-httplib-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk
  ffmpeg pulseaudio pulseaudio-utils xvfb xauth
  nginx-light libnginx-mod-rtmp
  ccache
)

die() { echo "error: $*" >&2; exit 1; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1; then sudo "$@"
  else die "installing packages needs root (or sudo): $*"; fi
}

install_missing_packages() {
  local missing=() p
  for p in "${CADMYRA_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  command -v apt-get >/dev/null 2>&1 || die "apt-get not found; this project is set up for Debian 12"
  as_root apt-get update -qq || die "apt-get update failed"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" \
    >/tmp/cadmyra-apt.log 2>&1 || { tail -n 30 /tmp/cadmyra-apt.log >&2; die "apt-get install failed (log: /tmp/cadmyra-apt.log)"; }
}

# configure_only BUILD_DIR [cmake args...]
configure_only() {
  local dir="$1"; shift
  # A rebuild on the same machine takes what it can from the compiler cache.
  local launcher=()
  command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$CADMYRA_ROOT" -B "$dir" -G Ninja "${launcher[@]}" "$@" >"$dir.configure.log" 2>&1 \
    || { cat "$dir.configure.log" >&2; die "cmake configure failed in $dir"; }
}

# configure_and_build BUILD_DIR [cmake args...]
configure_and_build() {
  local dir="$1"; shift
  configure_only "$dir" "$@"
  cmake --build "$dir" -j "$JOBS" || die "build failed in $dir"
}
