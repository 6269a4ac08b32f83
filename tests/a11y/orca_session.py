# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

"""A session of Orca, the screen reader, of its own, and a table of steps
driven through it by real keys, its speech read from its debug log.

run() starts an X display of its own (Xvfb), then speech-dispatcher with an
output module that writes each text to a file instead of a sound card, then
Orca (43) with settings of its own in a private home, then the program under
test (launch); gives the program's window the keyboard focus as a window
manager does (focus_keeper.py) and presses the keys of each step as X events
(xdotool, through XTest). After each step Orca must have said exactly the
step's utterances, in order: a missing, cut, doubled or extra one fails.
Each utterance is awaited (a generous cap for a loaded machine), never
assumed after a pause. To be run on a session bus of its own (orca.sh), on
which the accessibility bus starts.

Orca speaks its own words in the desktop's language, here English (C.UTF-8),
and the program's texts as they stand; key echo is off, so that what is
heard is what the program tells.

A step is (what it shows, the keys pressed as xdotool key names, what Orca
then says utterance by utterance). A tuple (text, language) is one that
reads a field's text: for it, Orca must have asked for a voice of that
language in the step (Orca 43 logs the language of a text as it picks the
voice, not with each utterance). The step without keys is the program
coming up: its window gets the focus then. What Orca says may also be a
function of the Speech so far, which gives the utterances as the step's
keys go.
"""

import json
import os
import re
import shutil
import subprocess
import tempfile
import time

from Xlib import X, display

from focus_keeper import FocusKeeper


class Failure(Exception):
    pass


class Speech:
    """Orca's utterances, read from its debug log as it grows, and whether
    it has dealt with every event it was sent."""

    LINE = re.compile(r"^[0-9:.]+ - SPEECH OUTPUT: '(.*)'(?: voice=\S+)? ?\{.*\}$")
    VOICE = re.compile(r"SPEECH GENERATOR: .* voice requested with language='([^']*)'")
    QUEUED = re.compile(r"^[0-9:.]+ - EVENT MANAGER: Queueing ")
    TAKEN = re.compile(r"^[0-9:.]+ - EVENT MANAGER: (?:Dequeued |Pruning (?!event queue))")
    DONE = re.compile(r"^\^\^\^\^\^ PROCESS (?:OBJECT EVENT (\S+))?")
    BUSY = re.compile(r"^[0-9:.]+ - EVENT MANAGER: Dequeued object:state-changed:busy \[document web \|.*\] \(([01]),")
    SILENT = re.compile(r"^[0-9:.]+ - ORCA: Changing locusOfFocus from .* to \[(.*)\]\. Notify: False$")

    def __init__(self, path):
        self.path = path
        self.file = None
        self.partial = ""
        self.heard = []  # (text, languages) in the order spoken
        self.languages = set()  # those Orca asked a voice for since the last utterance
        self.pending = 0  # events in Orca's queue
        self.busy = False  # processing one
        self.processed = []  # the types of the object events it has dealt with, in order
        self.step_start = 0  # how many of them it had dealt with when the step's keys went
        self.document_busy = False  # as the last busy event of a document Orca dealt with said
        self.silent = []  # what Orca put its focus on without a word ("entry | Zinssatz (in %)"), in order

    def poll(self):
        if self.file is None:
            if not os.path.exists(self.path):
                return
            self.file = open(self.path, encoding="utf-8", errors="replace")
        chunk = self.file.read()
        if not chunk:
            return
        lines = (self.partial + chunk).split("\n")
        self.partial = lines.pop()
        for line in lines:
            if self.QUEUED.match(line):
                self.pending += 1
            elif self.TAKEN.match(line):
                self.pending -= 1
                self.busy = line.find("Dequeued ") >= 0
            elif self.DONE.match(line):
                self.busy = False
                if self.DONE.match(line).group(1):
                    self.processed.append(self.DONE.match(line).group(1))
            busy = self.BUSY.match(line)
            if busy:
                self.document_busy = busy.group(1) == "1"
            silent = self.SILENT.match(line)
            if silent:
                self.silent.append(silent.group(1))
            voice = self.VOICE.search(line)
            if voice:
                self.languages.add(voice.group(1))
                continue
            spoken = self.LINE.match(line)
            if spoken:
                self.heard.append((spoken.group(1), self.languages))
                self.languages = set()

    def idle(self):
        """True when Orca has dealt with every event it has been sent. Orca
        takes a key at once, before the events still in its queue: the
        next step's keys wait for this, or Orca would read the window's
        answer to an earlier key after the window had moved on."""
        return self.pending <= 0 and not self.busy


def wait_until(condition, seconds, what, speech=None):
    """`what` names what is awaited: a text, or a function giving it as the
    wait ends (what had been heard by then)."""
    end = time.monotonic() + seconds
    while True:
        if speech is not None:
            speech.poll()
        result = condition()
        if result:
            return result
        if time.monotonic() > end:
            raise Failure("timed out after %d s waiting for %s" % (seconds, what() if callable(what) else what))
        time.sleep(0.05)


