# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

"""The keyboard focus among top-level windows, as a window manager keeps it,
for an X display that has none (Xvfb).

Without a window manager, a window that closes leaves the focus nowhere: the
error box closes and the form never hears that it is active again, so a
screen reader is not told where the focus went. The keeper gives the focus
to each top-level window that shows, and when one goes, back to the one
shown before it.
"""

import threading

from Xlib import X, display, error


class FocusKeeper(threading.Thread):
    def __init__(self, first):
        """Starts with the focus on window `first` (an X window id)."""
        super().__init__(daemon=True)
        self.display = display.Display()
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.shown = [first]  # the top-level windows that had the focus, the last has it
        self.focus(first)
        self.start()

    def focus(self, window):
        # A window that goes while it is given the focus is no error here.
        gone = error.CatchError(error.BadWindow, error.BadMatch)
        self.display.create_resource_object("window", window).set_input_focus(X.RevertToParent, X.CurrentTime,
                                                                              onerror=gone)
        self.display.flush()

    def run(self):
        while True:
            try:
                event = self.display.next_event()
            except error.ConnectionClosedError:  # the display has ended
                return
            if event.type == X.MapNotify and not event.override and event.window.id not in self.shown:
                self.shown.append(event.window.id)
                self.focus(event.window.id)
            elif event.type in (X.UnmapNotify, X.DestroyNotify) and event.window.id in self.shown:
                had_focus = event.window.id == self.shown[-1]
                self.shown.remove(event.window.id)
                if had_focus and self.shown:
                    self.focus(self.shown[-1])
