"""Voices, envelopes and mixing for the game's music and sounds (numpy)."""
import numpy as np

RATE = 44100


def midi_hz(n):
    return 440.0 * 2.0 ** ((n - 69) / 12.0)


def envelope(n, attack, decay, sustain, release, hold):
    """ADSR over n samples: attack, decay to sustain, hold, release to 0 (seconds)."""
    a, d, r = int(attack * RATE), int(decay * RATE), int(release * RATE)
    h = max(0, int(hold * RATE) - a - d)
    env = np.concatenate([
        np.linspace(0.0, 1.0, max(a, 1), endpoint=False),
        np.linspace(1.0, sustain, max(d, 1), endpoint=False),
        np.full(h, sustain),
        np.linspace(sustain, 0.0, max(r, 1)),
    ])
    if len(env) < n:
        env = np.concatenate([env, np.zeros(n - len(env))])
    return env[:n]


def tone(freq, seconds, kind="sine", attack=0.01, decay=0.1, sustain=0.6, release=0.3, vibrato=0.0, bright=0.5):
    """One note; its length includes the release tail."""
    n = int((seconds + release) * RATE)
    t = np.arange(n) / RATE
    phase = 2 * np.pi * freq * t
    if vibrato:
        phase += vibrato * np.sin(2 * np.pi * 5.0 * t) * np.minimum(t / 0.3, 1.0)
    if kind == "sine":
        w = np.sin(phase)
    elif kind == "triangle":
        w = 2 / np.pi * np.arcsin(np.sin(phase))
    elif kind == "soft_square":
        w = np.tanh(3.0 * np.sin(phase)) * 0.7
    elif kind == "organ":
        w = np.sin(phase) + 0.5 * np.sin(2 * phase) + 0.25 * np.sin(3 * phase) + 0.12 * np.sin(4 * phase)
        w /= 1.87
    elif kind == "bell":
        w = (np.sin(phase) + 0.6 * np.sin(2.76 * phase) * np.exp(-t * 3) + 0.4 * np.sin(5.4 * phase) * np.exp(-t * 6)) / 2.0
    elif kind == "pluck":
        w = np.zeros(n)
        for h in range(1, 7):
            w += np.sin(h * phase) * np.exp(-t * (2.0 + h * bright * 3)) / h
        w *= 0.8
    elif kind == "saw_soft":
        w = np.zeros(n)
        for h in range(1, 9):
            w += np.sin(h * phase) / h * (0.85 ** h)
        w *= 0.6
    else:
        raise ValueError(kind)
    return w * envelope(n, attack, decay, sustain, release, seconds)


def noise(seconds, rng):
    return rng.standard_normal(int(seconds * RATE))


def smooth(x, width):
    """A moving average over `width` samples: a gentle low-pass."""
    if width <= 1:
        return x
    return np.convolve(x, np.ones(width) / width, mode="same")


def kick(rng):
    n = int(0.35 * RATE)
    t = np.arange(n) / RATE
    f = 45 + 90 * np.exp(-t * 30)
    ph = 2 * np.pi * np.cumsum(f) / RATE
    return np.sin(ph) * np.exp(-t * 9) * np.minimum(t / 0.002, 1)


def snare(rng):
    n = int(0.22 * RATE)
    t = np.arange(n) / RATE
    body = np.sin(2 * np.pi * 190 * t) * np.exp(-t * 25)
    return (0.5 * body + 0.6 * rng.standard_normal(n) * np.exp(-t * 18)) * np.minimum(t / 0.002, 1)


def hat(rng, open_=False):
    n = int((0.18 if open_ else 0.06) * RATE)
    t = np.arange(n) / RATE
    w = rng.standard_normal(n)
    w = w - np.concatenate([[0], w[:-1]])  # brighter
    return 0.3 * w * np.exp(-t * (12 if open_ else 60)) * np.minimum(t / 0.001, 1)


class Track:
    """A stereo buffer that folds anything past its end back onto its start,
    so a loop's last sample runs into its first."""

    def __init__(self, seconds, loop=True):
        self.n = int(round(seconds * RATE))
        self.loop = loop
        self.buf = np.zeros((2, self.n + (0 if loop else 4 * RATE)))

    def add(self, wave, at, gain=1.0, pan=0.0):
        start = int(round(at * RATE))
        left, right = gain * np.cos((pan + 1) * np.pi / 4) * np.sqrt(2), gain * np.sin((pan + 1) * np.pi / 4) * np.sqrt(2)
        for ch, g in ((0, left), (1, right)):
            w = wave * g
            if self.loop:
                idx = (start + np.arange(len(w))) % self.n
                np.add.at(self.buf[ch], idx, w)
            else:
                end = min(start + len(w), self.buf.shape[1])
                self.buf[ch, start:end] += w[:end - start]

    def samples(self):
        return self.buf if self.loop else self.buf


def normalise_rms(x, db):
    """Scales to an RMS level; peaks above 0.9 are rounded off by a soft
    limiter (sample by sample, so a loop stays joined) and the level set again."""
    y = x
    for _ in range(4):
        y = y * (10 ** (db / 20) / (np.sqrt(np.mean(y ** 2)) + 1e-12))
        if np.max(np.abs(y)) <= 0.9:
            break
        y = 0.9 * np.tanh(y / 0.9)
    return np.clip(y, -0.98, 0.98)


def normalise_peak(x, db=-1.0):
    peak = np.max(np.abs(x)) + 1e-12
    return x * (10 ** (db / 20) / peak)


def trim(x, floor=1e-4, fade=0.02):
    """Cuts the silent end and fades the last `fade` seconds to zero."""
    mono = np.max(np.abs(x), axis=0) if x.ndim == 2 else np.abs(x)
    keep = np.nonzero(mono > floor)[0]
    end = (keep[-1] + 1) if len(keep) else 1
    x = x[..., :end].copy()
    f = min(int(fade * RATE), x.shape[-1])
    x[..., x.shape[-1] - f:] *= np.linspace(1, 0, f)
    return x
