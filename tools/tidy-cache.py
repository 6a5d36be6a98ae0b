#!/usr/bin/env python3
"""Remembers which sources clang-tidy found clean, by everything that decides its verdict:
clang-tidy's version, the .clang-tidy file and tools/tidy.sh, the compile command and the contents of the
source and of every header it includes (the build's own dependency record, `ninja -t deps`).
Paths are taken relative to the tree and the build, so another checkout of the same tree
shares the verdicts.

  tidy-cache.py stale BUILD KEYS SOURCE...   prints the sources to check, writes their keys
  tidy-cache.py clean KEYS SOURCE...         records those sources as clean
Cache folder: VG_TIDY_CACHE, default ~/.cache/vanityglow-tidy.
"""
import hashlib
import json
import os
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CACHE = os.environ.get("VG_TIDY_CACHE") or os.path.join(os.path.expanduser("~"), ".cache", "vanityglow-tidy")
KEEP_DAYS = 30


def object_deps(build):
    """Each object's inputs, from ninja's dependency log."""
    text = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True, check=True).stdout
    deps, current = {}, None
    for line in text.splitlines():
        if not line.strip():
            current = None
        elif not line.startswith(" "):
            current = line.split(":", 1)[0]
            deps[current] = [] if "(VALID)" in line else None
        elif current is not None and deps[current] is not None:
            deps[current].append(line.strip())
    return deps


def stale(build, keys_file, sources):
    build = os.path.abspath(build)
    with open(os.path.join(build, "compile_commands.json")) as f:
        commands = {os.path.abspath(os.path.join(c["directory"], c["file"])): c for c in json.load(f)}
    deps = object_deps(build)
    base = hashlib.sha256()
    base.update(subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True).stdout.encode())
    for config in (".clang-tidy", "tools/tidy.sh"):  # the checks, and how tidy is called
        with open(os.path.join(ROOT, config), "rb") as f:
            base.update(f.read())

    def relative(text):
        return text.replace(build, "@BUILD").replace(ROOT, "@ROOT")

    def output(entry):
        words = entry.get("arguments") or entry["command"].split()
        return entry.get("output") or (words[words.index("-o") + 1] if "-o" in words else "")

    keys = {}
    for source in sources:
        entry = commands.get(os.path.abspath(source))
        inputs = deps.get(output(entry)) if entry else None
        if not inputs:
            print(source)  # no record of what it includes: always checked
            continue
        key = base.copy()
        key.update(relative(entry.get("command") or " ".join(entry["arguments"])).encode())
        for path in inputs:
            full = os.path.normpath(os.path.join(build, path))
            key.update(relative(full).encode() + b"\0")
            try:
                with open(full, "rb") as f:
                    key.update(hashlib.sha256(f.read()).digest())
            except OSError:
                key.update(b"missing")
        digest = key.hexdigest()
        known = os.path.join(CACHE, digest)
        if os.path.exists(known):
            os.utime(known)  # still in use: kept past the next pruning
            continue
        keys[source] = digest
        print(source)
    with open(keys_file, "w") as f:
        json.dump(keys, f)


def clean(keys_file, sources):
    with open(keys_file) as f:
        keys = json.load(f)
    os.makedirs(CACHE, exist_ok=True)
    for source in sources:
        if source in keys:
            open(os.path.join(CACHE, keys[source]), "w").close()
    # Verdicts on sources long changed are never asked for again.
    limit = time.time() - KEEP_DAYS * 86400
    for name in os.listdir(CACHE):
        path = os.path.join(CACHE, name)
        if os.path.getmtime(path) < limit:
            os.remove(path)


def main(argv):
    if len(argv) >= 3 and argv[1] == "stale":
        stale(argv[2], argv[3], argv[4:])
    elif len(argv) >= 2 and argv[1] == "clean":
        clean(argv[2], argv[3:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
