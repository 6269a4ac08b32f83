#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

"""The web page as a user meets it, on one of the three browser engines.

    page_test.py ENGINE PAGE.html WINDOW_CASES_DIR SCREENSHOT_DIR [CASE_FILE...]

ENGINE is chromium (headless, DevTools protocol: cdp.py), firefox (Firefox
ESR in a window of a private Xvfb, WebDriver BiDi and real X keys for Tab:
bidi.py) or webkit (a WebKitGTK view under a private Xvfb: webkit.py); each
driver has the same small Page interface.
Copies the page alone into an empty folder and runs every check on it
opened from file://, then again served from 127.0.0.1: the form as the
window's load event finds it (each field there with its label, the first
one focused, as a screen reader that reads the page on its load needs it),
the stored layout (every control within LAYOUT_TOLERANCE of its stored
bounds), fonts and colours, the labels for assistive technology, the Tab order, the keys of the
button, every row of the window cases (tests/window/, the tables every
toolkit's window tests read; then the rows of the click case files that a
text field can hold) with the error box, its focus trap and each way of
closing it, selecting the result with the mouse and copying it, the phone
layout, that the page requested nothing and logged no error, and that it
starts late where the engine refuses to compile its WebAssembly at once. Leaves
rendite-page-ENGINE.png (desktop width), rendite-page-ENGINE-box.png (the
error box) and rendite-page-ENGINE-phone.png in SCREENSHOT_DIR.
"""
import functools
import http.server
import os
import shutil
import sys
import tempfile
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import CTRL, SHIFT  # noqa: E402


def engine(name):
    """The driver of the engine `name`, imported only when asked for."""
    if name == "chromium":
        from cdp import Chromium
        return Chromium
    if name == "firefox":
        from bidi import Firefox
        return Firefox
    if name == "webkit":
        from webkit import WebKit
        return WebKit
    sys.exit("page_test.py: no engine %r" % name)


# How far a control may be from its stored bounds, in CSS pixels: the
# layout comes from the page's own font metrics, the same on every engine,
# and engines place boxes at fractions of a pixel of their own.
LAYOUT_TOLERANCE = 1
PHONE_SCALE = 3

# Checks left out of the test command on an engine whose driver cannot
# give them as a user would (RENDITE_PAGE_ALL_CHECKS=1 runs them anyway):
# Firefox's Shift+Tab past the form goes through the browser's own controls,
# where the page cannot see how far it has gone (and a BiDi Tab skips them).
LEFT_OUT = {"firefox": {"tab past the form"}}


def wanted(check_name):
    return os.environ.get("RENDITE_PAGE_ALL_CHECKS") == "1" or check_name not in LEFT_OUT.get(ENGINE, ())

FIELDS = ("Edit1", "Edit2", "Edit3")
TAB_ORDER = ("Edit1", "Edit2", "Edit3", "Button1")
BOX_CLOSERS = ("Enter", "Space", "Escape", "click")

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)
    return condition


# --- The window cases: the tables every toolkit's window tests read --------

def unescape(field):
    """A field of a case file or table, its escapes (backslash, t, n, r, xHH) undone, as bytes."""
    out, i = bytearray(), 0
    while i < len(field):
        if field[i] == "\\":
            kind = field[i + 1]
            if kind == "x":
                out.append(int(field[i + 2:i + 4], 16))
                i += 4
                continue
            out += {"\\": b"\\", "t": b"\t", "n": b"\n", "r": b"\r"}[kind]
            i += 2
        else:
            out += field[i].encode("utf-8")
            i += 1
    return bytes(out)


def table(path):
    """The rows of a window-case table as dicts by its header's names."""
    lines = [l.rstrip("\n") for l in open(path, encoding="utf-8") if l.strip() and not l.startswith("#")]
    header = lines[0].split("\t")
    return [dict(zip(header, l.split("\t") + [""] * (len(header) - len(l.split("\t"))))) for l in lines[1:]]


def stored_layout(folder):
    controls, form = {}, None
    for row in table(os.path.join(folder, "layout.tsv")):
        bounds = tuple(int(row[k]) for k in ("left", "top", "width", "height"))
        entry = {"class": row["class"], "bounds": bounds, "bold": row["bold"] == "yes", "text": row["caption"],
                 "selectable": row.get("selectable") == "yes"}
        if row["class"] == "TForm":
            form = entry
        else:
            controls[row["name"]] = entry
    # The client area: the outer size less the designing system's frame.
    return {"title": form["text"], "controls": controls, "client": (form["bounds"][2] - 8, form["bounds"][3] - 27)}


