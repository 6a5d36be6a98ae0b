#!/usr/bin/python3
"""Lays out the web build's folder: the resource files in packs by the screen that first
needs them (from the recorded reads, host/web/file-use.tsv), every file but index.html, sw.js
and the icons named by its content hash, brotli and gzip twins where they save bytes, the
build's manifest, the page and its service worker.

Pictures travel in the smallest form that decodes to the same pixels (PNG re-packed, or kept)
unless a lossy JPEG measures as indistinguishable (SSIM and PSNR against the original) and
nothing reads the picture's bytes itself (the painter's pictures stay exact); pictures with
any transparency stay PNG.

  web-pack.py --res DIR --font FILE --use TSV --code DIR --page DIR --out DIR [--cache DIR]
"""
import argparse
import base64
import gzip
import hashlib
import io
import json
import os
import re
import shutil
import subprocess
import sys

kPackLimit = 512 * 1024
# Pictures the eye cannot tell apart: structural similarity and peak signal to noise.
kMinSsim = 0.985
kMinPsnr = 38.0
# A lossy form must save at least this share to be worth its difference.
kLossyGain = 0.85
kQualities = (70, 78, 85, 90, 94)
# The first frame needs only the logo's files; the title's arrive while the logo plays.
kStartScreens = {0, 1}
kTitleScreens = {2}
kStoryScreens = {3, 4}
kEarly = ("start", "title", "story")
kSounds = (".mp3", ".ogg", ".wav")
# A sound this large is music: no screen waits for it. It travels in a pack of its own right
# after the title's, and the game starts it when it arrives (the title shows without it).
kMusicBytes = 128 * 1024
# A module of one function that uses a wasm vector (i8x16.splat): a browser that validates it
# runs the code built with vectors, one that does not (Safari before 16.4) its plain twin.
kVectorProbe = (0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 8, 1, 6, 0, 65, 0,
                253, 15, 11)
