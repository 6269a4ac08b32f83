# SPDX-FileCopyrightText: 2026 E. Zins
# SPDX-License-Identifier: MIT

"""Runs every generator of this folder into a temporary tree and compares
what it writes with the committed files, so that a changed model, or a
generated file edited by hand, fails. Python's standard library only.

Usage: check_generated.py [CHECKOUT]   (default: the checkout this file is in)"""
import difflib
import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
GENERATORS = ['gen_read.py', 'gen_fixed.py', 'gen_powers_of_ten.py', 'gen_soft_tables.py', 'gen_exp2_tables.py',
              'gen_ext_transcendental.py', 'gen_yield_fuzz_findings.py']


def main():
    checkout = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else HERE.parents[1]
    problems = 0
    compared = 0
    with tempfile.TemporaryDirectory() as temporary:
        tree = pathlib.Path(temporary)
        for generator in GENERATORS:
            subprocess.run([sys.executable, str(HERE / generator), str(tree)], check=True)
        written = sorted(path for path in tree.rglob('*') if path.is_file())
        if not written:
            print('check_generated: the generators wrote nothing')
            return 1
        for path in written:
            relative = path.relative_to(tree)
            committed = checkout / relative
            compared += 1
            if not committed.is_file():
                print('%s: generated, but not committed' % relative)
                problems += 1
                continue
            fresh = path.read_text(encoding='utf-8')
            kept = committed.read_text(encoding='utf-8')
            if fresh != kept:
                problems += 1
                diff = difflib.unified_diff(kept.splitlines(True), fresh.splitlines(True),
                                            'committed/%s' % relative, 'generated/%s' % relative)
                sys.stdout.writelines(diff)
                print('%s: differs from what its generator writes' % relative)
    if problems:
        print('check_generated: %d of %d files differ; run the generators '
              '(python3 tests/oracle/gen_*.py) or mend the model' % (problems, compared))
        return 1
    print('check_generated: %d generated files as committed' % compared)
    return 0


if __name__ == '__main__':
    sys.exit(main())