class Row:
    """One click of "Berechnen": the fields' texts and what it must show.
    caption None: the label keeps its caption; box: the error box's message;
    field: the field that gets the focus, its text selected."""

    def __init__(self, name, texts, caption=None, box=None, field=None):
        self.name, self.texts, self.caption, self.box, self.field = name, texts, caption, box, field


def text_of(field):
    return unescape(field).decode("utf-8")


def window_rows(folder):
    rows = []
    for row in table(os.path.join(folder, "results.tsv")):
        rows.append(Row(row["name"], [text_of(row[k]) for k in ("rate", "years", "price")], text_of(row["caption"])))
    for row in table(os.path.join(folder, "invalid-input.tsv")):
        rows.append(Row(row["name"], [text_of(row[k]) for k in ("rate", "years", "price")], "Eingabe ungültig!",
                        field=row["field"]))
    for row in table(os.path.join(folder, "faults.tsv")):
        rows.append(Row(row["name"], [text_of(row[k]) for k in ("rate", "years", "price")], box=row["message"]))
    return rows


def case_file_rows(paths):
    """The rows of click case files whose texts a text field can hold."""
    rows = []
    for path in paths:
        lines = [line.rstrip("\n") for line in open(path, encoding="utf-8")]
        for case, result in zip([l[2:] for l in lines if l.startswith("< ")],
                                [l[2:] for l in lines if l.startswith("> ")]):
            try:
                texts = [unescape(f).decode("utf-8") for f in case.split("\t")]
            except UnicodeDecodeError:
                continue  # bytes no text in a browser can be
            # A text field drops line breaks and cannot hold NUL: those rows
            # mean something else in a browser.
            if any("\x00" in t or "\n" in t.strip() or "\r" in t.strip() for t in texts):
                continue
            caption, outcome = result.split("\t")[:2]
            fault = None if outcome == "ok" else outcome.split(": ", 1)[1] + "."
            rows.append(Row("%s: %r" % (os.path.basename(path), texts), texts,
                            None if fault else unescape(caption).decode("utf-8"), box=fault))
    return rows


# --- The page ---------------------------------------------------------------

def rect(page, element_id):
    return page.evaluate("(() => { const r = document.getElementById(%r).getBoundingClientRect();"
                         " const f = document.querySelector('.vcl-form').getBoundingClientRect();"
                         " return [r.left - f.left, r.top - f.top, r.width, r.height]; })()" % element_id)


def centre(page, element_id):
    x, y, w, h = page.evaluate("(() => { const r = document.getElementById(%r).getBoundingClientRect();"
                               " return [r.left, r.top, r.width, r.height]; })()" % element_id)
    return x + w / 2, y + h / 2


def focused(page):
    return page.evaluate("document.activeElement ? document.activeElement.id : ''")


def caption(page):
    return page.evaluate("document.getElementById('Label4').textContent")


def box_state(page):
    return page.evaluate("(() => { const d = document.getElementById('vcl-box');"
                         " const layer = document.getElementById('vcl-box-layer');"
                         " return d ? {open: !layer.hidden && !layer.classList.contains('vcl-box-closing') &&"
                         " d.getBoundingClientRect().width > 0,"
                         " modal: d.getAttribute('aria-modal') === 'true', role: d.getAttribute('role'),"
                         " caption: document.getElementById('vcl-box-caption').textContent,"
                         " message: document.getElementById('vcl-box-message').textContent,"
                         " stop: (s => s && d.contains(s) && s.tagName === 'svg' &&"
                         " s.querySelectorAll('circle, path').length === 2 &&"
                         " s.getBoundingClientRect().width > 0)(d.querySelector('.vcl-box-stop'))} :"
                         " {open: false}; })()")


def text_rect(page, element_id):
    """The viewport rectangle of the element's text itself."""
    return page.evaluate("(() => { const r = document.createRange();"
                         " r.selectNodeContents(document.getElementById(%r));"
                         " const b = r.getBoundingClientRect(); return [b.left, b.top, b.width, b.height]; })()"
                         % element_id)


def near(values, stored):
    return all(abs(v - s) <= LAYOUT_TOLERANCE for v, s in zip(values, stored))


