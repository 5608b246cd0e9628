"""A small deterministic synthesiser: oscillators, envelopes, noise and a
one-pole filter over float sample buffers, written out as 16-bit WAV."""
import functools
import math
import operator
import sys
import wave
from array import array

RATE = 22050


def buffer(seconds):
    return array("f", bytes(4 * int(seconds * RATE)))


class Noise:
    """A fixed-seed generator, so every build gives the same samples."""

    def __init__(self, seed=12345):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def wave_value(shape, phase):
    p = phase % 1.0
    if shape == "sine":
        return math.sin(2 * math.pi * p)
    if shape == "triangle":
        return 4 * p - 1 if p < 0.5 else 3 - 4 * p
    if shape == "square":
        return 1.0 if p < 0.5 else -1.0
    if shape == "saw":
        return 2 * p - 1
    raise ValueError(shape)


def envelope(i, n, attack, release, curve=1.0):
    """Linear attack, then an exponential-ish fall to zero at n samples."""
    if i < attack:
        return i / attack
    t = (i - attack) / max(1, n - attack)
    return max(0.0, 1.0 - t) ** curve if release is None else math.exp(-t * release)


def add_tone(buf, start, seconds, f0, f1=None, shape="sine", gain=0.5, attack=0.005, decay=6.0,
             harmonics=None, vibrato=0.0):
    """Adds a tone sliding from f0 to f1 with an exponential decay."""
    n = int(seconds * RATE)
    s0 = int(start * RATE)
    f1 = f0 if f1 is None else f1
    a = max(1, int(attack * RATE))
    phase = 0.0
    partials = harmonics or [(1, 1.0)]
    fade = min(n, int(0.004 * RATE))
    for i in range(min(n, len(buf) - s0)):
        t = i / n
        f = f0 * (f1 / f0) ** t
        if vibrato:
            f *= 1 + vibrato * math.sin(2 * math.pi * 5.5 * i / RATE) * min(1.0, i / (0.15 * RATE))
        phase += f / RATE
        v = sum(w * wave_value(shape, phase * k) for k, w in partials)
        e = (i / a) if i < a else math.exp(-decay * (i - a) / RATE)
        if n - i < fade:
            e *= (n - i) / fade
        buf[s0 + i] += gain * e * v


def add_noise(buf, start, seconds, gain, decay, noise, lowpass=1.0, attack=0.001):
    """Adds noise through a one-pole low-pass (coefficient 0..1, 1 = open)."""
    n = int(seconds * RATE)
    s0 = int(start * RATE)
    a = max(1, int(attack * RATE))
    y = 0.0
    for i in range(min(n, len(buf) - s0)):
        y += lowpass * (noise.next() - y)
        e = (i / a) if i < a else math.exp(-decay * (i - a) / RATE)
        buf[s0 + i] += gain * e * y


def lowpass(buf, coefficient):
    y = 0.0
    for i, v in enumerate(buf):
        y += coefficient * (v - y)
        buf[i] = y


def soft_clip(buf, drive=1.0):
    for i, v in enumerate(buf):
        buf[i] = math.tanh(v * drive)


def normalise(buf, peak=0.89):
    top = max((abs(v) for v in buf), default=0.0)
    if top > 0:
        k = peak / top
        for i, v in enumerate(buf):
            buf[i] = v * k


def fade_out(buf, seconds):
    n = min(len(buf), int(seconds * RATE))
    for i in range(n):
        buf[len(buf) - n + i] *= 1 - i / n


def write_wav(path, buf):
    pcm = array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in buf))
    if sys.byteorder == "big":
        pcm.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


@functools.lru_cache(maxsize=None)
def rendered_tone(seconds, f0, f1, shape, gain, attack, decay, harmonics, vibrato):
    """One tone on its own, cached: tunes repeat the same notes many times."""
    buf = buffer(seconds)
    add_tone(buf, 0.0, seconds, f0, f1, shape, gain, attack, decay, list(harmonics) if harmonics else None,
             vibrato)
    return buf


def mix_in(buf, start, part):
    s0 = int(start * RATE)
    end = min(len(buf), s0 + len(part))
    if end > s0:
        buf[s0:end] = array("f", map(operator.add, buf[s0:end], part[:end - s0]))
