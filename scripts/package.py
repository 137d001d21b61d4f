#!/usr/bin/env python3
"""Writes a release archive whose bytes depend on its contents alone.

    package.py ARCHIVE FILE...

The files are stored under their own names, in the order given, with a fixed date, fixed
permissions and the same compression, so that two packagings of the same files are identical.
"""
import os
import sys
import zipfile

FIXED_DATE = (1980, 1, 1, 0, 0, 0)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    archive, files = sys.argv[1], sys.argv[2:]
    with zipfile.ZipFile(archive, "w") as out:
        for path in files:
            entry = zipfile.ZipInfo(os.path.basename(path), date_time=FIXED_DATE)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.create_system = 0  # no Unix owner or mode
            entry.external_attr = 0x20  # an ordinary file
            with open(path, "rb") as source:
                out.writestr(entry, source.read(), compresslevel=9)


if __name__ == "__main__":
    main()