def fill(page, field, text):
    """Replaces the field's text as a user would: select all, then type or paste."""
    page.evaluate("document.getElementById(%r).focus()" % field)
    page.key("a", modifiers=CTRL, commands=["selectAll"])
    page.key("Delete")
    page.type_text(text)


def click_button(page):
    page.mouse(*centre(page, "Button1"))


def count_captions(page):
    """Starts counting every caption Label4 is given, changed or not."""
    page.evaluate("(() => { window.captionsSet = 0; new MutationObserver(m => window.captionsSet += 1)"
                  ".observe(document.getElementById('Label4'), {childList: true, characterData: true,"
                  " subtree: true}); return true; })()")


def close_box(page, how):
    if how == "click":
        page.mouse(*centre(page, "vcl-box-ok"))
    else:
        page.key(how)
    # The box goes out of sight once the focus has gone back.
    try:
        page.wait_for("(l => l.hidden || l.classList.contains('vcl-box-closing'))"
                      "(document.getElementById('vcl-box-layer')) && document.activeElement.id !== 'vcl-box-ok'", 2)
    except Exception:
        pass


# Run at the start of the document, before the page's own scripts: what the
# form is at the window's load event, the moment a screen reader reads the
# page through and a user's first key may come.
AT_LOAD = """addEventListener("load", () => {
  const text = e => e ? e.textContent : null;
  window.renditeAtLoad = {
    fields: [...document.querySelectorAll("input")].map(e => [e.id, e.labels && e.labels.length === 1 ?
             e.labels[0].textContent : null, e.tabIndex >= 0 && !e.disabled && e.getBoundingClientRect().width > 0]),
    button: text(document.querySelector("button")),
    group: (g => g ? g.getAttribute("aria-label") : null)(document.querySelector("[role=group]")),
    focused: document.activeElement ? document.activeElement.id : "",
    title: document.title};
}, true);"""


def check_start(page, stored, where):
    page.wait_for("window.renditeAtLoad !== undefined")
    start = page.evaluate("window.renditeAtLoad")
    labels = [[name, stored["controls"]["Label%d" % i]["text"], True] for i, name in enumerate(FIELDS, 1)]
    check(start["fields"] == labels, "%s: at the load event the fields are %s" % (where, start["fields"]))
    check(start["button"] == "Berechnen" and start["group"] == stored["title"] == start["title"],
          "%s: at the load event the button is %r, the form a group named %r (title %r)" %
          (where, start["button"], start["group"], start["title"]))
    check(start["focused"] == "Edit1", "%s: at the load event the focus is on %r" % (where, start["focused"]))


# An engine that compiles no module this size on its main thread (as
# Chromium once did for more than 4 KiB): its synchronous compile refused.
NO_SYNCHRONOUS_COMPILE = """WebAssembly.Module = function () {
  throw new RangeError("WebAssembly.Module is disallowed on the main thread, if the buffer size is larger than 4KB");
};"""


def check_late_start(browser, url, where):
    """Where the engine refuses to compile the module at once, the program
    still starts, once the engine has compiled it apart, and works."""
    page = browser.new_page(1024, 600)
    page.start_script(NO_SYNCHRONOUS_COMPILE)
    page.navigate(url)
    for field, text in zip(FIELDS, ("5", "10", "95")):
        fill(page, field, text)
    click_button(page)
    check(caption(page) == "Rendite =  5.67%", "%s: started late, the page shows %r" % (where, caption(page)))
    check(not page.problems(), "%s: started late, the page logged %s" % (where, page.problems()))