# Files that go wherever the default font goes, and are waited for with it: the fallback fonts
# (and their list), which labels read once, the first time a letter is missing from the font.
kFontCompanions = "fonts/"
kCodes = (("code", "vanityglow"), ("plainCode", "vanityglow-plain"))
kIcons = (("icon.svg", 192, "icon-192.png"), ("icon.svg", 512, "icon-512.png"),
          ("icon-maskable.svg", 512, "icon-maskable-512.png"))


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def read_use(path):
    """[(screen, file, how)] in play order."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            screen, name, how = line.rstrip("\n").split("\t")
            rows.append((int(screen), name, how))
    return rows


# ---- pictures ----

def ssim_psnr(a, b):
    """Mean SSIM over 8 x 8 blocks of the luma, and the PSNR over all channels."""
    import numpy as np
    a = a.astype(np.float64)
    b = b.astype(np.float64)
    mse = ((a - b) ** 2).mean()
    psnr = 99.0 if mse == 0 else 10 * np.log10(255.0 ** 2 / mse)
    weights = np.array([0.299, 0.587, 0.114])
    ya, yb = a[..., :3] @ weights, b[..., :3] @ weights
    h, w = (ya.shape[0] // 8) * 8, (ya.shape[1] // 8) * 8
    if h == 0 or w == 0:
        return (1.0 if mse == 0 else 0.0), psnr
    blocks = lambda y: y[:h, :w].reshape(h // 8, 8, w // 8, 8).transpose(0, 2, 1, 3).reshape(-1, 64)
    x, y = blocks(ya), blocks(yb)
    mx, my = x.mean(1), y.mean(1)
    vx, vy = x.var(1), y.var(1)
    cov = ((x - mx[:, None]) * (y - my[:, None])).mean(1)
    c1, c2 = (0.01 * 255) ** 2, (0.03 * 255) ** 2
    ssim = ((2 * mx * my + c1) * (2 * cov + c2)) / ((mx ** 2 + my ** 2 + c1) * (vx + vy + c2))
    return float(ssim.mean()), float(psnr)


def picture_form(data, exact):
    """(bytes, form, note): the smallest lossless form, or a lossy one that measures alike."""
    import numpy as np
    from PIL import Image
    try:
        original = Image.open(io.BytesIO(data))
        original.load()
    except Exception:
        return data, "kept", "not decodable here"
    rgba = np.asarray(original.convert("RGBA"))
    best, form = data, "png"
    out = io.BytesIO()
    original.save(out, "PNG", optimize=True)
    again = out.getvalue()
    if len(again) < len(best):
        check = np.asarray(Image.open(io.BytesIO(again)).convert("RGBA"))
        if np.array_equal(check, rgba) and Image.open(io.BytesIO(again)).mode == original.mode:
            best, form = again, "png-repacked"
    opaque = bool((rgba[..., 3] == 255).all())
    if exact or not opaque:
        return best, form, "exact" if exact else "transparent"
    rgb = original.convert("RGB")
    for quality in kQualities:
        out = io.BytesIO()
        rgb.save(out, "JPEG", quality=quality, optimize=True)
        lossy = out.getvalue()
        if len(lossy) >= kLossyGain * len(best):
            break
        back = np.asarray(Image.open(io.BytesIO(lossy)).convert("RGB"))
        ssim, psnr = ssim_psnr(rgba[..., :3], back)
        if ssim >= kMinSsim and psnr >= kMinPsnr:
            return lossy, "jpeg", f"q{quality} ssim {ssim:.4f} psnr {psnr:.1f}"
    return best, form, "lossy form not alike or not smaller"


def converted(path, data, exact, cache):
    key = sha256(data) + ("-exact" if exact else "")
    if cache:
        stored = os.path.join(cache, key)
        if os.path.isfile(stored) and os.path.isfile(stored + ".json"):
            with open(stored, "rb") as f, open(stored + ".json") as g:
                return f.read(), json.load(g)
    body, form, note = picture_form(data, exact)
    info = {"form": form, "note": note}
    if cache:
        os.makedirs(cache, exist_ok=True)
        with open(os.path.join(cache, key), "wb") as f:
            f.write(body)
        with open(os.path.join(cache, key) + ".json", "w") as g:
            json.dump(info, g)
    return body, info


# ---- packs ----

def group_of(screen):
    if screen in kStartScreens:
        return "start"
    if screen in kTitleScreens:
        return "title"
    if screen in kStoryScreens:
        return "story"
    return f"screen-{screen}"


def plan_groups(use, sizes):
    """{file: group} and the groups in the order they stream; `sizes` holds every file."""
    every_file = set(sizes)
    groups_of = {}
    order = []
    for screen, name, _ in use:
        g = group_of(screen)
        if g not in order:
            order.append(g)
        groups_of.setdefault(name, [])
        if g not in groups_of[name]:
            groups_of[name].append(g)
    home = {}
    for name, gs in groups_of.items():
        if name not in every_file:
            continue
        if name.lower().endswith(kSounds) and gs[0] == "start":
            # A page plays no sound before the first touch, which the logo does not take:
            # the logo's music can come with the title's pack.
            gs = [g for g in gs if g != "start"] or ["title"]
        early = [g for g in kEarly if g in gs]
        if early and name.lower().endswith(kSounds) and sizes[name] >= kMusicBytes:
            home[name] = "music"
        elif early:
            home[name] = early[0]
        elif len(gs) > 1:
            home[name] = "shared"  # read by more than one of the level's screens
        else:
            home[name] = gs[0]
    level = [g for g in order if g not in kEarly]
    ordered = [g for g in kEarly if g in order]
    if "music" in home.values():
        ordered.insert(ordered.index("title") + 1 if "title" in ordered else len(ordered), "music")
    if "shared" in home.values():
        ordered.append("shared")
    ordered += level
    if "font" in home:
        for f in every_file:
            if f.startswith(kFontCompanions):
                home[f] = home["font"]
    rest = sorted(f for f in every_file if f not in home)
    for f in rest:
        home[f] = "rest"
    if rest:
        ordered.append("rest")
    first_use = {}
    for i, (_, name, _) in enumerate(use):
        first_use.setdefault(name, i)
    return home, ordered, first_use


def twins(out, name, data):
    """Writes NAME.br and NAME.gz beside NAME where each saves bytes; their sizes."""
    sizes = {}
    gz = gzip.compress(data, compresslevel=9, mtime=0)
    if len(gz) < 0.97 * len(data):
        with open(os.path.join(out, name + ".gz"), "wb") as f:
            f.write(gz)
        sizes["gzip"] = len(gz)
    if shutil.which("brotli"):
        br = subprocess.run(["brotli", "-c", "-q", "11", "-w", "24"], input=data,
                            stdout=subprocess.PIPE, check=True).stdout
        if len(br) < 0.97 * len(data) and len(br) < sizes.get("gzip", len(data)):
            with open(os.path.join(out, name + ".br"), "wb") as f:
                f.write(br)
            sizes["br"] = len(br)
    return sizes


def hashed_name(stem, ext, data):
    return f"{stem}.{sha256(data)[:16]}{ext}"


def code_preloads(codes):
    """The head's script that picks the code the browser can run and asks for it at once."""
    pick = {key: {"wasm": c["wasm"]["name"], "js": c["js"]["name"], "integrity": c["js"]["integrity"]}
            for key, c in codes.items()}
    return ("<script>(function () {\n"
            "  // Vectors where the browser validates them (vg.js and loader.js read vgVectors).\n"
            "  var probe = new Uint8Array([" + ", ".join(map(str, kVectorProbe)) + "]);\n"
            "  var vectors = globalThis.vgVectors = typeof WebAssembly === 'object' && WebAssembly.validate(probe);\n"
            "  var codes = " + json.dumps(pick, sort_keys=True) + ";\n"
            "  var code = vectors || !codes.plainCode ? codes.code : codes.plainCode;\n"
            "  var ask = function (href, as, integrity) {\n"
            "    var link = document.createElement('link');\n"
            "    link.rel = 'preload'; link.href = href; link.as = as;\n"
            "    if (integrity) link.integrity = integrity; else link.crossOrigin = 'anonymous';\n"
            "    document.head.appendChild(link);\n"
            "  };\n"
            "  ask(code.wasm, 'fetch');\n"
            "  ask(code.js, 'script', code.integrity);\n"
            "})();</script>")


