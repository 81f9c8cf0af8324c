#!/usr/bin/env python3
"""Writes the fuzz targets' seed inputs: small, valid examples of each file
the program reads, so that the fuzzers start from the shapes that matter.

fuzz/corpus/list_file:  a participant list in each of its four byte forms.
fuzz/corpus/sound_open: short WAV files in the sample formats the player decodes.

Usage: python3 tools/make_fuzz_seeds.py   (run from the repository root)
"""

import math
import os
import struct

NAMES = ["Åsa", "Östen", "Ärla", "Bo", "Li Wei", ""]


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def list_files(folder):
    text = "".join(name + "\r\n" for name in NAMES)
    write(os.path.join(folder, "utf8.olu"), b"\xef\xbb\xbf" + text.encode("utf-8"))
    write(os.path.join(folder, "utf16le.olu"), b"\xff\xfe" + text.encode("utf-16-le"))
    write(os.path.join(folder, "utf16be.olu"), b"\xfe\xff" + text.encode("utf-16-be"))
    write(os.path.join(folder, "windows1252.olu"), text.encode("cp1252"))
    write(os.path.join(folder, "unmarked_utf8.olu"), "Ola\nKim\rSara\r\n".encode("utf-8"))


def wav(format_tag, channels, rate, bits, samples):
    """A canonical RIFF WAVE file around already packed sample bytes."""
    block = channels * bits // 8
    fmt = struct.pack("<HHIIHH", format_tag, channels, rate, rate * block, block, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
    body += b"data" + struct.pack("<I", len(samples)) + samples
    return b"RIFF" + struct.pack("<I", len(body)) + body


def sine(count):
    return [math.sin(2 * math.pi * i / 16) for i in range(count)]


def sound_files(folder):
    wave_ = sine(32)
    pcm16 = b"".join(struct.pack("<h", int(v * 20000)) for v in wave_)
    pcm8 = bytes(int(128 + v * 100) for v in wave_ for _ in range(2))
    pcm24 = b"".join(struct.pack("<i", int(v * 4000000))[:3] for v in wave_)
    float32 = b"".join(struct.pack("<f", v * 0.5) for v in wave_)
    write(os.path.join(folder, "pcm16_mono.wav"), wav(1, 1, 22050, 16, pcm16))
    write(os.path.join(folder, "pcm8_stereo.wav"), wav(1, 2, 8000, 8, pcm8))
    write(os.path.join(folder, "pcm24_mono.wav"), wav(1, 1, 44100, 24, pcm24))
    write(os.path.join(folder, "float32_mono.wav"), wav(3, 1, 48000, 32, float32))


if __name__ == "__main__":
    list_files("fuzz/corpus/list_file")
    sound_files("fuzz/corpus/sound_open")
