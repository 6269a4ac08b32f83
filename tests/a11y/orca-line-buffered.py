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
as the test waits for it to start.
"""

import os
import runpy
import subprocess
import sys
import types

from orca import debug, settings

_println = debug.println


def println(*args, **kwargs):
    _println(*args, **kwargs)
    if debug.debugFile is not None:
        debug.debugFile.flush()


debug.println = println
settings.timeoutTime = 120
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
