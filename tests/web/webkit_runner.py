#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

"""One WebKitGTK web view in a window without chrome, run by webkit.py.

    webkit_runner.py WIDTH HEIGHT COMMAND_FD REPLY_FD

Reads one JSON command a line from COMMAND_FD and answers each with one
JSON line on REPLY_FD. What the page logs as an error or warning, throws,
fails to load or has refused by its policy goes to this process's stdout
as "CONSOLE kind text" lines (a script at each document's start reports it
through a script message handler), every resource the view loads to stderr
as "REQUEST uri". Input is synthesized as GDK events and handed to
GTK's own event dispatch, as if the X server had sent them; GDK_SCALE in
the environment gives the device pixel ratio.
"""
import json
import os
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
gi.require_version("WebKit2", "4.1")
from gi.repository import Gdk, GLib, Gtk, WebKit2  # noqa: E402

MODIFIERS = {"shift": Gdk.ModifierType.SHIFT_MASK, "ctrl": Gdk.ModifierType.CONTROL_MASK,
             "alt": Gdk.ModifierType.MOD1_MASK}
MODIFIER_KEYS = {"shift": "Shift_L", "ctrl": "Control_L", "alt": "Alt_L"}
CONSOLE_HOOK = """(() => {
  const post = (kind, text) => window.webkit.messageHandlers.renditeConsole.postMessage(kind + " " + text);
  for (const level of ["error", "warn"]) {
    const original = console[level];
    console[level] = function (...args) { post(level, args.join(" ")); return original.apply(this, args); };
  }
  const assert = console.assert;
  console.assert = function (ok, ...args) { if (!ok) post("assert", args.join(" ")); return assert.call(this, ok, ...args); };
  addEventListener("error", e => post("error", e.message || "a " + e.target.nodeName + " failed to load"), true);
  addEventListener("unhandledrejection", e => post("error", "unhandled rejection: " + e.reason));
  document.addEventListener("securitypolicyviolation", e => post("error", "refused " + e.violatedDirective + " " + e.blockedURI + " " + e.sample + " " + e.sourceFile + ":" + e.lineNumber + " " + (e.target && (e.target.id || e.target.nodeName))));
})();"""
# A GdkEvent unrefs its window when freed, and a window set from Python was
# never ref'd for it: the events are kept for the life of the process.
kept_events = []


