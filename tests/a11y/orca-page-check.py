# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

"""What a blind user hears of the web page in Chromium: Orca driven by real
keys through the steps of the window's table where the page behaves as
the window does (orca_session.py runs them).

    orca-page-check.py PAGE.html

Debian's Chromium in a window of the session's own display, with a profile
of its own and its accessibility on, opens the page from file://. Orca
speaks of a page in its own words: a field is an "entry", and it says when
it changes between its browse mode and its focus mode (keys to the page
or to a field). Tab past "Berechnen" goes to the browser's controls: the
window's step that wraps round by Shift+Tab is three Tabs here.
"""

import json
import os
import re
import subprocess
import sys

from orca_session import Either, run, wait_until

PAGE = os.path.abspath(sys.argv[1])
TYPED = "object:text-changed:insert"
# A key typed over a selection always ends it; the text may stay ("5" over "5").
UNSELECTED = "object:text-selection-changed"
OVER_SELECTION = object()
TITLE = "Rendite von Obliagtionen"


class PageComesUp(Either):
    """What Orca says as the page comes up: the window, as Chromium gives it
    the focus itself as it starts, by the name it has then (before or after
    the page's title is in it); the field that has the focus, with the form
    it comes into, named by the page's title, and the focus mode Orca takes
    for it; and what it is told of the load, as Chromium tells it. Orca may
    fall behind Chromium as it starts: it then reads the document, by the
    page's title (with its role, or alone while the page is still empty),
    as the focus comes to it, or, where the field has the focus by then,
    the field without the form, and maybe the field again as its own focus
    reaches Orca. The form is there, its field focused, before the page's
    load ends: Orca, which reads a page through as its load ends unless the
    focus is in a field (its default), reads nothing more then (its news
    of the load may come between the form and its field). Each at most
    once (the field at most twice), in any order but the form just before
    its field; the window, the field and the focus mode always. The field
    alone may go unread where Orca, behind, found the focus in it as it
    dealt with the page's coming up, and put its own focus there without a
    word (its log says so): its focus event then tells it nothing new. The step is complete once Orca has
    dealt with the load and every event since."""

    FRAMES = ("Chromium frame.", "Untitled - Chromium frame.", TITLE + " - Chromium frame.")
    DOCUMENTS = (TITLE + " document web.", TITLE + ".")
    LOADING, FINISHED = "Loading.  Please wait.", "Finished loading %s." % TITLE
    FORM, FIELD, MODE = TITLE + " panel.", "Zinssatz (in %) entry.", "Focus mode"
    FIELD_OBJECT = "entry | Zinssatz (in %)"  # as Orca's log names it

    def __init__(self):
        super().__init__("document:load-complete")

    def may_begin(self, got):
        known = self.FRAMES + self.DOCUMENTS + (self.LOADING, self.FINISHED, self.FORM, self.FIELD, self.MODE)
        if any(text not in known for text in got):
            return False
        if any(got.count(text) > (2 if text == self.FIELD else 1) for text in got):
            return False
        for one_of in (self.FRAMES, self.DOCUMENTS):
            if sum(text in one_of for text in got) > 1:
                return False
        for index, text in enumerate(got):
            if text == self.FORM:
                later = [said for said in got[index + 1:] if said not in (self.LOADING, self.FINISHED)]
                if later and later[0] != self.FIELD:
                    return False
        return True

    def accepts(self, got, speech):
        # The first step: whatever Orca did in silence, it did in this one.
        field = (self.FIELD in got
                 or (self.FORM not in got and self.FIELD_OBJECT in speech.silent))
        return self.may_begin(got) and any(text in self.FRAMES for text in got) and field and self.MODE in got

    def __repr__(self):
        return ("one of %r, %r and %r, with any of %r, %r, %r, %r (before the field, maybe with the load's news "
                "between), each once, the field at most twice"
                % (self.FRAMES, self.FIELD, self.MODE, self.DOCUMENTS, self.LOADING, self.FINISHED, self.FORM))


class News(str):
    """The page's news of a command that also moves the focus. The page
    tells it first, as the window does, and then moves the focus; Orca
    reads the news as it deals with it, where it waits for the focus's
    reading (it has dealt with the focus first) or before it (it is behind
    the page): the step's last utterance, or any earlier one."""


def to_the_button(speech):
    """The focus on "Berechnen" from a field: Orca leaves its focus mode and
    says so, but not while it takes the page to be loading: where it dealt
    with the load's two busy events the other way round (behind Chromium,
    which tells both at once), it stays in that belief for good."""
    return ["Berechnen push button."] + ([] if speech.document_busy else ["Browse mode"])


