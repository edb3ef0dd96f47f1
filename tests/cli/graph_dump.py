# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads labyrinth-cli's --format graph with Python's JSON parser and prints
what the tests check, for each file named a line "file PATH", then one item a
line:

  keys K1 K2 ...          the top-level keys in their order
  shape S / algorithm A / seed N / rows N / cols N / braid N / start I / goal I
  levels N                when the maze has floors
  cell ROW COL X Y [L]    each cell in order, L its level when it has one
  passage A B             each passage in order
  under A B               each under-passage in order (weave mazes)
  route I1 I2 ...         when there is a route
  stat NAME VALUE         each stat in order

Exits non-zero when a file is not one line of valid JSON.
"""
import json
import sys


def dump(path):
    print("file", path)
    text = open(path, encoding="utf-8").read()
    if text.count("\n") != 1 or not text.endswith("\n"):
        print("not one line")
        return 1
    graph = json.loads(text)
    print("keys", *graph.keys())
    for key in ("shape", "algorithm", "seed", "rows", "cols", "braid", "start", "goal"):
        print(key, graph[key])
    if "levels" in graph:
        print("levels", graph["levels"])
    for cell in graph["cells"]:
        level = [cell["level"]] if "level" in cell else []
        print("cell", cell["row"], cell["col"], repr(float(cell["x"])), repr(float(cell["y"])), *level)
    for a, b in graph["passages"]:
        print("passage", a, b)
    for a, b in graph.get("under_passages", []):
        print("under", a, b)
    if "route" in graph:
        print("route", *graph["route"])
    for name, value in graph["stats"].items():
        print("stat", name, value)
    return 0


if __name__ == "__main__":
    sys.exit(max(dump(path) for path in sys.argv[1:]))
