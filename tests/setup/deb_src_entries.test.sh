#!/usr/bin/env bash
# tools/deb-src-entries.sh on made-up apt folders in both formats: the source entries must
# repeat the binary ones' addresses, suites, components and options, and nothing else.
set -uo pipefail
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
expect() {  # name, file, expected content
  if [ "$(cat "$2" 2>/dev/null)" != "$3" ]; then
    echo "FAIL $1: $2 is"
    cat "$2" 2>/dev/null || echo "(missing)"
    echo "--- expected:"
    echo "$3"
    failures=$((failures + 1))
  fi
}

apt=$work/both/apt
mkdir -p "$apt/sources.list.d"
cat >"$apt/sources.list" <<'LIST'
# the company mirror
deb [arch=amd64 signed-by=/etc/apt/keyrings/company.gpg] http://mirror.example/debian bookworm main contrib
deb-src http://mirror.example/debian bookworm main
deb http://mirror.example/debian-security bookworm-security main # trailing note
LIST
cat >"$apt/sources.list.d/cloud.sources" <<'SOURCES'
Types: deb
# a comment inside the stanza
URIs: http://cloud.example/debian
Suites: bookworm bookworm-updates
Components: main non-free-firmware
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb deb-src
URIs: http://both.example/debian
Suites: bookworm
Components: main

Types: deb
URIs: http://off.example/debian
Suites: bookworm
Components: main
Enabled: no

Types: deb-src
URIs: http://src-only.example/debian
Suites: bookworm
Components: main
SOURCES
echo "deb http://ignored.example/debian bookworm main" >"$apt/sources.list.d/old.list.disabled"
echo "deb-src http://stale.example/debian bookworm main" >"$apt/sources.list.d/vanityglow-deb-src.list"
"$tool" "$apt" "$work/both/out" || { echo "FAIL: exit $? with binary entries"; failures=$((failures + 1)); }
expect "one-line" "$work/both/out/vanityglow-deb-src.list" \
"deb-src [arch=amd64 signed-by=/etc/apt/keyrings/company.gpg] http://mirror.example/debian bookworm main contrib
deb-src http://mirror.example/debian-security bookworm-security main"
expect "deb822" "$work/both/out/vanityglow-deb-src.sources" \
"Types: deb-src
URIs: http://cloud.example/debian
Suites: bookworm bookworm-updates
Components: main non-free-firmware
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://both.example/debian
Suites: bookworm
Components: main"

# Only deb822 sources: no .list is written.
apt=$work/deb822/apt
mkdir -p "$apt/sources.list.d"
printf 'Types: deb\nURIs: http://cloud.example/debian\nSuites: bookworm\nComponents: main\n' \
  >"$apt/sources.list.d/debian.sources"
"$tool" "$apt" "$work/deb822/out"
[ ! -e "$work/deb822/out/vanityglow-deb-src.list" ] || { echo "FAIL: a .list from no one-line entry"; failures=$((failures + 1)); }

# The same mirror in both formats, once with a key and once without: apt refuses two source
# entries of one suite with different keys, so the stanza's suites are not repeated.
apt=$work/twice/apt
mkdir -p "$apt/sources.list.d"
printf '%s\n' "deb http://deb.example/debian/ bookworm main" \
  "deb http://deb.example/debian bookworm-updates main" \
  "deb [trusted=yes] http://deb.example/debian bookworm-updates main" >"$apt/sources.list"
printf 'Types: deb\nURIs: http://deb.example/debian\nSuites: bookworm\nComponents: main\nSigned-By: /k.gpg\n' \
  >"$apt/sources.list.d/debian.sources"
"$tool" "$apt" "$work/twice/out"
expect "one suite once" "$work/twice/out/vanityglow-deb-src.list" \
"deb-src http://deb.example/debian bookworm-updates main"
expect "the stanza keeps its key" "$work/twice/out/vanityglow-deb-src.sources" \
"Types: deb-src
URIs: http://deb.example/debian
Suites: bookworm
Components: main
Signed-By: /k.gpg"

# Nothing to mirror is an error, not an empty file.
mkdir -p "$work/none/apt/sources.list.d"
if "$tool" "$work/none/apt" "$work/none/out" 2>/dev/null; then
  echo "FAIL: no binary entry, yet success"
  failures=$((failures + 1))
fi
[ -z "$(ls -A "$work/none/out" 2>/dev/null)" ] || { echo "FAIL: files written with nothing to mirror"; failures=$((failures + 1)); }

if [ $failures -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "every case as expected"
