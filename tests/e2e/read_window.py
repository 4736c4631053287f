#!/usr/bin/env python3
"""Reads the exercise's window from a screenshot (binary PPM) as a pupil does.

  read_window.py origin SHOT WX WY          client area origin of the window whose top-left is WX,WY
  read_window.py question SHOT CX CY REFS   scale image shown, marker position and the number to type
  read_window.py pixel SHOT X Y             color of a pixel, "r g b"
  read_window.py count SHOT X Y W H R G B   pixels of that color in the rectangle
  read_window.py columns SHOT X Y W H R G B columns of the rectangle that hold that color
  read_window.py gauge SHOT CX CY           how much of the round the gauge shows, in percent

REFS is a directory of the scale pictures as binary PPM files named like the pictures (1p.ppm, ...).
"""
import os
import sys

SCALE_LEFT, SCALE_TOP, SCALE_WIDTH = 72, 59, 720
RULE_ROWS = range(89, 93)          # the rule across every scale image
RULE_GREY = (146, 146, 146)
LABEL_ROWS = range(192, 231)       # the label slots of positions 2, 7 and 12
LABEL_SLOTS = (98, 336, 573)
LABEL_WIDTH = 76
MARKER_TOP, MARKER_STEP, MARKER_FIRST = 66, 48, 64
MARKER_BLUE = (130, 149, 238)      # left half of the marker's triangle
MARKER_ROW = MARKER_TOP + 14
GAUGE_LEFT, GAUGE_TOP, GAUGE_HEIGHT = 831, 16, 474
GAUGE_BAR = ((0, 255, 0), (255, 0, 0))  # the bar and its outline
GAUGE_WIDTH_MIDDLE = 60


class Picture:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        fields, at = [], 0
        while len(fields) < 4:
            while data[at:at + 1].isspace():
                at += 1
            if data[at:at + 1] == b"#":
                at = data.index(b"\n", at)
                continue
            start = at
            while not data[at:at + 1].isspace():
                at += 1
            fields.append(data[start:at])
        if fields[0] != b"P6" or int(fields[3]) != 255:
            sys.exit(f"{path}: not an 8-bit binary PPM")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[at + 1:]

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])


def close(a, b, tolerance=12):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def origin(shot, wx, wy):
    """The client area lies under the menu bar: find it by the scale image's rule."""
    for menu in range(0, 80):
        cx, cy = wx, wy + menu
        if all(close(shot.at(cx + SCALE_LEFT + x, cy + SCALE_TOP + row), RULE_GREY, 4)
               for row in RULE_ROWS for x in range(0, SCALE_WIDTH, 37)):
            return cx, cy
    sys.exit("no scale image found in the window")


def label_difference(shot, cx, cy, ref):
    total = 0
    for slot in LABEL_SLOTS:
        for row in LABEL_ROWS:
            for x in range(slot, slot + LABEL_WIDTH):
                a = shot.at(cx + SCALE_LEFT + x, cy + SCALE_TOP + row)
                b = ref.at(x, row)
                total += sum(abs(p - q) for p, q in zip(a, b))
    return total


def question(shot, cx, cy, refs):
    scored = []
    for name in sorted(os.listdir(refs)):
        if name.endswith("p.ppm"):
            scored.append((label_difference(shot, cx, cy, Picture(os.path.join(refs, name))), name[:-4]))
    scored.sort()
    best, image = scored[0]
    if best == scored[1][0]:
        sys.exit(f"the labels match {image} and {scored[1][1]} alike")
    left = next((x for x in range(cx, cx + 800) if close(shot.at(x, cy + MARKER_ROW), MARKER_BLUE)), None)
    if left is None:
        sys.exit("no marker found")
    q = round((left - cx - MARKER_FIRST) / MARKER_STEP)
    first = int(image[:-1])
    number = q - 2 if image == "1p" else first + q
    return image, q, number


def gauge(shot, cx, cy):
    """The bar rises from the frame's bottom with the round's ticks: its top row gives the percent."""
    x = cx + GAUGE_LEFT + GAUGE_WIDTH_MIDDLE
    for row in range(2, GAUGE_HEIGHT - 2):
        if any(close(shot.at(x, cy + GAUGE_TOP + row), c) for c in GAUGE_BAR):
            return round((GAUGE_HEIGHT + 2 - row) * 100 / GAUGE_HEIGHT)
    return 0


def main(argv):
    command, shot = argv[1], Picture(argv[2])
    if command == "origin":
        print(*origin(shot, int(argv[3]), int(argv[4])))
    elif command == "question":
        print(*question(shot, int(argv[3]), int(argv[4]), argv[5]))
    elif command == "pixel":
        print(*shot.at(int(argv[3]), int(argv[4])))
    elif command == "count":
        x, y, w, h, r, g, b = map(int, argv[3:10])
        print(sum(1 for j in range(y, y + h) for i in range(x, x + w) if close(shot.at(i, j), (r, g, b), 40)))
    elif command == "columns":
        x, y, w, h, r, g, b = map(int, argv[3:10])
        print(sum(1 for i in range(x, x + w) if any(close(shot.at(i, j), (r, g, b), 40) for j in range(y, y + h))))
    elif command == "gauge":
        print(gauge(shot, int(argv[3]), int(argv[4])))
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main(sys.argv)