def write_orca_settings(directory):
    """Orca's settings: its defaults, without key echo. Among the defaults,
    a web page read through as it finishes loading unless the focus is in
    one of its fields by then: the page's form is there, and focused,
    before its load event."""
    os.makedirs(directory, exist_ok=True)
    quiet = {"enableKeyEcho": False, "enableEchoByCharacter": False, "enableEchoByWord": False,
             "enableEchoBySentence": False, "enableModifierKeys": False}
    profile = {"profile": ["Default", "default"], "pronunciations": {}, "keybindings": {}}
    profile.update(quiet)
    settings = {"general": dict(quiet, profile=["Default", "default"], activeProfile=["Default", "default"],
                                startingProfile=["Default", "default"]),
                "profiles": {"default": profile}, "pronunciations": {}, "keybindings": {}}
    with open(os.path.join(directory, "user-settings.conf"), "w") as file:
        json.dump(settings, file, indent=4)


def write_speechd_settings(directory, home, log, spoken):
    """speech-dispatcher with one output module, which appends each text
    to `spoken`, with the language it is for. Its sound goes to libao's
    null driver (the settings in `home`): there is no sound card."""
    os.makedirs(os.path.join(directory, "modules"), exist_ok=True)
    with open(os.path.join(home, ".libao"), "w") as file:
        file.write("default_driver=null\n")
    with open(os.path.join(directory, "speechd.conf"), "w") as file:
        file.write('LogLevel 3\nLogDir "%s"\nAudioOutputMethod "libao"\n'
                   'AddModule "file" "sd_generic" "file.conf"\nDefaultModule file\nDefaultLanguage "en"\n' % log)
    with open(os.path.join(directory, "modules", "file.conf"), "w") as file:
        file.write('GenericExecuteSynth "echo \\\'$LANGUAGE\\\' \\\'$DATA\\\' >> %s"\n' % spoken)
        for language in ("en", "de"):
            file.write('GenericLanguage "%s" "%s" "utf-8"\nAddVoice "%s" "MALE1" "%s"\n'
                       % (language, language, language, language))


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], check=True, capture_output=True, text=True).stdout


def expected_text(utterance):
    return utterance[0] if isinstance(utterance, tuple) else utterance


def check_step(speech, start, description, expected, seconds=90):
    """Waits for the step's utterances after `start`; raises Failure on the
    first that differs."""
    def arrived():
        got = speech.heard[start:]
        for index, (text, _) in enumerate(got[:len(expected)]):
            if text != expected_text(expected[index]):
                raise Failure("%s: utterance %d is %r, expected %r; heard %r"
                              % (description, index + 1, text, expected_text(expected[index]),
                                 [t for t, _ in got]))
        return len(got) >= len(expected)
    wait_until(arrived, seconds, lambda: "%s: %r, heard %r" % (description, [expected_text(e) for e in expected],
                                                              [t for t, _ in speech.heard[start:]]), speech)
    asked = set().union(*(languages for _, languages in speech.heard[start:start + len(expected)]))
    for utterance in expected:
        if isinstance(utterance, tuple) and utterance[1] not in asked:
            raise Failure("%s: %r is not read for language %r: Orca asked for voices for %s"
                          % (description, utterance[0], utterance[1], sorted(asked)))
    return start + len(expected)


class Either:
    """A step's utterances that come in one of several ways (lists of
    texts): what Orca says of events whose order the program does not
    control, or none. They are complete once Orca has dealt with an event
    `last` (an AT-SPI event type) that came of the step's keys, which always
    comes, and with every other."""

    def __init__(self, last, *ways):
        self.last = last
        self.ways = [list(way) for way in ways]

    def may_begin(self, got):
        """Whether `got` can still grow into one of the ways."""
        return any(way[:len(got)] == got for way in self.ways)

    def accepts(self, got, speech):
        """Whether `got` is complete; `speech` tells what else Orca did."""
        return got in self.ways

    def __repr__(self):
        return "one of %r" % (self.ways,)


def check_either(speech, start, description, either, seconds=90):
    """Waits until Orca has dealt with `either.last` and with every event
    since; then the utterances after `start` must be one of its ways in
    full. Returns where the next step starts."""
    def heard():
        return [text for text, _ in speech.heard[start:]]

    def arrived():
        got = heard()
        if not either.may_begin(got):
            raise Failure("%s: heard %r, expected %r" % (description, got, either))
        return either.last in speech.processed[speech.step_start:] and speech.idle() and either.accepts(got, speech)
    wait_until(arrived, seconds, lambda: "%s: %r, heard %r" % (description, either, heard()), speech)
    return len(speech.heard)


