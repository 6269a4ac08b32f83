#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

"""Figures of the web page on each browser engine (a benchmark, not a test).

    page_bench.py PAGE.html [RUNS [ENGINE...]]

On Chromium, Firefox ESR and WebKitGTK (or the ENGINEs named), through the
page test's drivers (tests/web/):
- the page's size, raw and gzip -9;
- navigation to the form ready for input (the page's performance mark
  "rendite-form-ready", set once the form is shown and focused) against an
  empty page that sets the same mark in an inline script, both opened from
  file:// in the same browser, alternately, RUNS times each after a warm-up
  (the mark's time from the navigation's start, in the page's own clock),
  and to the window's load event;
- a mouse click on "Berechnen" to the new caption: from the pointerup's time
  stamp to the caption's change in the document and to the next frame,
  RUNS clicks alternating between two bonds.
Medians; the machine is shared, so the ratio against the empty page in the
same run is the figure to compare.
"""
import gzip
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from cdp import CTRL  # noqa: E402
from page_test import engine  # noqa: E402

EMPTY_PAGE = """<!DOCTYPE html>
<html lang="de"><head><meta charset="utf-8"><title>leer</title><link rel="icon" href="data:,"></head>
<body><script>performance.mark("rendite-form-ready");</script></body></html>
"""

READY = "performance.getEntriesByName('rendite-form-ready')[0].startTime"
LOADED = "performance.getEntriesByType('navigation')[0].loadEventStart"


def ready_time(page, url):
    """The times of the form ready and of the load event, in milliseconds from the navigation's start."""
    page.navigate(url)
    page.wait_for(LOADED + " > 0")
    return page.evaluate("[%s, %s]" % (READY, LOADED))


def click_times(page, runs):
    page.evaluate("""(() => {
        window.clickTimes = [];
        let pressed = 0;
        window.addEventListener('pointerup', e => { pressed = e.timeStamp; }, true);
        new MutationObserver(() => {
            const changed = performance.now() - pressed;
            requestAnimationFrame(() => window.clickTimes.push([changed, performance.now() - pressed]));
        }).observe(document.getElementById('Label4'), {childList: true, characterData: true, subtree: true});
        return true; })()""")
    bonds = (("5", "10", "95"), ("10", "30", "60"))
    box = page.evaluate("(() => { const r = document.getElementById('Button1').getBoundingClientRect();"
                        " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
    for run in range(runs):
        for field, text in zip(("Edit1", "Edit2", "Edit3"), bonds[run % 2]):
            page.evaluate("document.getElementById('%s').focus()" % field)
            page.key("a", modifiers=CTRL, commands=["selectAll"])
            page.type_text(text)
        page.mouse(*box)
        page.wait_for("window.clickTimes.length > %d" % run)
    return page.evaluate("window.clickTimes")


def main():
    source = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    engines = sys.argv[3:] or ["chromium", "firefox", "webkit"]
    with open(source, "rb") as f:
        data = f.read()
    print("page: %s" % source)
    print("size: %d bytes raw, %d bytes gzip -9 (%.1f KiB)" % (len(data), len(gzip.compress(data, 9)),
                                                               len(gzip.compress(data, 9)) / 1024))
    for name in engines:
        bench(name, source, runs)


def bench(name, source, runs):
    folder = tempfile.mkdtemp(prefix="rendite-bench-")
    try:
        shutil.copy(source, os.path.join(folder, "rendite.html"))
        with open(os.path.join(folder, "empty.html"), "w") as f:
            f.write(EMPTY_PAGE)
        page_url, empty_url = ("file://%s/%s" % (folder, file) for file in ("rendite.html", "empty.html"))
        with engine(name)() as browser:
            page = browser.new_page(1024, 600)
            ready_time(page, page_url)
            ready_time(page, empty_url)
            form, empty, form_loads, empty_loads = [], [], [], []
            for _ in range(runs):
                for times, loads, url in ((form, form_loads, page_url), (empty, empty_loads, empty_url)):
                    ready, loaded = ready_time(page, url)
                    times.append(ready)
                    loads.append(loaded)
            ready_time(page, page_url)
            clicks = click_times(page, runs)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    form_ms, empty_ms = statistics.median(form), statistics.median(empty)
    print("%s:" % name)
    print("navigation to form ready, median of %d: %.1f ms; empty page %.1f ms; %.1f ms more (%.2fx)" %
          (runs, form_ms, empty_ms, form_ms - empty_ms, form_ms / empty_ms))
    print("  page: min %.1f, max %.1f ms; empty: min %.1f, max %.1f ms" % (min(form), max(form), min(empty),
                                                                       max(empty)))
    form_load, empty_load = statistics.median(form_loads), statistics.median(empty_loads)
    print("navigation to the load event, median of %d: %.1f ms; empty page %.1f ms; %.1f ms more (%.2fx);"
          " form ready %.1f ms %s it" % (runs, form_load, empty_load, form_load - empty_load, form_load / empty_load,
                                         abs(form_ms - form_load), "before" if form_ms <= form_load else "after"))
    print("click to new caption, median of %d: %.2f ms in the document, %.2f ms to the next frame" %
          (len(clicks), statistics.median(c[0] for c in clicks), statistics.median(c[1] for c in clicks)))


if __name__ == "__main__":
    main()
