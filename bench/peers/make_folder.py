#!/usr/bin/env python3
"""Makes a folder of the peer benchmark: make_folder.py KIND FOLDER COUNT [PICTURE]

plain    img000000.jpg ... of 4,096 bytes each
jpeg     DSC000000.jpg ...: PICTURE (a JPEG with an EXIF date) grown to 8 KiB
mp3      track000000.mp3 ...: 8 KiB of frame bytes and an ID3v1 tag with its own title
"""
import os
import struct
import sys


def main():
    kind, folder, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    os.makedirs(folder, exist_ok=True)
    width = 6
    if kind == "plain":
        body = b"x" * 4096
        for i in range(count):
            with open(os.path.join(folder, "img%0*d.jpg" % (width, i)), "wb") as f:
                f.write(body)
    elif kind == "jpeg":
        with open(sys.argv[4], "rb") as f:
            picture = f.read()
        body = picture + b"\0" * max(0, 8192 - len(picture))
        for i in range(count):
            with open(os.path.join(folder, "DSC%0*d.jpg" % (width, i)), "wb") as f:
                f.write(body)
    elif kind == "mp3":
        frames = b"\xff\xfb\x90\x00" + b"\x55" * 8188
        for i in range(count):
            tag = b"TAG" + struct.pack("30s30s30s4s30sB",
                                       b"Song %06d" % i, b"The Band", b"Album", b"2006",
                                       b"", 0)
            with open(os.path.join(folder, "track%0*d.mp3" % (width, i)), "wb") as f:
                f.write(frames + tag)
    else:
        sys.exit("unknown kind " + kind)


if __name__ == "__main__":
    main()
