#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT
"""Makes the web edition as a site to host: the page, installable, offline.

    site.py site RSVG_CONVERT PAGE.html FORM.ui ICON.svg WORKER.js OUTPUT_DIR
        OUTPUT_DIR holding exactly the site: the sealed page as index.html
        with its manifest, its touch icon and its service worker linked in
        (and its policy grown by exactly what these need); the manifest; the
        icons, drawn from ICON.svg by RSVG_CONVERT (192 and 512 px as they
        are; 512 px maskable and Safari's 180 px touch icon full-bleed);
        and the service worker from its template WORKER.js, which names
        every other file of the site with its SHA-256 and its cache after
        all of them.
    site.py zip SITE_DIR ARCHIVE.zip
        The site as a zip, its files in one folder rendite/, in name order,
        every time SOURCE_DATE_EPOCH's (in UTC, as a zip's times are local),
        modes 644 and 755: the same site, the same bytes.
"""
import hashlib
import json
import os
import shutil
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page import policy_meta  # noqa: E402

NAME = "Rendite"
SVG = "http://www.w3.org/2000/svg"
# (file, pixels, full-bleed): the manifest's icons and Safari's touch icon.
ICONS = (("icon-192.png", 192, False), ("icon-512.png", 512, False), ("icon-maskable-512.png", 512, True),
         ("apple-touch-icon.png", 180, True))
WORKER = "service-worker.js"
MANIFEST = "manifest.webmanifest"
# What the page's head gets beside its own icon, and the worker's
# registration, once the page has loaded: opened from a disk, or where a
# browser has no service workers, the page works as the single file does.
HEAD = ('<link rel="manifest" href="%s">\n<link rel="apple-touch-icon" href="apple-touch-icon.png">\n'
        '<meta name="theme-color" content="%%s">\n<meta name="apple-mobile-web-app-title" content="%s">\n'
        % (MANIFEST, NAME))
REGISTRATION = """<script>
if ("serviceWorker" in navigator && /^https?:$/.test(location.protocol)) {
  addEventListener("load", function () {
    navigator.serviceWorker.register("%s").catch(function () {});
  });
}
</script>
""" % WORKER


def form_colour(form_file):
    """The form's colour (its palette's Window role) as #rrggbb."""
    form = ElementTree.parse(form_file).getroot().find("widget")
    colour = form.find("property[@name='palette']/palette/active/colorrole[@role='Window']/brush/color")
    if colour is None:
        sys.exit("site.py: the form has no colour")
    return "#" + "".join("%02x" % int(colour.findtext(c)) for c in ("red", "green", "blue"))


def full_bleed(icon):
    """The icon's drawing on its tile's colour to the edges, for a launcher
    that cuts its own shape (a maskable icon, Safari's touch icon). The
    drawing reaches 129 of the 256 units from the centre (the per-cent
    sign's upper circle, its stroke included); at three quarters it lies
    in the safe zone, the circle of 0.4 times the size that every mask keeps."""
    ElementTree.register_namespace("", SVG)
    root = ElementTree.parse(icon).getroot()
    tile = root[0]
    if tile.tag != "{%s}rect" % SVG or root.get("viewBox") != "0 0 256 256":
        sys.exit("site.py: %s is not the icon on its tile" % icon)
    bleed = ElementTree.Element("{%s}svg" % SVG, width="256", height="256", viewBox="0 0 256 256")
    ElementTree.SubElement(bleed, "{%s}rect" % SVG, width="256", height="256", fill=tile.get("fill"))
    drawing = ElementTree.SubElement(bleed, "{%s}g" % SVG, transform="translate(128 128) scale(0.75) translate(-128 -128)")
    drawing.extend(list(root)[1:])
    return ElementTree.tostring(bleed)


def draw_icons(rsvg_convert, icon, output):
    bleed = full_bleed(icon)
    for name, pixels, is_full_bleed in ICONS:
        subprocess.run([rsvg_convert, "--width", str(pixels), "--height", str(pixels), "--format", "png",
                        "--output", os.path.join(output, name)] + ([] if is_full_bleed else [icon]),
                       input=bleed if is_full_bleed else None, check=True)


