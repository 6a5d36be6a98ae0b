#!/usr/bin/env bash
# Installs the Debian packages the build, tests and demo need. Idempotent; silent when
# everything is already there.
set -euo pipefail
pkgs=(
  build-essential g++ cmake ninja-build pkg-config git ca-certificates python3
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core
  fonts-noto-cjk fonts-noto-core libpango1.0-dev libharfbuzz-dev libfontconfig-dev ffmpeg
  libcurl4-openssl-dev rapidjson-dev libpugixml-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-dev libcairo2-dev libmp3lame-dev libjpeg62-turbo-dev
  libcpp-httplib-dev libsqlite3-dev libssl-dev libboost-dev libpq-dev postgresql wrk
  clang libclang-rt-14-dev clang-format clang-tidy
  xvfb xauth xdg-utils
  default-jdk-headless
  chromium nodejs
  python3-pil python3-numpy brotli
)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
