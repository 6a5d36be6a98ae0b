#!/usr/bin/env python3
"""Print every circle in the include graph of game/ and exit 1 if there is one.

A node is a class: X.h, X.cpp and X.inl are one node, so a .cpp that includes a header
which includes the .cpp's own header closes a circle. Includes are resolved against the
including file's folder, the game root and the project root (as "game/..."); anything else
(engine, system) is outside the graph.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
SUFFIXES = (".h", ".cpp", ".inl")
PREFIX = "game/"


def node_of(path):
    return os.path.splitext(path)[0]


def read_graph(root):
    files = []
    for folder, _, names in os.walk(root):
        files += [os.path.join(folder, n) for n in names if n.endswith(SUFFIXES)]
    known = {os.path.relpath(f, root) for f in files}
    graph = {}
    for path in sorted(files):
        rel = os.path.relpath(path, root)
        edges = graph.setdefault(node_of(rel), set())
        with open(path, encoding="utf-8", errors="replace") as handle:
            text = handle.read()
        for target in INCLUDE.findall(text):
            beside = os.path.normpath(os.path.join(os.path.dirname(rel), target))
            rooted = os.path.normpath(target)
            if rooted.startswith(PREFIX):
                rooted = rooted[len(PREFIX):]
            for candidate in (beside, rooted):
                if candidate in known:
                    if node_of(candidate) != node_of(rel):
                        edges.add(node_of(candidate))
                    break
    return graph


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
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "game")
    graph = read_graph(root)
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
