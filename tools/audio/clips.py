"""Every music track and sound of the game, composed from seeded rules.

A track is a chord progression in a mode, a bass line, a pad, a melody drawn
from the chord tones with a seeded random source, and drums for the fights.
"""
import zlib

import numpy as np

from synth import (RATE, Track, hat, kick, midi_hz, noise, normalise_peak, normalise_rms, smooth, snare, tone,
                   trim)

MODES = {
    "minor": [0, 2, 3, 5, 7, 8, 10], "dorian": [0, 2, 3, 5, 7, 9, 10], "phrygian": [0, 1, 3, 5, 7, 8, 10],
    "major": [0, 2, 4, 5, 7, 9, 11], "lydian": [0, 2, 4, 6, 7, 9, 11], "harmonic": [0, 2, 3, 5, 7, 8, 11],
}

# name -> root (MIDI), mode, bpm, progression (scale degrees, one chord a bar), voices
LOOPS = {
    "scene": dict(root=62, mode="dorian", bpm=92, chords=[0, 5, 3, 4, 0, 5, 6, 4], lead="soft_square", pad="organ",
                  bass="triangle", drums="soft"),
    "bg_maker": dict(root=65, mode="major", bpm=84, chords=[0, 3, 4, 0, 5, 3, 1, 4], lead="bell", pad="sine",
                     bass="triangle", drums=None),
    "bg_scene1": dict(root=57, mode="dorian", bpm=88, chords=[0, 3, 0, 4, 5, 3, 6, 4], lead="sine", pad="sine",
                      bass="pluck", drums=None, vibrato=0.35),
    "bg_scene2": dict(root=52, mode="phrygian", bpm=80, chords=[0, 1, 0, 6, 5, 1, 6, 0], lead="pluck", pad="organ",
                      bass="triangle", drums="clink"),
    "bg_scene3": dict(root=50, mode="harmonic", bpm=72, chords=[0, 5, 3, 4, 0, 5, 1, 4], lead="organ", pad="organ",
                      bass="saw_soft", drums="slow"),
    "bg_scene4": dict(root=60, mode="lydian", bpm=76, chords=[0, 1, 0, 4, 5, 1, 3, 4], lead="bell", pad="sine",
                      bass="sine", drums=None),
    "bg_battle1": dict(root=57, mode="minor", bpm=132, chords=[0, 5, 6, 4, 0, 5, 3, 4], lead="soft_square",
                       pad="saw_soft", bass="saw_soft", drums="fight"),
    "bg_battle2": dict(root=52, mode="harmonic", bpm=140, chords=[0, 0, 5, 4, 0, 0, 3, 4], lead="saw_soft",
                       pad="organ", bass="saw_soft", drums="fight"),
    "bg_battle3": dict(root=50, mode="phrygian", bpm=150, chords=[0, 1, 0, 6, 0, 1, 5, 4], lead="saw_soft",
                       pad="organ", bass="saw_soft", drums="boss"),
}

MUSIC_RMS_DB = -18.0


def rng_for(name):
    return np.random.default_rng(zlib.crc32(name.encode()))


