# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads an SVG with a real XML parser and prints what the tests compare.

One line per item: "svg VERSION WIDTH HEIGHT VIEWBOX", "rect ID X Y W H FILL"
for the loose rectangles, "circle ID CX CY R FILL" for the loose circles,
"path ID FILL D" for the loose paths, "solution X Y W H" for each rectangle of
the solution group and "route D" for each of its paths, after "routestroke
STROKE WIDTH LINECAP" when it draws lines, "goal FILL" and "goalrect X Y W H"
for a goal group of rectangles, "walls STROKE" once, and "wall D" for each
path of the walls group. Exits non-zero when the file is not well-formed XML.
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
        elif tag == "circle":
            print("circle", child.get("id"), *(child.get(a) for a in ("cx", "cy", "r", "fill")))
        elif tag == "path":
            print("path", child.get("id"), child.get("fill"), child.get("d"))
        elif tag == "g" and child.get("id") == "solution":
            if child.get("stroke") is not None:
                print("routestroke", *(child.get(a) for a in ("stroke", "stroke-width", "stroke-linecap")))
            for cell in child:
                if cell.tag == NS + "path":
                    print("route", cell.get("d"))
                else:
                    print("solution", *(cell.get(a) for a in ("x", "y", "width", "height")))
        elif tag == "g" and child.get("id") == "goal":
            print("goal", child.get("fill"))
            for box in child:
                print("goalrect", *(box.get(a) for a in ("x", "y", "width", "height")))
        elif tag == "g" and child.get("id") == "walls":
            print("walls", child.get("stroke"))
            for wall in child:
                print("wall", wall.get("d"))
        elif tag != "title":
            print("other", tag)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