def again(*expected):
    """A step whose news is the same as the step's before. Orca drops a
    live region's text that is the same as the last one it queued, until
    it has cleared its record of the page, which it does as the page's
    content changes (the page puts each news in a new region), but not
    while it takes the page to be loading (see to_the_button): then the
    news may go unread."""
    def said(speech):
        if not speech.document_busy:
            return field_focus(list(expected))
        kept = [utterance for utterance in expected if not isinstance(utterance, News)]
        if not kept:
            either = Either(TYPED, [], list(expected))  # the news's text put in its region
        else:
            either = Either(FOCUSED, *field_focus(list(expected)).ways, *field_focus(kept).ways)
        # Orca speaks a region's news from a timer of its own: where the step
        # ended without it, it may still come in the next one.
        either.late = [str(utterance) for utterance in expected if isinstance(utterance, News)]
        return either
    return said


BOX_OPENS = ["rendite dialog Gleitkommadivision durch Null.", "OK push button."]
BOX_CLOSES = ["Berechnen push button."]

# The window's steps (orca-check.py), with what Orca says of the page.
# Orca reads a field with its whole text and whether it is selected in one
# utterance; typing over a selection says nothing. The command's news is
# read after the focus it moves. The page's title is read as the name of
# the form the focus comes into.
STEPS = [
    ("the page comes up", [], PageComesUp()),
    ("rate typed, Tab", ["5", "Tab"], ["Laufzeit (in Jahren) entry."]),
    ("term typed, Tab", ["1", "0", "Tab"], ["Kurs (in %) entry."]),
    ("price typed, Tab", ["9", "5", "Tab"], to_the_button),
    ("Enter on the button: a yield", ["Return"], ["Rendite =  5.67%"]),
    ("Space on the button: the same yield again", ["space"], again(News("Rendite =  5.67%"))),
    ("Shift+Tab to the price", ["shift+Tab"], ["Kurs (in %) entry 95 selected.", "Focus mode"]),
    ("Shift+Tab to the term", ["shift+Tab"], ["Laufzeit (in Jahren) entry 10 selected."]),
    ("Shift+Tab to the rate", ["shift+Tab"], ["Zinssatz (in %) entry 5 selected."]),
    ("Tab to the term", ["Tab"], ["Laufzeit (in Jahren) entry 10 selected."]),
    ("the term deleted", ["Delete"], ["Selection deleted."]),
    ("Tab to the price", ["Tab"], ["Kurs (in %) entry 95 selected."]),
    ("Tab to the button", ["Tab"], to_the_button),
    ("Enter: a missing input", ["Return"], ["Eingabe fehlt!"]),
    ("Enter: the same message again", ["Return"], again(News("Eingabe fehlt!"))),
    ("Shift+Tab to the price", ["shift+Tab"], ["Kurs (in %) entry 95 selected.", "Focus mode"]),
    ("Shift+Tab to the empty term", ["shift+Tab"], ["Laufzeit (in Jahren) entry."]),
    ("term typed, Shift+Tab to the rate", ["1", "0", "shift+Tab"], ["Zinssatz (in %) entry 5 selected."]),
    ("an invalid rate typed over the selection", ["5", "comma", "5"], OVER_SELECTION),
    ("Tab to the term", ["Tab"], ["Laufzeit (in Jahren) entry 10 selected."]),
    ("Tab to the price", ["Tab"], ["Kurs (in %) entry 95 selected."]),
    ("Tab to the button", ["Tab"], to_the_button),
    ("Enter: an invalid input, the focus on its field", ["Return"],
     ["Zinssatz (in %) entry 5,5 selected.", "Focus mode", News("Eingabe ungültig!")]),
    # The window's Shift+Tab from the rate round to the button.
    ("Tab to the term", ["Tab"], ["Laufzeit (in Jahren) entry 10 selected."]),
    ("Tab to the price", ["Tab"], ["Kurs (in %) entry 95 selected."]),
    ("Tab to the button", ["Tab"], to_the_button),
    ("Enter: the same message again, the focus on its field", ["Return"],
     again("Zinssatz (in %) entry 5,5 selected.", "Focus mode", News("Eingabe ungültig!"))),
    ("a rate of 0 typed", ["0"], OVER_SELECTION),
    ("Tab to the term", ["Tab"], ["Laufzeit (in Jahren) entry 10 selected."]),
    ("a term of -1 typed", ["minus", "1"], OVER_SELECTION),
    ("Tab to the price", ["Tab"], ["Kurs (in %) entry 95 selected."]),
    ("a price of 50 typed", ["5", "0"], OVER_SELECTION),
    ("Tab to the button", ["Tab"], to_the_button),
    # The error box: its name with its message, then the focus on OK, each
    # once. As it closes, the focus comes back into the form, which Orca
    # names as it does any group the focus comes into, and onto the button;
    # the box and the page's news are not read again.
    ("Enter: the error box opens", ["Return"], BOX_OPENS),
    ("Enter closes it, the focus back on the button", ["Return"], BOX_CLOSES),
    ("Space: the error box opens again", ["space"], BOX_OPENS),
    ("Escape closes it, the focus back on the button", ["Escape"], BOX_CLOSES),
    ("Shift+Tab to the price", ["shift+Tab"], ["Kurs (in %) entry 50 selected.", "Focus mode"]),
]


