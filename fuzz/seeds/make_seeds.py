#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/.

Every seed is a small valid input built byte by byte here (the JPEG seeds by
libjpeg through make_jpeg_seeds.c), so that the fuzzers start from each
feature their reader knows and the seeds can be rebuilt at any time.
Run from anywhere: python3 fuzz/seeds/make_seeds.py
"""
import os
import struct
import subprocess
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(os.path.dirname(HERE), "corpus")


def put(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


# --- Bitmaps -----------------------------------------------------------------

def pixel_value(x, y, bits):
    return (x * 7 + y * 3) % (1 << min(bits, 8))


def bmp_rows(width, height, bits, pixel_bytes=None):
    """Packed, 4-byte aligned rows, bottom-up as stored."""
    rows = []
    for y in range(height):
        if bits >= 8:
            make = pixel_bytes or (lambda x, y: bytes((pixel_value(x, y, 8),)))
            row = b"".join(make(x, y) for x in range(width))
        else:
            value = 0
            count = 0
            row = bytearray()
            for x in range(width):
                value = (value << bits) | pixel_value(x, y, bits)
                count += bits
                if count == 8:
                    row.append(value)
                    value = count = 0
            if count:
                row.append(value << (8 - count))
            row = bytes(row)
        rows.append(row + b"\0" * (-len(row) % 4))
    return b"".join(rows)


def palette(entries, quad=True):
    out = b""
    for i in range(entries):
        colour = bytes(((i * 53) & 0xFF, (i * 101) & 0xFF, (i * 197) & 0xFF))
        out += colour + (b"\0" if quad else b"")
    return out


def bmp(info, colours, bits_data):
    offset = 14 + len(info) + len(colours)
    return b"BM" + struct.pack("<IHHI", offset + len(bits_data), 0, 0, offset) + info + colours + bits_data


def info_header(width, height, bits, compression=0, image_size=0, used=0, size=40, extra=b""):
    header = struct.pack("<IiiHHIIiiII", size, width, height, 1, bits, compression, image_size, 2835, 2835,
                         used, 0)
    return header + extra


def bitmaps():
    w, h = 5, 3
    for bits in (1, 4, 8):
        data = bmp_rows(w, h, bits)
        put("bmp", "indexed-%d.bmp" % bits, bmp(info_header(w, h, bits, used=1 << bits), palette(1 << bits), data))
    put("bmp", "rgb-24.bmp", bmp(info_header(w, h, 24), b"",
                                 bmp_rows(w, h, 24, lambda x, y: bytes((x * 40, y * 80, 200)))))
    put("bmp", "top-down-24.bmp", bmp(info_header(w, -h, 24), b"",
                                      bmp_rows(w, h, 24, lambda x, y: bytes((200, x * 40, y * 80)))))
    put("bmp", "rgb-16.bmp", bmp(info_header(w, h, 16), b"",
                                 bmp_rows(w, h, 16, lambda x, y: struct.pack("<H", x * 1000 + y * 99))))
    put("bmp", "rgb-32.bmp", bmp(info_header(w, h, 32), b"",
                                 bmp_rows(w, h, 32, lambda x, y: bytes((x * 40, y * 80, 90, 0)))))
    # BI_BITFIELDS with 5-6-5 masks after the header.
    masks = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
    put("bmp", "bitfields-565.bmp", bmp(info_header(w, h, 16, compression=3), masks,
                                        bmp_rows(w, h, 16, lambda x, y: struct.pack("<H", x * 2000 + y))))
    # A version 5 header with an alpha mask.
    v5 = info_header(w, h, 32, compression=3, size=124,
                     extra=struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
                     + b"BGRs" + b"\0" * 36 + struct.pack("<IIII", 0, 0, 0, 0))
    put("bmp", "v5-alpha.bmp", bmp(v5, b"", bmp_rows(w, h, 32, lambda x, y: bytes((x * 40, y * 80, 90, x * 50)))))
    # OS/2 core header: 12 bytes, 3-byte palette entries.
    core = struct.pack("<IHHHH", 12, w, h, 1, 8)
    put("bmp", "core-header-8.bmp", bmp(core, palette(256, quad=False), bmp_rows(w, h, 8,
                                                                              lambda x, y: bytes((x + y,)))))
    # Run-length encoded: an encoded run, an absolute run, a delta, end of
    # line and end of bitmap.
    rle8 = bytes((3, 1, 0, 3, 7, 8, 9, 0, 0, 0, 2, 1, 0, 0, 0, 2, 5, 4, 0, 1))
    put("bmp", "rle8.bmp", bmp(info_header(w, h, 8, compression=1, image_size=len(rle8), used=16),
                               palette(16), rle8))
    rle4 = bytes((4, 0x12, 0, 3, 0x34, 0x50, 0, 0, 5, 0x67, 0, 1))
    put("bmp", "rle4.bmp", bmp(info_header(w, h, 4, compression=2, image_size=len(rle4), used=16),
                               palette(16), rle4))


# --- Icons -------------------------------------------------------------------

def png(width, height):
    rows = b"".join(b"\0" + b"".join(bytes((x * 30 & 255, y * 60 & 255, 120, 200)) for x in range(width))
                    for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows))
            + chunk(b"IEND", b""))


def icon_image(width, height, bits):
    colours = palette(1 << bits) if bits <= 8 else b""
    if bits <= 8:
        xor = bmp_rows(width, height, bits)
    elif bits == 24:
        xor = bmp_rows(width, height, 24, lambda x, y: bytes((x * 40, y * 60, 90)))
    else:
        xor = bmp_rows(width, height, 32, lambda x, y: bytes((x * 40, y * 60, 90, 255 - x * 20)))
    mask = bmp_rows(width, height, 1)
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, bits, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return header + colours + xor + mask


def ico(images, kind=1):
    """images: list of (width, height, bits, payload)."""
    out = struct.pack("<HHH", 0, kind, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    payloads = b""
    for width, height, bits, payload in images:
        entries += struct.pack("<BBBBHHII", width & 255, height & 255, 0, 0, 1, bits, len(payload),
                               offset + len(payloads))
        payloads += payload
    return out + entries + payloads


def icons():
    put("ico", "argb-32.ico", ico([(4, 4, 32, icon_image(4, 4, 32))]))
    put("ico", "rgb-24.ico", ico([(4, 3, 24, icon_image(4, 3, 24))]))
    put("ico", "indexed-8.ico", ico([(4, 4, 8, icon_image(4, 4, 8))]))
    put("ico", "indexed-4.ico", ico([(5, 4, 4, icon_image(5, 4, 4))]))
    put("ico", "mono-1.ico", ico([(8, 2, 1, icon_image(8, 2, 1))]))
    put("ico", "two-images.ico", ico([(2, 2, 32, icon_image(2, 2, 32)), (4, 4, 4, icon_image(4, 4, 4))]))
    put("ico", "png-inside.ico", ico([(3, 3, 32, png(3, 3))]))
    put("ico", "cursor.ico", ico([(4, 4, 32, icon_image(4, 4, 32))], kind=2))


# --- JPEG --------------------------------------------------------------------

def jpegs():
    folder = os.path.join(CORPUS, "jpeg")
    os.makedirs(folder, exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        program = os.path.join(scratch, "make_jpeg_seeds")
        subprocess.run(["cc", "-O1", "-o", program, os.path.join(HERE, "make_jpeg_seeds.c"), "-ljpeg"], check=True)
        subprocess.run([program, folder], check=True)


# --- Catalogue text ----------------------------------------------------------

SHIPS = (b"Nr;Name;Cost;Picture;Game;Alliance;Hierarchy;Neutral;New Alliance\r\n"
         b"1;Androsynth Guardian;15;1.bmp;sc1;0;1;0;0\r\n"
         b"2;\"Arilou; Skiff\";$10;2.jpg;sc2;0;0;1;0\r\n"
         b"3; Chenjesu Broodhome ;0x1C;SUB\\3.ICO; sc3 ;1;0;0;1\r\n")


def catalogue_texts():
    put("catalogue_text", "crlf.csv", SHIPS)
    put("catalogue_text", "lf-and-cr.csv", b"header\n1;A;-3;a.emf;p6014;1;1;1;1\r2;B;+12;b.wmf;sc2;0;0;0;0")
    put("catalogue_text", "quotes.csv", b"h\n1;'Zoq;Fot;Pik';X1f;'a;b'.jpeg;sc1;1;0;0;0\n1;a\"b;\"c\";;;d\n")
    put("catalogue_text", "costs.csv", b"h\n;;$FFFFFFFF;-2147483648;2147483647;0X7fffffff;-$80000000;x0;00012\n")
    put("catalogue_text", "nul.csv", b"h\n1;A;1;a.bmp;sc1;1;0;0;0\0\n2;B;2\n")


# --- Whole load --------------------------------------------------------------

def catalogue_loads():
    sep = b"\n%%\n"
    small_bmp = bmp(info_header(2, 2, 24), b"", bmp_rows(2, 2, 24, lambda x, y: bytes((x * 90, y * 90, 60))))
    small_ico = ico([(2, 2, 32, icon_image(2, 2, 32))])
    with open(os.path.join(CORPUS, "jpeg", "baseline-rgb.jpg"), "rb") as f:
        small_jpeg = f.read()
    catalogue = (b"Nr;Name;Cost;Picture;Game;Alliance;Hierarchy;Neutral;New Alliance\n"
                 b"1;Guardian;15;1.bmp;sc1;0;1;0;0\n"
                 b"2;Skiff;$10;2.ico;sc2;0;0;1;0\n"
                 b"3;Broodhome;28;3.jpg;sc3;1;0;0;0\n"
                 b"4;Dreadnought;30;3.JPEG;p6014;0;1;0;1\n")
    put("catalogue_load", "three-formats.txt", catalogue + sep + small_bmp + sep + small_ico + sep + small_jpeg)
    put("catalogue_load", "header-only.txt", b"Nr;Name;Cost;Picture;Game;Alliance;Hierarchy;Neutral;New Alliance\r\n")
    # The metafile seeds belong to the metafile reader's own corpus; the
    # whole load takes one of each kind when they are there.
    metafiles = [os.path.join(CORPUS, "metafile", name) for name in ("shapes.wmf", "text.emf")]
    metafiles = [open(path, "rb").read() for path in metafiles if os.path.exists(path)]
    for number, metafile in enumerate(metafiles):
        put("catalogue_load", "metafile-%d.txt" % number,
            b"h\r\n1;Scout;12;1.bmp;sc2;1;0;0;0\r\n2;Metafile;5;4.wmf;sc2;1;0;0;0\r\n"
            b"3;Enhanced;6;4.emf;sc2;1;0;0;0\r\n" + sep + small_bmp + sep + sep + sep + metafile)


# --- Team files --------------------------------------------------------------

def team_files():
    # Last slot, 25 slot bytes, then the name.
    standard = bytes((13,)) + bytes((1, 2, 3, 25, 0, 0, 7, 7, 7, 30, 0, 0, 0, 14)) + bytes(11)
    put("teamfiles", "ascii-name", standard + b"Random Team 1")
    put("teamfiles", "utf8-name", standard + "Zufällige Flotte €".encode())
    put("teamfiles", "long-name", bytes((24,)) + bytes(range(1, 26)) + b"x" * 54 + "ü".encode())
    put("teamfiles", "forbidden", bytes((24,)) + bytes(25) + b"a:b*c?\"<>|\\/")
    put("teamfiles", "invalid-utf8", bytes((5,)) + bytes((26, 255)) + bytes(23) + b"\xff\xfe\xc3(\xed\xa0\x80\xf4\x90\x80\x80")


# --- Match codes -------------------------------------------------------------

def match_codes():
    # The first byte chooses the way and the catalogue (see matchcode_fuzz.cpp):
    # below 0x80 the rest is a code to read, 0 the default catalogue, 2 one
    # without ships; from 0x80 on the rest spells a match to write.
    default = b"\x00"
    put("matchcode", "arena", default + b"VK1S-009B-148E-WE74-A5YK-QYNF-54EJ-V4AR-4")
    put("matchcode", "every-rule", default + b"VK1S-009B-ZDYT-XMVF-G4SB-CT3T-FWMQ-N49W-YM2J-KDJA-C96D-HJ3E-KN6F-VR")
    put("matchcode", "mirror", default + b"vk1s 009b 2s6q grtn w2qx 71zk zsjk c\r\n")
    put("matchcode", "handicap-and-gap", default + b"VK1S-OO9B-4MTY-O44G-68EJ-5ABB-OZBF-2SKN-ZB4M-5")
    put("matchcode", "no-ships", b"\x02" + b"VK10-0NWA-1X8")
    put("matchcode", "wrong-letter", default + b"VK1S-009B-148U")
    put("matchcode", "write-default", b"\x80" + bytes(range(0, 120, 3)))
    put("matchcode", "write-widest", b"\x81" + bytes(range(255, 0, -2)))


# --- The game's content -------------------------------------------------------

def paletted_png(width, height, transparent=True):
    """An 8-bit paletted PNG as the game's ship pictures are: index 0
    transparent through the tRNS chunk."""
    rows = b"".join(b"\0" + bytes(((x + y) % 3 for x in range(width))) for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)
    body = chunk(b"IHDR", header) + chunk(b"PLTE", bytes((0, 0, 0, 200, 40, 40, 250, 250, 250)))
    if transparent:
        body += chunk(b"tRNS", b"\0")
    return b"\x89PNG\r\n\x1a\n" + body + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def zip_of(entries, compression):
    import io
    import zipfile
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", compression) as archive:
        for name, data in entries:
            info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = compression
            archive.writestr(info, data)
    return out.getvalue()


def game_content():
    """Seeds of the game content target: the first byte picks the reader
    (0 index file, 1 animation, 2 cache file, 3 a whole package, 4 a
    picture), the rest is its input."""
    import zipfile
    index = (b"# ships\nship.androsynth.meleeicons = GFXRES:base/ships/androsynth/guardian-meleeicons.ani\r\n"
             b"ship.arilou.meleeicons = GFXRES:base/ships/arilou/skiff-meleeicons.ani\n"
             b"ship.vux.meleeicons = GFXRES:../outside.ani\nno equals\nkey = no-type\n")
    put("gamecontent", "index", b"\0" + index)
    put("gamecontent", "animation", b"\1" + b"guardian-meleeicons-000.png 0 1 8 10\nguardian-meleeicons-001.png 0 1 3 4\n")
    put("gamecontent", "animation-outside", b"\1" + b"\n\n../../x.png -1 0 -2 +3\n")
    picture = paletted_png(16, 21)
    put("gamecontent", "picture", b"\4" + picture)
    put("gamecontent", "picture-opaque", b"\4" + paletted_png(5, 3, transparent=False))
    # Every one of the 25 races, so that a read without problems writes the
    # cache and the target's second read takes it.
    races = ["androsynth", "arilou", "chenjesu", "chmmr", "druuge", "earthling", "ilwrath", "kohrah",
             "melnorme", "mmrnmhrm", "mycon", "orz", "pkunk", "shofixti", "slylandro", "spathi", "supox",
             "syreen", "thraddash", "umgah", "urquan", "utwig", "vux", "yehat", "zoqfotpik"]
    clean_index = b""
    entries = []
    for number, race in enumerate(races):
        stem = "base/ships/%s/%s-meleeicons" % (race, race)
        clean_index += b"ship.%s.meleeicons = GFXRES:%s.ani\n" % (race.encode(), stem.encode())
        entries.append((stem + ".ani", b"%s-meleeicons-000.png 0 1 1 1\n" % race.encode()))
        entries.append((stem + "-000.png", picture if number == 0 else paletted_png(2 + number % 3, 2)))
    entries.insert(0, ("uqm.rmp", clean_index))
    put("gamecontent", "package-deflated", b"\3" + zip_of(entries, zipfile.ZIP_DEFLATED))
    put("gamecontent", "package-stored", b"\3" + zip_of(entries, zipfile.ZIP_STORED))
    # A cache file as the program writes it: header line, version 1, the
    # stamp, one loose path, one picture.
    def text(data):
        return struct.pack("<I", len(data)) + data
    cache = (b"VELKORAN-GAME-PICTURES\n" + struct.pack("<I", 1) + text(b"folder /c\n")
             + struct.pack("<I", 1) + text(b"uqm.rmp") + text(b"-")
             + struct.pack("<I", 1) + text(b"androsynth") + text(b"/c/packages/a.uqm")
             + text(b"base/ships/androsynth/guardian-meleeicons-000.png")
             + struct.pack("<Iiiiii", 1, 8, 10, 1, 2, 2) + text(bytes(range(16))))
    put("gamecontent", "cache", b"\2" + cache)


# --- The tool's arguments ----------------------------------------------------

def arguments():
    # The first byte chooses the reader (see arguments_fuzz.cpp): 0 the
    # arguments, split at each 0 byte; 1 a match code on standard input; 2
    # text shown on the terminal and in JSON.
    def args(*words):
        return b"\x00" + b"\x00".join(words)
    put("arguments", "draw-every-option", args(
        b"draw", b"--rules", b"arena", b"--p1-budget=180", b"--cap", b"30:1", b"--max-ships", b"6",
        b"--margin", b"5", b"--p1-games", b"sc1,sc2", b"--p2-factions", b"neutral", b"--p1-cost", b"..20",
        b"--ban", b"Ur-Quan Dreadnought,8", b"--seed", b"42", b"--save", b"--folder", b"teams",
        b"--name1", b"Alpha", b"--json"))
    put("arguments", "reroll", args(
        b"reroll", b"--team", b"3,12,0,5", b"--slot", b"2", b"--player", b"2", b"--other-team", b"1,2",
        b"--rules", b"league", b"--", b"x"))
    put("arguments", "match", args(b"match", b"Match", b"code:", b"vk1s-009b", b"--only", b"2", b"--save", b"-"))
    put("arguments", "check-help", args(b"check", b"--json", b"--", b"-h"))
    put("arguments", "near-misses", args(b"drwa", b"--jsno"))
    put("arguments", "code-input", b"\x01Match code:\r\n  VK1S-009B-148E-WE74\tA5YK\n")
    put("arguments", "shown-text", b"\x02Clear\x1b[2J \xc2\x9b31m\x7f\xff\xe4\nline\t\\")


def main():
    bitmaps()
    icons()
    jpegs()
    catalogue_texts()
    catalogue_loads()
    team_files()
    match_codes()
    game_content()
    arguments()


if __name__ == "__main__":
    main()
