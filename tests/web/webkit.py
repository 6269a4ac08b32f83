# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

"""Debian's WebKitGTK: a web view without chrome (webkit_runner.py) under a
private Xvfb, with the same Page interface as cdp.py's.

    with WebKit() as browser:
        page = browser.new_page(width, height, scale=3)

Each page is a runner process of its own, its device pixel ratio GDK_SCALE.
Keys and mouse buttons are GDK events through GTK's own dispatch; the web
process takes them in order but answers a script at once, so each press
waits until the page has seen its DOM events (counted in a script world of
the runner's own, apart from the page's).
"""
import json
import os
import shutil
import subprocess
import tempfile
import time

from cdp import ALT, CTRL, SHIFT, ProtocolError, end_process, key_of_character
from xvfb import Xvfb

# Key names of cdp.py as GDK key names.
KEYS = {"Enter": "Return", "Space": "space", "Tab": "Tab", "Escape": "Escape", "Backspace": "BackSpace",
        "Delete": "Delete", "Home": "Home"}
WORLD = "rendite-driver"
COUNTER = ("(() => { if (window.driverEvents === undefined) { window.driverEvents = 0;"
           " for (const type of ['keydown', 'keyup', 'mousedown', 'mouseup'])"
           " window.addEventListener(type, () => { window.driverEvents += 1; }, true); }"
           " return window.driverEvents; })()")


def modifier_names(modifiers):
    return [name for bit, name in ((CTRL, "ctrl"), (SHIFT, "shift"), (ALT, "alt")) if modifiers & bit]


