#!/usr/bin/env python3
"""Builds the five sounds Asset/Audio/*.mp3: two looping tunes, a game-over jingle, two effects.

The tunes are sequenced here note by note and synthesised in the style of an old sound chip
(pulse lead, triangle bass, a quiet arpeggio, noise drums); sox turns every sound into 44.1 kHz
stereo and evens its level, and lame encodes the MP3. The two effects are made by sox alone.
Every tune is a whole number of bars, and its last notes die away before the end, so the game can
play it again from the top without a seam.

Needs: python3, sox, lame.   Usage: make_sounds.py [OUTPUT_DIR]
"""

import array
import math
import os
import shutil
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
RATE = 44100

NOTE_INDEX = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}


def freq(name):
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((NOTE_INDEX[pitch] + 12 * (octave + 1) - 69) / 12)


class Track:
    """A mono float buffer that notes are added into."""

    def __init__(self, seconds):
        self.buf = array.array("f", bytes(4 * int(seconds * RATE)))

    def add(self, start, length, wave_fn, volume, attack=0.004, release=0.05, decay=0.0):
        i0 = int(start * RATE)
        n = int((length + release) * RATE)
        hold = int(length * RATE)
        a = max(1, int(attack * RATE))
        r = max(1, int(release * RATE))
        buf = self.buf
        for k in range(n):
            i = i0 + k
            if i >= len(buf):
                break
            env = min(1.0, k / a)
            if decay:
                env *= math.exp(-decay * k / RATE)
            if k >= hold:
                env *= max(0.0, 1.0 - (k - hold) / r)
            buf[i] += volume * env * wave_fn(k / RATE)


def pulse(f, duty=0.25):
    return lambda t: 1.0 if (t * f) % 1.0 < duty else -1.0


def triangle(f):
    return lambda t: 4.0 * abs((t * f) % 1.0 - 0.5) - 1.0


def vibrato_pulse(f, duty=0.5, depth=0.006, rate=5.5):
    return lambda t: 1.0 if (t * f + depth * f / rate * math.sin(2 * math.pi * rate * t) / (2 * math.pi)) % 1.0 < duty else -1.0


class Noise:
    """A repeatable noise source (linear feedback shift register, like the chips had)."""

    def __init__(self, seed=0xACE1):
        self.state = seed

    def __call__(self, t):
        bit = ((self.state >> 0) ^ (self.state >> 2) ^ (self.state >> 3) ^ (self.state >> 5)) & 1
        self.state = (self.state >> 1) | (bit << 15)
        return 1.0 if self.state & 1 else -1.0


def kick(t):
    return math.sin(2 * math.pi * (150 * t - 500 * t * t if t < 0.15 else 37.5 + 45 * (t - 0.15)))


def sequence(track, bars, beat, start, wave_of, volume, step=0.5, gate=0.9, **env):
    """Plays bars of notes: each bar a list of names, one a step ('-' holds, '.' rests)."""
    t = start
    for bar in bars:
        notes = bar.split()
        k = 0
        while k < len(notes):
            name = notes[k]
            steps = 1
            while k + steps < len(notes) and notes[k + steps] == "-":
                steps += 1
            if name not in (".", "-"):
                track.add(t + k * step * beat, steps * step * beat * gate, wave_of(freq(name)), volume, **env)
            k += steps
        t += len(notes) * step * beat
    return t


def chord_tones(chord):
    roots = {"Am": ("A", "C", "E"), "F": ("F", "A", "C"), "C": ("C", "E", "G"), "G": ("G", "B", "D"),
             "E": ("E", "G#", "B"), "Em": ("E", "G", "B"), "D": ("D", "F#", "A"), "B": ("B", "D#", "F#"),
             "B7": ("B", "D#", "A"), "Dm": ("D", "F", "A")}
    return roots[chord]


def arpeggio(track, chords, beat, start, octave, volume, per_beat=4):
    t = start
    for chord in chords:
        tones = chord_tones(chord)
        for k in range(4 * per_beat):
            name = tones[k % 3] + str(octave + (1 if k % 6 >= 3 else 0))
            track.add(t + k * beat / per_beat, beat / per_beat * 0.6, pulse(freq(name), 0.5), volume,
                      release=0.02)
        t += 4 * beat
    return t


def bassline(track, chords, beat, start, volume, pattern):
    t = start
    for chord in chords:
        root = chord_tones(chord)[0]
        for k, octave in enumerate(pattern):
            if octave is not None:
                track.add(t + k * beat / 2, beat / 2 * 0.8, triangle(freq(root + str(octave))), volume, release=0.03)
        t += 4 * beat
    return t