def check_layout(page, stored, where):
    form = page.evaluate("(() => { const f = document.querySelector('.vcl-form'); const s = getComputedStyle(f);"
                         " return {w: f.clientWidth, h: f.clientHeight, bg: s.backgroundColor, title: document.title,"
                         " icon: document.querySelector('link[rel=icon]').href.slice(0, 26)}; })()")
    check(form["title"] == stored["title"], "%s: page title %r" % (where, form["title"]))
    check(form["icon"] == "data:image/svg+xml;base64,", "%s: page icon %r" % (where, form["icon"]))
    check((form["w"], form["h"]) == stored["client"], "%s: client area %s" % (where, (form["w"], form["h"])))
    check(form["bg"] == "rgb(0, 255, 255)", "%s: form colour %s" % (where, form["bg"]))
    # The form is there before its fonts are decoded: they must come. Each
    # face's own status, not the set's: Firefox's set may stay "loading",
    # its ready promise pending, after both faces have loaded as the page
    # was read.
    faces = "[...document.fonts].every(f => f.status === 'loaded' || f.status === 'unloaded')"
    try:
        page.wait_for(faces, 20)
    except Exception:
        pass
    check(page.evaluate("document.fonts.check('bold 11px \"DejaVu Sans Condensed\"') && " + faces),
          "%s: the page's fonts" % where)
    for name, control in stored["controls"].items():
        x, y, w, h = rect(page, name)
        sx, sy, sw, sh = control["bounds"]
        style = page.evaluate("(() => { const s = getComputedStyle(document.getElementById(%r));"
                              " return [s.fontWeight, s.color, s.fontSize, s.whiteSpace, s.userSelect || s.webkitUserSelect]; })()" % name)
        check(style[0] == ("700" if control["bold"] else "400"), "%s: %s font weight %s" % (where, name, style[0]))
        check(style[2] == "11px", "%s: %s font size %s" % (where, name, style[2]))
        if control["class"] == "TLabel":
            # Placed at its stored corner, sized to its caption, one text line high.
            text = page.evaluate("document.getElementById(%r).textContent" % name)
            fits = page.evaluate("(() => { const e = document.getElementById(%r);"
                                 " return e.scrollWidth <= e.clientWidth; })()" % name)
            check(near((x, y), (sx, sy)), "%s: %s at %s, stored %s" % (where, name, (x, y), (sx, sy)))
            check(near([h], [sh]) and fits, "%s: %s %sx%s does not fit %r" % (where, name, w, h, text))
            check(style[1] == "rgb(0, 0, 0)" and style[3] == "pre", "%s: %s text %s" % (where, name, style))
            check(style[4] == ("text" if control["selectable"] else "none"),
                  "%s: %s selectable: %s" % (where, name, style[4]))
            if name != "Label4" and control["text"] != "*":
                check(text == control["text"], "%s: %s caption %r" % (where, name, text))
                check(abs(w - sw) <= 0.25 * sw, "%s: %s width %s against the design's %s" % (where, name, w, sw))
        else:
            check(near((x, y, w, h), (sx, sy, sw, sh)),
                  "%s: %s at %s, stored %s" % (where, name, (x, y, w, h), control["bounds"]))
    button = page.evaluate("(() => { const b = document.getElementById('Button1');"
                           " return [b.textContent, b.scrollWidth <= b.clientWidth]; })()")
    check(button == ["Berechnen", True], "%s: the button's caption %s" % (where, button))
    # What assistive technology is told (the browser's accessibility tree):
    # each field named by its label, the result a polite live region, the
    # form a group named by the page's title.
    labels = [stored["controls"]["Label%d" % i]["text"] for i in (1, 2, 3)]
    nodes = page.accessible()
    if nodes is not None:
        fields = [name for role, name, _ in nodes if role == "textbox"]
        status = [props for role, _, props in nodes if role == "status"]
        live = [props.get("live") for props in status]
        groups = [name for role, name, _ in nodes if role == "group"]
    else:
        # An engine that shows its tree to assistive technology alone: what
        # the tree is made from, each field's <label>, the live region and the group.
        fields = page.evaluate("[...document.querySelectorAll('input')].map(e => e.labels.length === 1 ?"
                               " e.labels[0].textContent : null)")
        live = page.evaluate("[...document.querySelectorAll('[role=status]')].map(e =>"
                             " e.getAttribute('aria-live') || 'polite')")
        groups = page.evaluate("[...document.querySelectorAll('[role=group]')].map(e => e.getAttribute('aria-label'))")
    check(fields == labels, "%s: the fields are named %s" % (where, fields))
    check(live == ["polite"], "%s: the result as a live region: %s" % (where, live))
    # The form named by the page's title: what a screen reader says of the page as the focus comes in.
    check(groups == [stored["title"]], "%s: the form as a group named %s" % (where, groups))
    check(page.evaluate("document.documentElement.lang") == "de", "%s: page language" % where)


