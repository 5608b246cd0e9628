#!/usr/bin/env python3
"""The include check on small trees of its own: each case writes a layer map
and a few files into a fresh folder, runs the check, and reads its verdict."""
import pathlib
import subprocess
import sys
import tempfile

CHECK = pathlib.Path(__file__).with_name("check_includes.py")

# name, layer map, {file: [included paths]}, expected exit, lines the output must hold
CASES = [
    ("a chain is no circle", "a:\n",
     {"a/A.h": ["a/B.h"], "a/B.h": ["a/C.h"], "a/C.h": []},
     0, ["no include circle"]),
    ("a source including its own header is one class", "a:\n",
     {"a/A.h": [], "a/A.cpp": ["a/A.h", "a/B.h"], "a/B.h": []},
     0, ["no include circle"]),
    ("two classes through their sources", "a:\n",
     {"a/A.h": [], "a/A.cpp": ["a/A.h", "a/B.h"], "a/B.h": [], "a/B.cpp": ["a/B.h", "a/A.h"]},
     1, ["include circle of 2 classes: a/A a/B", "for instance a/A -> a/B -> a/A"]),
    ("three classes across folders, each include within its layer", "a: b c\nb: c a\nc: a\n",
     {"a/A.h": ["b/B.h"], "b/B.h": ["c/C.h"], "c/C.h": [], "c/C.cpp": ["a/A.h"], "a/Free.h": ["c/C.h"]},
     1, ["include circle of 3 classes: a/A b/B c/C", "for instance a/A -> b/B -> c/C -> a/A"]),
    ("two circles are named apart", "a:\n",
     {"a/A.h": ["a/B.h"], "a/B.h": ["a/A.h"], "a/C.h": ["a/D.h"], "a/D.h": [], "a/D.cpp": ["a/C.h"]},
     1, ["include circle of 2 classes: a/A a/B", "include circle of 2 classes: a/C a/D"]),
    ("a wrong include is still named with its line", "a:\nb: a\n",
     {"a/A.h": ["b/B.h"], "b/B.h": []},
     1, ["a/A.h:1: includes b/B.h; a may include only itself"]),
]


def run_case(files, layer_map):
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for name, included in files.items():
            path = root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text("".join(f'#include "{target}"\n' for target in included), encoding="utf-8")
        (root / "layers.map").write_text(layer_map, encoding="utf-8")
        return subprocess.run([sys.executable, str(CHECK), str(root), str(root / "layers.map")],
                              capture_output=True, text=True, check=False)


def main():
    failures = 0
    for name, layer_map, files, expected_exit, expected_lines in CASES:
        result = run_case(files, layer_map)
        problems = []
        if result.returncode != expected_exit:
            problems.append(f"exit {result.returncode}, expected {expected_exit}")
        problems += [f"no line holding {line!r}" for line in expected_lines if line not in result.stdout]
        if problems:
            failures += 1
            print(f"FAIL {name}: {'; '.join(problems)}\n{result.stdout}{result.stderr}")
    print(f"{len(CASES) - failures} passed, {failures} failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