def drums(track, bars, beat, start, volume, hats_per_beat=2, kicks=(0, 2), snares=(1, 3)):
    noise = Noise()
    t = start
    for _ in range(bars):
        for b in kicks:
            track.add(t + b * beat, 0.16, kick, volume * 1.1, attack=0.001, release=0.05)
        for b in snares:
            track.add(t + b * beat, 0.02, noise, volume * 0.55, attack=0.001, release=0.16, decay=18)
        for h in range(4 * hats_per_beat):
            track.add(t + h * beat / hats_per_beat, 0.01, noise, volume * 0.16, attack=0.001, release=0.03, decay=60)
        t += 4 * beat


def write_wav(path, left, right):
    peak = max(1e-9, max(max(abs(v) for v in left), max(abs(v) for v in right)))
    scale = 30000.0 / peak
    data = array.array("h", [0]) * (2 * len(left))
    for i in range(len(left)):
        data[2 * i] = int(left[i] * scale)
        data[2 * i + 1] = int(right[i] * scale)
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def mix(length, parts):
    """parts: (track, pan) with pan from -1 (left) to 1 (right); a short fade at both ends."""
    n = int(length * RATE)
    left, right = array.array("f", bytes(4 * n)), array.array("f", bytes(4 * n))
    for track, pan in parts:
        gl, gr = math.sqrt((1 - pan) / 2), math.sqrt((1 + pan) / 2)
        buf = track.buf
        for i in range(min(n, len(buf))):
            left[i] += gl * buf[i]
            right[i] += gr * buf[i]
    edge = int(0.004 * RATE)
    for i in range(edge):
        g = i / edge
        left[i] *= g; right[i] *= g
        left[n - 1 - i] *= g; right[n - 1 - i] *= g
    return left, right


# ---- The stage tune: A minor, 120 beats a minute, 20 bars (40 s) ----------------------------
def main_theme():
    beat = 0.5
    bars = 20
    length = bars * 4 * beat
    intro = ["Am", "Am", "F", "G"]
    part_a = ["Am", "F", "C", "G", "Am", "F", "G", "E"]
    part_b = ["F", "G", "Em", "Am", "F", "G", "C", "E"]
    chords = intro + part_a + part_b
    lead_a = ["E5 - - A4 C5 - E5 D5", "C5 - A4 - F4 - A4 C5", "E5 - G5 - E5 D5 C5 D5", "D5 - - - B4 - G4 -",
              "E5 - - A4 C5 - E5 G5", "A5 - G5 F5 E5 - C5 -", "D5 - E5 - F5 - D5 -", "E5 - - - G#4 - B4 -"]
    lead_b = ["A5 - - G5 F5 - C5 -", "B4 - D5 - G5 - F5 E5", "E5 - - D5 E5 - G5 -", "A5 - - - E5 - C5 -",
              "F5 - A5 - C6 - A5 -", "G5 - B5 - D6 - B5 -", "C6 - B5 - G5 - E5 -", "G#5 - - - E5 - . ."]
    lead, harmony, bass, drum = Track(length), Track(length), Track(length), Track(length)
    sequence(lead, lead_a + lead_b, beat, 4 * 4 * beat, lambda f: vibrato_pulse(f, 0.25), 0.30,
             release=0.08)
    sequence(harmony, lead_a + lead_b, beat, 4 * 4 * beat + beat / 4, lambda f: pulse(f / 2, 0.5), 0.08,
             release=0.06)
    arpeggio(harmony, chords, beat, 0, 4, 0.07)
    bassline(bass, chords, beat, 0, 0.45, (2, 2, 3, 2, 2, 2, 3, 2))
    drums(drum, bars, beat, 0, 0.5)
    return mix(length, [(lead, 0.15), (harmony, -0.35), (bass, 0.0), (drum, 0.05)])


