# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

"""Debian's Firefox ESR, headless, driven over WebDriver BiDi, with the same
Page interface as cdp.py's.

    with Firefox() as browser:
        page = browser.new_page(width, height)

Firefox runs in a window of its own X server (xvfb.py), not headless: the
keys that move the focus between the page and the browser's own controls go
in as real X keys (xdotool, focus_key), since a BiDi key does not take the
browser's keyboard-focus path (no select-all of a field entered with Tab).
Firefox picks its own free port (--remote-debugging-port 0, written to the
profile's WebDriverBiDiServer.json). Its private profile points every proxy
at 127.0.0.1:9, where nothing listens, and turns the background services
off, so that nothing leaves the machine. Input goes in as input.performActions
key and pointer actions, dispatched by the browser's own event handling.
"""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import time

import websocket

from cdp import ALT, CTRL, SHIFT, ProtocolError, end_process
from xvfb import Xvfb

# Key names of cdp.py as WebDriver key values.
KEYS = {"Enter": "\ue007", "Space": " ", "Tab": "\ue004", "Escape": "\ue00c", "Backspace": "\ue003",
        "Delete": "\ue017", "Home": "\ue011"}
MODIFIER_KEYS = ((CTRL, "\ue009"), (SHIFT, "\ue008"), (ALT, "\ue00a"))

PREFERENCES = {
    # Nothing to reach but the machine itself.
    "network.proxy.type": 1,
    "network.proxy.http": "127.0.0.1", "network.proxy.http_port": 9,
    "network.proxy.ssl": "127.0.0.1", "network.proxy.ssl_port": 9,
    "network.proxy.socks": "127.0.0.1", "network.proxy.socks_port": 9,
    "network.proxy.socks_remote_dns": True,
    "network.dns.disablePrefetch": True, "network.prefetch-next": False,
    "network.captive-portal-service.enabled": False, "network.connectivity-service.enabled": False,
    "app.update.auto": False, "app.update.enabled": False, "app.normandy.enabled": False,
    "browser.safebrowsing.malware.enabled": False, "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False, "browser.safebrowsing.blockedURIs.enabled": False,
    "browser.search.update": False, "browser.region.update.enabled": False, "browser.region.network.url": "",
    "browser.shell.checkDefaultBrowser": False, "browser.startup.page": 0,
    "browser.newtabpage.enabled": False, "browser.newtabpage.activity-stream.feeds.system.topstories": False,
    "datareporting.policy.dataSubmissionEnabled": False, "datareporting.healthreport.uploadEnabled": False,
    "toolkit.telemetry.enabled": False, "toolkit.telemetry.unified": False,
    "extensions.update.enabled": False, "extensions.getAddons.cache.enabled": False,
    "extensions.systemAddon.update.enabled": False,
    "media.gmp-manager.url": "", "media.gmp-gmpopenh264.enabled": False,
    "services.settings.server": "http://127.0.0.1:9/",
    "geo.enabled": False, "identity.fxaccounts.enabled": False,
    # The test reads the clipboard back without the paste prompt.
    "dom.events.testing.asyncClipboard": True,
}


def value_of(remote):
    """A WebDriver BiDi RemoteValue as Python data."""
    kind = remote["type"]
    if kind in ("undefined", "null"):
        return None
    if kind == "number":
        value = remote["value"]
        return float(value.replace("Infinity", "inf")) if isinstance(value, str) else value
    if kind in ("string", "boolean"):
        return remote["value"]
    if kind in ("array", "set"):
        return [value_of(v) for v in remote.get("value", [])]
    if kind in ("object", "map"):
        return {(k if isinstance(k, str) else value_of(k)): value_of(v) for k, v in remote.get("value", [])}
    return kind


def key_actions(name, modifiers, repeats, up):
    value = KEYS.get(name, name)
    held = [key for bit, key in MODIFIER_KEYS if modifiers & bit]
    actions = [{"type": "keyDown", "value": key} for key in held]
    actions += [{"type": "keyDown", "value": value}] * (1 + repeats)
    if up:
        actions.append({"type": "keyUp", "value": value})
    actions += [{"type": "keyUp", "value": key} for key in reversed(held)]
    return actions


