# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

"""Runs Orca (/usr/bin/orca, with the arguments given) with its debug file
flushed after every line.

Orca 43 writes --debug-file through a block-buffered file, so a reader sees
its lines only in chunks of several kilobytes, long after they were spoken;
a test that waits for each utterance needs each line as it is written.

Orca refuses to start while another process named "orca" runs for the
same user, whatever its session, and names itself so: two tests on one
machine would stop each other. Here Orca keeps the process's own name
(python3) and looks only among the processes the test started.

Orca gives up as hung when loading its settings and scripts at start takes
more than 10 s, which a loaded machine may take: here it allows as long
as the test waits for it to start. Likewise a program that takes more than
AT-SPI's 0.8 s to answer Orca's question about the focused field is taken
for hung and its field for gone, unread: here it has 20 s.
"""

import os
import runpy
import subprocess
import sys
import types

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from orca import debug, settings  # noqa: E402

_println = debug.println


def println(*args, **kwargs):
    _println(*args, **kwargs)
    if debug.debugFile is not None:
        debug.debugFile.flush()


debug.println = println
settings.timeoutTime = 120
Atspi.set_timeout(20000, 60000)  # a method call's, and a starting program's, in ms
# Orca renames itself through setproctitle when it can import it.
sys.modules["setproctitle"] = types.SimpleNamespace(setproctitle=lambda name: None)
_popen = subprocess.Popen


def popen(args, *rest, **options):
    # Orca's search for other Orcas: `pgrep -u UID -x orca` in a shell.
    if isinstance(args, str) and args.startswith("pgrep ") and args.endswith(" -x orca"):
        args += " -P %d" % os.getppid()
    return _popen(args, *rest, **options)


subprocess.Popen = popen
sys.argv = ["/usr/bin/orca"] + sys.argv[1:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