FOCUSED = "object:state-changed:focused"
SELECTED_FIELD = re.compile(r"^(.*) entry (.*) selected\.$")


def field_focus(expected):
    """A step's utterances as Orca may say them when the focus comes to a
    field whose text is selected. Chromium tells the selection before the
    focus; Orca reads the field as the focus comes, or, when it has dealt
    with the selection before the focus has reached it, the selected text
    first ("10", "selected") and then the field, with its selection or
    without; and it may say first that the field left lost its selection,
    as Chromium tells that too before the focus. A step's News comes in
    any place. Every way has the field's whole text, once or twice, never
    cut; anything else fails."""
    ways = [[]]
    for utterance in expected:
        field = SELECTED_FIELD.match(utterance)
        if field is None:
            ways = [way + [utterance] for way in ways]
            continue
        label, text = field.groups()
        early = [text, "selected"]
        ways = [way + said for way in ways
                for said in ([utterance], early + [utterance], early + ["%s entry %s." % (label, text)])]
    if len(ways) == 1:
        return expected
    ways += [["Text unselected."] + way for way in ways]
    if isinstance(expected[-1], News):
        ways = [way[:-1][:place] + [way[-1]] + way[:-1][place:] for way in ways for place in range(len(way))]
    return Either(FOCUSED, *ways)


def one_key_a_step(steps):
    """The steps with each key but the last a step of its own, which says
    nothing once Orca has dealt with the text it typed. Orca reads a text
    inserted into a page's field unless it is the key last pressed: the
    next key must wait, or a typed "," can be read as though the page had
    put it there. A step OVER_SELECTION types each of its keys, the first
    over the field's selected text: Orca may say that the selection went
    ("Selection deleted.", or "Text unselected." as it takes the selection's
    end before the deletion), or nothing, as it sees the deletion before or
    after the key, and that first key is done once the selection is."""
    for description, keys, expected in steps:
        over = expected is OVER_SELECTION
        for index, key in enumerate(keys if over else keys[:-1]):
            said = (Either(UNSELECTED, [], ["Selection deleted."], ["Text unselected."]) if over and index == 0
                    else Either(TYPED, []))
            yield "%s (%s)" % (description, key), [key], said
        if not over:
            yield description, keys[-1:], (expected if isinstance(expected, Either) or callable(expected)
                                           else field_focus(expected))


def page_loaded():
    """True once Chromium's AT-SPI tree has the page loaded in a window
    named after it: the window then gets the focus, and Orca reads what a
    user who opens the page hears."""
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is None or app.name != "Chromium":
            continue
        for child in range(app.childCount):
            frame = app.getChildAtIndex(child)
            if frame is None or frame.name != TITLE + " - Chromium":
                continue
            document = pyatspi.findDescendant(
                frame, lambda node: node is not None and node.getRole() == pyatspi.ROLE_DOCUMENT_WEB
                and node.name == TITLE)
            if document is not None and not document.getState().contains(pyatspi.STATE_BUSY):
                return True
    return False


def window_id():
    found = subprocess.run(["xdotool", "search", "--name", "^%s - Chromium$" % TITLE],
                           capture_output=True, text=True).stdout.split()
    return found[0] if found else None


def launch(environment):
    # Its profile in the session's private home, which goes with it; it
    # does not offer to translate the German page (a bubble Orca would read).
    profile = os.path.join(environment["HOME"], "chromium")
    os.makedirs(os.path.join(profile, "Default"))
    with open(os.path.join(profile, "Default", "Preferences"), "w") as file:
        json.dump({"translate": {"enabled": False}}, file)
    arguments = ["chromium", "--force-renderer-accessibility", "--user-data-dir=" + profile,
                 "--no-first-run", "--no-default-browser-check", "--disable-gpu", "--disable-quic",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--disable-features=Translate", "--password-store=basic", "--window-size=900,700",
                 "file://" + PAGE]
    if os.geteuid() == 0:
        arguments.insert(1, "--no-sandbox")  # Chromium's sandbox refuses to run as root
    browser = subprocess.Popen(arguments, env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_until(page_loaded, 180, "the page loaded in Chromium's AT-SPI tree")
    return browser, wait_until(window_id, 60, "Chromium's window titled %r" % TITLE)


sys.exit(run(list(one_key_a_step(STEPS)), launch))
