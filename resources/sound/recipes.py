"""How each sound of the game is made. Effects are short and distinct; the
title music is a light tune in C major over I-V-vi-IV, about 70 seconds."""
from resgen import synth
from resgen.synth import Noise, add_noise, add_tone, buffer, freq


def click_tick():
    """Score tick on the mission-end screen: a tiny bright blip."""
    buf = buffer(0.06)
    add_tone(buf, 0, 0.05, 2400, 2100, "sine", 0.7, 0.001, 70)
    add_tone(buf, 0, 0.03, 4800, None, "sine", 0.15, 0.001, 120)
    add_noise(buf, 0, 0.01, 0.25, 400, Noise(7), 0.6)
    synth.normalise(buf, 0.7)
    return buf


def click_flag():
    """Planting a flag: a soft 'thup' that drops in pitch."""
    buf = buffer(0.12)
    add_tone(buf, 0, 0.11, 820, 420, "triangle", 0.8, 0.002, 30)
    add_noise(buf, 0, 0.03, 0.35, 150, Noise(11), 0.25)
    synth.lowpass(buf, 0.5)
    synth.normalise(buf, 0.75)
    return buf


def click_open():
    """Opening a cell: a short wooden tock (many can start in one frame)."""
    buf = buffer(0.07)
    add_tone(buf, 0, 0.06, 1250, 950, "sine", 0.7, 0.001, 75)
    add_tone(buf, 0, 0.04, 2600, None, "sine", 0.12, 0.001, 110)
    add_noise(buf, 0, 0.015, 0.3, 300, Noise(3), 0.45)
    synth.normalise(buf, 0.5)
    return buf


def found_item():
    """A bright rising chime: C6 E6 G6 C7 with bell partials."""
    buf = buffer(0.95)
    bell = ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.08))
    for k, midi in enumerate((84, 88, 91, 96)):
        add_tone(buf, k * 0.07, 0.95 - k * 0.07, freq(midi), None, "sine", 0.35, 0.002, 5.5, bell)
    synth.normalise(buf, 0.8)
    synth.fade_out(buf, 0.1)
    return buf


def eat():
    """Munch-munch, then a little rising 'ahh' of relief."""
    buf = buffer(0.62)
    for k, start in enumerate((0.0, 0.13, 0.26)):
        add_noise(buf, start, 0.09, 0.8, 35, Noise(21 + k), 0.18, 0.004)
        add_tone(buf, start, 0.08, 190, 120, "triangle", 0.35, 0.003, 30)
    add_tone(buf, 0.36, 0.26, 520, 1040, "sine", 0.35, 0.02, 6, ((1, 1.0), (2, 0.25)))
    synth.normalise(buf, 0.8)
    synth.fade_out(buf, 0.05)
    return buf


def boom():
    """An explosion of about one second: thump, crackle and a rumbling tail."""
    buf = buffer(1.15)
    add_tone(buf, 0, 0.6, 95, 32, "sine", 1.2, 0.002, 5)
    add_noise(buf, 0, 1.15, 1.0, 3.2, Noise(99), 0.08, 0.002)
    add_noise(buf, 0, 0.25, 0.55, 14, Noise(5), 0.5, 0.001)
    synth.soft_clip(buf, 1.8)
    synth.lowpass(buf, 0.55)
    synth.normalise(buf, 0.9)
    synth.fade_out(buf, 0.2)
    return buf


# The title music --------------------------------------------------------

BPM = 96
BEAT = 60.0 / BPM
BAR = 4 * BEAT

CHORDS = {
    "C": (48, (60, 64, 67)), "G": (43, (59, 62, 67)), "Am": (45, (60, 64, 69)),
    "F": (41, (60, 65, 69)), "Dm": (50, (62, 65, 69)), "Em": (52, (59, 64, 67)),
}
VERSE = ["C", "G", "Am", "F", "C", "G", "F", "G"]
VERSE_END = ["C", "G", "Am", "F", "C", "G", "F", "C"]
BRIDGE = ["Am", "F", "C", "G", "Am", "F", "Dm", "G"]

# (midi note or None for a rest, length in beats), one bar per line.
THEME = [
    [(67, 0.5), (72, 0.5), (76, 1), (79, 2)],
    [(77, 1), (76, 0.5), (74, 0.5), (71, 2)],
    [(72, 0.5), (76, 0.5), (81, 1), (79, 1), (76, 1)],
    [(77, 1.5), (76, 0.5), (72, 2)],
    [(67, 0.5), (72, 0.5), (76, 0.5), (79, 0.5), (81, 1), (79, 1)],
    [(83, 1), (81, 0.5), (79, 0.5), (74, 2)],
    [(81, 1), (79, 0.5), (77, 0.5), (76, 1), (74, 1)],
    [(74, 1.5), (76, 0.5), (74, 1), (None, 1)],
]
THEME_END = THEME[:7] + [[(72, 3), (None, 1)]]
BRIDGE_TUNE = [
    [(69, 1), (72, 1), (76, 1.5), (74, 0.5)],
    [(72, 1), (69, 1), (65, 2)],
    [(67, 1), (72, 1), (76, 1), (79, 1)],
    [(77, 1.5), (76, 0.5), (74, 2)],
    [(76, 1), (81, 1), (79, 1), (76, 1)],
    [(77, 1), (81, 1), (84, 2)],
    [(81, 1), (77, 0.5), (74, 0.5), (77, 1), (81, 1)],
    [(79, 3), (None, 1)],
]