def check_keyboard(page, where):
    check(focused(page) == "Edit1", "%s: the focus starts in %r" % (where, focused(page)))
    walk = [focused(page)]
    for _ in TAB_ORDER[1:]:
        page.key("Tab")
        walk.append(focused(page))
    check(tuple(walk) == TAB_ORDER, "%s: Tab walks %s" % (where, walk))
    # Past the button Tab leaves the page for the browser's own controls
    # (the document itself, headless) and comes back to the rate field.
    for modifiers, target in ((0, "Edit1"), (SHIFT, "Button1")):
        if modifiers and not wanted("tab past the form"):
            page.evaluate("document.getElementById('Button1').focus()")
            continue
        page.key("Tab", modifiers=modifiers)
        if focused(page) != target:
            page.key("Tab", modifiers=modifiers)
        check(focused(page) == target, "%s: Tab (modifiers %d) past the form reached %r" %
              (where, modifiers, focused(page)))
    back = [focused(page)]
    for _ in TAB_ORDER[1:]:
        page.key("Tab", modifiers=SHIFT)
        back.append(focused(page))
    check(tuple(back) == TAB_ORDER[::-1], "%s: Shift+Tab walks %s" % (where, back))

    # Entered from the keyboard a field selects its whole text; clicked, it does not.
    fill(page, "Edit1", "5")
    fill(page, "Edit2", "10")
    page.focus_key("Tab", modifiers=SHIFT)
    selection = page.evaluate("(() => { const e = document.activeElement;"
                              " return [e.id, e.selectionStart, e.selectionEnd]; })()")
    check(selection == ["Edit1", 0, 1], "%s: Shift+Tab into Edit1 selects %s" % (where, selection))
    page.mouse(*centre(page, "Edit2"))
    selection = page.evaluate("(() => { const e = document.activeElement;"
                              " return [e.id, e.selectionEnd - e.selectionStart]; })()")
    check(selection == ["Edit2", 0], "%s: a click into Edit2 selects %s" % (where, selection))

    # Enter in a field does nothing; Space and Enter on the button run the
    # command once, a held key too; Enter with a modifier does not.
    fill(page, "Edit3", "95")
    count_captions(page)
    page.key("Enter")
    check(page.evaluate("window.captionsSet") == 0 and caption(page) == "Rendite",
          "%s: Enter in a field changed the caption to %r" % (where, caption(page)))
    page.key("Tab")
    for key, modifiers, repeats, runs in (("Space", 0, 0, 1), ("Enter", 0, 0, 1), ("Enter", SHIFT, 0, 0),
                                          ("Enter", CTRL, 0, 0), ("Enter", 0, 12, 1), ("Space", 0, 12, 1)):
        page.evaluate("window.captionsSet = 0")
        page.key(key, modifiers=modifiers, repeats=repeats)
        seen = page.evaluate("window.captionsSet")
        check(seen == runs, "%s: %s (modifiers %d, %d repeats) ran the command %d times" %
              (where, key, modifiers, repeats, seen))
    check(caption(page) == "Rendite =  5.67%", "%s: the button's keys showed %r" % (where, caption(page)))
    page.evaluate("window.captionsSet = 0")
    click_button(page)
    check(page.evaluate("window.captionsSet") == 1, "%s: a click ran the command" % where)

    # A held key on the button opens the error box once and leaves it open.
    for field, text in zip(FIELDS, ("0", "-1", "50")):
        fill(page, field, text)
    for key in ("Enter", "Space"):
        page.evaluate("document.getElementById('Button1').focus()")
        page.key(key, repeats=12)
        state = box_state(page)
        check(state["open"] and focused(page) == "vcl-box-ok", "%s: held %s left the box %s" % (where, key, state))
        close_box(page, "Escape")
        check(not box_state(page)["open"] and focused(page) == "Button1",
              "%s: Escape closed the box, focus on %r" % (where, focused(page)))