def sri(data):
    return "sha256-" + base64.b64encode(hashlib.sha256(data).digest()).decode()


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--res", required=True)
    p.add_argument("--font", required=True)
    p.add_argument("--use", required=True)
    p.add_argument("--code", required=True, help="folder with vanityglow.js and vanityglow.wasm")
    p.add_argument("--page", required=True)
    p.add_argument("--rsvg", default="rsvg-convert", help="rsvg-convert, for the icon's pictures")
    p.add_argument("--out", required=True)
    p.add_argument("--cache", help="folder that keeps picture decisions between builds")
    p.add_argument("--report", help="write the per-picture decisions here (TSV)")
    a = p.parse_args()
    os.makedirs(a.out, exist_ok=True)
    for n in os.listdir(a.out):
        if n.endswith((".br", ".gz")):
            os.remove(os.path.join(a.out, n))

    use = read_use(a.use)
    exact = {name for _, name, how in use if how == "bytes"}
    sources = {}
    for folder, _, names in os.walk(a.res):
        for n in names:
            full = os.path.join(folder, n)
            rel = os.path.relpath(full, a.res).replace(os.sep, "/")
            if not rel.startswith("."):
                sources[rel] = full
    sources["font"] = a.font
    fs_path = lambda rel: "/fonts/DejaVuSans.ttf" if rel == "font" else "/res/" + rel

    decisions = []
    bodies = {}
    for rel, full in sources.items():
        with open(full, "rb") as f:
            data = f.read()
        if rel.lower().endswith(".png"):
            body, info = converted(rel, data, rel in exact, a.cache)
            decisions.append((rel, len(data), len(body), info["form"], info["note"]))
        else:
            body = data
        bodies[rel] = body
    home, order, first_use = plan_groups(use, {rel: len(body) for rel, body in bodies.items()})

    written = set()
    packs = []
    for g in order:
        members = sorted((f for f in home if home[f] == g), key=lambda f: (first_use.get(f, 1 << 30), f))
        chunks, current, size = [], [], 0
        for f in members:
            n = len(bodies[f])
            if current and size + n > kPackLimit:
                chunks.append(current)
                current, size = [], 0
            current.append(f)
            size += n
        if current:
            chunks.append(current)
        for chunk in chunks:
            blob = bytearray()
            files = []
            for f in chunk:
                files.append([fs_path(f), len(blob), len(blob) + len(bodies[f])])
                blob += bodies[f]
            blob = bytes(blob)
            name = hashed_name(g, ".pack", blob)
            with open(os.path.join(a.out, name), "wb") as out:
                out.write(blob)
            written.add(name)
            packs.append({"name": name, "group": g, "bytes": len(blob), "sha256": sha256(blob),
                          "travels": twins(a.out, name, blob), "files": files})

    # Which packs each screen's files lie in: the screen waits for those only.
    pack_of = {}
    for pack in packs:
        for path, _, _ in pack["files"]:
            pack_of[path] = pack["name"]
    screens = {}
    for screen, name, _ in use:
        if name in sources and home[name] != "music" and not (screen in kStartScreens and home[name] != "start"):
            # (music is not waited for; nor the logo's sounds, left to the title's pack)
            wanted = screens.setdefault(f"screen-{screen}", set())
            wanted.add(pack_of[fs_path(name)])
            if name == "font":
                wanted.update(pack_of[fs_path(f)] for f in sources if f.startswith(kFontCompanions))
    screens = {k: sorted(v, key=lambda n: [p["name"] for p in packs].index(n)) for k, v in screens.items()}

    # The code, and its twin without vectors when the build made one.
    codes = {}
    for key, stem in kCodes:
        if key != "code" and not os.path.isfile(os.path.join(a.code, stem + ".wasm")):
            continue
        codes[key] = {}
        for ext in (".js", ".wasm"):
            with open(os.path.join(a.code, stem + ext), "rb") as f:
                data = f.read()
            name = hashed_name(stem, ext, data)
            with open(os.path.join(a.out, name), "wb") as f:
                f.write(data)
            written.add(name)
            codes[key][ext[1:]] = {"name": name, "bytes": len(data), "sha256": sha256(data),
                                   "integrity": sri(data), "travels": twins(a.out, name, data)}
    code = codes["code"]

    manifest = json.dumps({**codes, "packs": packs, "screens": screens}, separators=(",", ":"),
                          sort_keys=True).encode()
    manifest_name = hashed_name("build", ".json", manifest)
    with open(os.path.join(a.out, manifest_name), "wb") as f:
        f.write(manifest)
    written.add(manifest_name)
    twins(a.out, manifest_name, manifest)

    # The page: its scripts by hash, index.html naming them and the manifest.
    renamed = {}
    for n in ("loader.js", "locale.js", "gamewindow.js", "vg.js"):
        with open(os.path.join(a.page, n), "rb") as f:
            data = f.read()
        stem, ext = os.path.splitext(n)
        name = hashed_name(stem, ext, data)
        with open(os.path.join(a.out, name), "wb") as f:
            f.write(data)
        twins(a.out, name, data)
        written.add(name)
        renamed[n] = name
    with open(os.path.join(a.page, "index.html"), encoding="utf-8") as f:
        html = f.read()
    for n, name in renamed.items():
        html, count = re.subn(r'(src|href)="' + re.escape(n) + '"', r'\1="' + name + '"', html)
        if count != 1:
            sys.exit(f"web-pack.py: index.html names {n} {count} times, not once")
    # The style is in the page: the loading card is drawn from the page's first bytes, with
    # its progress bar at nothing of what the first frame needs (the loader moves it on).
    with open(os.path.join(a.page, "vg.css"), encoding="utf-8") as f:
        style = f.read()
    html, count = re.subn(r'<link rel="stylesheet" href="vg\.css">', lambda _: "<style>\n" + style + "</style>", html)
    if count != 1:
        sys.exit(f"web-pack.py: index.html names vg.css {count} times, not once")
    # What the first frame needs is asked for by the page's head, before any script runs.
    first = [p for p in packs if p["group"] == "start"]
    needed = code["wasm"]["bytes"] + code["js"]["bytes"] + sum(p["bytes"] for p in first)
    bar = '<progress id="progress" max="1" value="0" hidden></progress>'
    if html.count(bar) != 1 or html.count('<p id="status-text">Loading&hellip;</p>') != 1:
        sys.exit("web-pack.py: index.html's loading card is not the one the packer knows")
    html = html.replace(bar, bar.replace(" hidden", ""))
    html = html.replace('<p id="status-text">Loading&hellip;</p>',
                        f'<p id="status-text">Loading&hellip; 0.0 of {needed / 1048576:.1f} MB</p>')
    head = [f'<meta name="vg-build" content="{manifest_name}" data-first-bytes="{needed}">',
            f'<link rel="preload" href="{manifest_name}" as="fetch" crossorigin>']
    head += [f'<link rel="preload" href="{p["name"]}" as="fetch" crossorigin>' for p in first]
    head.append(code_preloads(codes))
    html = html.replace("</head>", "\n".join(head) + "\n</head>", 1)
    for n in ("manifest.webmanifest", "icon.svg", "turn.svg"):
        shutil.copyfile(os.path.join(a.page, n), os.path.join(a.out, n))
        written.add(n)
    # The app icon's pictures, rendered from its drawings.
    for drawing, size, picture in kIcons:
        subprocess.run([a.rsvg, "-w", str(size), "-h", str(size), os.path.join(a.page, drawing),
                        "-o", os.path.join(a.out, picture)], check=True)
        written.add(picture)
    with open(os.path.join(a.out, "index.html"), "w", encoding="utf-8") as f:
        f.write(html)
    twins(a.out, "index.html", html.encode())
    written.add("index.html")

    # The service worker keeps exactly this build's files.
    kept = sorted(written)
    version = sha256("\n".join(kept).encode() + html.encode())[:16]
    with open(os.path.join(a.page, "sw.js"), encoding="utf-8") as f:
        sw = f.read()
    quoted = lambda names: ", ".join(f"'{k}'" for k in names)
    only = {key: [e["name"] for e in c.values()] for key, c in codes.items()}
    sw = (sw.replace("@VG_VERSION@", version).replace("@VG_FILES@", quoted(kept))
          .replace("@VG_VECTOR_PROBE@", ", ".join(map(str, kVectorProbe)))
          .replace("@VG_VECTOR_CODE@", quoted(only["code"] if "plainCode" in codes else []))
          .replace("@VG_PLAIN_CODE@", quoted(only.get("plainCode", []))))
    with open(os.path.join(a.out, "sw.js"), "w", encoding="utf-8") as f:
        f.write(sw)
    twins(a.out, "sw.js", sw.encode())
    written.add("sw.js")

    # Files of earlier builds go: a folder served as is holds one build.
    for n in os.listdir(a.out):
        if re.sub(r"\.(br|gz)$", "", n) not in written and os.path.isfile(os.path.join(a.out, n)):
            os.remove(os.path.join(a.out, n))

    if a.report:
        with open(a.report, "w") as f:
            f.write("picture\tbytes before\tbytes after\tform\twhy\n")
            for row in sorted(decisions):
                f.write("\t".join(map(str, row)) + "\n")
    before = sum(r[1] for r in decisions)
    after = sum(r[2] for r in decisions)
    jpeg = sum(1 for r in decisions if r[3] == "jpeg")
    start = sum(p["bytes"] for p in packs if p["group"] == "start")
    print(f"web-pack.py: {len(packs)} packs, {sum(p['bytes'] for p in packs)} bytes "
          f"(start {start}); pictures {before} -> {after} bytes, {jpeg} of {len(decisions)} as JPEG")


if __name__ == "__main__":
    main()