FLUTE = ((1, 1.0), (2, 0.28), (3, 0.1))
BELL = ((1, 1.0), (2, 0.3), (3, 0.1), (4.2, 0.06))


def _melody(buf, start_bar, bars, gain, octave=0, voice=FLUTE, decay=1.2):
    t = start_bar * BAR
    for bar in bars:
        for midi, beats in bar:
            length = beats * BEAT
            if midi is not None:
                note = synth.rendered_tone(round(length + 0.25, 3), freq(midi + octave), freq(midi + octave),
                                           "sine", gain, 0.02, decay, voice, 0.004)
                synth.mix_in(buf, t, note)
            t += length


def _accompaniment(buf, start_bar, chords, arpeggio=True, bass=True):
    for k, name in enumerate(chords):
        root, triad = CHORDS[name]
        bar_t = (start_bar + k) * BAR
        if arpeggio:
            pattern = [triad[0], triad[1], triad[2], triad[1] + 12, triad[2], triad[1], triad[0] + 12, triad[2]]
            for i, midi in enumerate(pattern):
                note = synth.rendered_tone(0.45, freq(midi), freq(midi), "triangle", 0.11, 0.004, 7.0, None, 0.0)
                synth.mix_in(buf, bar_t + i * BEAT / 2, note)
        if bass:
            for beat, midi, beats in ((0, root, 1.5), (1.5, root, 0.5), (2, root + 7, 1), (3, root + 12, 1)):
                note = synth.rendered_tone(round(beats * BEAT, 3), freq(midi), freq(midi), "triangle", 0.3, 0.006,
                                           2.5, ((1, 1.0), (2, 0.15)), 0.0)
                synth.mix_in(buf, bar_t + beat * BEAT, note)


def _drums(buf, start_bar, bars):
    kick = synth.buffer(0.18)
    add_tone(kick, 0, 0.18, 120, 45, "sine", 0.45, 0.002, 18)
    hat = synth.buffer(0.05)
    add_noise(hat, 0, 0.05, 0.08, 90, Noise(42), 1.0)
    for bar in range(start_bar, start_bar + bars):
        for beat in (0, 2):
            synth.mix_in(buf, bar * BAR + beat * BEAT, kick)
        for eighth in range(8):
            if eighth % 2:
                synth.mix_in(buf, bar * BAR + eighth * BEAT / 2, hat)


def _echo(buf, delay, feedback):
    d = int(delay * synth.RATE)
    for i in range(d, len(buf)):
        buf[i] += buf[i - d] * feedback


def title_music():
    bars = 2 + 8 + 8 + 8 + 2
    buf = buffer(bars * BAR + 2.5)
    lead = buffer(bars * BAR + 2.5)
    _accompaniment(buf, 0, ["C", "G"], bass=False)
    _accompaniment(buf, 2, VERSE)
    _melody(lead, 2, THEME, 0.3)
    _accompaniment(buf, 10, BRIDGE)
    _melody(lead, 10, BRIDGE_TUNE, 0.3)
    _drums(buf, 10, 8)
    _accompaniment(buf, 18, VERSE_END)
    _melody(lead, 18, THEME_END, 0.3)
    _melody(lead, 18, THEME_END, 0.09, octave=12, voice=BELL, decay=3.0)
    _drums(buf, 18, 8)
    _accompaniment(buf, 26, ["F", "C"], bass=False)
    last = synth.rendered_tone(2.5 + BAR, freq(48), freq(48), "triangle", 0.3, 0.01, 1.0, ((1, 1.0), (2, 0.2)),
                               0.0)
    synth.mix_in(buf, 27 * BAR, last)
    _echo(lead, 0.23, 0.28)
    synth.mix_in(buf, 0, lead)
    synth.normalise(buf, 0.85)
    synth.fade_out(buf, 2.0)
    return buf


EFFECTS = {
    "Click.wav": click_tick,
    "Click2.wav": click_flag,
    "Click3.wav": click_open,
    "FoundItem.wav": found_item,
    "eat.wav": eat,
}
MUSIC = {
    "boom.mp3": boom,
    "BG.mp3": title_music,
}
