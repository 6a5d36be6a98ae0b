#!/usr/bin/env bash
# Installs the Debian packages the build, tests and demo need. Idempotent; silent when
# everything is already there. Every package list of the project is here:
#   tools/setup.sh         the build, the tests, the demo
#   tools/setup.sh --web   also the web stage's (tools/web-deps.sh, tools/web.sh, tools/web-test.sh)
set -euo pipefail
web=0
case "${1:-}" in
  "") ;;
  --web) web=1 ;;
  *) echo "setup.sh: unknown option $1 (only --web)" >&2; exit 64 ;;
esac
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
)
# The wasm build of the libraries from Debian's sources (emscripten, dpkg-dev for
# dpkg-source), the packs' brotli twins (brotli), the picture measures of the packer
# (python3-pil, python3-numpy), the browser tests' driver (npm) and the app icon's pictures
# (rsvg-convert).
web_pkgs=(emscripten dpkg-dev brotli python3-pil python3-numpy npm librsvg2-bin)
# The browser engines beside chromium: WebKitGTK driven from Python under Xvfb (pointer
# through XTest), and Firefox ESR over Marionette.
web_pkgs+=(gir1.2-webkit2-4.1 gir1.2-gtk-3.0 python3-gi python3-gi-cairo python3-xlib firefox-esr)
if [ "$web" -eq 1 ]; then pkgs+=("${web_pkgs[@]}"); fi
missing=()
for p in "${pkgs[@]}"; do
  # Debian's nodejs comes without npm; other builds of node bring their own, which would
  # conflict with Debian's.
  [ "$p" = npm ] && command -v npm >/dev/null && continue
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