class Page:
    def __init__(self, browser, context, touch):
        self.browser, self.context, self.touch = browser, context, touch
        self.events = []

    def call(self, method, **params):
        return self.browser.call(method, **params)

    def navigate(self, url, ready_mark="rendite-form-ready", timeout=30):
        self.call("browsingContext.navigate", context=self.context, url=url, wait="complete")
        if ready_mark:
            self.wait_for("performance.getEntriesByName(%s).length > 0" % json.dumps(ready_mark), timeout)

    def reload(self):
        self.call("browsingContext.reload", context=self.context, wait="complete")

    def start_script(self, source):
        """Runs the script `source` at the start of every document this page
        loads from here on, before the document's own scripts."""
        self.call("script.addPreloadScript", functionDeclaration="() => {\n%s\n}" % source,
                  contexts=[self.context])

    def evaluate(self, expression):
        reply = self.call("script.evaluate", expression=expression, target={"context": self.context},
                          awaitPromise=True, resultOwnership="none", userActivation=True)
        if reply["type"] == "exception":
            raise ProtocolError("%s: %s" % (expression, reply["exceptionDetails"].get("text")))
        return value_of(reply["result"])

    def wait_for(self, expression, timeout=10):
        end = time.monotonic() + timeout
        while True:
            try:
                if self.evaluate(expression):
                    return
            except ProtocolError:
                pass
            if time.monotonic() > end:
                raise ProtocolError("timed out waiting for " + expression)
            time.sleep(0.02)

    def key(self, name, modifiers=0, repeats=0, up=True, commands=None):
        self.call("input.performActions", context=self.context,
                  actions=[{"type": "key", "id": "keyboard", "actions": key_actions(name, modifiers, repeats, up)}])

    def focus_key(self, name, modifiers=0):
        """A key that moves the focus, pressed as a real X key; returns once
        the page's focus has moved (it must)."""
        before = self.evaluate("document.activeElement ? document.activeElement.id : ''")
        if not self.evaluate("document.hasFocus()"):
            # A BiDi Tab past the form left the X focus in the browser's own
            # controls: a real click on the page's margin takes it back, and
            # the element that had the page's focus gets it again.
            x, y = self.evaluate("[mozInnerScreenX + 4, mozInnerScreenY + 4]")
            self.browser.x_click(x, y)
            self.wait_for("document.hasFocus()", 20)
            if before:
                self.evaluate("document.getElementById(%s).focus()" % json.dumps(before))
        self.browser.x_key(("shift+" if modifiers & SHIFT else "") + name)
        self.wait_for("(document.activeElement ? document.activeElement.id : '') !== %s" % json.dumps(before), 20)

    def type_text(self, text):
        """Types `text` one key a character: WebDriver types any character as a key."""
        actions = []
        for ch in text:
            actions += [{"type": "keyDown", "value": ch}, {"type": "keyUp", "value": ch}]
        self.call("input.performActions", context=self.context,
                  actions=[{"type": "key", "id": "keyboard", "actions": actions}])

    def mouse(self, x, y, kind="click", clicks=1, to=None):
        """A left click (a tap on a touch page) at (x, y), or a drag `to` another point."""
        actions = [{"type": "pointerMove", "x": round(x), "y": round(y), "origin": "viewport"},
                   {"type": "pointerDown", "button": 0}]
        if to:
            steps = 5
            for step in range(1, steps + 1):
                actions.append({"type": "pointerMove", "x": round(x + (to[0] - x) * step / steps),
                                "y": round(y + (to[1] - y) * step / steps), "origin": "viewport"})
        actions.append({"type": "pointerUp", "button": 0})
        pointer = {"type": "pointer", "id": "touch" if self.touch else "mouse",
                   "parameters": {"pointerType": "touch" if self.touch else "mouse"}, "actions": actions}
        self.call("input.performActions", context=self.context, actions=[pointer])

    def screenshot(self, path):
        data = self.call("browsingContext.captureScreenshot", context=self.context)["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def clipboard_text(self):
        return self.evaluate("navigator.clipboard.readText()")

    def requests(self):
        return [e["request"]["url"] for e in self.logged("network.beforeRequestSent")]

    def problems(self):
        return [("%s: %s" % (e.get("type"), e.get("text")))[:200] for e in self.logged("log.entryAdded")
                if e.get("level") in ("error", "warn")]

    def accessible(self):
        return None  # Firefox shows its accessibility tree over AT-SPI only

    def logged(self, method):
        return [event["params"] for event in self.events if event["method"] == method]


class Firefox:
    name = "firefox"

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="rendite-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            for name, value in PREFERENCES.items():
                f.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
        self.xvfb = Xvfb()
        environment = dict(os.environ, HOME=self.profile, MOZ_CRASHREPORTER_DISABLE="1", DISPLAY=self.xvfb.display,
                           XDG_RUNTIME_DIR=self.profile, NO_AT_BRIDGE="1")
        for name in ("MOZ_HEADLESS", "WAYLAND_DISPLAY"):
            environment.pop(name, None)
        self.environment = environment
        self.process = subprocess.Popen(["firefox-esr", "--no-remote", "--remote-debugging-port", "0",
                                         "--profile", self.profile, "about:blank"], env=environment,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        server_file = os.path.join(self.profile, "WebDriverBiDiServer.json")
        end = time.monotonic() + 60
        server = None
        while server is None:
            try:
                with open(server_file) as f:
                    server = json.load(f)
            except (OSError, ValueError):
                if time.monotonic() > end or self.process.poll() is not None:
                    self.close()
                    raise ProtocolError("Firefox did not start")
                time.sleep(0.05)
        # A reply that never comes (a promise that never settles) ends the
        # test, not hangs it.
        self.socket = websocket.create_connection("ws://%s:%d/session" % (server["ws_host"], server["ws_port"]),
                                                  suppress_origin=True, timeout=120)
        self.next_id = 0
        self.pages = {}
        self.call("session.new", capabilities={})
        # Firefox's is the one window of this X server; no window manager gives it the focus.
        self.window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--class", "firefox"],
                                     env=environment, capture_output=True, text=True, timeout=60).stdout.split()[0]
        self.call("session.subscribe", events=["log.entryAdded", "network.beforeRequestSent"])

    def x_click(self, x, y):
        subprocess.run(["xdotool", "mousemove", "--sync", str(round(x)), str(round(y)), "click", "1"],
                       env=self.environment, check=True, timeout=30)

    def x_key(self, keys):
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], env=self.environment, check=True, timeout=30)
        subprocess.run(["xdotool", "key", "--clearmodifiers", keys], env=self.environment, check=True, timeout=30)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def close(self):
        if getattr(self, "socket", None):
            try:
                self.call("session.end")
            except Exception:
                pass
            self.socket.close()
            self.socket = None
        end_process(self.process, 20)
        self.xvfb.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            reply = json.loads(self.socket.recv())
            if reply.get("id") == self.next_id:
                if reply.get("type") == "error":
                    raise ProtocolError("%s: %s %s" % (method, reply.get("error"), reply.get("message")))
                return reply.get("result", {})
            if reply.get("type") == "event":
                params = reply.get("params", {})
                context = params.get("source", {}).get("context") or params.get("context")
                if context in self.pages:
                    self.pages[context].events.append(reply)

    def new_page(self, width, height, mobile=False, scale=1):
        context = self.call("browsingContext.create", type="tab")["context"]
        page = Page(self, context, touch=mobile)
        self.pages[context] = page
        self.call("browsingContext.setViewport", context=context, viewport={"width": width, "height": height},
                  devicePixelRatio=scale)
        return page
