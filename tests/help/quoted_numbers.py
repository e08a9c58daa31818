#!/usr/bin/env python3
"""Measures again, with volnaris-render, every number that the help pages, the ready experiments,
the worksheet and its answers quote and the renderer can show, and fails where a text and the
program disagree.

Each check names a text, a pattern that must occur in it (spaces and line breaks collapsed) and
what the renderer measures; the numbers the pattern's groups capture must equal the measured
ones, within the tolerance the wording allows ("около" allows a little). A changed sentence that
no longer matches fails too, so that its numbers are measured again when it is rewritten.

Usage: quoted_numbers.py PATH/TO/volnaris-render PATH/TO/resources
"""
import csv
import json
import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import zlib

RENDER = sys.argv[1]
RESOURCES = sys.argv[2]
WORK = tempfile.mkdtemp(prefix="quoted-numbers-")
failures = []
checked = 0


# ---- the renderer ------------------------------------------------------------------------------

def scene_path(scene):
    return os.path.join(RESOURCES, "experiments", scene + ".volnaris")


def render(args):
    run = subprocess.run([RENDER, *args], capture_output=True, text=True)
    if run.returncode != 0:
        raise SystemExit("volnaris-render " + " ".join(args) + " failed: " + run.stderr)
    return run.stdout


def read_png(path):
    """The rows of an 8-bit grayscale PNG, every filter undone."""
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour == 0, "not an 8-bit gray PNG"
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    rows, prior, at = [], bytearray(width), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + width])
        at += 1 + width
        for x in range(width):
            a = line[x - 1] if x else 0
            b = prior[x]
            c = prior[x - 1] if x else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prior = line
    return rows


cache = {}


def cached(key, make):
    if key not in cache:
        cache[key] = make()
    return cache[key]


def picture(args):
    def make():
        out = os.path.join(WORK, "picture.png")
        render([*args, "-o", out])
        return read_png(out)
    return cached(("png",) + tuple(args), make)


def amplitude_map(scene, *extra):
    """The amplitude map's grays, as the point explorer reads them."""
    return picture(["--scene", scene_path(scene), "--view", "amplitude", *extra])


def moving_picture(scene, frame=0):
    return picture(["--scene", scene_path(scene), "--frame", str(frame)])


def section(scene, x1, y1, x2, y2, *extra):
    def make():
        out = os.path.join(WORK, "section.csv")
        render(["--scene", scene_path(scene), "--section", f"{x1},{y1},{x2},{y2}",
                "--section-csv", out, *extra])
        return [{k: float(v) for k, v in row.items()} for row in csv.DictReader(open(out))]
    return cached(("csv", scene, x1, y1, x2, y2) + extra, make)


def grid(args):
    """The rows of the amplitude grid --grid writes for a field of the start size, 334 × 256."""
    def make():
        out = os.path.join(WORK, "grid.bin")
        render([*args, "--grid", out])
        width, height = 334, 256
        values = struct.unpack(f"<{width * height}h", open(out, "rb").read())
        return [values[y * width:(y + 1) * width] for y in range(height)]
    return cached(("grid",) + tuple(args), make)


def probe_sum(scene, frame, x, y):
    out = render(["--scene", scene_path(scene), "--frame", str(frame), "--probe", f"{x},{y}"])
    return int(next(l for l in out.splitlines() if l.startswith("probe")).split()[3])


def sound(args, seconds):
    """The samples of a WAV that the renderer writes for the listening point."""
    def make():
        out = os.path.join(WORK, "sound.wav")
        render([*args, "--seconds", str(seconds), "--wav", out])
        data = open(out, "rb").read()
        at = data.index(b"data")
        size = struct.unpack("<I", data[at + 4:at + 8])[0]
        return struct.unpack(f"<{size // 2}h", data[at + 8:at + 8 + size])
    return cached(("wav", seconds) + tuple(args), make)


SOUND_RATE = 48000


