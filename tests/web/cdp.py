# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

"""Debian's Chromium, headless, driven over the DevTools protocol.

    with Chromium() as browser:
        page = browser.new_page(width, height)
        page.navigate("file:///...")
        page.evaluate("document.title")

Input goes in as the user's would: Input.dispatchKeyEvent and
Input.dispatchMouseEvent reach the page through the browser's own input
handling. Every event the browser reports is kept, so that a test can ask
afterwards what was requested, logged or thrown.
"""
import json
import os
import shutil
import subprocess
import tempfile
import time

import websocket


class ProtocolError(Exception):
    pass


def end_process(process, grace=10):
    """Ends `process` if it still runs: asked first, then killed after
    `grace` seconds."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(grace)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


# Key names as the DevTools protocol wants them: key, code, virtual key code, text.
KEYS = {
    "Enter": ("Enter", "Enter", 13, "\r"),
    "Space": (" ", "Space", 32, " "),
    "Tab": ("Tab", "Tab", 9, ""),
    "Escape": ("Escape", "Escape", 27, ""),
    "Backspace": ("Backspace", "Backspace", 8, ""),
    "Delete": ("Delete", "Delete", 46, ""),
    "Home": ("Home", "Home", 36, ""),
}
SHIFT, CTRL, ALT = 8, 2, 1


def key_of_character(ch):
    """The key a US keyboard types `ch` with, or None."""
    if ch.isdigit():
        return (ch, "Digit" + ch, ord(ch), ch)
    if "a" <= ch.lower() <= "z":
        return (ch, "Key" + ch.upper(), ord(ch.upper()), ch)
    named = {".": ("Period", 190), ",": ("Comma", 188), "-": ("Minus", 189), "+": ("Equal", 187),
             " ": ("Space", 32), "%": ("Digit5", 53)}
    if ch in named:
        code, vk = named[ch]
        return (ch, code, vk, ch)
    return None


class Page:
    def __init__(self, browser, session):
        self.browser = browser
        self.session = session
        self.events = []

    def call(self, method, **params):
        return self.browser.call(method, self.session, **params)

    def navigate(self, url, ready_mark="rendite-form-ready", timeout=20):
        self.call("Page.navigate", url=url)
        if ready_mark:
            self.wait_for("performance.getEntriesByName(%s).length > 0" % json.dumps(ready_mark), timeout)

    def reload(self):
        self.call("Page.reload")

    def start_script(self, source):
        """Runs the script `source` at the start of every document this page
        loads from here on, before the document's own scripts."""
        self.call("Page.addScriptToEvaluateOnNewDocument", source=source)

    def evaluate(self, expression):
        reply = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True,
                          userGesture=True)
        if "exceptionDetails" in reply:
            raise ProtocolError("%s: %s" % (expression, reply["exceptionDetails"]))
        return reply["result"].get("value")

    def wait_for(self, expression, timeout=10):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            try:
                if self.evaluate(expression):
                    return
            except ProtocolError:
                pass
            time.sleep(0.02)
        raise ProtocolError("timed out waiting for " + expression)

    def key(self, name, modifiers=0, repeats=0, up=True, commands=None):
        """Presses key `name` (KEYS, or one character): keyDown, `repeats`
        auto-repeated keyDowns, and keyUp unless `up` is False."""
        key, code, vk, text = KEYS.get(name) or key_of_character(name)
        if modifiers & (CTRL | ALT):
            text = ""
        down = dict(type="keyDown" if text else "rawKeyDown", key=key, code=code, windowsVirtualKeyCode=vk,
                    nativeVirtualKeyCode=vk, modifiers=modifiers, text=text, unmodifiedText=text)
        if commands:
            down["commands"] = commands
        self.call("Input.dispatchKeyEvent", **down)
        for _ in range(repeats):
            self.call("Input.dispatchKeyEvent", **dict(down, autoRepeat=True))
        if up:
            self.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code, windowsVirtualKeyCode=vk,
                      nativeVirtualKeyCode=vk, modifiers=modifiers)

    def focus_key(self, name, modifiers=0):
        """A key that moves the focus (Tab): this driver's keys are the browser's own."""
        self.key(name, modifiers=modifiers)

    def type_text(self, text):
        """Types `text` key by key where a key types the character, else
        inserts it as an input method (or a paste) would."""
        for ch in text:
            if key_of_character(ch) and ch != "%":
                self.key(ch)
            else:
                self.call("Input.insertText", text=ch)

    def mouse(self, x, y, kind="click", clicks=1, to=None):
        """A left click at (x, y), or a drag from there `to` another point."""
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        self.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", buttons=1,
                  clickCount=clicks)
        end = to or (x, y)
        if to:
            steps = 5
            for step in range(1, steps + 1):
                self.call("Input.dispatchMouseEvent", type="mouseMoved", button="left", buttons=1,
                          x=x + (end[0] - x) * step / steps, y=y + (end[1] - y) * step / steps)
        self.call("Input.dispatchMouseEvent", type="mouseReleased", x=end[0], y=end[1], button="left",
                  buttons=0, clickCount=clicks)

    def screenshot(self, path):
        import base64
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def logged(self, method):
        return [event["params"] for event in self.events if event["method"] == method]

    def clipboard_text(self):
        self.call("Browser.grantPermissions", permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        return self.evaluate("navigator.clipboard.readText()")

    def requests(self):
        return [e["request"]["url"] for e in self.logged("Network.requestWillBeSent")]

    def problems(self):
        """What the page logged as an error or warning, or threw."""
        found = [e["entry"]["text"][:200] for e in self.logged("Log.entryAdded") if e["entry"]["level"] == "error"]
        found += [str(e["exceptionDetails"])[:200] for e in self.logged("Runtime.exceptionThrown")]
        found += [str(e["args"])[:200] for e in self.logged("Runtime.consoleAPICalled")
                  if e["type"] in ("error", "warning", "assert")]
        return found

    def accessible(self):
        """(role, name, properties) of each node of the accessibility tree."""
        nodes = self.call("Accessibility.getFullAXTree")["nodes"]
        return [(n.get("role", {}).get("value"), n.get("name", {}).get("value"),
                 {p["name"]: p["value"].get("value") for p in n.get("properties", [])}) for n in nodes]


class Chromium:
    name = "chromium"

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="rendite-chromium-")
        arguments = ["chromium", "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--user-data-dir=" + self.profile, "--remote-debugging-port=0", "about:blank"]
        if os.getuid() == 0:
            arguments.insert(1, "--no-sandbox")  # Chromium's sandbox refuses to run as root
        self.process = subprocess.Popen(arguments, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        end = time.monotonic() + 30
        while not (os.path.exists(port_file) and len(open(port_file).read().split()) == 2):
            if time.monotonic() > end or self.process.poll() is not None:
                self.close()
                raise ProtocolError("Chromium did not start")
            time.sleep(0.05)
        port, path = open(port_file).read().split()
        # A reply that never comes (a page on an error page after a failed
        # navigation can leave a call unanswered) ends the test, not hangs it.
        self.socket = websocket.create_connection("ws://127.0.0.1:%s%s" % (port, path), suppress_origin=True,
                                                  timeout=120)
        self.next_id = 0
        self.pages = {}

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def close(self):
        if getattr(self, "socket", None):
            self.socket.close()
            self.socket = None
        end_process(self.process)
        shutil.rmtree(self.profile, ignore_errors=True)

    def call(self, method, session=None, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self.socket.send(json.dumps(message))
        while True:
            reply = json.loads(self.socket.recv())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise ProtocolError("%s: %s" % (method, reply["error"]))
                return reply.get("result", {})
            if "method" in reply and reply.get("sessionId") in self.pages:
                self.pages[reply["sessionId"]].events.append(reply)

    def new_page(self, width, height, mobile=False, scale=1):
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        page = Page(self, session)
        self.pages[session] = page
        for domain in ("Page", "Runtime", "Log", "Network"):
            page.call(domain + ".enable")
        page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
                  mobile=mobile)
        if mobile:
            page.call("Emulation.setTouchEmulationEnabled", enabled=True)
        return page
