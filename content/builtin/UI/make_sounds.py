#!/usr/bin/env python3
"""Writes the game's built-in music and sound effects under ../Sound, beside the click that is
already there:

    python3 make_sounds.py

Each piece of music is a short loop of a few plucked notes; each effect is a short tone or sweep
of its own pitch. They are small on purpose: they carry the paths and the channels, and the
game's real sounds replace them.
"""

import math
import os
import struct
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
SOUND = os.path.join(HERE, "..", "Sound")
RATE = 11025

# Scale steps of a pentatonic scale from A3; each tune is a list of steps, one a beat.
TUNES = {
    "login": [0, 2, 4, 7, 4, 2],
    "main": [0, 4, 7, 9, 7, 4],
    "main_night": [9, 7, 4, 2, 0, 2],
    "sky": [7, 9, 12, 14, 12, 9],
    "sea": [0, 2, 0, -3, 0, 4],
    "mine": [-5, -3, 0, -3, -5, -8],
}
# Effects that the table names but that no file has yet; SE101 (the click) is made elsewhere.
EFFECTS = [f"SE{n:03d}" for n in range(1, 18)] + [f"SE{n:03d}" for n in range(102, 114)]


def write(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 11000)) for s in samples))


def note(frequency, seconds):
    count = int(seconds * RATE)
    return [math.exp(-4 * i / count) * math.sin(2 * math.pi * frequency * i / RATE)
            for i in range(count)]


def tune(steps, beat=0.3):
    samples = []
    for step in steps:
        samples += note(220 * 2 ** (step / 12), beat)
    return samples


def effect(index):
    start = 330 + 37 * (index % 17)
    end = start * (1.5 if index % 2 else 0.75)
    count = int(0.14 * RATE)
    phase, samples = 0.0, []
    for i in range(count):
        frequency = start + (end - start) * i / count
        phase += 2 * math.pi * frequency / RATE
        samples.append((1 - i / count) * math.sin(phase))
    return samples


def main():
    for name, steps in TUNES.items():
        write(os.path.join(SOUND, "Music", name + ".wav"), tune(steps))
    for index, name in enumerate(EFFECTS):
        write(os.path.join(SOUND, "Sound", name + ".wav"), effect(index))


if __name__ == "__main__":
    main()