def pitch(samples):
    """Hz, from the upward zero crossings of a steady tone (the fades left out)."""
    body = samples[SOUND_RATE // 10:-SOUND_RATE // 10]
    ups = [i for i in range(1, len(body)) if body[i - 1] < 0 <= body[i]]
    return (len(ups) - 1) * SOUND_RATE / (ups[-1] - ups[0])


def beats_per_second(samples, window):
    """How often the loudness falls to a quiet point, from the envelope in windows of samples."""
    body = samples[SOUND_RATE // 10:-SOUND_RATE // 10]
    envelope = [max(abs(v) for v in body[k:k + window]) for k in range(0, len(body) - window, window)]
    top = max(envelope)
    quiet = [k for k in range(1, len(envelope) - 1)
             if envelope[k] < envelope[k - 1] and envelope[k] <= envelope[k + 1]
             and envelope[k] < 0.3 * top]
    return (len(quiet) - 1) * SOUND_RATE / ((quiet[-1] - quiet[0]) * window)


def scene_file(scene):
    return json.load(open(scene_path(scene), encoding="utf-8"))


def alike(a, b):
    """Two frames that the same phase draws: equal but for rounding, one gray level at most."""
    return all(abs(p - q) <= 1 for ra, rb in zip(a, b) for p, q in zip(ra, rb))


def repeats_after(scene, frames):
    """frames if the moving picture comes back after them and not halfway, else -1."""
    start = moving_picture(scene, 0)
    return frames if alike(start, moving_picture(scene, frames)) and not alike(
        start, moving_picture(scene, frames // 2)) else -1


# ---- measuring on pictures ---------------------------------------------------------------------

def dips(values, below=256):
    """Indexes of local minima (strictly below the left neighbour, not above the right one)."""
    return [i for i in range(1, len(values) - 1)
            if values[i] < values[i - 1] and values[i] <= values[i + 1] and values[i] < below]


def peaks(values, above=-1):
    return [i for i in range(1, len(values) - 1)
            if values[i] > values[i - 1] and values[i] >= values[i + 1] and values[i] > above]


def column(rows, x, top=0, bottom=231):
    return [rows[y][x] for y in range(top, bottom)]


def arc(rows, cx, cy, radius, degrees, step=0.5):
    """Grays along an arc around (cx;cy), angles from the vertical downwards (positive: right)."""
    out = []
    a = degrees[0]
    while a <= degrees[1]:
        x = round(cx + radius * math.sin(math.radians(a)))
        y = round(cy + radius * math.cos(math.radians(a)))
        if 0 <= x < len(rows[0]) and 0 <= y < 231:
            out.append((a, rows[y][x]))
        a += step
    return out


def arc_peaks(rows, cx, cy, radius, degrees, above):
    values = arc(rows, cx, cy, radius, degrees)
    return [values[i][0] for i in peaks([v for _, v in values], above)]


def arc_dips(rows, cx, cy, radius, degrees, below):
    values = arc(rows, cx, cy, radius, degrees)
    return [values[i][0] for i in dips([v for _, v in values], below)]


def mean_square(rows, top, bottom, left, right):
    values = [rows[y][x] ** 2 for y in range(top, bottom) for x in range(left, right + 1)]
    return sum(values) / len(values)


def halving_distance(scene, y, x0, *extra):
    line = section(scene, x0, y, 333, y, *extra)
    start = line[0]["amplitude"]
    return next(p["s"] for p in line if p["amplitude"] <= start / 2)


def damping_of(position):
    """δ in 1/pixel from how a wave of the damping experiment falls over its first 50 pixels."""
    line = section("09-damping", 20, 115, 333, 115, "--damping", str(position))
    return -math.log(line[50]["amplitude"] / line[0]["amplitude"]) / 50


# ---- the texts ---------------------------------------------------------------------------------

def text(name):
    def make():
        if name.endswith(".volnaris"):
            return scene_file(name[:-len(".volnaris")])["description"]
        raw = open(os.path.join(RESOURCES, "help", name), encoding="utf-8").read()
        return re.sub(r"\s+", " ", raw)
    return cached(("text", name), make)


WORDS = {"тёмная": 0, "светлая": 1, "две": 2, "три": 3, "четыре": 4, "шесть": 6, "восемь": 8, "десять": 10, "двадцати": 20,
         "первому": 1, "второму": 2}


def numbers(quoted):
    if quoted.lower() in WORDS:
        return [WORDS[quoted.lower()]]
    return [float(n.replace(",", ".").replace("−", "-").replace(" ", ""))
            for n in re.findall(r"[−-]?\d+(?:[ ]\d{3})*(?:[.,]\d+)?", quoted)]


def check(names, pattern, measured, tolerance=0.0):
    """Every text in names holds pattern; the numbers in its groups equal measured."""
    global checked
    if isinstance(names, str):
        names = [names]
    measured = [float(m) for m in (measured() if callable(measured) else measured)]
    for name in names:
        found = re.search(pattern, text(name))
        if not found:
            failures.append(f"{name}: no text matches «{pattern}»; the program measures "
                            f"{measured}")
            continue
        quoted = [n for group in found.groups() for n in numbers(group)]
        checked += 1
        if len(quoted) != len(measured) or any(
                abs(q - m) > tolerance + 1e-9 for q, m in zip(quoted, measured)):
            failures.append(f"{name}: «{found.group(0)}» says {quoted}, the program measures "
                            f"{measured}")


# ---- the checks --------------------------------------------------------------------------------

E = ".volnaris"
HELP_EXP = "experiments.html"

# One wave: crests a wavelength apart, the picture again after 2λ frames.
one = moving_picture("01-one-source")
crests = [x for x in peaks(list(one[115])) if x > 167][:3]
check(["01-one-source" + E, HELP_EXP, "answers.html"], r"гребни при x = (\d+, \d+, \d+), …",
      crests)
period = repeats_after("01-one-source", 24)
wavelength = crests[1] - crests[0]
check("01-one-source" + E, r"через (\d+) кадра \(2λ\) картинка становится прежней", [period])
check(HELP_EXP, r"\((\d+) кадра, то есть 2λ\.\)", [period])
check("answers.html", r"λ = (\d+) пикселей.*?через T = (\d+) кадра \(2λ\)\. Скорость v = λ/T = "
      r"(\d+)/(\d+) = (0,5) пикселя за кадр",
      [wavelength, period, wavelength, period, wavelength / period])
check("teacher.html", r"λ = (\d+) пикселей\. Кнопками «Фаза колебания» считаем кадры до повтора: "
      r"T = (\d+) кадра, v = λ/T = (0,5) пикселя за кадр", [wavelength, period, wavelength / period])

# Two in phase, farther apart, in antiphase, unequal amplitudes: where the minima cross y = 200
# and where the outer ones leave the field.
def minima_on_row(scene, row=200, below=40):
    return dips(list(amplitude_map(scene)[row]), below)


def edge_minimum(scene, x, near):
    found = dips(column(amplitude_map(scene), x), 40)
    return min(found, key=lambda y: abs(y - near))


in_phase = minima_on_row("02-in-phase")
check("02-in-phase" + E,
      r"Их (шесть): на строке y = 200 (четыре), около x = (\d+, \d+, \d+ и \d+), и ещё (две)",
      [6, 4] + in_phase + [2] if len(in_phase) == 4 else [-1])
check("answers.html", r"Шесть линий: четыре пересекают строку y = 200 около x = (\d+, \d+, \d+, \d+)",
      in_phase)
check(["02-in-phase" + E, "answers.html"],
      r"две уходят в левый и правый края около y = (\d+)",
      [round((edge_minimum("02-in-phase", 0, 150) + edge_minimum("02-in-phase", 333, 150)) / 2)],
      tolerance=3)
far = minima_on_row("03-far-apart")
check("03-far-apart" + E, r"На строке y = 200 их (восемь) — около x = ([\d, и]+\d), ещё",
      [len(far)] + far)
check("03-far-apart" + E, r"уходят в левый и правый края около y = (\d+)",
      [round((edge_minimum("03-far-apart", 0, 120) + edge_minimum("03-far-apart", 333, 120)) / 2)],
      tolerance=3)
check("04-antiphase" + E, r"на строке y = 200 около x = ([\d, и]+\d)\.",
      minima_on_row("04-antiphase"))
unequal = amplitude_map("05-two-amplitudes")
unequal_minima = minima_on_row("05-two-amplitudes", below=120)
check("05-two-amplitudes" + E,
      r"на строке y = 200 \(x = ([\d, ]+)\) серый (\d+) — ровно треть белого \((\d+)\)",
      unequal_minima + [unequal[200][74], max(unequal[200])]
      if len({unequal[200][x] for x in unequal_minima}) == 1 else [-1])
check(["answers.html"], r"в точке \((74);(200)\) серый (\d+) — треть белого \((\d+)\)",
      [74, 200, unequal[200][74], max(unequal[200])])
check(HELP_EXP, r"На картине амплитуды минимумы серые, (\d+) — треть белого",
      [unequal[200][74]])

# Unequal wavelengths: one even gray.
uneven = {v for row in amplitude_map("06-two-wavelengths")[:231] for v in row}
check("06-two-wavelengths" + E, r"всюду одинаково серая \((\d+) из (\d+)\)",
      [min(uneven), 255] if len(uneven) == 1 else [-1])
check("views.html", r"то есть серый (\d+) из 255", [min(uneven)])

# Beats: the swell at (167;200), its period, and how it sounds.
swell = {f: probe_sum("07-beats", f, 167, 200) for f in range(84, 116)}
quietest = min(range(88, 112), key=lambda f: max(abs(swell[g]) for g in range(f - 4, f + 5)))
check("07-beats" + E, r"тише всего они около (\d+)-го кадра", [quietest])
beats_repeat = repeats_after("07-beats", 144)
check("07-beats" + E,
      r"всё повторяется через (\d+) кадра\. Период волны — 2λ кадров: (\d+) и (\d+) кадров, "
      r"частоты ν₁ = 1/(\d+) и ν₂ = 1/(\d+) колебания за кадр\. Частота биений равна разности "
      r"частот: ν₁ − ν₂ = 1/(\d+) − 1/(\d+) = 1/(\d+), одно биение за (\d+) кадра, около (\d,\d) "
      r"секунды при 60 кадрах",
      [beats_repeat, 16, 18, 16, 18, 16, 18, round(1 / (1 / 16 - 1 / 18)), 144,
       round(144 / 60, 1)])
beats_sound = sound(["--scene", scene_path("07-beats"), "--listen", "167,200"], 1.2)
heard_rate = beats_per_second(beats_sound, 73)
check(["07-beats" + E, "listening.html"], r"биения идут (\d+) раз[а]? в секунду",
      [round(heard_rate)])
check("listening.html", r"в звуке это (\d+) Гц и (\d+) Гц",
      [round(pitch(sound(["--source", "167,115,8,10,0", "--listen", "167,200"], 0.5))),
       round(pitch(sound(["--source", "167,115,9,10,0", "--listen", "167,200"], 0.5)))])
check("listening.html", r"нарастает и затихает раз в (\d+) кадра, примерно раз в (\d,\d) секунды",
      [beats_repeat, round(144 / 60, 1)])

# Beats to hear: the two pitches, their beats a second, and the same beat on the picture.
tone29 = round(pitch(sound(["--source", "160,115,29,10,0", "--listen", "167,200"], 0.5)))
tone30 = round(pitch(sound(["--source", "174,115,30,10,0", "--listen", "167,200"], 0.5)))
heard = beats_per_second(sound(["--scene", scene_path("08-beats-heard"), "--listen", "167,200"],
                               3), 480)
check("08-beats-heard" + E, r"два близких тона, (\d+) Гц и (\d+) Гц", [tone29, tone30])
check("listening.html", r"частоты (\d+) Гц и (\d+) Гц, и громкость нарастает и затихает около "
      r"(\d+) раз в секунду", [tone29, tone30, round(heard)])
check("08-beats-heard" + E, r"громкость нарастает и затихает около (\d+) раз в секунду.*"
      r"ν₁ − ν₂ ≈ (\d+) Гц", [round(heard), round(tone29 - tone30)])
check(["08-beats-heard" + E, "listening.html"], r"одно биение (?:— |длится )(\d+) кадров",
      [repeats_after("08-beats-heard", 1740)])

# The sound against the picture: λ = 12 repeats every 24 frames and sounds at 440 Hz.
a_tone = pitch(sound(["--source", "167,115,12,10,0", "--listen", "167,200"], 0.5))
on_screen = 60 / 24
check("listening.html", r"повторяется через (\d+) кадра, то есть (\d,\d) раза в секунду при 60 "
      r"кадрах в секунду, а звучит она с частотой (\d+) Гц: (\d+) / (\d,\d) = (\d+)",
      [24, on_screen, round(a_tone), round(a_tone), on_screen, round(a_tone / on_screen)])
check(["listening.html", "08-beats-heard" + E], r"в (\d+) раз[а]? (?:быстрее|медленнее)",
      [round(a_tone / on_screen)])

# Damping: the map along y = 115 from a source at x = 20.
damped = amplitude_map("09-damping")
half = math.log(2) / damping_of(12)
check("09-damping" + E,
      r"серый падает вдвое, с (\d+) у источника до (\d+), через (\d+) пикселей \(x = (\d+)\), а у "
      r"x = (\d+) он всего (\d+)",
      [damped[115][20], damped[115][125], round(half), 20 + round(half), 320, damped[115][320]])
delta = damping_of(12)
check(["09-damping" + E, "answers.html"], r"δ ≈ (0,\d+) 1/пиксель",
      [round(delta, 4)])
check("answers.html", r"Примерно через (\d+) пикселей.*?0,69/δ ≈ (\d+)\): на картине амплитуды "
      r"серый падает с (\d+) у источника до (\d+) при x = (\d+)",
      [round(half), round(half), damped[115][20], damped[115][125], 20 + round(half)])
check("listening.html", r"примерно через каждые (\d+) пикселей амплитуда звука", [round(half)])
# The slider's table: the label, δ and where a wave is down to half.
for position in (5, 10, 15, 20):
    significant = -int(math.floor(math.log10(damping_of(position)))) + 2
    check("damping.html", rf"<td>{position}</td><td>(\d+)</td><td>(0,\d+)</td><td>(\d+) пиксел",
          [round(damping_of(position) * 1e4), round(damping_of(position), significant),
           round(math.log(2) / damping_of(position))])
check("damping.html", r"в положении (15): через (\d+) пикселей волна вдвое ниже",
      [15, round(halving_distance("09-damping", 115, 20, "--damping", "15"))])
weaker = [section("09-damping", 20, 115, 333, 115, "--damping", str(p)) for p in (13, 15)]
check(HELP_EXP, r"при x = (320), в (300) пикселях от источника, слабее, чем у источника, в "
      r"(\d+)–(\d+) раз",
      [320, 300] + [round(line[0]["amplitude"] / line[300]["amplitude"]) for line in weaker])

# Two damped sources: the middle, the minima next to it and near the sources.
pair = amplitude_map("10-damped-pair")[115]
check("10-damped-pair" + E,
      r"при x = (167), обе волны.*?серый на картине амплитуды (\d+)\. Темнее всего соседние "
      r"минимумы, при x = (\d+) и (\d+) \(серый (\d+)\).*?минимумы при x = (\d+) и (\d+) серые "
      r"\((\d+)\)",
      [167, pair[167], 164, 170, pair[164]] + [110, 224, pair[110]]
      if pair[164] == pair[170] == min(pair[108:227]) and pair[110] == pair[224]
      and 167 in peaks(list(pair)) else [-1])
check("damping.html", r"серый (\d+) при x = (167)\), соседние минимумы почти чёрные \(серый (\d+) "
      r"при x = (164) и (170)\), а минимумы у самих источников — серые \((\d+)\)",
      [pair[167], 167, pair[164], 164, 170, pair[110]])

# Energy: the coherent pair's stripes, the other pair's even glow, the mean squares.
energy = amplitude_map("11-energy")
check("11-energy" + E,
      r"на строке y = 110 слева серый меняется от (\d+) до (\d+), а справа, между x = (200) и "
      r"(310), только от (\d+) до (\d+)",
      [min(energy[110][:167]), max(energy[110][:167]), 200, 310, min(energy[110][200:311]),
       max(energy[110][200:311])])
energy_ratio = mean_square(energy, 0, 256, 0, 166) / mean_square(energy, 0, 256, 167, 333)
check(["11-energy" + E, "answers.html"], r"одинаков с точностью до (1) %",
      [1 if abs(energy_ratio - 1) < 0.01 else -1])
coherent = mean_square(amplitude_map("02-in-phase"), 60, 231, 0, 333)
incoherent = mean_square(amplitude_map("06-two-wavelengths"), 60, 231, 0, 333)
check("interference.html", r"ниже строки (60) у них отличается меньше чем на (3) %",
      [60, 3 if abs(coherent / incoherent - 1) < 0.03 else -1])

# Standing waves: nodes every half wavelength, the middle a loop.
standing = amplitude_map("12-standing-wave")[115]
nodes = dips(list(standing[65:270]), 10)
check("12-standing-wave" + E,
      r"при x = (\d+), (\d+), (\d+), …, (\d+), а посередине, при x = (\d+), — пучность",
      [nodes[0] + 65, nodes[1] + 65, nodes[2] + 65, nodes[-1] + 65, 167]
      if {b - a for a, b in zip(nodes, nodes[1:])} == {6} and standing[167] == 255 else [-1])
plane = amplitude_map("18-plane-wave")[115]
plane_nodes = [x for x in range(0, 40) if plane[x] == 0]
check("18-plane-wave" + E, r"при x = (\d+), (\d+), (\d+), …, (\d+)\. В стороне",
      plane_nodes[:3] + plane_nodes[-1:]
      if {b - a for a, b in zip(plane_nodes, plane_nodes[1:])} == {6} and min(plane[41:]) == 255
      else [-1])
far_source = scene_file("18-plane-wave")["sources"]
check("18-plane-wave" + E, r"до точечного (10 032) пикселя — ровно (836) длин волн",
      [far_source[1]["x"] - far_source[0]["x"],
       (far_source[1]["x"] - far_source[0]["x"]) / far_source[0]["wavelength"]])

# Huygens: the straight crest below the row, the dark lines at the beam's sides.
huygens = moving_picture("13-huygens")
crest_rows = set()
for x in range(127, 208):
    near = column(huygens, x, 78, 98)
    crest_rows.update(y + 78 for y, v in enumerate(near) if v == max(near))
check("13-huygens" + E, r"на строках y = (\d+)–(\d+) от x = (127) до x = (207)",
      [min(crest_rows), max(crest_rows), 127, 207])
dark = arc_dips(amplitude_map("13-huygens"), 167, 30, 160, (0, 80), 60)
check("13-huygens" + E, r"под углами около (\d+)° к вертикали .*? и около (\d+)°",
      dark[:2], tolerance=1)

# Young: the bright bands on the screen y = 210 as the graph "Экран" marks them.
screen = [p["amplitude"] for p in section("14-young", 0, 210, 333, 210)]
bands = peaks(screen, 0.9 * max(screen))
order = sorted(bands, key=lambda x: (abs(x - 167), x))
check(["14-young" + E, "answers.html"],
      r"(?:лежат|полосы) при x = (\d+), (\d+) и (\d+), (\d+) и (\d+), (\d+) и (\d+)\.",
      [order[0], order[2], order[1], order[4], order[3], order[6], order[5]])
young = scene_file("14-young")["sources"]
gap = young[1]["x"] - young[0]["x"]
check("14-young" + E,
      r"d = (\d+) пикселей, λ = (\d+)\. «Экран» — строка y = (\d+), на расстоянии L = (\d+)",
      [gap, young[0]["wavelength"], 210, 210 - young[0]["y"]])
# The graph "Экран" in intensity: the mean of (A/655)² along the screen beside the sources' own.
own = sum(s["amplitude"] ** 2 for s in young)
check("measure.html",
      r"сумма равна (\d+) \(два источника с h = (\d+)\), а среднее — (\d+,\d):",
      [own, young[0]["amplitude"], sum((a / 655) ** 2 for a in screen) / len(screen)],
      tolerance=0.05)
spacing = [b - a for a, b in zip(bands, bands[1:])]
check(["14-young" + E, "answers.html"],
      r"расстояние (?:между полосами )?(\d+) пиксель.*? = (\d+)\. (?:К краям полосы шире|Дальше) "
      r"\(?(\d+) и (\d+)",
      [spacing[3], young[0]["wavelength"] * 200 / gap, spacing[4], spacing[5]])

# The grating: the beams at k = 0 and ±1, the weak ones between, the near zone.
grating = amplitude_map("15-grating")
grating_sources = scene_file("15-grating")["sources"]
pitch_d = grating_sources[1]["x"] - grating_sources[0]["x"]
width = grating_sources[-1]["x"] - grating_sources[0]["x"]
beams = [a for a in arc_peaks(grating, 167, 20, 200, (-10, 80), 240) if a >= 0]
check("15-grating" + E, r"через d = (\d+) пикселей, λ = (\d+)",
      [pitch_d, grating_sources[0]["wavelength"]])
check("15-grating" + E, r"прямо вниз \(k = (0)\) и под углом около (\d+)° к вертикали",
      beams if len(beams) == 2 else [-1], tolerance=1)
weak = arc_peaks(grating, 167, 20, 200, (1, beams[-1] - 1), 30)
check("15-grating" + E, r"видно по (три) слабых побочных", [len(weak)])
check("15-grating" + E, r"D²/λ = (\d+)²/(\d+) = (\d+) пикселей",
      [width, grating_sources[0]["wavelength"], width ** 2 / grating_sources[0]["wavelength"]])
check("answers.html", r"sin φ = λ/d = (\d+)/(\d+) ≈ (0,\d+), φ ≈ (\d+,\d)°.*?под углом около (\d+)°",
      [grating_sources[0]["wavelength"], pitch_d,
       round(grating_sources[0]["wavelength"] / pitch_d, 2),
       round(math.degrees(math.asin(grating_sources[0]["wavelength"] / pitch_d)), 1),
       beams[-1]], tolerance=0.5)

# The beam: the brightest band from (20;170), its angle measured along its ridge.
beam = amplitude_map("16-beam")
angles = []
for x in range(100, 301, 20):
    near = [(beam[y][x], y) for y in range(0, 231)
            if abs(y - (170 - (x - 20) * math.tan(math.radians(30)))) < 25]
    top = max(near)[0]
    ridge = [y for v, y in near if v == top]
    angles.append(math.degrees(math.atan2(170 - sum(ridge) / len(ridge), x - 20)))
check("16-beam" + E, r"вправо-вверх под углом около (\d+)°",
      [sum(angles) / len(angles)], tolerance=0.5)

# The focus: the centre, the five nearest spots, and how many spots as bright.
focus = amplitude_map("17-ring-focus")
spots = []
for y in range(1, 230):
    for x in range(1, 333):
        v = focus[y][x]
        if v >= 242 and all(v >= focus[y + j][x + i] for j in (-1, 0, 1) for i in (-1, 0, 1)) \
                and all(abs(x - a) > 3 or abs(y - b) > 3 for a, b in spots):
            spots.append((x, y))
nearest = sorted((p for p in spots if p != (167, 115)),
                 key=lambda p: (p[0] - 167) ** 2 + (p[1] - 115) ** 2)[:5]
nearest_grays = sorted(focus[y][x] for x, y in nearest)
check("17-ring-focus" + E,
      r"в центре серый на картине амплитуды (\d+), а в пяти ближних пятнах (\d+)–(\d+), например "
      r"в \((167);(150)\) и \((187);(87)\) — (\d+)",
      [focus[115][167], nearest_grays[0], nearest_grays[-1], 167, 150, 187, 87, focus[150][167]]
      if focus[150][167] == focus[87][187] and {(167, 150), (187, 87)} <= set(nearest) else [-1])
check(["17-ring-focus" + E, "answers.html"], r"около (двадцати)",
      [20 if 18 <= len(spots) - 1 <= 22 else -1])
check("answers.html", r"в центре серый (\d+), в пяти ближних пятнах (\d+)–(\d+)\. Таких пятен на "
      r"картине амплитуды около двадцати светлее серого (\d+)",
      [focus[115][167], nearest_grays[0], nearest_grays[-1], 242])

# The worksheet's point (140;200) of the in-phase pair: distances, path difference, gray.
pair_sources = scene_file("02-in-phase")["sources"]
d1 = math.dist((140, 200), (pair_sources[0]["x"], pair_sources[0]["y"]))
d2 = math.dist((140, 200), (pair_sources[1]["x"], pair_sources[1]["y"]))
check("answers.html", r"d<sub>1</sub> ≈ (\d+,\d) пикселя, d<sub>2</sub> ≈ (\d+,\d) пикселя, "
      r"разность хода около (\d,\d) пикселя — половина длины волны \((0,\d+)λ\)",
      [round(d1, 1), round(d2, 1), round(d2 - d1, 1), round((d2 - d1) / 12, 2)])
check("answers.html", r"на картине амплитуды точка чёрная \(серый (\d+)\)",
      [amplitude_map("02-in-phase")[200][140]])
check("answers.html", r"d = (\d+) пикселей = (\d+)λ\. Линий минимумов (десять)",
      [60, 5, len(minima_on_row("03-far-apart")) + 2])

# The experiments built by hand: a longer wave repeats later, sources a wavelength apart give two
# lines, a phase lead turns the middle maximum towards the other source.
def by_hand(args, *extra):
    return picture([*[a for src in args for a in ("--source", src)], *extra])


longer = [by_hand(["148,128,24,10,0"], "--frame", str(f)) for f in (0, 24, 48)]
check(HELP_EXP, r"повтор через (\d+) кадров: скорость волны та же",
      [48 if alike(longer[0], longer[2]) and not alike(longer[0], longer[1]) else -1])
close = by_hand(["161,40,12,10,0", "173,40,12,10,0"], "--view", "amplitude")
edges = dips(column(close, 0), 40) + dips(column(close, 333), 40) + dips(list(close[230]), 40)
check(HELP_EXP, r"на одну длину волны\. <i>\((Две) линии\.\)", [len(edges)])
led = by_hand(["149,40,12,10,0", "185,40,12,10,90"], "--view", "amplitude")[200]
middle = max(peaks(list(led[120:215])), key=lambda x: led[120 + x]) + 120
check(HELP_EXP, r"Средний максимум сместился к (первому) источнику",
      [1 if middle < 167 else 2])
# A point on a nodal line of the pair: its path difference is an odd number of half waves.
on_nodal_lines = [(x, 200) for x in in_phase] + [(0, edge_minimum("02-in-phase", 0, 150)),
                                                   (333, edge_minimum("02-in-phase", 333, 150))]
nodal = [abs(math.dist(p, (185, 40)) - math.dist(p, (149, 40))) for p in on_nodal_lines]
check([HELP_EXP, "views.html"], r"(?:Около ±|\()(\d+), ±?(\d+) или ±?(\d+) пикселей",
      sorted({round(d / 6) * 6 for d in nodal}) if all(
          abs(d / 6 - round(d / 6)) < 0.2 and round(d / 6) % 2 for d in nodal) else [-1])

# A wall in front of one source: a standing wave with nodes every half wavelength, the wall one
# of them at a fixed end; a free end puts an antinode there and moves the nodes by λ/4.
walled = scene_file("19-wall-standing-wave")
wall_x = walled["wall"]["x1"]
lone = walled["sources"][0]
fixed_end = amplitude_map("19-wall-standing-wave")[115]
free_end = amplitude_map("19-wall-standing-wave", "--wall", f"{wall_x},0,{wall_x},255,free")[115]


def grays_before_wall(row, gray):
    """Where the row has that gray between the source and the wall, the wall's line included,
    nearest the wall first."""
    return [x for x in range(wall_x, lone["x"], -1) if row[x] == gray]


def evenly(xs, step):
    return len(xs) > 2 and {a - b for a, b in zip(xs, xs[1:])} == {step}


wall_nodes = grays_before_wall(fixed_end, 0)
wall_loops = grays_before_wall(fixed_end, 255)
free_nodes = grays_before_wall(free_end, 0)
half = lone["wavelength"] // 2
check(["19-wall-standing-wave" + E, HELP_EXP],
      r"Источник \((\d+);(\d+)\), λ = (\d+), стоит перед стенкой x = (\d+) .*?"
      r"источника-изображения \((\d+);(\d+)\)",
      [lone["x"], lone["y"], lone["wavelength"], wall_x, 2 * wall_x - lone["x"], lone["y"]]
      if walled["wall"]["x2"] == wall_x and walled["wall"]["reflection"] == -1 else [-1])
check(["19-wall-standing-wave" + E, HELP_EXP],
      r"узлы через каждые (\d+) пикселей \(λ/2\), при x = (\d+), (\d+), (\d+), …, (\d+), а ещё "
      r"один узел — на самой стенке; пучности посередине между узлами, при x = (\d+), (\d+), …, "
      r"(\d+)\.",
      [half] + wall_nodes[1:4] + wall_nodes[-1:] + wall_loops[:2] + wall_loops[-1:]
      if wall_nodes[0] == wall_x and evenly(wall_nodes, half) and evenly(wall_loops, half)
      else [-1])
check(["19-wall-standing-wave" + E, HELP_EXP],
      r"у стенки была бы пучность, а узлы сдвинулись бы на λ/4 = (\d+) пикселей: x = (\d+), "
      r"(\d+), …, (\d+)\.",
      [free_nodes[0] - wall_nodes[1]] + free_nodes[:2] + free_nodes[-1:]
      if free_end[wall_x] == 255 and evenly(free_nodes, half) else [-1])

# Lloyd's mirror: the source and its image behind the mirror as Young's two slits, the fringes
# on the screen, dark at the mirror for a fixed end and bright for a free one.
lloyd = scene_file("20-lloyd-mirror")
mirror_y = lloyd["wall"]["y1"]
ray = lloyd["sources"][0]
lloyd_screen = lloyd["screenLine"]
height = mirror_y - ray["y"]
distance = lloyd_screen["x1"] - ray["x"]


def along_lloyd_screen(*extra):
    line = section("20-lloyd-mirror", lloyd_screen["x1"], lloyd_screen["y1"], lloyd_screen["x2"],
                   lloyd_screen["y2"], *extra)
    return {int(p["y"]): p["amplitude"] for p in line}


mirrored = along_lloyd_screen()
mirrored_rows = sorted(mirrored, reverse=True)
mirrored_values = [mirrored[y] for y in mirrored_rows]
top = max(mirrored_values)
lit = [mirrored_rows[i] for i in peaks(mirrored_values, 0.9 * top)]
unlit = [mirrored_rows[i] for i in dips(mirrored_values, 0.1 * top)]
free_mirror = along_lloyd_screen("--wall", f"0,{mirror_y},333,{mirror_y},free")
check(["20-lloyd-mirror" + E, HELP_EXP],
      r"Источник \((\d+);(\d+)\), λ = (\d+), стоит на h = (\d+) пикселей выше зеркала — стенки "
      r"y = (\d+) .*?«Экрану» x = (\d+), на расстоянии L = (\d+),",
      [ray["x"], ray["y"], ray["wavelength"], height, mirror_y, lloyd_screen["x1"], distance]
      if lloyd_screen["x2"] == lloyd_screen["x1"] and lloyd["wall"]["y2"] == mirror_y else [-1])
check(["20-lloyd-mirror" + E, HELP_EXP],
      r"изображения источника \((\d+);(\d+)\) под зеркалом: .*? d = 2h = (\d+)\.",
      [ray["x"], 2 * mirror_y - ray["y"], 2 * height])
check(["20-lloyd-mirror" + E, HELP_EXP],
      r"светлые полосы при y = (\d+), (\d+) и (\d+) и тёмные при y = (\d+) и (\d+)\.", lit + unlit)
check(["20-lloyd-mirror" + E, HELP_EXP], r"полоса там (тёмная), а не светлая",
      [0 if mirrored[mirror_y - 1] < 0.1 * top else 1])
check(["20-lloyd-mirror" + E, HELP_EXP],
      r"Первая светлая полоса лежит на (\d+) пикселей выше зеркала, как по формуле λL/\(2d\) = "
      r"(\d+); следующая — через (\d+) пикселя, почти как Δy = λL/d = (\d+), а выше полосы шире "
      r"\((\d+)\)",
      [mirror_y - lit[0], ray["wavelength"] * distance / (4 * height), lit[0] - lit[1],
       ray["wavelength"] * distance / (2 * height), lit[1] - lit[2]])
check(["20-lloyd-mirror" + E, HELP_EXP], r"у зеркала была бы (светлая)",
      [1 if free_mirror[mirror_y - 1] > 0.9 * max(free_mirror.values()) else 0])

# Two sources switched on at different frames: each front runs half a pixel a frame, they meet
# off the middle, and the pattern fills the visible field once both have passed all of it.
meeting = scene_file("21-fronts-meet")
first, second = meeting["sources"]


def reached(source, frame):
    """The pixels a source's wave has reached at that frame, from its own grid: all but those
    at rest (a wave's exact zero inside the front is rare enough not to matter here)."""
    rows = grid(["--source", ",".join(str(source[k]) for k in
                                      ("x", "y", "wavelength", "amplitude", "phase", "start")),
                 "--frame", str(frame)])
    return {(x, y) for y, row in enumerate(rows) for x, v in enumerate(row) if v != 0}


def front_radius(source, frame):
    return max(math.dist(p, (source["x"], source["y"])) for p in reached(source, frame))


def first_frame(lo, hi, holds):
    """The first frame in lo..hi at which holds, which once true stays true."""
    while lo < hi:
        mid = (lo + hi) // 2
        lo, hi = (lo, mid) if holds(mid) else (mid + 1, hi)
    return lo


met = first_frame(second["start"], 1000, lambda f: bool(reached(first, f) & reached(second, f)))
met_at = sorted(reached(first, met) & reached(second, met))
always_on = [a for src in meeting["sources"] for a in
             ("--source", ",".join(str(src[k]) for k in
                                   ("x", "y", "wavelength", "amplitude", "phase")))]
filled = first_frame(met, 2000, lambda f: grid(["--scene", scene_path("21-fronts-meet"), "--frame",
                                                str(f)])[:231] == grid([*always_on, "--frame",
                                                                        str(f)])[:231])
check(["21-fronts-meet" + E, HELP_EXP],
      r"Два источника \((\d+);(\d+)\) и \((\d+);(\d+)\), λ = (\d+), .*?первый в кадре (\d+), "
      r"второй на (\d+) кадров позже",
      [first["x"], first["y"], second["x"], second["y"], first["wavelength"], first["start"],
       second["start"] - first["start"]]
      if first["wavelength"] == second["wavelength"] else [-1])
check(["21-fronts-meet" + E, HELP_EXP],
      r"скоростью v = λ/T = (\d+)/(\d+) = (0,5) пикселя за кадр",
      [first["wavelength"], period,
       (front_radius(first, 300) - front_radius(first, 100)) / 200])
check(["21-fronts-meet" + E, HELP_EXP], r"круг первой волны уже радиусом (\d+) пикселей",
      [front_radius(first, second["start"])])
check(["21-fronts-meet" + E, HELP_EXP],
      r"Фронты встречаются в кадре (\d+) в точке \((\d+);(\d+)\), не посередине между источниками "
      r"\(x = (\d+)\): вторая волна отстаёт на (\d+) пикселей",
      [met, *met_at[0], (first["x"] + second["x"]) / 2,
       front_radius(first, met) - front_radius(second, met)] if len(met_at) == 1 else [-1])
check(["21-fronts-meet" + E, HELP_EXP], r"К кадру (\d+) обе волны заполняют всё видимое поле",
      [filled])

# measure.html: the distances along a diagonal that --section-csv writes.
diagonal = section("01-one-source", 0, 0, 10, 10)
check("measure.html", r"это <code>(\d\.\d+)</code>, <code>(\d\.\d+)</code>, <code>(\d\.\d+)</code>",
      [p["s"] for p in diagonal[:3]])

for failure in failures:
    print("FAIL:", failure)
print(f"{checked} quotations checked, {len(failures)} disagree with the program")
sys.exit(1 if failures else 0)