def chord_notes(root, mode, degree, octave=0):
    sc = MODES[mode]
    out = []
    for step in (0, 2, 4):
        d = degree + step
        out.append(root + 12 * octave + sc[d % 7] + 12 * (d // 7))
    return out


# The sections a track plays in turn, each one pass of eight bars; the last
# runs back into the first, so the loop point falls between two sections.
#   theme: which melody (A keeps the opening one, B has its own), chords:
#   "main" or "turn" (the progression from its middle), lead: "main" or
#   "alt" voice, octave of the lead, drums: "full", "half" or None, gain.
SECTIONS = [
    dict(theme="A", chords="main", lead="main", octave=0, drums="full", pad=1.0, gain=1.0),
    dict(theme="B", chords="turn", lead="alt", octave=0, drums="full", pad=0.8, gain=0.85),
    dict(theme="A", chords="main", lead="both", octave=1, drums="full", pad=1.1, gain=1.1),
    dict(theme="C", chords="turn", lead="alt", octave=1, drums="half", pad=1.3, gain=0.65),
    dict(theme="B", chords="main", lead="main", octave=0, drums="full", pad=0.9, gain=0.95),
]

# The second voice of each lead, for the sections that change colour.
ALT_LEAD = {"soft_square": "bell", "bell": "pluck", "sine": "pluck", "pluck": "organ", "organ": "bell",
            "saw_soft": "soft_square", "triangle": "bell"}

MIN_LOOP_SECONDS = 60.0


def melody(rng, root, sc, notes_of_bar, beat, bar, sparse=0.18):
    """One bar of melody: (offset, MIDI, length); chord tones on the beat,
    scale steps between."""
    out, t, prev = [], 0.0, None
    notes = notes_of_bar
    while t < bar - 1e-6:
        length = beat if rng.random() < 0.55 else beat / 2
        length = min(length, bar - t)
        if rng.random() < sparse and t > 0:
            t += length
            continue
        on_beat = abs((t / beat) - round(t / beat)) < 1e-6
        if on_beat or prev is None:
            n = int(rng.choice(notes)) + 12
        else:
            deg_i = min(range(7), key=lambda i: abs((root + 12 + sc[i]) - prev))
            deg_i = (deg_i + int(rng.choice([-1, 1]))) % 7
            n = root + 12 + sc[deg_i]
        if prev is not None and abs(n - prev) > 9:
            n += -12 if n > prev else 12
        prev = n
        out.append((t, n, length))
        t += length
    return out


def drums_bar(tr, rng, d, t0, beat, notes, gain, last_bar):
    if d in ("fight", "boss"):
        for k in range(4):
            tr.add(kick(rng), t0 + k * beat, 0.5 * gain)
            if k % 2 == 1:
                tr.add(snare(rng), t0 + k * beat, 0.3 * gain)
            for h in range(2):
                tr.add(hat(rng), t0 + k * beat + h * beat / 2, 0.25 * gain, pan=0.3)
        if d == "boss":
            tr.add(kick(rng), t0 + 3.5 * beat, 0.4 * gain)
        if last_bar:  # a fill into the next section
            for k in range(4):
                tr.add(snare(rng), t0 + 3 * beat + k * beat / 4, (0.12 + 0.05 * k) * gain, pan=-0.2)
    elif d == "soft":
        tr.add(kick(rng), t0, 0.3 * gain)
        tr.add(kick(rng), t0 + 2 * beat, 0.2 * gain)
        for k in range(4):
            tr.add(hat(rng), t0 + k * beat + beat / 2, 0.12 * gain, pan=0.3)
    elif d == "clink":  # a far hammer on the second and fourth beats
        for k in (1, 3):
            tr.add(tone(midi_hz(notes[0] + 36), 0.05, "bell", attack=0.001, decay=0.05, sustain=0.2, release=0.3),
                   t0 + k * beat, 0.07 * gain, pan=-0.5)
    elif d == "slow":
        tr.add(kick(rng), t0, 0.35 * gain)
        tr.add(snare(rng), t0 + 2 * beat, 0.12 * gain)


def loop(name):
    """A track of several eight-bar sections (SECTIONS), at least
    MIN_LOOP_SECONDS long; whatever rings past the end folds onto the start."""
    c = LOOPS[name]
    rng = rng_for(name)
    beat = 60.0 / c["bpm"]
    bar = 4 * beat
    per = len(c["chords"])
    count = max(4, int(np.ceil(MIN_LOOP_SECONDS / (per * bar))))
    plan = [SECTIONS[i % len(SECTIONS)] for i in range(count)]
    tr = Track(count * per * bar)
    sc = MODES[c["mode"]]
    root = c["root"]
    fight = c["drums"] in ("fight", "boss")
    progressions = {"main": c["chords"], "turn": c["chords"][per // 2:] + c["chords"][:per // 2]}
    themes = {}  # theme -> list of bars of melody, made once so a theme comes back
    for s_i, sec in enumerate(plan):
        chords = progressions[sec["chords"]]
        key = (sec["theme"], sec["chords"])
        if key not in themes:
            mrng = np.random.default_rng(zlib.crc32((name + sec["theme"] + sec["chords"]).encode()))
            sparse = 0.45 if sec["theme"] == "C" else 0.18
            themes[key] = [melody(mrng, root, sc, chord_notes(root, c["mode"], deg), beat, bar, sparse)
                           for deg in chords]
        g = sec["gain"]
        leads = {"main": [c["lead"]], "alt": [ALT_LEAD.get(c["lead"], "bell")],
                 "both": [c["lead"], ALT_LEAD.get(c["lead"], "bell")]}[sec["lead"]]
        for b, deg in enumerate(chords):
            t0 = (s_i * per + b) * bar
            notes = chord_notes(root, c["mode"], deg)
            # pad: the chord held over the bar
            for i, n in enumerate(notes):
                tr.add(tone(midi_hz(n), bar * 0.98, c["pad"], attack=0.25, decay=0.3, sustain=0.7, release=0.6),
                       t0, 0.09 * sec["pad"] * g, pan=(i - 1) * 0.4)
            # bass: root on the beats (eighths in fights; halves in a quiet section)
            step = beat / 2 if fight else beat
            if sec["drums"] == "half":
                step *= 2
            for k in range(int(round(bar / step))):
                n = notes[0] - 24 + (12 if (k % 4 == 3 and fight) else 0)
                tr.add(tone(midi_hz(n), step * 0.8, c["bass"], attack=0.005, decay=0.08, sustain=0.5, release=0.06),
                       t0 + k * step, 0.22 * g)
            # melody of the section's theme, in its voice(s) and octave
            for v_i, voice in enumerate(leads):
                up = 12 * sec["octave"] + (12 if v_i else 0)
                for t, n, length in themes[key][b]:
                    tr.add(tone(midi_hz(n + up), length * 0.9, voice, attack=0.01, decay=0.12, sustain=0.55,
                                release=0.25, vibrato=c.get("vibrato", 0.0)),
                           t0 + t, 0.16 * g * (0.6 if v_i else 1.0), pan=0.15 - 0.3 * v_i)
            # drums: a quiet section keeps only the first beat
            d = c["drums"]
            if sec["drums"] == "half":
                if d:
                    tr.add(kick(rng), t0, 0.25 * g)
            else:
                drums_bar(tr, rng, d, t0, beat, notes, g, b == per - 1)
    return normalise_rms(tr.samples(), MUSIC_RMS_DB), True


def sequence(notes, kind, gain=0.5, stereo=True, tail=1.5, pan=0.0, **env):
    """Notes as (start seconds, MIDI, length seconds); a one-shot buffer."""
    end = max(s + l for s, _, l in notes) + tail
    tr = Track(end, loop=False)
    for s, n, length in notes:
        tr.add(tone(midi_hz(n), length, kind, **env), s, gain, pan)
    return tr.samples()[:, :int(end * RATE)]


def sting_win():
    x = sequence([(0, 72, 0.14), (0.14, 76, 0.14), (0.28, 79, 0.14), (0.42, 84, 0.9)], "soft_square", 0.35,
                 attack=0.005, decay=0.1, sustain=0.6, release=0.5)
    y = sequence([(0.42, 60, 1.0), (0.42, 64, 1.0), (0.42, 67, 1.0)], "organ", 0.18, attack=0.05, decay=0.2,
                 sustain=0.7, release=0.8)
    n = max(x.shape[1], y.shape[1])
    out = np.zeros((2, n))
    out[:, :x.shape[1]] += x
    out[:, :y.shape[1]] += y
    return out


def sting_die():
    x = sequence([(0, 69, 0.35), (0.35, 68, 0.35), (0.7, 67, 0.35), (1.05, 62, 1.3)], "organ", 0.3,
                 attack=0.02, decay=0.2, sustain=0.6, release=0.8, vibrato=0.2)
    y = sequence([(1.05, 50, 1.4), (1.05, 53, 1.4)], "sine", 0.25, attack=0.1, decay=0.3, sustain=0.6, release=1.0)
    n = max(x.shape[1], y.shape[1])
    out = np.zeros((2, n))
    out[:, :x.shape[1]] += x
    out[:, :y.shape[1]] += y
    return out


def fx(seconds):
    n = int(seconds * RATE)
    return n, np.arange(n) / RATE


def sound_upgrade(rng):
    return sequence([(i * 0.07, n, 0.12) for i, n in enumerate([72, 76, 79, 84, 88])] + [(0.35, 91, 0.4)], "bell",
                    0.4, tail=0.8, attack=0.002, decay=0.1, sustain=0.5, release=0.4)


def sound_weapon(rng):
    n, t = fx(0.5)
    w = np.zeros(n)
    for f, d in ((820, 9), (1230, 12), (1975, 15), (2840, 20)):
        w += np.sin(2 * np.pi * f * t) * np.exp(-t * d)
    w += 0.8 * smooth(noise(0.5, rng), 3) * np.exp(-t * 60)
    return w * np.minimum(t / 0.001, 1)


def sound_hit(rng):
    n, t = fx(0.3)
    f = 70 + 160 * np.exp(-t * 40)
    body = np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-t * 14)
    return (body + 0.7 * smooth(noise(0.3, rng), 4) * np.exp(-t * 30)) * np.minimum(t / 0.001, 1)


def sound_cast(rng):
    n, t = fx(0.6)
    f = 300 + 900 * t / 0.6
    sweep = np.sin(2 * np.pi * np.cumsum(f) / RATE) * 0.4
    air = smooth(noise(0.6, rng), 6) * 0.6
    env = np.sin(np.pi * np.minimum(t / 0.6, 1)) ** 2
    return (sweep + air) * env


def sound_magic(rng):
    out = sequence([(i * 0.045, n, 0.08) for i, n in enumerate([84, 88, 91, 96, 91, 100])], "bell", 0.35, tail=0.4,
                   attack=0.002, decay=0.05, sustain=0.4, release=0.25)
    return out


def sound_heal(rng):
    return sequence([(0, 67, 0.3), (0.12, 71, 0.3), (0.24, 74, 0.3), (0.36, 79, 0.5)], "sine", 0.35, tail=0.6,
                    attack=0.03, decay=0.2, sustain=0.6, release=0.5, vibrato=0.3)


def sound_shield(rng):
    n, t = fx(0.8)
    w = np.zeros(n)
    for f in (523.25, 659.25, 1046.5, 1318.5):
        w += np.sin(2 * np.pi * f * t + 3 * np.sin(2 * np.pi * 6 * t)) / 4
    return w * np.exp(-t * 4) * np.minimum(t / 0.02, 1)


def sound_summon(rng):
    n, t = fx(1.1)
    f = 60 + 60 * t
    low = np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.sin(np.pi * t / 1.1) ** 2
    chime = np.zeros(n)
    start = int(0.6 * RATE)
    tt = t[start:] - 0.6
    chime[start:] = (np.sin(2 * np.pi * 880 * tt) + 0.5 * np.sin(2 * np.pi * 1320 * tt)) * np.exp(-tt * 6)
    return 0.8 * low + 0.4 * chime


# name -> (maker, kind) ; kind: "loop", "sting" or "sound"
SOUNDS = {"upgrade": sound_upgrade, "weapon": sound_weapon, "hit": sound_hit, "cast": sound_cast, "magic": sound_magic,
          "heal": sound_heal, "shield": sound_shield, "summon": sound_summon}


def make(name):
    """-> (samples as (channels, n) floats in -1..1, kind)."""
    if name in LOOPS:
        x, _ = loop(name)
        return x, "loop"
    if name == "win":
        return trim(normalise_peak(sting_win())), "sting"
    if name == "die":
        return trim(normalise_peak(sting_die())), "sting"
    if name in SOUNDS:
        x = SOUNDS[name](rng_for(name))
        if x.ndim == 1:
            x = x[np.newaxis, :]
        return trim(normalise_peak(x), fade=0.01), "sound"
    return None, None