def manifest(colour):
    icons = [{"src": name, "sizes": "%dx%d" % (pixels, pixels), "type": "image/png",
              "purpose": "maskable" if is_full_bleed else "any"}
             for name, pixels, is_full_bleed in ICONS if name != "apple-touch-icon.png"]
    return json.dumps({"id": "./", "name": NAME, "short_name": NAME, "lang": "de", "dir": "ltr",
                       "start_url": "./", "scope": "./", "display": "standalone",
                       "background_color": colour, "theme_color": colour, "icons": icons},
                      ensure_ascii=False, indent=2) + "\n"


def index(page_file, colour):
    """The page with the site's links in its head, the worker's registration
    at its end, and its policy for both."""
    with open(page_file, encoding="utf-8") as f:
        page = f.read()
    policy_start = page.find('<meta http-equiv="Content-Security-Policy"')
    policy_end = page.find(">", policy_start) + 1
    if policy_start < 0 or page.count("</head>") != 1 or page.count("</body>") != 1:
        sys.exit("site.py: %s is not the sealed page" % page_file)
    page = page.replace("</head>", HEAD % colour + "</head>").replace("</body>", REGISTRATION + "</body>")
    return page[:policy_start] + policy_meta(page, page_file, site=True) + page[policy_end:]


def site(rsvg_convert, page_file, form_file, icon, worker, output):
    shutil.rmtree(output, ignore_errors=True)
    os.makedirs(output)
    colour = form_colour(form_file)
    for name, text in (("index.html", index(page_file, colour)), (MANIFEST, manifest(colour))):
        with open(os.path.join(output, name), "w", encoding="utf-8") as f:
            f.write(text)
    draw_icons(rsvg_convert, icon, output)
    # The worker knows each file by its digest, and its cache by theirs: a
    # change of any file is a new worker, a new cache.
    digests = {}
    for name in sorted(os.listdir(output)):
        with open(os.path.join(output, name), "rb") as f:
            digests[name] = hashlib.sha256(f.read()).hexdigest()
    release = hashlib.sha256(json.dumps(digests, sort_keys=True).encode("ascii")).hexdigest()[:16]
    with open(worker, encoding="utf-8") as f:
        text = f.read()
    if text.count("@RELEASE@") != 1 or text.count("@FILES@") != 1:
        sys.exit("site.py: %s is not the worker's template" % worker)
    text = text.replace("@RELEASE@", release).replace("@FILES@", json.dumps(digests, indent=2, sort_keys=True))
    with open(os.path.join(output, WORKER), "w", encoding="utf-8") as f:
        f.write(text)


def archive(site_dir, path):
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "0"))
    # A zip cannot hold a time before 1980.
    stamp = time.gmtime(max(epoch, 315532800))[:6]

    def entry(name, mode):
        info = zipfile.ZipInfo(name, date_time=stamp)
        info.create_system = 3  # Unix, for the modes
        info.external_attr = mode << 16 | (0x10 if name.endswith("/") else 0)
        info.compress_type = zipfile.ZIP_STORED if name.endswith("/") else zipfile.ZIP_DEFLATED
        return info

    with zipfile.ZipFile(path + ".new", "w") as z:
        z.writestr(entry("rendite/", 0o40755), b"")
        for name in sorted(os.listdir(site_dir)):
            with open(os.path.join(site_dir, name), "rb") as f:
                z.writestr(entry("rendite/" + name, 0o100644), f.read(), compresslevel=9)
    os.replace(path + ".new", path)


if __name__ == "__main__":
    if len(sys.argv) == 8 and sys.argv[1] == "site":
        site(*sys.argv[2:])
    elif len(sys.argv) == 4 and sys.argv[1] == "zip":
        archive(*sys.argv[2:])
    else:
        sys.exit(__doc__)