def check_rows(page, rows, shots, where):
    closers = 0
    for row in rows:
        before = caption(page)
        for field, text in zip(FIELDS, row.texts):
            fill(page, field, text)
        click_button(page)
        shown = caption(page)
        what = "%s: row %s" % (where, row.name)
        expected = row.caption if row.caption is not None else before
        values = page.evaluate("[%s].map(id => document.getElementById(id).value)" % ", ".join(map(repr, FIELDS)))
        # A text field drops line breaks from what is pasted into it.
        check(values == [t.replace("\r", "").replace("\n", "") for t in row.texts],
              "%s: the fields hold %r" % (what, values))
        check(shown == expected, "%s shows %r, expected %r" % (what, shown, expected))
        state = box_state(page)
        if row.box is None:
            check(not state["open"], "%s opened the error box" % what)
            if row.field:
                # The field that is not a number has the focus, its text selected.
                selection = page.evaluate("(() => { const e = document.activeElement;"
                                          " return [e.id, e.selectionStart, e.selectionEnd, e.value.length]; })()")
                check(selection[0] == row.field and selection[1] == 0 and selection[2] == selection[3],
                      "%s: focus and selection %s" % (what, selection))
            continue
        check(state.get("open") and state.get("modal") and state.get("role") == "dialog",
              "%s: the error box %s" % (what, state))
        check(state.get("caption") == "rendite" and state.get("message") == row.box,
              "%s: the box says %r / %r" % (what, state.get("caption"), state.get("message")))
        check(state.get("stop") is True, "%s: the stop icon" % what)
        nodes = page.accessible() if closers == 0 else None
        if nodes is not None:
            boxes = [(name, props.get("modal")) for role, name, props in nodes if role in ("dialog", "alertdialog")]
            check(boxes == [("rendite", True)], "%s: the box for assistive technology: %s" % (what, boxes))
            # The page stays in the tree behind the box: a screen reader sees the focus come back.
            buttons = [name for role, name, _ in nodes if role == "button"]
            check(buttons == ["Berechnen", "OK"], "%s: the buttons for assistive technology: %s" % (what, buttons))
        check(focused(page) == "vcl-box-ok", "%s: the focus in the box is on %r" % (what, focused(page)))
        if shots and closers == 0:
            page.screenshot(os.path.join(shots, "rendite-page-%s-box.png" % ENGINE))
        if closers == 0:
            # Tab and Shift+Tab stay on OK; a click on the page behind the box
            # does nothing, and one in the box off OK leaves the focus on OK.
            for key, modifiers in (("Tab", 0), ("Tab", SHIFT)):
                page.key(key, modifiers=modifiers)
                check(focused(page) == "vcl-box-ok" and box_state(page)["open"],
                      "%s: %s (modifiers %d) in the box moved the focus to %r" % (what, key, modifiers, focused(page)))
            click_button(page)
            page.mouse(*centre(page, "Edit1"))
            page.mouse(*centre(page, "vcl-box-caption"))
            check(focused(page) == "vcl-box-ok" and box_state(page)["open"] and caption(page) == before,
                  "%s: clicks behind the box moved the focus to %r" % (what, focused(page)))
        how = BOX_CLOSERS[closers % len(BOX_CLOSERS)]
        closers += 1
        close_box(page, how)
        check(not box_state(page)["open"], "%s: %s did not close the box" % (what, how))
        check(focused(page) == "Button1", "%s: after %s the focus is on %r" % (what, how, focused(page)))
        check(caption(page) == before, "%s: the caption changed under the box" % what)


def check_copy(page, where):
    for field, text in zip(FIELDS, ("150", "1", "100")):
        fill(page, field, text)
    widths = {name: rect(page, name) for name in ("Label4", "Button1", "Edit3", "Label5")}
    text_before = text_rect(page, "Label4")
    click_button(page)
    check(caption(page) == "Rendite = 150.00%", "%s: long result %r" % (where, caption(page)))
    after = {name: rect(page, name) for name in widths}
    check(text_rect(page, "Label4")[2] > text_before[2] and all(after[n] == widths[n] for n in widths),
          "%s: the long result moved something: %s -> %s" % (where, widths, after))
    # The usual drag: from the start of the text to a few pixels past its end.
    for texts, shown in ((("5", "10", "95"), "Rendite =  5.67%"), (("150", "1", "100"), "Rendite = 150.00%")):
        for field, text in zip(FIELDS, texts):
            fill(page, field, text)
        click_button(page)
        x, y, w, h = text_rect(page, "Label4")
        page.mouse(x + 1, y + h / 2, to=(x + w + 4, y + h / 2))
        selected = page.evaluate("getSelection().toString()")
        if wanted("drag selects"):
            check(selected == shown, "%s: the mouse selected %r of %r" % (where, selected, shown))
    if not wanted("drag selects"):
        page.evaluate("getSelection().selectAllChildren(document.getElementById('Label4'))")
    page.key("c", modifiers=CTRL, commands=["copy"])
    copied = page.clipboard_text()
    check(copied == "Rendite = 150.00%", "%s: Ctrl+C copied %r" % (where, copied))