class Runner:
    def __init__(self, width, height, commands, replies):
        self.replies = os.fdopen(replies, "w", buffering=1)
        self.window = Gtk.Window(type=Gtk.WindowType.TOPLEVEL)
        self.window.set_decorated(False)
        self.window.set_default_size(width, height)
        self.window.resize(width, height)
        context = WebKit2.WebContext.new_ephemeral()
        context.set_cache_model(WebKit2.CacheModel.DOCUMENT_VIEWER)
        self.view = WebKit2.WebView.new_with_context(context)
        settings = self.view.get_settings()
        settings.set_enable_write_console_messages_to_stdout(True)
        settings.set_allow_file_access_from_file_urls(False)
        settings.set_javascript_can_access_clipboard(True)
        settings.set_enable_developer_extras(False)
        self.view.connect("resource-load-started", self.on_resource)
        content = self.view.get_user_content_manager()
        content.connect("script-message-received::renditeConsole", self.on_console)
        content.register_script_message_handler("renditeConsole")
        content.add_script(WebKit2.UserScript.new(CONSOLE_HOOK, WebKit2.UserContentInjectedFrames.ALL_FRAMES,
                                                  WebKit2.UserScriptInjectionTime.START, None, None))
        self.view.connect("web-process-terminated", lambda *a: self.fail("the web process ended"))
        self.window.add(self.view)
        self.window.show_all()
        self.window.present()
        self.view.grab_focus()
        self.focus_window()
        self.pressed = 0  # the modifier mask held, for the events between
        GLib.io_add_watch(GLib.IOChannel.unix_new(commands), GLib.PRIORITY_DEFAULT,
                          GLib.IOCondition.IN | GLib.IOCondition.HUP, self.on_command)
        self.input = os.fdopen(commands, "r", buffering=1)

    def fail(self, message):
        print("RUNNER " + message, file=sys.stderr, flush=True)
        Gtk.main_quit()

    def on_resource(self, view, resource, request):
        print("REQUEST " + request.get_uri(), file=sys.stderr, flush=True)

    def on_console(self, content, message):
        value = message.get_js_value() if hasattr(message, "get_js_value") else message
        print("CONSOLE " + value.to_string(), flush=True)

    def reply(self, **fields):
        self.replies.write(json.dumps(fields) + "\n")

    def focus_window(self):
        # No window manager under Xvfb: the window is told it has the focus.
        event = Gdk.Event.new(Gdk.EventType.FOCUS_CHANGE)
        event.focus_change.window = self.window.get_window()
        event.focus_change.send_event = 1
        event.focus_change.in_ = 1
        event.set_device(Gdk.Display.get_default().get_default_seat().get_keyboard())
        kept_events.append(event)
        Gtk.main_do_event(event)

    # --- Commands -------------------------------------------------------------

    def on_command(self, channel, condition):
        line = self.input.readline()
        if not line:
            Gtk.main_quit()
            return False
        command = json.loads(line)
        try:
            getattr(self, "do_" + command.pop("op"))(**command)
        except Exception as error:  # the test gets every fault as a reply
            self.reply(error="%s: %s" % (type(error).__name__, error))
        return True

    def do_load(self, url=None):
        # Answered once the new document is the view's, so that no script
        # the test runs next meets the old one; no URL: a reload.
        def changed(view, event):
            if event == WebKit2.LoadEvent.COMMITTED:
                view.disconnect(handler)
                self.reply(value=True)
        handler = self.view.connect("load-changed", changed)
        if url is None:
            self.view.reload()
        else:
            self.view.load_uri(url)

    def do_reload(self):
        self.do_load()

    def do_start_script(self, source):
        self.view.get_user_content_manager().add_script(WebKit2.UserScript.new(
            source, WebKit2.UserContentInjectedFrames.TOP_FRAME, WebKit2.UserScriptInjectionTime.START, None, None))
        self.reply(value=True)

    def do_evaluate(self, expression, world=None):
        """The value of the JavaScript expression, a promise's once it settles."""
        def done(view, result):
            try:
                value = view.call_async_javascript_function_finish(result)
                self.reply(value=json.loads(value.to_json(0) or "null") if not value.is_undefined() else None)
            except GLib.Error as error:
                self.reply(error=error.message)
        self.view.call_async_javascript_function("return (%s\n);" % expression, -1, None, world, None, None, done)

    def do_key(self, name, modifiers=(), down=True, up=True, repeats=0):
        keyval = Gdk.keyval_from_name(name) if len(name) > 1 else Gdk.unicode_to_keyval(ord(name))
        mask = 0
        for modifier in modifiers:
            self.key_event(Gdk.EventType.KEY_PRESS, Gdk.keyval_from_name(MODIFIER_KEYS[modifier]), mask)
            mask |= MODIFIERS[modifier]
        if down:
            for _ in range(1 + repeats):
                self.key_event(Gdk.EventType.KEY_PRESS, keyval, mask)
        if up:
            self.key_event(Gdk.EventType.KEY_RELEASE, keyval, mask)
        for modifier in reversed(modifiers):
            mask &= ~MODIFIERS[modifier]
            self.key_event(Gdk.EventType.KEY_RELEASE, Gdk.keyval_from_name(MODIFIER_KEYS[modifier]), mask)
        self.reply(value=True)

    def key_event(self, kind, keyval, mask):
        event = Gdk.Event.new(kind)
        event.key.window = self.view.get_window()
        event.key.send_event = 0
        event.key.time = Gdk.CURRENT_TIME
        event.key.state = Gdk.ModifierType(mask)
        event.key.keyval = keyval
        found, keys = Gdk.Keymap.get_for_display(Gdk.Display.get_default()).get_entries_for_keyval(keyval)
        if found and keys:
            event.key.hardware_keycode = keys[0].keycode
            event.key.group = keys[0].group
        event.set_device(Gdk.Display.get_default().get_default_seat().get_keyboard())
        kept_events.append(event)
        Gtk.main_do_event(event)

    def do_mouse(self, kind, x, y, buttons=0):
        window = self.view.get_window()
        mask = Gdk.ModifierType.BUTTON1_MASK if buttons else 0
        if kind == "move":
            event = Gdk.Event.new(Gdk.EventType.MOTION_NOTIFY)
            fields = event.motion
        else:
            event = Gdk.Event.new(Gdk.EventType.BUTTON_PRESS if kind == "press" else Gdk.EventType.BUTTON_RELEASE)
            fields = event.button
            fields.button = 1
            if kind == "release":
                mask = Gdk.ModifierType.BUTTON1_MASK
        fields.window = window
        fields.send_event = 0
        fields.time = Gdk.CURRENT_TIME
        fields.x, fields.y = float(x), float(y)
        origin = window.get_origin()
        fields.x_root, fields.y_root = origin[1] + float(x), origin[2] + float(y)
        fields.state = Gdk.ModifierType(mask)
        event.set_device(Gdk.Display.get_default().get_default_seat().get_pointer())
        kept_events.append(event)
        Gtk.main_do_event(event)
        self.reply(value=True)

    def do_set_clipboard(self, text):
        Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD).set_text(text, -1)
        self.reply(value=True)

    def do_insert_text(self, text):
        # As an input method commits text: the editing command, in order with the events.
        self.view.execute_editing_command_with_argument("InsertText", text)
        self.reply(value=True)

    def do_screenshot(self, path):
        def done(view, result):
            try:
                view.get_snapshot_finish(result).write_to_png(path)
                self.reply(value=True)
            except GLib.Error as error:
                self.reply(error=error.message)
        self.view.get_snapshot(WebKit2.SnapshotRegion.VISIBLE, WebKit2.SnapshotOptions.NONE, None, done)

    def do_clipboard(self):
        self.reply(value=Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD).wait_for_text())


def main():
    width, height, commands, replies = (int(a) for a in sys.argv[1:5])
    Runner(width, height, commands, replies)
    Gtk.main()


if __name__ == "__main__":
    main()
