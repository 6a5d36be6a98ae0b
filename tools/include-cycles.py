#!/usr/bin/env python3
"""Print every circle in the include graph of the given trees and exit 1 if there is one.

Usage: include-cycles.py [[name=]tree ...], by default the project's game/, engine/, host/
and server/. A tree is known by its folder's name unless one is given (a fixture that stands
in for game/ is game=path/to/fixture). A node is a class: X.h, X.cpp and X.inl are one node, so a .cpp that includes a
header which includes the .cpp's own header closes a circle. An include is resolved against
the including file's folder, its own tree's root, and every tree given by the tree's folder
name ("engine/X.h" finds X.h in the tree named engine), so one graph spans the trees and a
circle through two of them is found too; anything else (system, libraries) is outside it.
With one tree, classes are named from its root; with more, from the project root.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
SUFFIXES = (".h", ".cpp", ".inl")
TREES = ("game", "engine", "host", "server")


def node_of(path):
    return os.path.splitext(path)[0]


def tree_files(root):
    """The sources of one tree, relative to its root."""
    files = []
    for folder, _, names in os.walk(root):
        files += [os.path.join(folder, n) for n in names if n.endswith(SUFFIXES)]
    return sorted(os.path.relpath(f, root) for f in files)


def read_graph(roots):
    """One graph over the trees; a class is named "<tree>/<path>" when there are several."""
    trees = {}
    for given in roots:
        name, _, root = given.rpartition("=")
        name = name or os.path.basename(os.path.normpath(root))
        trees[name] = (root, set(tree_files(root)))
    label = (lambda tree, rel: rel) if len(trees) == 1 else (lambda tree, rel: f"{tree}/{rel}")
    graph = {}
    for tree, (root, known) in trees.items():
        for rel in sorted(known):
            me = node_of(label(tree, rel))
            edges = graph.setdefault(me, set())
            with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as handle:
                text = handle.read()
            for target in INCLUDE.findall(text):
                found = resolve(target, tree, rel, trees)
                if found and node_of(label(*found)) != me:
                    edges.add(node_of(label(*found)))
    return graph


def resolve(target, tree, rel, trees):
    """(tree, path) of the file an include names, or None when it is outside the trees."""
    target = os.path.normpath(target)
    candidates = [(tree, os.path.normpath(os.path.join(os.path.dirname(rel), target))),
                  (tree, target)]
    first, _, rest = target.partition(os.sep)
    if rest and first in trees:
        candidates.append((first, rest))
    for candidate in candidates:
        if candidate[1] in trees[candidate[0]][1]:
            return candidate
    return None


def strong_components(graph):
    """Tarjan's algorithm, iterative so that a deep graph cannot overflow the stack."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph.get(child, ())))))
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
                if len(component) > 1:
                    found.append(sorted(component))
    return found


def main():
    project = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    roots = sys.argv[1:] or [os.path.join(project, tree) for tree in TREES]
    graph = read_graph(roots)
    circles = strong_components(graph)
    for members in circles:
        print(f"include circle of {len(members)}:")
        inside = set(members)
        for member in members:
            reached = sorted(graph[member] & inside)
            print(f"  {member} -> {', '.join(reached)}")
    if circles:
        return 1
    print(f"no include circles among {len(graph)} classes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