def check_quiet(page, url, where):
    # The page itself, once (an engine may not report a file:// load), and
    # its own data: URLs.
    requests = page.requests()
    foreign = [u for u in requests if u != url and not u.startswith("data:")]
    check(requests.count(url) <= 1 and not foreign, "%s: the page requested %s" % (where, foreign or requests))
    # Whatever the page requested, the local server saw.
    served = [path for path in SERVED if path != "/rendite.html"]
    check(not served, "%s: the server was asked for %s" % (where, served))
    problems = page.problems()
    check(not problems, "%s: the page logged %s" % (where, problems))


def check_phone(browser, url, stored, shots, where):
    page = browser.new_page(390, 844, mobile=True, scale=PHONE_SCALE)
    page.navigate(url)
    width, scroll = page.evaluate("[document.querySelector('.vcl-form').getBoundingClientRect().width,"
                                  " document.documentElement.scrollWidth]")
    check(abs(width - 390) <= 1 and scroll <= 390, "%s: phone form %s wide, page %s" % (where, width, scroll))
    height = page.evaluate("document.getElementById('Label1').getBoundingClientRect().height")
    check(height >= 20, "%s: phone text %s px high" % (where, height))
    # Scaled as a whole: every control where the stored layout puts it, times the scale.
    factor = 390 / stored["client"][0]
    for name, control in stored["controls"].items():
        if control["class"] != "TLabel":
            x, y, w, h = rect(page, name)
            check(all(abs(v - s * factor) <= LAYOUT_TOLERANCE for v, s in zip((x, y, w, h), control["bounds"])),
                  "%s: phone %s at %s, stored %s times %.3f" % (where, name, (x, y, w, h), control["bounds"], factor))
    modes = page.evaluate("[...document.querySelectorAll('input')].map(e => e.inputMode + '/' + e.type)")
    check(all(m in ("/text", "text/text") for m in modes), "%s: the phone keyboard %s" % (where, modes))
    for field, text in zip(FIELDS, ("5", "10", "95")):
        fill(page, field, text)
    click_button(page)
    check(caption(page) == "Rendite =  5.67%", "%s: phone result %r" % (where, caption(page)))
    if shots:
        page.screenshot(os.path.join(shots, "rendite-page-%s-phone.png" % ENGINE))
    check_quiet(page, url, where + " (phone)")


def run(browser, url, stored, rows, shots, where):
    page = browser.new_page(1024, 600)
    page.start_script(AT_LOAD)
    page.navigate(url)
    check_start(page, stored, where)
    check_layout(page, stored, where)
    check_keyboard(page, where)
    check_rows(page, rows, shots, where)
    check_copy(page, where)
    if shots:
        # The walk-through bond, as a user first sees a result.
        for field, text in zip(FIELDS, ("5", "10", "95")):
            fill(page, field, text)
        click_button(page)
        page.screenshot(os.path.join(shots, "rendite-page-%s.png" % ENGINE))
    check_quiet(page, url, where)
    check_phone(browser, url, stored, shots, where)
    check_late_start(browser, url, where)


SERVED = []  # every path the local server was asked for
ENGINE = None


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send_head(self):
        SERVED.append(self.path)
        return super().send_head()


def main():
    global ENGINE
    ENGINE, page_file, cases, shots = sys.argv[1:5]
    browser_class = engine(ENGINE)
    stored = stored_layout(cases)
    rows = window_rows(cases)
    check(len(rows) > 10, "only %d window cases" % len(rows))
    rows += case_file_rows(sys.argv[5:])
    os.makedirs(shots, exist_ok=True)
    folder = tempfile.mkdtemp(prefix="rendite-page-")
    try:
        shutil.copy(page_file, os.path.join(folder, "rendite.html"))
        handler = functools.partial(QuietHandler, directory=folder)
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        with browser_class() as browser:
            run(browser, "file://%s/rendite.html" % folder, stored, rows, shots, "file://")
            run(browser, "http://127.0.0.1:%d/rendite.html" % server.server_port, stored, rows, None, "http://")
        server.shutdown()
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("%s: %d rows on file:// and http://, %d failures" % (ENGINE, len(rows), len(failures)))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