def stop(process):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(20)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def start_display():
    """Xvfb on a display number it picks itself, keys not repeated; returns
    it and the process."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as pipe:
        number = pipe.readline().strip()
    if not number:
        server.wait()
        raise Failure("Xvfb did not start")
    # Each key a tap, however long a loaded machine holds it between press
    # and release: without this the server repeats a key held past its
    # repeat delay, and one Tab becomes two. The connection stays open with
    # the server: as its last client leaves, the server resets the setting.
    keyboard = display.Display(":" + number)
    keyboard.change_keyboard_control(auto_repeat_mode=X.AutoRepeatModeOff)
    keyboard.sync()
    server.keyboard = keyboard
    return ":" + number, server




HERE = os.path.dirname(os.path.abspath(__file__))


def run(steps, launch):
    """Runs `steps` against what launch(environment) starts in the session:
    it returns the process and its window's X id once the window is in the
    AT-SPI tree. Prints what Orca said; returns the exit status."""
    root = tempfile.mkdtemp(prefix="rendite-orca-")
    environment = dict(os.environ, HOME=os.path.join(root, "home"), XDG_CONFIG_HOME=os.path.join(root, "config"),
                       XDG_DATA_HOME=os.path.join(root, "data"), XDG_CACHE_HOME=os.path.join(root, "cache"),
                       XDG_RUNTIME_DIR=os.path.join(root, "run"), LANG="C.UTF-8", LANGUAGE="", LC_ALL="")
    for key in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"):
        os.makedirs(environment[key], mode=0o700, exist_ok=True)
    socket = os.path.join(environment["XDG_RUNTIME_DIR"], "speechd.sock")
    environment["SPEECHD_ADDRESS"] = "unix_socket:" + socket
    spoken = os.path.join(root, "spoken.txt")
    write_speechd_settings(os.path.join(root, "speechd"), environment["HOME"], os.path.join(root, "speechd-log"), spoken)
    os.makedirs(os.path.join(root, "speechd-log"), exist_ok=True)
    prefs = os.path.join(environment["XDG_DATA_HOME"], "orca")
    write_orca_settings(prefs)
    log = os.path.join(root, "orca-debug.log")

    server = speechd = orca = program = None
    position = 0
    speech = Speech(log)
    failed = None
    try:
        os.environ["DISPLAY"], server = start_display()
        environment["DISPLAY"] = os.environ["DISPLAY"]
        speechd = subprocess.Popen(
            ["speech-dispatcher", "--run-single", "--timeout", "0", "--communication-method", "unix_socket",
             "--socket-path", socket, "--config-dir", os.path.join(root, "speechd"),
             "--pid-file", os.path.join(root, "speechd.pid")],
            env=environment, stdout=subprocess.DEVNULL, stderr=open(os.path.join(root, "speechd.err"), "w"))
        wait_until(lambda: os.path.exists(socket) or speechd.poll() is not None, 60, "speech-dispatcher's socket")
        if speechd.poll() is not None:
            raise Failure("speech-dispatcher ended at start")
        orca = subprocess.Popen(
            ["/usr/bin/python3", "-u", os.path.join(HERE, "orca-line-buffered.py"), "--user-prefs", prefs,
             "--debug-file", log],
            env=environment, stdout=open(os.path.join(root, "orca.out"), "w"), stderr=subprocess.STDOUT)
        wait_until(lambda: any(text == "Screen reader on." for text, _ in speech.heard) or orca.poll() is not None, 120,
                   "Orca to start", speech)
        if orca.poll() is not None:
            raise Failure("Orca ended at start")
        position = len(speech.heard)

        program, window = launch(environment)
        late = []  # news a step ended without, which may come in the next one
        for description, keys, expected in steps:
            if callable(expected):
                speech.poll()
                expected = expected(speech)
            if late and isinstance(expected, Either):
                expected = Either(expected.last, *expected.ways,
                                  *[way[:place] + late + way[place:] for way in expected.ways for place in range(len(way) + 1)])
            late = []
            if keys:
                speech.poll()
                speech.step_start = len(speech.processed)
                xdotool("key", "--clearmodifiers", *keys)
            else:
                # The window gets the focus once its accessibility is up.
                FocusKeeper(int(window))
            if isinstance(expected, Either):
                start, position = position, check_either(speech, position, description, expected)
                got = [text for text, _ in speech.heard[start:position]]
                late = [news for news in getattr(expected, "late", []) if news not in got]
                print("ok: %s: %s" % (description, got))
                continue
            position = check_step(speech, position, description, expected)
            wait_until(speech.idle, 90, "%s: Orca to deal with the program's events" % description, speech)
            print("ok: %s: %s" % (description, [expected_text(e) for e in expected]))
    except Failure as failure:
        failed = str(failure)
    finally:
        stop(program)
        stop(orca)
        stop(speechd)
        stop(server)
    speech.poll()
    # Whatever came after the last step but Orca's goodbye is extra.
    late = [text for text, _ in speech.heard[position:] if text != "Screen reader off."]
    if late and not failed:
        failed = "after the last step: %r" % late
    print("Orca said:")
    for text, languages in speech.heard:
        print("  %r%s" % (text, "".join("  (a voice for %r)" % language for language in sorted(languages)
                                         if language not in ("None", ""))))
    if os.path.exists(spoken):
        print("speech-dispatcher was given:")
        with open(spoken, encoding="utf-8", errors="replace") as file:
            for line in file:
                print("  " + line.rstrip("\n"))
    if failed:
        print("FAIL: " + failed)
        print("logs kept in " + root)
        return 1
    shutil.rmtree(root, ignore_errors=True)
    print("all %d steps as expected" % len(steps))
    return 0