# ---- The boss tune: E minor, 150 beats a minute, 20 bars (32 s) -----------------------------
def boss_theme():
    beat = 0.4
    bars = 20
    length = bars * 4 * beat
    intro = ["Em", "Em", "C", "B"]
    part_a = ["Em", "D", "C", "B", "Em", "D", "C", "B7"]
    part_b = ["Am", "Em", "Am", "B", "C", "D", "B", "B"]
    chords = intro + part_a + part_b
    lead_a = ["E5 - G5 - B5 - A5 G5", "F#5 - - - D5 - F#5 A5", "G5 - E5 - C5 - E5 G5", "F#5 - - - D#5 - B4 -",
              "E5 G5 B5 E6 D6 B5 G5 B5", "A5 - F#5 - D5 - F#5 -", "G5 - - E5 G5 - C6 -", "B5 - A5 - F#5 - D#5 -"]
    lead_b = ["A5 - - C6 B5 - A5 -", "G5 - - B5 A5 - G5 -", "E5 - A5 - C6 - E6 -", "D#6 - - - B5 - F#5 -",
              "E6 - D6 - C6 - B5 -", "A5 - B5 - C6 - D6 -", "D#6 - - - - - - -", "F#5 - D#5 - B4 - . ."]
    lead, harmony, bass, drum = Track(length), Track(length), Track(length), Track(length)
    sequence(lead, lead_a + lead_b, beat, 4 * 4 * beat, lambda f: vibrato_pulse(f, 0.125, 0.01, 7), 0.28,
             release=0.06)
    sequence(harmony, lead_a + lead_b, beat, 4 * 4 * beat, lambda f: pulse(f * 0.75, 0.5), 0.07, release=0.05)
    arpeggio(harmony, chords, beat, 0, 3, 0.06)
    bassline(bass, chords, beat, 0, 0.5, (1, 2, 1, 2, 1, 2, 1, 2))
    drums(drum, bars, beat, 0, 0.55, hats_per_beat=4, kicks=(0, 1, 2, 3), snares=(1, 3))
    return mix(length, [(lead, 0.15), (harmony, -0.35), (bass, 0.0), (drum, 0.05)])


# ---- Game over: a falling phrase that settles on A minor (about 5 s) ------------------------
def game_over():
    beat = 0.6
    length = 8 * beat
    lead, harmony, bass = Track(length), Track(length), Track(length)
    sequence(lead, ["G5 F5 E5 D5 C5 - B4 -", "A4 - - - - - . ."], beat, 0, lambda f: vibrato_pulse(f, 0.25), 0.3,
             release=0.3)
    for k, name in enumerate(("A3", "C4", "E4")):
        harmony.add(4 * beat + k * 0.08, 2.2 * beat, pulse(freq(name), 0.5), 0.08, release=0.4)
    bass.add(0, 2 * beat, triangle(freq("C3")), 0.45, release=0.1)
    bass.add(2 * beat, 2 * beat, triangle(freq("G2")), 0.45, release=0.1)
    bass.add(4 * beat, 3 * beat, triangle(freq("A2")), 0.5, release=0.5)
    return mix(length, [(lead, 0.1), (harmony, -0.3), (bass, 0.0)])


def run(*args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def encode(wav, mp3, *effects):
    """sox: 44.1 kHz stereo, 16 bits, peak at -1 dBFS; lame: constant 128 kbit/s."""
    even = wav + ".even.wav"
    run("sox", wav, "-r", str(RATE), "-c", "2", "-b", "16", even, *effects, "gain", "-n", "-1")
    tmp = mp3 + ".tmp"
    run("lame", "--silent", "-b", "128", "--cbr", "-q", "2", "--noreplaygain", even, tmp)
    os.replace(tmp, mp3)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "resources", "Asset", "Audio")
    os.makedirs(out, exist_ok=True)
    for tool in ("sox", "lame"):
        if not shutil.which(tool):
            sys.exit(f"make_sounds: {tool} is not installed")
    with tempfile.TemporaryDirectory() as tmp:
        for name, build in (("main", main_theme), ("boss", boss_theme), ("gameover", game_over)):
            left, right = build()
            wav = os.path.join(tmp, name + ".wav")
            write_wav(wav, left, right)
            # the chip's edges softened a little, as a small speaker would
            encode(wav, os.path.join(out, name + ".mp3"), "lowpass", "9000")
        # The effects, straight from sox: a falling zap, and a rumble of brown noise over a thump.
        gun = os.path.join(tmp, "gun.wav")
        run("sox", "-n", "-r", str(RATE), "-c", "2", "-b", "16", gun,
            "synth", "0.11", "square", "1500-260", "synth", "0.11", "whitenoise", "mix",
            "fade", "q", "0.001", "0.11", "0.085", "lowpass", "6000", "gain", "-n", "-3")
        encode(gun, os.path.join(out, "gun.mp3"))
        boom = os.path.join(tmp, "boom.wav")
        run("sox", "-n", "-r", str(RATE), "-c", "2", "-b", "16", boom,
            "synth", "0.42", "brownnoise", "synth", "0.42", "sine", "mix", "90-28",
            "fade", "q", "0.002", "0.42", "0.37", "lowpass", "1800", "overdrive", "8", "gain", "-n", "-1")
        encode(boom, os.path.join(out, "boom.mp3"))


if __name__ == "__main__":
    main()
