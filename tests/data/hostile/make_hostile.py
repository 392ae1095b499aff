#!/usr/bin/env python3
"""Writes the small hostile pictures under pics/ that hostile_test.cpp loads
through whole catalogues. Each file breaks one rule of its format: cut short,
a header that claims absurd dimensions, offsets and counts that point outside
the file. Large and odd files (over the size limit, many scans, FIFOs,
devices) are made by the test itself at run time instead.
Run from anywhere: python3 tests/data/hostile/make_hostile.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
PICS = os.path.join(HERE, "pics")


def put(name, data):
    os.makedirs(PICS, exist_ok=True)
    with open(os.path.join(PICS, name), "wb") as out:
        out.write(data)


def info_header(width, height, bits, compression=0, image_size=0, used=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, image_size, 2835, 2835, used, 0)


def bmp(info, rest, offset=None, file_size=None):
    if offset is None:
        offset = 14 + len(info)
    body = info + rest
    if file_size is None:
        file_size = 14 + len(body)
    return b"BM" + struct.pack("<IHHI", file_size, 0, 0, offset) + body


def rows24(width, height):
    row = bytes((40, 90, 200)) * width
    return (row + b"\0" * (-len(row) % 4)) * height


def bitmaps():
    valid = bmp(info_header(16, 16, 24), rows24(16, 16))
    put("valid.bmp", valid)
    put("cut-in-file-header.bmp", valid[:10])
    put("cut-in-info-header.bmp", valid[:30])
    put("cut-in-pixels.bmp", valid[:14 + 40 + 48 * 8])  # half of the rows
    put("huge-100000x100000.bmp", bmp(info_header(100000, 100000, 24), rows24(4, 1)))
    put("wide-100000x1-no-pixels.bmp", bmp(info_header(100000, 1, 24), b""))
    put("top-down-30000x30000.bmp", bmp(info_header(30000, -30000, 24), rows24(4, 1)))
    put("height-int-min.bmp", bmp(info_header(4, -2**31, 24), rows24(4, 1)))
    put("zero-width.bmp", bmp(info_header(0, 16, 24), rows24(1, 1)))
    put("pixels-beyond-the-file.bmp", bmp(info_header(16, 16, 24), rows24(16, 16), offset=0x7FFFFFF0))
    put("palette-of-4-billion.bmp", bmp(info_header(4, 4, 8, used=0xFFFFFFFF), b"\0" * 64 + b"\1" * 16))
    put("bits-per-pixel-64.bmp", bmp(info_header(4, 4, 64), b"\0" * 128))
    # Qt reads a header of any size other than 40, 64, 108 or 124 bytes as
    # the old 12-byte one, with signed 16-bit dimensions.
    put("odd-header-size-no-pixels.bmp",
        b"BM" + struct.pack("<IHHIIhhHH", 36, 0, 0, 0x3600, 0x2800, 1280, -2049, 1, 16) + b"\0" * 10)
    put("old-header-top-down.bmp", bmp(struct.pack("<IhhHH", 12, 16, -16, 1, 24), rows24(16, 16)))
    # The pixel offset points into the header, so Qt reads the pixels from
    # the end of the header instead, and the last row runs past the end.
    put("pixel-offset-inside-header.bmp", bmp(info_header(4, 4, 24), rows24(4, 4)[:40], offset=14))
    put("rle8-30000x30000.bmp", bmp(info_header(30000, 30000, 8, compression=1, image_size=2, used=2),
                                    b"\0" * 8 + b"\0\1"))


def icon_entry(width, height, bits, size, offset):
    return struct.pack("<BBBBHHII", width & 255, height & 255, 0, 0, 1, bits, size, offset)


def icon_image(width, height):
    xor = (bytes((40, 90, 200, 255)) * width) * height
    mask_row = b"\0" * (((width + 31) // 32) * 4)
    return struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, len(xor), 0, 0, 0, 0) + xor + mask_row * height


def icons():
    image = icon_image(16, 16)
    valid = struct.pack("<HHH", 0, 1, 1) + icon_entry(16, 16, 32, len(image), 22) + image
    put("valid.ico", valid)
    put("cut-in-directory.ico", valid[:12])
    put("cut-in-image.ico", valid[:22 + 40 + 16 * 16 * 2])
    huge = struct.pack("<IiiHHIIiiII", 40, 100000, 200000, 1, 32, 0, 0, 0, 0, 0, 0) + b"\0" * 64
    put("huge-100000x100000.ico", struct.pack("<HHH", 0, 1, 1) + icon_entry(0, 0, 32, len(huge), 22) + huge)
    put("image-beyond-the-file.ico", struct.pack("<HHH", 0, 1, 1) + icon_entry(16, 16, 32, len(image), 0x7FFFFFF0)
        + image)
    put("65535-images-claimed.ico", struct.pack("<HHH", 0, 1, 65535) + icon_entry(16, 16, 32, len(image), 22) + image)
    put("no-images.ico", struct.pack("<HHH", 0, 1, 0))


def patched_frame(jpeg, width, height):
    """The JPEG with its baseline frame header claiming other dimensions."""
    sof = jpeg.index(b"\xff\xc0")
    return jpeg[:sof + 5] + struct.pack(">HH", height, width) + jpeg[sof + 9:]


def jpegs():
    # The fuzzer's grayscale seed, 8 x 8 pixels written by libjpeg.
    with open(os.path.join(HERE, "..", "..", "..", "fuzz", "corpus", "jpeg", "grayscale.jpg"), "rb") as f:
        gray = f.read()
    put("valid.jpg", gray)
    put("huge-65500x65500.jpg", patched_frame(gray, 65500, 65500))
    put("just-over-the-cap-4097x4096.jpg", patched_frame(gray, 4097, 4096))
    put("zero-width.jpg", patched_frame(gray, 0, 8))
    scan = gray.index(b"\xff\xda")
    put("cut-in-tables.jpg", gray[:scan - 20])
    put("cut-in-scan.jpg", gray[:scan + 20])
    put("frame-without-scan.jpg", gray[:scan] + b"\xff\xd9")
    put("start-marker-only.jpg", b"\xff\xd8")


def metafiles():
    # A Windows metafile: standard header and end-of-file record, then one
    # whose record size runs past the end of the file.
    header = struct.pack("<HHHIHIH", 1, 9, 0x0300, 12, 1, 3, 0)
    put("valid.wmf", header + struct.pack("<IH", 3, 0))
    put("cut-in-header.wmf", header[:10])
    put("record-past-the-end.wmf", struct.pack("<HHHIHIH", 1, 9, 0x0300, 40, 1, 1000, 0)
        + struct.pack("<IH", 1000, 0x0213) + b"\0" * 8)
    # An enhanced metafile header record whose size and record count are
    # absurd.
    emf = struct.pack("<II", 1, 108) + struct.pack("<iiii", 0, 0, 2**31 - 1, 2**31 - 1) \
        + struct.pack("<iiii", 0, 0, 2**31 - 1, 2**31 - 1) + b" EMF" + struct.pack("<IIIHH", 0x10000, 0xFFFFFFF0,
                                                                                     0xFFFFFFFF, 1, 0) \
        + struct.pack("<IIii", 0, 0, 1024, 768) + struct.pack("<ii", 320, 240) + b"\0" * 20
    put("absurd-header.emf", emf)
    put("cut-in-header.emf", emf[:40])


def main():
    bitmaps()
    icons()
    jpegs()
    metafiles()


if __name__ == "__main__":
    main()
