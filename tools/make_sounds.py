#!/usr/bin/env python3
"""Synthesises the end-of-round sounds sounds/SLUT0.wav .. SLUT3.wav.

Each is 16-bit PCM mono at 22050 Hz, under a second or so, with short fades
at both ends so that playback starts and stops without a click. The output
depends only on this script: no randomness, no external files.

Usage: python3 tools/make_sounds.py [output folder]   (default: sounds/)
"""

import math
import os
import struct
import sys
import wave

RATE = 22050
PEAK = 0.6  # leave headroom: the sounds are played over classroom speakers


def tone(freq, t):
    """A sine with a little second and third harmonic, softer than a bare sine."""
    w = 2.0 * math.pi * freq * t
    return math.sin(w) + 0.25 * math.sin(2.0 * w) + 0.1 * math.sin(3.0 * w)


def envelope(t, length, attack=0.01, release=0.05):
    """Linear fade in and out, so no sound starts or ends off zero."""
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def chime(t):
    """Two tones, a fifth apart, the second struck 0.3 s after the first."""
    first = tone(784.0, t) * math.exp(-4.0 * t)
    later = t - 0.3
    second = tone(1175.0, later) * math.exp(-4.0 * later) * envelope(later, 1.0) if later >= 0 else 0.0
    return 0.5 * (first + second)


def sweep(t, length=0.7, low=330.0, high=990.0):
    """A rising glide; the phase is the integral of the exponential frequency curve."""
    k = math.log(high / low) / length
    phase = 2.0 * math.pi * low * (math.exp(k * t) - 1.0) / k
    return math.sin(phase) + 0.2 * math.sin(2.0 * phase)


def beeps(t, count=3, period=0.22, on=0.14, freq=880.0):
    """Three short beeps, each with its own fade so they do not click."""
    index = int(t / period)
    local = t - index * period
    if index >= count or local >= on:
        return 0.0
    return tone(freq, t) * envelope(local, on, attack=0.008, release=0.03)


def bell(t):
    """A soft bell: inharmonic partials, the higher ones dying faster."""
    partials = ((523.25, 1.0, 2.5), (1046.5, 0.5, 3.5), (1412.8, 0.3, 5.0), (2093.0, 0.15, 7.0))
    return sum(a * math.sin(2.0 * math.pi * f * t) * math.exp(-d * t) for f, a, d in partials) / 1.95


SOUNDS = (
    ("SLUT0.wav", chime, 1.0),
    ("SLUT1.wav", sweep, 0.7),
    ("SLUT2.wav", beeps, 0.66),
    ("SLUT3.wav", bell, 1.2),
)


def render(signal, length):
    frames = int(RATE * length)
    samples = [signal(i / RATE) for i in range(frames)]
    top = max(abs(s) for s in samples) or 1.0
    scale = PEAK * 32767.0 / top
    out = bytearray()
    for i, s in enumerate(samples):
        value = s * scale * envelope(i / RATE, length)
        out += struct.pack("<h", max(-32768, min(32767, int(round(value)))))
    return bytes(out)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "sounds"))
    os.makedirs(folder, exist_ok=True)
    for name, signal, length in SOUNDS:
        path = os.path.join(folder, name)
        with wave.open(path, "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(render(signal, length))
        print(f"{path}: {length:.2f} s")


if __name__ == "__main__":
    main()
