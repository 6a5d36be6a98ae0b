#!/usr/bin/env bash
# Writes deb-src entries that mirror this machine's own binary package sources: the same
# URIs, suites, components and keys, so `apt-get source` goes where `apt-get install`
# already goes (a company or cloud mirror included). Both formats are read and kept:
# one-line entries (sources.list, sources.list.d/*.list) give OUT_DIR/vanityglow-deb-src.list,
# deb822 stanzas (sources.list.d/*.sources) give OUT_DIR/vanityglow-deb-src.sources.
#   deb-src-entries.sh APT_DIR OUT_DIR      (APT_DIR is normally /etc/apt)
# Exits 1 when the machine has no binary entry to mirror.
set -euo pipefail
apt_dir=${1:?usage: deb-src-entries.sh APT_DIR OUT_DIR}
out_dir=${2:?usage: deb-src-entries.sh APT_DIR OUT_DIR}
mkdir -p "$out_dir"

one_line=()
[ -f "$apt_dir/sources.list" ] && one_line+=("$apt_dir/sources.list")
stanzas=()
for f in "$apt_dir"/sources.list.d/*; do
  case $f in
    */vanityglow-deb-src.*) ;;  # our own output of an earlier run
    *.list) one_line+=("$f") ;;
    *.sources) stanzas+=("$f") ;;
  esac
done

list_out="$out_dir/vanityglow-deb-src.list"
sources_out="$out_dir/vanityglow-deb-src.sources"
rm -f "$list_out" "$sources_out"
pairs=$(mktemp)
trap 'rm -f "$pairs"' EXIT

# A stanza whose Types name deb, written again with Types: deb-src and every other field as
# it was (continuation lines included); comments and disabled stanzas are left out.
if [ ${#stanzas[@]} -gt 0 ]; then
  for f in "${stanzas[@]}"; do cat "$f"; printf '\n\n'; done | awk -v pairs="$pairs" '
    BEGIN { RS = ""; FS = "\n" }
    {
      binary = 0; enabled = 1; body = ""; nu = 0; ns = 0
      for (i = 1; i <= NF; i++) {
        line = $i
        if (line ~ /^#/) continue
        if (tolower(line) ~ /^uris:/) nu = split(substr(line, 6), uris, /[ \t]+/)
        if (tolower(line) ~ /^suites:/) ns = split(substr(line, 8), suites, /[ \t]+/)
        if (tolower(line) ~ /^types:/) {
          n = split(substr(line, 7), types, /[ \t]+/)
          for (t = 1; t <= n; t++) if (types[t] == "deb") binary = 1
          continue
        }
        if (tolower(line) ~ /^enabled:[ \t]*no/) enabled = 0
        body = body line "\n"
      }
      if (!binary || !enabled) next
      printf "%sTypes: deb-src\n%s", (count++ ? "\n" : ""), body
      for (u = 1; u <= nu; u++) for (v = 1; v <= ns; v++) if (uris[u] != "" && suites[v] != "") {
        uri = uris[u]; sub(/\/$/, "", uri); print uri " " suites[v] >pairs
      }
    }' >"$sources_out.tmp"
  if [ -s "$sources_out.tmp" ]; then mv "$sources_out.tmp" "$sources_out"; else rm -f "$sources_out.tmp"; fi
fi

# "deb [options] URI SUITE COMPONENT..." -> the same with deb-src, once for each address and
# suite: apt refuses two source entries of one suite whose keys differ, as a deb822 stanza's
# Signed-By and a bare one-line entry for the same mirror do, so a stanza's suites are left
# to the stanza.
if [ ${#one_line[@]} -gt 0 ]; then
  awk -v pairs="$pairs" '
    BEGIN { while ((getline known < pairs) > 0) seen[known] = 1 }
    { sub(/#.*/, "") }
    $1 == "deb" {
      i = 2
      if ($2 ~ /^\[/) { while (i < NF && $i !~ /\]$/) i++; i++ }
      uri = $i; sub(/\/$/, "", uri)
      if ((uri " " $(i + 1)) in seen) next
      seen[uri " " $(i + 1)] = 1
      $1 = "deb-src"; print
    }' "${one_line[@]}" >"$list_out.tmp"
  if [ -s "$list_out.tmp" ]; then mv "$list_out.tmp" "$list_out"; else rm -f "$list_out.tmp"; fi
fi

[ -f "$list_out" ] || [ -f "$sources_out" ] || {
  echo "deb-src-entries: no binary package source in $apt_dir to mirror" >&2
  exit 1
}
