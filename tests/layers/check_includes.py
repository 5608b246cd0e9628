#!/usr/bin/env python3
"""Fails on any #include against the layering the build declares, and on any
include circle between classes.

The build writes the map (<build>/layers.map): one line per source folder,
"folder: the folders it may include". Every quoted include in those folders
must name a file in the folder itself or in one it may include. Each wrong
include is listed as file:line, with what the folder may include instead.

A header and its source are one class (folder/Name). Class A depends on class
B when a file of A includes a file of B. A circle of such dependencies, within
a folder or across folders, means none of its classes can be understood or
tested without all the others; each circle is listed with its members and one
path around it, so the include to cut can be read off.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".cpp")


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


def includes_of(source_dir, folders):
    """(folder, file, line number, included path) for every quoted include."""
    for folder in sorted(folders):
        for path in sorted((source_dir / folder).glob("*")):
            if path.suffix not in SOURCE_SUFFIXES:
                continue
            lines = path.read_text(encoding="utf-8").splitlines()
            for number, line in enumerate(lines, start=1):
                match = INCLUDE.match(line)
                if match:
                    yield folder, path, number, match.group(1)


def wrong_includes(includes, allowed):
    for folder, path, number, include in includes:
        target = folder_of(include, allowed)
        if target is None or target == folder or target in allowed[folder]:
            continue
        yield folder, f"{folder}/{path.name}:{number}: includes {include}"


def class_of(path_text):
    """folder/Name for a header or source path relative to the source dir."""
    return path_text.rsplit(".", 1)[0]


def class_graph(source_dir, includes):
    graph = {}
    for folder, path, _, include in includes:
        if not (source_dir / include).is_file():
            continue
        here = class_of(f"{folder}/{path.name}")
        there = class_of(include)
        graph.setdefault(here, set())
        graph.setdefault(there, set())
        if there != here:
            graph[here].add(there)
    return graph


def strongly_connected(graph):
    """Tarjan's components, iteratively so deep graphs do not hit the
    recursion limit."""
    index, low, on_stack, stack, components = {}, {}, set(), [], []
    counter = 0
    for root in sorted(graph):
        if root in index:
            continue
        work = [(root, iter(sorted(graph[root])))]
        index[root] = low[root] = counter
        counter += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph[child]))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                components.append(sorted(component))
    return components


def path_around(graph, members):
    """One circle through the component's first member, by breadth first
    search back to it, so the shortest loop is shown."""
    inside = set(members)
    start = members[0]
    came_from = {start: None}
    frontier = [start]
    while frontier:
        following = []
        for node in frontier:
            for child in sorted(graph[node] & inside):
                if child == start:
                    loop = [node]
                    while came_from[loop[-1]] is not None:
                        loop.append(came_from[loop[-1]])
                    return list(reversed(loop)) + [start]
                if child not in came_from:
                    came_from[child] = node
                    following.append(child)
        frontier = following
    return members


def include_circles(source_dir, includes):
    graph = class_graph(source_dir, includes)
    for members in sorted(strongly_connected(graph)):
        if len(members) > 1:
            yield members, path_around(graph, members)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: check_includes.py <source dir> <layers.map>")
    source_dir = pathlib.Path(sys.argv[1])
    allowed = read_map(sys.argv[2])
    if not allowed:
        sys.exit("the layer map is empty")
    includes = list(includes_of(source_dir, allowed))
    wrong = list(wrong_includes(includes, allowed))
    for folder, entry in wrong:
        print(f"{entry}; {folder} may include only {' '.join(sorted(allowed[folder])) or 'itself'}")
    circles = list(include_circles(source_dir, includes))
    for members, loop in circles:
        print(f"include circle of {len(members)} classes: {' '.join(members)}")
        print(f"  for instance {' -> '.join(loop)}")
    if wrong or circles:
        sys.exit(1)
    print(f"{len(allowed)} folders, every include within its layer, no include circle")


if __name__ == "__main__":
    main()
