# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads an SVG with a real XML parser and prints what the tests compare.

One line per item: "svg VERSION WIDTH HEIGHT VIEWBOX", "rect ID X Y W H FILL"
for the loose rectangles, "path ID FILL D" for the loose paths, "solution X Y
W H" for each rectangle of the solution group and "solution-path D" for each
of its paths, "walls STROKE" once, and "wall D" for each path of the walls
group. Exits non-zero when the file is not well-formed XML.
"""
import sys
import xml.etree.ElementTree as ET

NS = "{http://www.w3.org/2000/svg}"


def main(path):
    root = ET.parse(path).getroot()
    if root.tag != NS + "svg":
        print("root " + root.tag)
        return 1
    print("svg", root.get("version"), root.get("width"), root.get("height"), root.get("viewBox"))
    for child in root:
        tag = child.tag[len(NS):] if child.tag.startswith(NS) else child.tag
        if tag == "rect":
            print("rect", child.get("id"), *(child.get(a) for a in ("x", "y", "width", "height", "fill")))
        elif tag == "path":
            print("path", child.get("id"), child.get("fill"), child.get("d"))
        elif tag == "g" and child.get("id") == "solution":
            for cell in child:
                if cell.tag == NS + "path":
                    print("solution-path", cell.get("d"))
                else:
                    print("solution", *(cell.get(a) for a in ("x", "y", "width", "height")))
        elif tag == "g" and child.get("id") == "walls":
            print("walls", child.get("stroke"))
            for wall in child:
                print("wall", wall.get("d"))
        elif tag != "title":
            print("other", tag)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
