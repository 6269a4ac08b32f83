# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

"""The window as a screen reader meets it, through AT-SPI.

Started by accessibility.sh with a session bus and an X display of its own:
starts PROGRAM with Qt's accessibility bridge on (as when a screen reader
runs), finds its window in the AT-SPI tree, fills the fields and presses
"Berechnen" through AT-SPI as a screen reader user's tools do, and checks
the events a screen reader hears. Orca (43) speaks a caption that changes
away from the focus only when an object of role notification shows
(object:state-changed:showing, detail 1): "notification" and its name.
A label's name change alone it speaks only when the label has the focus.
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PROGRAM = sys.argv[1]
TITLE = "Rendite von Obliagtionen"

# Rate, term and price as typed, and the caption the command then shows.
CASES = [
    ("5", "10", "95", "Rendite =  5.67%"),
    ("10", "30", "60", "Rendite = 16.77%"),
    ("5", "", "95", "Eingabe fehlt!"),
    ("5,5", "10", "95", "Eingabe ungültig!"),
    # The same result again is told again: the command ran.
    ("5,5", "10", "95", "Eingabe ungültig!"),
]

failures = []
events = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message)


def pump(seconds):
    """Runs the main loop for `seconds`, so that events arrive."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def wait_for(find, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = find()
        if found is not None:
            return found
        pump(0.1)
    return None


def on_event(event):
    try:
        role = event.source.getRole()
        name = event.source.name
    except Exception:  # gone before it could be asked
        role, name = None, None
    events.append((event.type, role, name, event.detail1))


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == "rendite":
            return app
    return None


def descendants(node):
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def main():
    for kind in ("object:state-changed:showing", "object:property-change:accessible-name"):
        pyatspi.Registry.registerEventListener(on_event, kind)
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([PROGRAM], env=environment)
    try:
        app = wait_for(application)
        check(app is not None, "the program does not show in the AT-SPI tree")
        if app is None:
            return
        window = wait_for(lambda: next((w for w in (app.getChildAtIndex(i) for i in range(app.childCount))
                                        if w is not None and w.name == TITLE), None))
        check(window is not None, "no window titled %r" % TITLE)
        if window is None:
            return
        role = window.getRoleName()
        print("window: %r, role %s" % (window.name, role))
        check(window.getRole() == pyatspi.ROLE_FRAME, "the window is a %s, not a frame" % role)

        controls = list(descendants(window))
        fields = [c for c in controls if c.getRole() == pyatspi.ROLE_TEXT and c.name]
        named = {c.name: c for c in fields}
        button = next((c for c in controls if c.getRole() == pyatspi.ROLE_PUSH_BUTTON), None)
        check(button is not None and button.name == "Berechnen", "no button Berechnen")
        order = ["Zinssatz (in %)", "Laufzeit (in Jahren)", "Kurs (in %)"]
        check(all(name in named for name in order), "fields named %s" % sorted(named))
        if failures:
            return

        for rate, years, price, caption in CASES:
            for name, text in zip(order, (rate, years, price)):
                named[name].queryEditableText().setTextContents(text)
            pump(0.2)
            del events[:]
            action = button.queryAction()
            action.doAction(next(i for i in range(action.nActions) if action.getName(i) == "Press"))
            told = wait_for(lambda: next((e for e in events if e[0].startswith("object:state-changed:showing")
                                          and e[1] == pyatspi.ROLE_NOTIFICATION and e[3] == 1), None), 5)
            pump(0.2)
            print("%r %r %r: %s" % (rate, years, price, [e for e in events]))
            check(told is not None, "%r: no notification shown" % caption)
            if told is not None:
                check(told[2] == caption, "%r: the notification says %r" % (caption, told[2]))
                # What Orca then speaks, by its rule for a notification that shows.
                print("  Orca speaks: notification, %s" % told[2])
    finally:
        program.terminate()
        program.wait(10)


main()
print("%d passed, %d failed" % (0 if failures else 1, 1 if failures else 0))
sys.exit(1 if failures else 0)
