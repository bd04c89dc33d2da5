#!/usr/bin/env python3
"""Writes the built-in sound and splash video beside this script.

    python3 make_media.py

The click is a short sine tone; the splash video is a small Ogg Theora stream of a farm at sunrise
(painted here, frame by frame, from a few shapes), encoded through the system's libtheoraenc and
libogg. Both are small on purpose.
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


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def paint_farm(n, frames, width, height):
    """Frame n of the sunrise: RGB rows from the top, each pixel a tuple of 0..255 floats."""
    t = n / max(frames - 1, 1)
    dawn_top, day_top = (236, 132, 92), (96, 170, 232)
    dawn_low, day_low = (252, 204, 140), (196, 232, 250)
    sky_top, sky_low = mix(dawn_top, day_top, t), mix(dawn_low, day_low, t)
    sun_x, sun_y, sun_r = width * 0.72, height * (0.62 - 0.38 * t), height * 0.11
    rows = []
    for y in range(height):
        v = y / height
        row = []
        for x in range(width):
            u = x / width
            colour = mix(sky_top, sky_low, min(v / 0.62, 1.0))
            d = math.hypot(x - sun_x, y - sun_y)
            if d < sun_r:
                colour = (255, 236, 120)
            elif d < sun_r * 1.8:
                colour = mix((255, 236, 150), colour, (d - sun_r) / (sun_r * 0.8))
            far = height * (0.58 + 0.06 * math.sin(u * 5.0 + 1.2))
            near = height * (0.70 + 0.05 * math.sin(u * 3.1 + 0.4))
            if y > far:
                colour = mix((112, 168, 92), (132, 186, 104), t)
            if y > near:
                # Rows of crops that run towards the viewer.
                stripe = math.sin((u - 0.5) * 60.0 / (0.3 + (y - near) / height * 4.0))
                colour = mix((96, 156, 64), (146, 196, 84), 0.5 + 0.5 * stripe)
            # The barn: a red wall under a dark roof, with a white door frame.
            bx0, bx1, by0, by1 = width * 0.18, width * 0.36, height * 0.52, height * 0.74
            if bx0 <= x <= bx1 and by0 <= y <= by1:
                colour = (186, 52, 44)
                if width * 0.245 <= x <= width * 0.295 and y >= height * 0.62:
                    edge = x <= width * 0.25 or x >= width * 0.29 or y <= height * 0.625
                    colour = (246, 240, 228) if edge else (120, 36, 30)
            roof = by0 - (bx1 - bx0) * 0.45 * (1 - abs((x - (bx0 + bx1) / 2) / ((bx1 - bx0) / 2 + 6)))
            if bx0 - 6 <= x <= bx1 + 6 and roof <= y < by0:
                colour = (92, 56, 48)
            # A tree beside the barn.
            if abs(x - width * 0.45) < 2.5 and height * 0.55 <= y <= height * 0.72:
                colour = (110, 76, 50)
            if math.hypot(x - width * 0.45, y - height * 0.50) < height * 0.09:
                colour = (64, 128, 56)
            # The fence in front.
            if height * 0.80 <= y <= height * 0.83 or (x % 22 < 3 and height * 0.77 <= y <= height * 0.88):
                colour = (236, 226, 204)
            row.append(colour)
        rows.append(row)
    return rows


def ycbcr_planes(rows, width, height):
    luma = bytearray(width * height)
    chroma_w, chroma_h = width // 2, height // 2
    blue = bytearray(chroma_w * chroma_h)
    red = bytearray(chroma_w * chroma_h)
    for y in range(height):
        for x in range(width):
            r, g, b = rows[y][x]
            luma[y * width + x] = max(16, min(235, int(16 + 0.257 * r + 0.504 * g + 0.098 * b)))
    for y in range(chroma_h):
        for x in range(chroma_w):
            r, g, b = (sum(rows[2 * y + dy][2 * x + dx][i] for dy in (0, 1) for dx in (0, 1)) / 4
                       for i in range(3))
            blue[y * chroma_w + x] = max(16, min(240, int(128 - 0.148 * r - 0.291 * g + 0.439 * b)))
            red[y * chroma_w + x] = max(16, min(240, int(128 + 0.439 * r - 0.368 * g - 0.071 * b)))
    return luma, blue, red


def write_video(path, width=512, height=288, frames=30, fps=12):
    # Theora codes whole blocks of 16 pixels, so both sides are multiples of 16.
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
    info.quality = 48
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
        y_bytes, cb_bytes, cr_bytes = ycbcr_planes(paint_farm(n, frames, width, height), width, height)
        luma = (C.c_ubyte * len(y_bytes)).from_buffer(y_bytes)
        blue = (C.c_ubyte * len(cb_bytes)).from_buffer(cb_bytes)
        red = (C.c_ubyte * len(cr_bytes)).from_buffer(cr_bytes)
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
