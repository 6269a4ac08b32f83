# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

"""A private X server for a browser run in a window: Xvfb on a display
number it picks itself (-displayfd), no TCP, ended with its user."""
import os
import subprocess

from cdp import ProtocolError, end_process


class Xvfb:
    """A private X server on a display number it picks itself."""

    def __init__(self, width=1600, height=1200):
        read, write = os.pipe()
        self.process = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % (width, height),
                                         "-nolisten", "tcp", "-noreset"], pass_fds=[write],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            self.close()
            raise ProtocolError("Xvfb did not start")
        self.display = ":" + number

    def close(self):
        end_process(self.process)
