#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT
"""The site's zip is the same bytes for the same site, whatever its files'
times, modes and order on the disk, and holds the site as it is.

    site_zip_test.py SITE_PY SITE_DIR

Zips two copies of SITE_DIR, one copied in reverse order with other times
and modes, under each SOURCE_DATE_EPOCH of a table; compares the bytes and
reads the zip back: one folder rendite/ holding exactly the site's files in
name order, each entry at the epoch's time (UTC, to the two seconds a zip
keeps; 1980 for an earlier epoch) with mode 644 (the folder 755).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

# (SOURCE_DATE_EPOCH, the time every entry must carry)
EPOCHS = ((1700000001, (2023, 11, 14, 22, 13, 20)), (0, (1980, 1, 1, 0, 0, 0)))

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def main():
    site_py, site = sys.argv[1:3]
    names = sorted(os.listdir(site))
    folder = tempfile.mkdtemp(prefix="rendite-site-zip-")
    try:
        plain, shuffled = os.path.join(folder, "plain"), os.path.join(folder, "shuffled")
        shutil.copytree(site, plain)
        os.makedirs(shuffled)
        for i, name in enumerate(reversed(names)):
            shutil.copy(os.path.join(site, name), os.path.join(shuffled, name))
            os.utime(os.path.join(shuffled, name), (1e9 + 7777 * i, 1e9 + 7777 * i))
            os.chmod(os.path.join(shuffled, name), 0o600 if i % 2 else 0o755)
        for epoch, stamp in EPOCHS:
            zips = []
            for source in (plain, shuffled):
                path = os.path.join(folder, "%s-%d.zip" % (os.path.basename(source), epoch))
                subprocess.run([sys.executable, site_py, "zip", source, path], check=True,
                               env=dict(os.environ, SOURCE_DATE_EPOCH=str(epoch), TZ="Europe/Berlin"))
                with open(path, "rb") as f:
                    zips.append(f.read())
            check(zips[0] == zips[1], "epoch %d: the two copies zip to other bytes" % epoch)
            with zipfile.ZipFile(os.path.join(folder, "plain-%d.zip" % epoch)) as z:
                entries = z.infolist()
                check([e.filename for e in entries] == ["rendite/"] + ["rendite/" + n for n in names],
                      "epoch %d: the entries %s" % (epoch, [e.filename for e in entries]))
                for entry in entries:
                    mode = entry.external_attr >> 16
                    check(entry.date_time == stamp, "epoch %d: %s at %s" % (epoch, entry.filename, entry.date_time))
                    check(mode == (0o40755 if entry.is_dir() else 0o100644),
                          "epoch %d: %s mode %o" % (epoch, entry.filename, mode))
                    if not entry.is_dir():
                        with open(os.path.join(site, entry.filename[len("rendite/"):]), "rb") as f:
                            check(z.read(entry) == f.read(), "epoch %d: %s differs" % (epoch, entry.filename))
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print("the site's zip: %d failures" % len(failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
