#!/usr/bin/env python3
"""Writes the X screen named by DISPLAY as a PNG, through libX11 alone (the
machine has no screenshot tool). Usage: python3 x-screen.py OUT.png"""

import ctypes
import ctypes.util
import struct
import sys
import zlib

ALL_PLANES = 0xFFFFFFFF
Z_PIXMAP = 2


def libx11():
    x = ctypes.CDLL(ctypes.util.find_library("X11"))
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XDisplayWidth.argtypes = x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XGetImage.restype = ctypes.c_void_p
    x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                            ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x.XGetPixel.restype = ctypes.c_ulong
    x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    return x


def screen_rows():
    """The root window's width, height and PNG scanlines (filter byte, RGB)."""
    x = libx11()
    display = x.XOpenDisplay(None)
    if not display:
        raise SystemExit("x-screen: no X display (DISPLAY)")
    width, height = x.XDisplayWidth(display, 0), x.XDisplayHeight(display, 0)
    image = x.XGetImage(display, x.XDefaultRootWindow(display), 0, 0, width, height, ALL_PLANES, Z_PIXMAP)
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for column in range(width):
            pixel = x.XGetPixel(image, column, y)
            rows += bytes(((pixel >> 16) & 255, (pixel >> 8) & 255, pixel & 255))
    return width, height, bytes(rows)


def png(width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    with open(sys.argv[1], "wb") as out:
        out.write(png(*screen_rows()))
