#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT
"""The site (build/web/site/) as a user meets it: installed, offline, updated.

    site_test.py ENGINE SITE_DIR SCREENSHOT_DIR SITE_PY RSVG_CONVERT PAGE.html FORM.ui ICON.svg WORKER.js

ENGINE is chromium, firefox or webkit (the drivers of page_test.py). The
site is served from a folder of a local server (127.0.0.1, a free port,
its own): on the first visit its service worker is activated with one
cache; with the server stopped (and on Chromium the network off too), a
reload opens the form from that cache and computes 5, 10, 95; then a
changed site (SITE_PY ... makes it from PAGE.html with one meta element
more) is served on the same port, index.html redirected to the folder: the visit after shows the old site
while the new worker comes in, the next one the new site, and the old
cache is gone. On Chromium besides: the manifest parses without errors
and the page is installable. At the phone size, the installed start (the
manifest's display mode, standalone, for which no rule of the page's
styles differs) shows the form fitted to the width. Every request
stays on the site's origin and asks for a file of the site; nothing is
logged as an error. Leaves rendite-site-ENGINE-offline.png and
rendite-site-ENGINE-phone.png in SCREENSHOT_DIR.
"""
import functools
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_test import FIELDS, caption, check, click_button, engine, failures, fill  # noqa: E402

FOLDER = "rendite"  # the site in a folder of the server, not at its root
CHANGE = '<meta name="rendite-test-release" content="2">'
READY = "performance.getEntriesByName('rendite-form-ready').length > 0"
WORKER_STATE = ("navigator.serviceWorker.getRegistration().then(r => r && r.active ?"
                " [r.active.state, r.active.scriptURL, r.scope] : null)")
CACHES = "caches.keys().then(keys => keys.filter(k => k.startsWith('rendite ')))"


class Server:
    """The site's folder on 127.0.0.1; stopped and started again on the same
    port. Started `pretty`, it sends index.html's address to the folder's,
    as hosts with "pretty URLs" do."""

    def __init__(self, root):
        self.root, self.port, self.served = root, 0, []

    def start(self, pretty=False):
        served = self.served

        class Handler(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def send_head(self):
                served.append(self.path)
                if pretty and self.path.endswith("/index.html"):
                    self.send_response(301)
                    self.send_header("Location", self.path[:-len("index.html")])
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    return None
                return super().send_head()

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", self.port),
                                                      functools.partial(Handler, directory=self.root))
        self.port = self.server.server_port
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def release(site):
    with open(os.path.join(site, "service-worker.js"), encoding="utf-8") as f:
        return re.search(r'const RELEASE = "([0-9a-f]+)";', f.read()).group(1)


def changed_site(command, page_file, folder):
    """The site of a page that differs from PAGE.html in one element."""
    with open(page_file, encoding="utf-8") as f:
        page = f.read()
    changed = os.path.join(folder, "changed.html")
    with open(changed, "w", encoding="utf-8") as f:
        f.write(page.replace("</head>", CHANGE + "\n</head>", 1))
    site = os.path.join(folder, "changed-site")
    subprocess.run(command[:4] + [changed] + command[4:] + [site], check=True)
    return site


def visit(page, url=None):
    """Opens `url` (None: reloads) and waits for the new document's form."""
    page.evaluate("window.renditeBefore = true")
    if url:
        page.navigate(url, ready_mark=None)
    else:
        page.reload()
    page.wait_for("window.renditeBefore === undefined && " + READY, 60)


def computes(page, where):
    for field, text in zip(FIELDS, ("5", "10", "95")):
        fill(page, field, text)
    click_button(page)
    check(caption(page) == "Rendite =  5.67%", "%s: the result %r" % (where, caption(page)))


def worker_active(page, url, where):
    """Waits for the site's worker to be activated; its cache names."""
    try:
        page.wait_for("(%s).then(s => s && s[0] === 'activated')" % WORKER_STATE, 60)
    except Exception:
        pass
    state = page.evaluate(WORKER_STATE)
    check(state == ["activated", url + "service-worker.js", url], "%s: the service worker %s" % (where, state))
    return page.evaluate(CACHES)


def check_manifest(page, url):
    """Chromium's reading of the manifest, and whether it would install the site."""
    manifest = page.call("Page.getAppManifest")
    check(manifest.get("url") == url + "manifest.webmanifest" and manifest.get("errors") == [],
          "the manifest %s: %s" % (manifest.get("url"), manifest.get("errors")))
    data = json.loads(manifest.get("data") or "{}")
    check((data.get("name"), data.get("lang"), data.get("display"), data.get("start_url"), data.get("scope")) ==
          ("Rendite", "de", "standalone", "./", "./"), "the manifest says %s" % data)
    colour = page.evaluate("getComputedStyle(document.querySelector('.vcl-form')).backgroundColor")
    check(colour == "rgb(0, 255, 255)" and data.get("background_color") == data.get("theme_color") == "#00ffff",
          "the manifest's colours %s against the form's %s" % (data, colour))
    sizes = sorted((icon["sizes"], icon.get("purpose")) for icon in data.get("icons", []))
    check(sizes == [("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")], "the icons %s" % sizes)
    errors = page.call("Page.getInstallabilityErrors").get("installabilityErrors")
    check(errors == [], "installable: %s" % errors)


