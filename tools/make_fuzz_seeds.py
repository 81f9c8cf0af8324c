#!/usr/bin/env python3
"""Writes the fuzz targets' seed inputs: small, valid examples of each file
the program reads, so that the fuzzers start from the shapes that matter.

fuzz/corpus/list_file:  a participant list in each of its four byte forms,
                        and in UTF-16 without a mark.
fuzz/corpus/sound_open: short WAV files in the sample formats the player
                        decodes: plain PCM written here byte by byte, and the
                        coded variants (ADPCM, mu-law, A-law, GSM, more
                        channels and rates) written through libsndfile itself.

Usage: python3 tools/make_fuzz_seeds.py   (run from the repository root)
"""

import ctypes
import ctypes.util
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
    # UTF-16 without a mark, which the reader tells by its NUL bytes.
    write(os.path.join(folder, "unmarked_utf16le.olu"), text.encode("utf-16-le"))
    write(os.path.join(folder, "unmarked_utf16be.olu"), text.encode("utf-16-be"))


def wav(format_tag, channels, rate, bits, samples):
    """A canonical RIFF WAVE file around already packed sample bytes."""
    block = channels * bits // 8
    fmt = struct.pack("<HHIIHH", format_tag, channels, rate, rate * block, block, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
    body += b"data" + struct.pack("<I", len(samples)) + samples
    return b"RIFF" + struct.pack("<I", len(body)) + body


def sine(count):
    return [math.sin(2 * math.pi * i / 16) for i in range(count)]


class SfInfo(ctypes.Structure):
    _fields_ = [("frames", ctypes.c_int64), ("samplerate", ctypes.c_int), ("channels", ctypes.c_int),
                ("format", ctypes.c_int), ("sections", ctypes.c_int), ("seekable", ctypes.c_int)]


SFM_WRITE = 0x20
SFC_SET_ADD_PEAK_CHUNK = 0x1050  # its time stamp would change the seed at every run
WAV, WAVEX = 0x010000, 0x130000
PCM_16, PCM_24, PCM_32, FLOAT, DOUBLE = 0x0002, 0x0003, 0x0004, 0x0006, 0x0007
ULAW, ALAW, IMA_ADPCM, MS_ADPCM, GSM610 = 0x0010, 0x0011, 0x0012, 0x0013, 0x0020

# name, container and coding, channels, rate, frames (whole blocks for the block codings)
CODED_SOUNDS = (
    ("ulaw_mono_8000.wav", WAV | ULAW, 1, 8000, 64),
    ("alaw_mono_8000.wav", WAV | ALAW, 1, 8000, 64),
    ("ima_adpcm_mono_11025.wav", WAV | IMA_ADPCM, 1, 11025, 505),
    ("ima_adpcm_stereo_22050.wav", WAV | IMA_ADPCM, 2, 22050, 1010),
    ("ms_adpcm_mono_22050.wav", WAV | MS_ADPCM, 1, 22050, 500),
    ("ms_adpcm_stereo_44100.wav", WAV | MS_ADPCM, 2, 44100, 1000),
    ("gsm610_mono_8000.wav", WAV | GSM610, 1, 8000, 320),
    ("pcm16_6ch_48000.wav", WAVEX | PCM_16, 6, 48000, 32),
    ("pcm24_4ch_96000.wav", WAVEX | PCM_24, 4, 96000, 32),
    ("pcm32_stereo_96000.wav", WAV | PCM_32, 2, 96000, 32),
    ("float32_3ch_32000.wav", WAVEX | FLOAT, 3, 32000, 32),
    ("double_mono_16000.wav", WAV | DOUBLE, 1, 16000, 32),
)


def libsndfile():
    library = ctypes.CDLL(ctypes.util.find_library("sndfile") or "libsndfile.so.1")
    library.sf_open.restype = ctypes.c_void_p
    library.sf_open.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.POINTER(SfInfo)]
    library.sf_command.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
    library.sf_writef_float.restype = ctypes.c_int64
    library.sf_writef_float.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_float), ctypes.c_int64]
    library.sf_close.argtypes = [ctypes.c_void_p]
    library.sf_strerror.restype = ctypes.c_char_p
    library.sf_strerror.argtypes = [ctypes.c_void_p]
    return library


def coded_sound_files(folder):
    library = libsndfile()
    for name, kind, channels, rate, frames in CODED_SOUNDS:
        path = os.path.join(folder, name)
        info = SfInfo(0, rate, channels, kind, 0, 0)
        handle = library.sf_open(path.encode(), SFM_WRITE, ctypes.byref(info))
        if not handle:
            raise RuntimeError(f"{name}: {library.sf_strerror(None).decode()}")
        library.sf_command(handle, SFC_SET_ADD_PEAK_CHUNK, None, 0)
        wave_ = sine(frames)
        samples = (ctypes.c_float * (frames * channels))(
            *(0.5 * v * (1 - 0.1 * c) for v in wave_ for c in range(channels)))
        written = library.sf_writef_float(handle, samples, frames)
        library.sf_close(handle)
        if written != frames:
            raise RuntimeError(f"{name}: wrote {written} of {frames} frames")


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
    coded_sound_files(folder)


if __name__ == "__main__":
    list_files("fuzz/corpus/list_file")
    sound_files("fuzz/corpus/sound_open")
