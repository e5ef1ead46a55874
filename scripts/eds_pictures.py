#!/usr/bin/env python3
"""Draws the device library's own pictures as 24-bit BMP files:

  data/eds/bmp/PLC.bmp            48 x 48  the master (the controller)
  data/eds/bmp/UnknownDevice.bmp  68 x 68  the default picture of a new device
  data/eds/res/274.bmp            68 x 68  a slave's node rectangle in the network view
  data/eds/res/275.bmp            48 x 48  the master's node rectangle
  data/eds/res/287.bmp            47 x 47  the slave picture of a node without one

Run from the repository's root after changing a drawing; the files are
committed.
"""
import os
import struct

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
BODY = (200, 204, 210)
BODY_DARK = (120, 126, 136)
FACE = (232, 235, 240)
TERMINAL = (70, 96, 150)
SCREW = (180, 184, 190)
LED_GREEN = (40, 180, 70)
LED_YELLOW = (230, 180, 30)
DISPLAY = (40, 60, 50)
DISPLAY_TEXT = (120, 220, 140)
CAN = (30, 110, 190)
QUESTION = (60, 90, 160)


class Canvas:
    def __init__(self, width, height, background=WHITE):
        self.width, self.height = width, height
        self.pixels = [[background] * width for _ in range(height)]

    def fill(self, x0, y0, x1, y1, colour):
        """Fills the rectangle with corners (x0, y0) and (x1, y1), both included."""
        for y in range(max(0, y0), min(self.height, y1 + 1)):
            for x in range(max(0, x0), min(self.width, x1 + 1)):
                self.pixels[y][x] = colour

    def frame(self, x0, y0, x1, y1, colour):
        self.fill(x0, y0, x1, y0, colour)
        self.fill(x0, y1, x1, y1, colour)
        self.fill(x0, y0, x0, y1, colour)
        self.fill(x1, y0, x1, y1, colour)

    def disc(self, cx, cy, r, colour):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + r and 0 <= x < self.width and 0 <= y < self.height:
                    self.pixels[y][x] = colour

    def glyph(self, rows, x0, y0, scale, colour):
        """Draws a glyph given as strings of '#' and '.', each cell scale x scale pixels."""
        for j, row in enumerate(rows):
            for i, cell in enumerate(row):
                if cell == '#':
                    self.fill(x0 + i * scale, y0 + j * scale, x0 + (i + 1) * scale - 1, y0 + (j + 1) * scale - 1,
                              colour)

    def save(self, path):
        row_bytes = (self.width * 3 + 3) // 4 * 4
        data = bytearray()
        for y in range(self.height - 1, -1, -1):
            row = bytearray()
            for (r, g, b) in self.pixels[y]:
                row += bytes((b, g, r))
            row += bytes(row_bytes - len(row))
            data += row
        header = struct.pack('<2sIHHI', b'BM', 14 + 40 + len(data), 0, 0, 14 + 40)
        info = struct.pack('<IiiHHIIiiII', 40, self.width, self.height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'wb') as f:
            f.write(header + info + data)


QUESTION_MARK = [
    ".###.",
    "#...#",
    "....#",
    "...#.",
    "..#..",
    ".....",
    "..#..",
]


def controller(size):
    """The controller: a module with two terminal strips, a display and status lamps."""
    c = Canvas(size, size)
    m = size // 12
    c.fill(m, m, size - 1 - m, size - 1 - m, BODY)
    c.frame(m, m, size - 1 - m, size - 1 - m, BODY_DARK)
    strip = size // 6
    for top in (m + 1, size - 1 - m - strip):
        c.fill(m + 1, top, size - 2 - m, top + strip - 1, TERMINAL)
        for x in range(m + 3, size - 2 - m, max(4, size // 10)):
            c.fill(x, top + 2, x + 1, top + strip - 3, SCREW)
    face_top, face_bottom = m + strip + 2, size - m - strip - 3
    c.fill(m + 3, face_top, size - 4 - m, face_bottom, FACE)
    c.fill(m + 5, face_top + 2, size // 2, face_bottom - 2, DISPLAY)
    c.fill(m + 7, face_top + 4, size // 2 - 3, face_top + 5, DISPLAY_TEXT)
    c.fill(m + 7, face_top + 7, size // 2 - 6, face_top + 8, DISPLAY_TEXT)
    lamp = max(1, size // 32)
    for i, colour in enumerate((LED_GREEN, LED_GREEN, LED_YELLOW)):
        c.disc(size // 2 + 4 + i * (2 * lamp + 3), face_top + 4, lamp, colour)
    return c


def slave(size, with_question):
    """A slave device: a module with one connector strip and a CAN port."""
    c = Canvas(size, size)
    m = max(2, size // 10)
    c.fill(m, m, size - 1 - m, size - 1 - m, BODY)
    c.frame(m, m, size - 1 - m, size - 1 - m, BODY_DARK)
    strip = size // 7
    c.fill(m + 1, m + 1, size - 2 - m, m + strip, TERMINAL)
    for x in range(m + 3, size - 2 - m, max(4, size // 9)):
        c.fill(x, m + 3, x + 1, m + strip - 2, SCREW)
    c.fill(m + 3, m + strip + 3, size - 4 - m, size - 4 - m, FACE)
    # The CAN port at the bottom edge.
    port = size // 5
    c.fill(size // 2 - port // 2, size - 1 - m - port // 2, size // 2 + port // 2, size - 1 - m, CAN)
    c.disc(m + 6, m + strip + 7, max(1, size // 30), LED_GREEN)
    if with_question:
        scale = max(2, size // 17)
        w, h = 5 * scale, 7 * scale
        c.glyph(QUESTION_MARK, (size - w) // 2, m + strip + (size - 2 * m - strip - h) // 2 - 1, scale, QUESTION)
    else:
        for y in (size // 2 - 2, size // 2 + 3):
            c.fill(m + 10, y, size - 11 - m, y + 1, BODY_DARK)
    return c


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'eds')
    controller(48).save(os.path.join(root, 'bmp', 'PLC.bmp'))
    controller(48).save(os.path.join(root, 'res', '275.bmp'))
    slave(68, True).save(os.path.join(root, 'bmp', 'UnknownDevice.bmp'))
    slave(68, False).save(os.path.join(root, 'res', '274.bmp'))
    slave(47, False).save(os.path.join(root, 'res', '287.bmp'))


if __name__ == '__main__':
    main()
