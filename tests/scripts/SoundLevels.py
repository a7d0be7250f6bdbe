#!/usr/bin/env python3
"""Levels of a WAV (what `velora --audio-wav` writes), window by window.

    tests/scripts/SoundLevels.py FILE [--from S] [--to S] [--window S] [--band LOW HIGH]

For each window: the loudest sample and the RMS in dBFS, and with --band the RMS
of that band (eight two-pole filters: four high-pass at LOW, four low-pass at
HIGH, -48 dB an octave outside it). Plain Python, no packages needed.
"""
import argparse
import math
import struct
import sys


def read_wav(path):
    """(rate, channels, samples in [-1, 1]) of a 16-bit PCM or 32-bit float WAV, plain
    or extensible (as OpenAL Soft's file device writes it)."""
    data = open(path, "rb").read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        sys.exit("SoundLevels: %s is not a WAV file" % path)
    at, rate, channels, bits, samples = 12, 0, 0, 0, b""
    while at + 8 <= len(data):
        kind, size = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
        body = data[at + 8:at + 8 + size]
        if kind == b"fmt ":
            tag, channels, rate = struct.unpack("<HHI", body[:8])
            bits = struct.unpack("<H", body[14:16])[0]
            if tag == 0xFFFE:
                tag = struct.unpack("<H", body[24:26])[0]
            if (tag, bits) not in ((1, 16), (3, 32)):
                sys.exit("SoundLevels: 16-bit PCM or 32-bit float files only")
        elif kind == b"data":
            samples = body
        at += 8 + size + (size & 1)
    if bits == 16:
        values = [v / 32768.0 for v in struct.unpack("<%dh" % (len(samples) // 2), samples)]
    else:
        values = list(struct.unpack("<%df" % (len(samples) // 4), samples))
    return rate, channels, values


def biquad(samples, rate, hz, kind):
    """One two-pole Butterworth section (the RBJ cookbook's), run over a list."""
    w = 2 * math.pi * hz / rate
    alpha = math.sin(w) / (2 * 0.70710678)
    cw = math.cos(w)
    if kind == "low":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
    else:
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
    a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for x in samples:
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def db(x):
    return 20 * math.log10(x) if x > 1e-9 else -180.0


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("file")
    p.add_argument("--from", dest="start", type=float, default=0.0)
    p.add_argument("--to", dest="end", type=float, default=None)
    p.add_argument("--window", type=float, default=0.5)
    p.add_argument("--band", type=float, nargs=2, metavar=("LOW", "HIGH"))
    a = p.parse_args()
    rate, channels, values = read_wav(a.file)
    frames = len(values) // channels
    first = min(int(a.start * rate), frames)
    last = min(int(a.end * rate), frames) if a.end is not None else frames
    # The left channel (or the only one): the band sits the same in both.
    left = values[first * channels:max(first, last) * channels:channels]
    band = None
    if a.band:
        band = left
        for _ in range(4):
            band = biquad(band, rate, a.band[0], "high")
        for _ in range(4):
            band = biquad(band, rate, a.band[1], "low")
    step = max(1, int(a.window * rate))
    header = "   from s   peak dB    rms dB" + ("   band dB" if band else "")
    print(header)
    for i in range(0, len(left) - step + 1, step):
        part = left[i:i + step]
        line = "%9.2f %9.1f %9.1f" % ((first + i) / rate, db(max(abs(x) for x in part)),
                                      db(math.sqrt(sum(x * x for x in part) / len(part))))
        if band:
            b = band[i:i + step]
            line += " %9.1f" % db(math.sqrt(sum(x * x for x in b) / len(b)))
        print(line)


if __name__ == "__main__":
    main()