class Page:
    def __init__(self, browser, width, height, scale):
        self.folder = tempfile.mkdtemp(prefix="rendite-webkit-")
        commands_read, self.commands = os.pipe()
        self.replies, replies_write = os.pipe()
        environment = dict(os.environ, DISPLAY=browser.xvfb.display, GDK_SCALE=str(scale), GDK_BACKEND="x11",
                           XDG_RUNTIME_DIR=self.folder, XDG_CACHE_HOME=self.folder, XDG_DATA_HOME=self.folder,
                           XDG_CONFIG_HOME=self.folder, HOME=self.folder, NO_AT_BRIDGE="1",
                           WEBKIT_DISABLE_COMPOSITING_MODE="1")
        environment.pop("WAYLAND_DISPLAY", None)
        self.console = open(os.path.join(self.folder, "console.txt"), "w+")
        self.log = open(os.path.join(self.folder, "requests.txt"), "w+")
        runner = os.path.join(os.path.dirname(os.path.abspath(__file__)), "webkit_runner.py")
        self.process = subprocess.Popen(["/usr/bin/python3", runner, str(width), str(height), str(commands_read),
                                         str(replies_write)], pass_fds=[commands_read, replies_write],
                                        env=environment, stdout=self.console, stderr=self.log)
        os.close(commands_read)
        os.close(replies_write)
        self.commands = os.fdopen(self.commands, "w", buffering=1)
        self.replies = os.fdopen(self.replies, "r", buffering=1)

    def close(self):
        try:
            self.commands.close()
        except OSError:
            pass
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            end_process(self.process)
        self.replies.close()
        self.console.close()
        self.log.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def send(self, op, **fields):
        fields["op"] = op
        self.commands.write(json.dumps(fields) + "\n")
        line = self.replies.readline()
        if not line:
            raise ProtocolError("the WebKit runner ended: %s" % self.runner_log())
        reply = json.loads(line)
        if "error" in reply:
            raise ProtocolError("%s: %s" % (op, reply["error"]))
        return reply.get("value")

    def runner_log(self):
        self.log.seek(0)
        return self.log.read()[-2000:]

    def navigate(self, url, ready_mark="rendite-form-ready", timeout=30):
        self.url = url
        self.send("load", url=url)
        if ready_mark:
            self.wait_for("performance.getEntriesByName(%s).length > 0" % json.dumps(ready_mark), timeout)
        else:
            self.wait_for("document.readyState === 'complete'", timeout)
        self.send("evaluate", expression=COUNTER, world=WORLD)

    def reload(self, timeout=30):
        self.send("reload")
        self.wait_for("document.readyState === 'complete'", timeout)
        self.send("evaluate", expression=COUNTER, world=WORLD)

    def start_script(self, source):
        """Runs the script `source` at the start of every document this page
        loads from here on, before the document's own scripts."""
        self.send("start_script", source=source)

    def evaluate(self, expression):
        return self.send("evaluate", expression=expression)

    def wait_for(self, expression, timeout=10, world=None):
        end = time.monotonic() + timeout
        while True:
            try:
                if self.send("evaluate", expression=expression, world=world):
                    return
            except ProtocolError:
                if self.process.poll() is not None:
                    raise
            if time.monotonic() > end:
                raise ProtocolError("timed out waiting for " + expression)
            time.sleep(0.02)

    def settle(self, before, events):
        """Waits until the page has seen `events` more key or button events than `before`."""
        self.wait_for("window.driverEvents >= %d" % (before + events), 20, world=WORLD)

    def key(self, name, modifiers=0, repeats=0, up=True, commands=None):
        names = modifier_names(modifiers)
        key = KEYS.get(name, name)
        if key == "Tab" and modifiers & SHIFT:
            key = "ISO_Left_Tab"  # what X gives for Tab with Shift held
        before = self.send("evaluate", expression=COUNTER, world=WORLD)
        self.send("key", name=key, modifiers=names, repeats=repeats, up=up)
        self.settle(before, 2 * len(names) + 1 + repeats + (1 if up else 0))

    def focus_key(self, name, modifiers=0):
        """A key that moves the focus (Tab): this driver's keys are the browser's own."""
        self.key(name, modifiers=modifiers)

    def type_text(self, text):
        """Types `text` key by key where a key types the character, else
        inserts it as an input method would; a tab, which no key types into a
        field, is pasted (WebKit's own insertion of a tab is a styled span,
        which the page's policy refuses)."""
        for ch in text:
            if key_of_character(ch) and ch != "%":
                self.key(ch)
            elif ch == "\t":
                tabs = "document.activeElement.value.split('\\t').length"
                before = self.evaluate(tabs)
                self.send("set_clipboard", text=ch)
                self.key("v", modifiers=CTRL)
                self.wait_for("%s > %d" % (tabs, before), 20)
            else:
                self.send("insert_text", text=ch)

    def mouse(self, x, y, kind="click", clicks=1, to=None):
        before = self.send("evaluate", expression=COUNTER, world=WORLD)
        self.send("mouse", kind="move", x=x, y=y)
        self.send("mouse", kind="press", x=x, y=y)
        end = to or (x, y)
        if to:
            steps = 5
            for step in range(1, steps + 1):
                self.send("mouse", kind="move", x=x + (end[0] - x) * step / steps,
                          y=y + (end[1] - y) * step / steps, buttons=1)
        self.send("mouse", kind="release", x=end[0], y=end[1])
        self.settle(before, 2)

    def screenshot(self, path):
        self.send("screenshot", path=os.path.abspath(path))

    def clipboard_text(self):
        return self.send("clipboard")

    def requests(self):
        return [line.split(" ", 1)[1].strip() for line in self.runner_log().splitlines()
                if line.startswith("REQUEST ")]

    def problems(self):
        """What the page logged as an error or warning, threw, failed to load
        or had refused (the runner's CONSOLE lines)."""
        with open(self.console.name) as f:
            return [line.strip()[:200] for line in f if line.startswith("CONSOLE ")]

    def accessible(self):
        return None  # WebKitGTK shows its accessibility tree over AT-SPI only


class WebKit:
    name = "webkit"

    def __init__(self):
        self.xvfb = Xvfb()
        self.pages = []

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def close(self):
        for page in self.pages:
            page.close()
        self.pages = []
        self.xvfb.close()

    def new_page(self, width, height, mobile=False, scale=1):
        page = Page(self, width, height, scale)
        self.pages.append(page)
        return page
