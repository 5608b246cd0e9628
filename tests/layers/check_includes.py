#!/usr/bin/env python3
"""Fails on any #include against the layering the build declares.

The build writes the map (<build>/layers.map): one line per source folder,
"folder: the folders it may include". Every quoted include in those folders
must name a file in the folder itself or in one it may include. Each wrong
include is listed as file:line, with what the folder may include instead.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_map(path):
    allowed = {}
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        folder, _, below = line.partition(":")
        allowed[folder.strip()] = set(below.split())
    return allowed


def folder_of(include, folders):
    """The deepest known folder the included path lies in, if any."""
    parts = include.split("/")[:-1]
    while parts:
        candidate = "/".join(parts)
        if candidate in folders:
            return candidate
        parts.pop()
    return None


def wrong_includes(source_dir, allowed):
    for folder in sorted(allowed):
        for path in sorted((source_dir / folder).glob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            lines = path.read_text(encoding="utf-8").splitlines()
            for number, line in enumerate(lines, start=1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = folder_of(match.group(1), allowed)
                if target is None or target == folder or target in allowed[folder]:
                    continue
                yield folder, f"{folder}/{path.name}:{number}: includes {match.group(1)}"


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: check_includes.py <source dir> <layers.map>")
    source_dir = pathlib.Path(sys.argv[1])
    allowed = read_map(sys.argv[2])
    if not allowed:
        sys.exit("the layer map is empty")
    wrong = list(wrong_includes(source_dir, allowed))
    for folder, entry in wrong:
        print(f"{entry}; {folder} may include only {' '.join(sorted(allowed[folder])) or 'itself'}")
    if wrong:
        sys.exit(1)
    print(f"{len(allowed)} folders, every include within its layer")


if __name__ == "__main__":
    main()
