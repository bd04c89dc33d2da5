#!/usr/bin/env python3
"""Writes the built-in sound and splash video beside this script.

    python3 make_media.py

The click is a short sine tone; the splash video is a small Ogg Theora stream of moving colour
bands, encoded through the system's libtheoraenc and libogg. Both are tiny on purpose: they prove
the paths from file to speaker and screen, and the game's real media replace them.
"""

import ctypes as C
import math
import os
import struct
import wave

HERE = os.path.dirname(os.path.abspath(__file__))


def write_click(path, seconds=0.12, rate=22050, pitch=880.0):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = bytearray()
    count = int(seconds * rate)
    for i in range(count):
        fade = 1.0 - i / count
        frames += struct.pack("<h", int(12000 * fade * math.sin(2 * math.pi * pitch * i / rate)))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(bytes(frames))


class ThInfo(C.Structure):
    _fields_ = [("version_major", C.c_ubyte), ("version_minor", C.c_ubyte),
                ("version_subminor", C.c_ubyte),
                ("frame_width", C.c_uint32), ("frame_height", C.c_uint32),
                ("pic_width", C.c_uint32), ("pic_height", C.c_uint32),
                ("pic_x", C.c_uint32), ("pic_y", C.c_uint32),
                ("fps_numerator", C.c_uint32), ("fps_denominator", C.c_uint32),
                ("aspect_numerator", C.c_uint32), ("aspect_denominator", C.c_uint32),
                ("colorspace", C.c_int), ("pixel_fmt", C.c_int), ("target_bitrate", C.c_int),
                ("quality", C.c_int), ("keyframe_granule_shift", C.c_int)]


class ThComment(C.Structure):
    _fields_ = [("user_comments", C.POINTER(C.c_char_p)), ("comment_lengths", C.POINTER(C.c_int)),
                ("comments", C.c_int), ("vendor", C.c_char_p)]


class ThPlane(C.Structure):
    _fields_ = [("width", C.c_int), ("height", C.c_int), ("stride", C.c_int),
                ("data", C.POINTER(C.c_ubyte))]


class OggPacket(C.Structure):
    _fields_ = [("packet", C.POINTER(C.c_ubyte)), ("bytes", C.c_long), ("b_o_s", C.c_long),
                ("e_o_s", C.c_long), ("granulepos", C.c_int64), ("packetno", C.c_int64)]


class OggPage(C.Structure):
    _fields_ = [("header", C.POINTER(C.c_ubyte)), ("header_len", C.c_long),
                ("body", C.POINTER(C.c_ubyte)), ("body_len", C.c_long)]


def write_video(path, width=64, height=48, frames=20, fps=10):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # The encoder takes its common entries from the decoding library.
    dec = C.CDLL("libtheoradec.so.1", mode=C.RTLD_GLOBAL)
    enc = C.CDLL("libtheoraenc.so.1")
    ogg = C.CDLL("libogg.so.0")
    enc.th_encode_alloc.restype = C.c_void_p
    enc.th_encode_alloc.argtypes = [C.POINTER(ThInfo)]
    enc.th_encode_flushheader.argtypes = [C.c_void_p, C.POINTER(ThComment), C.POINTER(OggPacket)]
    enc.th_encode_ycbcr_in.argtypes = [C.c_void_p, C.POINTER(ThPlane)]
    enc.th_encode_packetout.argtypes = [C.c_void_p, C.c_int, C.POINTER(OggPacket)]
    enc.th_encode_free.argtypes = [C.c_void_p]

    info = ThInfo()
    dec.th_info_init(C.byref(info))
    info.frame_width, info.frame_height = width, height
    info.pic_width, info.pic_height = width, height
    info.fps_numerator, info.fps_denominator = fps, 1
    info.aspect_numerator = info.aspect_denominator = 1
    info.quality = 40
    info.keyframe_granule_shift = 6
    context = enc.th_encode_alloc(C.byref(info))
    if not context:
        raise SystemExit("libtheoraenc refused the settings")
    comment = ThComment()
    dec.th_comment_init(C.byref(comment))

    stream = C.create_string_buffer(4096)
    ogg.ogg_stream_init(stream, 1)
    out = open(path, "wb")

    def pages(flush):
        page = OggPage()
        step = ogg.ogg_stream_flush if flush else ogg.ogg_stream_pageout
        while step(stream, C.byref(page)) > 0:
            out.write(C.string_at(page.header, page.header_len))
            out.write(C.string_at(page.body, page.body_len))

    packet = OggPacket()
    first = True
    while enc.th_encode_flushheader(context, C.byref(comment), C.byref(packet)) > 0:
        ogg.ogg_stream_packetin(stream, C.byref(packet))
        if first:
            # The first header has a page of its own, as the format requires.
            pages(True)
            first = False
    pages(True)

    chroma_w, chroma_h = width // 2, height // 2
    for n in range(frames):
        luma = (C.c_ubyte * (width * height))(
            *[(x * 4 + n * 12) % 220 + 16 for y in range(height) for x in range(width)])
        blue = (C.c_ubyte * (chroma_w * chroma_h))(*([(n * 9) % 256] * (chroma_w * chroma_h)))
        red = (C.c_ubyte * (chroma_w * chroma_h))(*([255 - (n * 9) % 256] * (chroma_w * chroma_h)))
        planes = (ThPlane * 3)(ThPlane(width, height, width, luma),
                               ThPlane(chroma_w, chroma_h, chroma_w, blue),
                               ThPlane(chroma_w, chroma_h, chroma_w, red))
        if enc.th_encode_ycbcr_in(context, planes) != 0:
            raise SystemExit("libtheoraenc refused a frame")
        last = 1 if n == frames - 1 else 0
        while enc.th_encode_packetout(context, last, C.byref(packet)) > 0:
            ogg.ogg_stream_packetin(stream, C.byref(packet))
            pages(False)
    pages(True)
    out.close()
    enc.th_encode_free(context)


if __name__ == "__main__":
    write_click(os.path.join(HERE, "Sound", "Sound", "SE101.wav"))
    write_video(os.path.join(HERE, "Video", "awake.ogv"))
