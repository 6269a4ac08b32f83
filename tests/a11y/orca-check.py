# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

"""What a blind user hears of the window: Orca, the screen reader, driven
by real keys through the table of steps below (orca_session.py runs it).

A field's text that Orca reads with the field must reach it in the window's
language, German: Orca's log names the language it asked a voice for.
(Orca 43 then still speaks with the voice of its settings; what
speech-dispatcher was given, with its language, is printed at the end.)
"""

import re
import subprocess
import sys

from orca_session import run, wait_until

PROGRAM = sys.argv[1]
TITLE = "Rendite von Obliagtionen"

# Each step: what it shows, the keys pressed (xdotool key names), and what
# Orca then says, utterance by utterance. A tuple (text, language) is one
# that reads a field's text: for it, Orca must have asked for a voice of
# that language in the step (Orca 43 logs the language of a text as it
# picks the voice, not with each utterance).
#
# A field that gets the focus by Tab or Shift+Tab has its whole text
# selected: Orca first reads the newly selected text ("95", "selected"),
# then the field with its text; the field that loses the focus loses its
# selection ("Text unselected."), and typing over a selection deletes it
# ("Selection deleted."). The command's result is announced as a
# notification wherever the focus is; "Eingabe ungültig!" then puts the
# focus on the field at fault, its text selected. Each step moves the focus
# at most once: Orca speaks only the last of focus changes that come
# faster than it reads them.
STEPS = [
    ("the window comes up", [],
     ["Rendite von Obliagtionen frame.", "Zinssatz (in %) text."]),
    ("rate typed, Tab", ["5", "Tab"], ["Laufzeit (in Jahren) text."]),
    ("term typed, Tab", ["1", "0", "Tab"], ["Kurs (in %) text."]),
    ("price typed, Tab", ["9", "5", "Tab"], ["Berechnen push button."]),
    ("Enter on the button: a yield", ["Return"], ["notification Rendite =  5.67%"]),
    ("Space on the button: the same yield again", ["space"], ["notification Rendite =  5.67%"]),
    ("Shift+Tab to the price", ["shift+Tab"],
     ["95", "selected", "Kurs (in %) text.", ("95 selected.", "de")]),
    ("Shift+Tab to the term", ["shift+Tab"],
     ["Text unselected.", "10", "selected", "Laufzeit (in Jahren) text.", ("10 selected.", "de")]),
    ("Shift+Tab to the rate", ["shift+Tab"],
     ["Text unselected.", "5", "selected", "Zinssatz (in %) text.", ("5 selected.", "de")]),
    ("Tab to the term", ["Tab"],
     ["Text unselected.", "10", "selected", "Laufzeit (in Jahren) text.", ("10 selected.", "de")]),
    ("the term deleted", ["Delete"], ["Selection deleted."]),
    ("Tab to the price", ["Tab"], ["95", "selected", "Kurs (in %) text.", ("95 selected.", "de")]),
    ("Tab to the button", ["Tab"], ["Text unselected.", "Berechnen push button."]),
    ("Enter: a missing input", ["Return"], ["notification Eingabe fehlt!"]),
    ("Enter: the same message again", ["Return"], ["notification Eingabe fehlt!"]),
    ("Shift+Tab to the price", ["shift+Tab"],
     ["95", "selected", "Kurs (in %) text.", ("95 selected.", "de")]),
    ("Shift+Tab to the empty term", ["shift+Tab"], ["Text unselected.", "Laufzeit (in Jahren) text."]),
    ("term typed, Shift+Tab to the rate", ["1", "0", "shift+Tab"],
     ["5", "selected", "Zinssatz (in %) text.", ("5 selected.", "de")]),
    ("an invalid rate typed over the selection", ["5", "comma", "5"], ["Selection deleted."]),
    ("Tab to the term", ["Tab"], ["10", "selected", "Laufzeit (in Jahren) text.", ("10 selected.", "de")]),
    ("Tab to the price", ["Tab"],
     ["Text unselected.", "95", "selected", "Kurs (in %) text.", ("95 selected.", "de")]),
    ("Tab to the button", ["Tab"], ["Text unselected.", "Berechnen push button."]),
    ("Enter: an invalid input, the focus on its field", ["Return"],
     ["notification Eingabe ungültig!", "Zinssatz (in %) text.", ("5,5 selected.", "de")]),
    ("Shift+Tab round to the button", ["shift+Tab"], ["Text unselected.", "Berechnen push button."]),
    ("Enter: the same message again, the focus on its field", ["Return"],
     ["notification Eingabe ungültig!", "Zinssatz (in %) text.", ("5,5 selected.", "de")]),
    ("a rate of 0 typed", ["0"], ["Selection deleted."]),
    ("Tab to the term", ["Tab"], ["10", "selected", "Laufzeit (in Jahren) text.", ("10 selected.", "de")]),
    ("a term of -1 typed", ["minus", "1"], ["Selection deleted."]),
    ("Tab to the price", ["Tab"], ["95", "selected", "Kurs (in %) text.", ("95 selected.", "de")]),
    ("a price of 50 typed", ["5", "0"], ["Selection deleted."]),
    ("Tab to the button", ["Tab"], ["Berechnen push button."]),
    ("Enter: the error box opens", ["Return"],
     ["alert rendite.", "Gleitkommadivision durch Null.", "OK push button."]),
    ("Enter closes it, the focus back on the button", ["Return"],
     ["Rendite von Obliagtionen frame.", "Berechnen push button."]),
    ("Space: the error box opens again", ["space"],
     ["alert rendite.", "Gleitkommadivision durch Null.", "OK push button."]),
    ("Escape closes it, the focus back on the button", ["Escape"],
     ["Rendite von Obliagtionen frame.", "Berechnen push button."]),
    ("Shift+Tab to the price", ["shift+Tab"], ["50", "selected", "Kurs (in %) text.", ("50 selected.", "de")]),
]


def window_id():
    found = subprocess.run(["xdotool", "search", "--name", "^%s$" % re.escape(TITLE)],
                           capture_output=True, text=True).stdout.split()
    return found[0] if found else None


def in_atspi_tree():
    """True once the program's window shows in the AT-SPI tree: its
    accessibility bridge is up, so the focus it gets is told."""
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == "rendite":
            return any(app.getChildAtIndex(i) is not None and app.getChildAtIndex(i).name == TITLE
                       for i in range(app.childCount))
    return False


def launch(environment):
    program = subprocess.Popen([PROGRAM], env=dict(environment, QT_QPA_PLATFORM="xcb"))
    wait_until(in_atspi_tree, 120, "the window in the AT-SPI tree")
    return program, wait_until(window_id, 60, "the X window titled %r" % TITLE)


sys.exit(run(STEPS, launch))