def check_quiet(page, server, site, origin, where):
    foreign = [u for u in page.requests() if not (u.startswith(origin + "/") or u.startswith("data:"))]
    check(not foreign, "%s: requests off the site's origin: %s" % (where, foreign))
    files = {"/%s/" % FOLDER} | {"/%s/%s" % (FOLDER, name) for name in os.listdir(site)}
    strangers = sorted(set(server.served) - files)
    check(not strangers, "%s: the server was asked for %s" % (where, strangers))
    problems = page.problems()
    check(not problems, "%s: the page logged %s" % (where, problems))


def check_phone(browser, url, site, shots, where):
    """The installed start at the phone size: the manifest opens the page
    standalone, where no rule of the page's styles differs (none asks for
    the display mode), so it shows what the browser does at that size."""
    with open(os.path.join(site, "manifest.webmanifest"), encoding="utf-8") as f:
        display = json.load(f)["display"]
    page = browser.new_page(390, 844, mobile=True, scale=3)
    page.navigate(url, timeout=60)
    modes = page.evaluate("[...document.styleSheets].flatMap(s => [...s.cssRules]).filter(r => r.media)"
                          ".map(r => r.media.mediaText).filter(m => m.includes('display-mode'))")
    check(display == "standalone" and modes == [], "%s: the installed start %s, rules for it %s" %
          (where, display, modes))
    width, scroll = page.evaluate("[document.querySelector('.vcl-form').getBoundingClientRect().width,"
                                  " document.documentElement.scrollWidth]")
    check(abs(width - 390) <= 1 and scroll <= 390, "%s: the form %s wide, the page %s" % (where, width, scroll))
    computes(page, where)
    page.screenshot(os.path.join(shots, "rendite-site-%s-phone.png" % ENGINE))
    return page


def run(browser, server, site, changed, shots):
    origin = "http://127.0.0.1:%d" % server.port
    url = "%s/%s/" % (origin, FOLDER)
    page = browser.new_page(1024, 600)
    page.navigate(url, timeout=60)
    keys = worker_active(page, url, "first visit")
    prefix = "rendite %s " % url
    check(keys == [prefix + release(site)], "first visit: the caches %s" % keys)
    if ENGINE == "chromium":
        check_manifest(page, url)

    # Offline: the server gone (and the network too, where the engine can say so).
    server.stop()
    if ENGINE == "chromium":
        page.call("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
                  uploadThroughput=-1)
    visit(page)
    check(page.evaluate("navigator.serviceWorker.controller !== null"), "offline: the page is not the worker's")
    computes(page, "offline")
    page.screenshot(os.path.join(shots, "rendite-site-%s-offline.png" % ENGINE))
    if ENGINE == "chromium":
        page.call("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1,
                  uploadThroughput=-1)

    # A new release on the same server: the visit after still shows the old
    # one while the new worker comes in, the next one the new.
    shutil.rmtree(os.path.join(server.root, FOLDER))
    shutil.copytree(changed, os.path.join(server.root, FOLDER))
    server.start(pretty=True)
    marked = "document.querySelector('meta[name=rendite-test-release]') !== null"
    visit(page, url)
    check(not page.evaluate(marked), "update: the visit that finds it shows the new release already")
    new = [prefix + release(changed)]
    try:
        page.wait_for("(%s).then(keys => JSON.stringify(keys) === %r)" % (CACHES, json.dumps(new)), 60)
    except Exception:
        pass
    keys = worker_active(page, url, "update")
    check(keys == new, "update: the caches %s, not %s alone" % (keys, new))
    visit(page, url)
    check(page.evaluate(marked), "update: the next visit shows the old release")
    computes(page, "update")
    check_quiet(page, server, site, origin, "desktop")

    phone = check_phone(browser, url, site, shots, "phone")
    check_quiet(phone, server, site, origin, "phone")


ENGINE = None


def main():
    global ENGINE
    ENGINE, site, shots, site_py, rsvg_convert, page_file, form, icon, worker = sys.argv[1:10]
    os.makedirs(shots, exist_ok=True)
    folder = tempfile.mkdtemp(prefix="rendite-site-")
    try:
        changed = changed_site([sys.executable, site_py, "site", rsvg_convert, form, icon, worker], page_file,
                               folder)
        check(release(changed) != release(site), "the changed site has the release %s too" % release(site))
        root = os.path.join(folder, "root")
        shutil.copytree(site, os.path.join(root, FOLDER))
        server = Server(root)
        server.start()
        with engine(ENGINE)() as browser:
            run(browser, server, site, changed, shots)
        server.stop()
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("%s: the site, %d failures" % (ENGINE, len(failures)))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
