#!/usr/bin/env python3
"""Draws the calculator's pictures: the eight moon phases, the emblem icon,
the window's globe icon and the calculate button's glyph.

Rerun from this folder after changing a drawing below:

    cd calculator/pictures && python3 make-bitmaps.py

It needs only the Python 3 standard library and rewrites, in this folder:
    new.svg first-quarter.svg full.svg waning-gibbous.svg last-quarter.svg
    waning-crescent.svg            (vector phases, transparent ground)
    waxing-crescent.bmp waxing-gibbous.bmp   (24-bit phases, silver ground)
    emblem.png globe.png           (32x32, 16-colour indexed icons)
    emblem.svg emblem-64.png emblem-128.png  (the emblem for icon themes)
    glyph.bmp                      (32x16, 24-bit, olive ground = transparent)
The generated files are committed; the build never runs this script.

All moon pictures share one surface map (MARIA and CRATERS), so the vector
drawings and the bitmaps show the same moon under different light. The
vector files are written from the same description as the bitmaps, so edit
the map here rather than in the SVG files.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

NAVY = (0, 0, 128)
PALE_YELLOW = (255, 255, 128)
YELLOW = (255, 255, 0)
BLACK = (0, 0, 0)
SILVER = (192, 192, 192)
OLIVE = (128, 128, 0)

# ---------------------------------------------------------------------------
# The moon's face as seen with the naked eye from the northern hemisphere:
# north up, the Sea of Crises on the right. Outlines are given in lunar
# longitude (east positive) and latitude, in degrees, and projected onto the
# disc, so that seas near the limb come out foreshortened.

MARIA_LONLAT = [
    # Oceanus Procellarum
    [(-45, 50), (-38, 38), (-36, 28), (-30, 18), (-24, 8), (-21, 0),
     (-28, -5), (-35, -10), (-45, -14), (-55, -8), (-65, 0), (-72, 10),
     (-75, 25), (-68, 38), (-58, 48)],
    # Mare Insularum and Mare Cognitum, joining it to the south-east
    [(-38, 8), (-30, 13), (-22, 11), (-18, 4), (-22, -2), (-30, 0)],
    [(-30, -6), (-21, -4), (-16, -10), (-20, -16), (-28, -15)],
    # Mare Imbrium
    [(-40, 31), (-38, 42), (-22, 48), (-8, 47), (2, 40), (3, 28),
     (-5, 20), (-15, 17), (-27, 21)],
    # Mare Frigoris, a band across the north
    [(-45, 52), (-25, 55), (-5, 53), (15, 55), (35, 53), (47, 56),
     (35, 60), (15, 62), (-5, 60), (-25, 62), (-44, 58)],
    # Mare Serenitatis
    [(6, 27), (8, 36), (17, 39), (27, 35), (29, 25), (22, 18), (11, 19)],
    # Mare Vaporum
    [(-1, 10), (3, 17), (10, 16), (11, 10), (4, 7)],
    # Mare Tranquillitatis
    [(18, 14), (26, 20), (36, 18), (42, 12), (46, 3), (40, -2), (33, 0),
     (26, -4), (21, 3)],
    # Mare Crisium
    [(47, 17), (51, 24), (60, 27), (69, 23), (71, 14), (62, 8), (51, 10)],
    # Mare Fecunditatis
    [(44, 0), (52, 3), (58, -2), (60, -12), (55, -20), (48, -18),
     (44, -9)],
    # Mare Nectaris
    [(30, -12), (36, -9), (41, -14), (39, -20), (33, -21), (30, -17)],
    # Mare Nubium
    [(-28, -16), (-18, -12), (-8, -14), (-5, -22), (-12, -29), (-24, -30),
     (-30, -24)],
    # Mare Humorum
    [(-45, -22), (-39, -17), (-33, -21), (-34, -28), (-41, -31),
     (-46, -27)],
]

# (longitude, latitude, angular radius, floor is a dark patch); the radii
# are enlarged so that the craters read at the picture's size.
CRATERS_LONLAT = [
    (-20, 9.6, 2.6, False),   # Copernicus
    (-38, 8, 1.7, False),     # Kepler
    (-47, 24, 1.5, False),    # Aristarchus
    (-9.4, 51.6, 2.4, True),  # Plato
    (-68, -5, 3.2, True),     # Grimaldi
    (-11, -43, 2.8, False),   # Tycho
    (-14, -58, 3.8, False),   # Clavius
    (-2, -9, 3.0, False),     # Ptolemaeus
    (26, -11, 2.2, False),    # Theophilus
    (61, -9, 2.4, False),     # Langrenus
    (30, 32, 2.0, False),     # Posidonius
    (17, 50, 2.0, False),     # Aristoteles
    (60, -25, 3.0, False),    # Petavius
    (-55, -44, 3.4, False),   # Schickard
    (14, -42, 2.4, False),    # Maurolycus
    (1, -33, 2.4, False),     # Walther
    (-21, -50, 2.6, False),   # Longomontanus
]


def project(lon, lat):
    lon, lat = math.radians(lon), math.radians(lat)
    return (math.cos(lat) * math.sin(lon), -math.sin(lat))


def small_circle(lon0, lat0, radius, n=10):
    lon0, lat0, rho = (math.radians(v) for v in (lon0, lat0, radius))
    pts = []
    for i in range(n):
        b = 2 * math.pi * i / n
        lat = math.asin(math.sin(lat0) * math.cos(rho) +
                        math.cos(lat0) * math.sin(rho) * math.cos(b))
        lon = lon0 + math.atan2(math.sin(b) * math.sin(rho) * math.cos(lat0),
                                math.cos(rho) - math.sin(lat0) * math.sin(lat))
        pts.append(project(math.degrees(lon), math.degrees(lat)))
    return pts


MARIA = [[project(*p) for p in mare] for mare in MARIA_LONLAT]
CRATERS = [(small_circle(lon, lat, r), dark)
           for lon, lat, r, dark in CRATERS_LONLAT]

# Half-width of the terminator ellipse (in disc radii) for the crescents and
# gibbous phases: a fifth of the disc is lit or dark.
TERMINATOR_HALF_WIDTH = 0.55

# Visible outline widths, in disc diameters; the limb is outlined as the
# seas are, which also hides the edge of any disc beneath. The seas are stroked at twice
# the width and then filled, so that seas which touch share one outline.
MARE_OUTLINE = 0.009
CRATER_OUTLINE = 0.008
NEW_RIM = 0.016
# The new moon lies at the bottom of the picture stack and is never hidden,
# so its disc is a little smaller than every other disc: this keeps its rim
# from showing round the edge of a picture above it.
NEW_DISC_INSET = 0.012


def catmull_rom_beziers(points):
    """Closed smooth curve through points, as cubic Bezier segments."""
    n = len(points)
    segs = []
    for i in range(n):
        p0, p1, p2, p3 = (points[(i + j - 1) % n] for j in range(4))
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        segs.append((p1, c1, c2, p2))
    return segs


def flatten_beziers(segs, steps=10):
    pts = []
    for p0, c1, c2, p3 in segs:
        for s in range(steps):
            t = s / steps
            u = 1 - t
            a, b, c, d = u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t
            pts.append((a * p0[0] + b * c1[0] + c * c2[0] + d * p3[0],
                        a * p0[1] + b * c1[1] + c * c2[1] + d * p3[1]))
    return pts


def circle_points(cx, cy, rx, ry, n=160):
    return [(cx + rx * math.cos(2 * math.pi * i / n),
             cy + ry * math.sin(2 * math.pi * i / n)) for i in range(n)]


def dark_region_points(k, lit_right, n=120):
    """The unlit part of the disc: limb on the dark side, then the
    terminator, whose half-width k is > 0 when it bulges to the lit side."""
    side = -1 if lit_right else 1
    pts = []
    for i in range(n + 1):  # limb, top to bottom through the dark side
        a = -math.pi / 2 + math.pi * i / n
        pts.append((side * math.cos(a), math.sin(a)))
    for i in range(1, n):   # terminator, bottom to top
        a = math.pi / 2 - math.pi * i / n
        pts.append((-side * k * math.cos(a), math.sin(a)))
    return pts


class Phase:
    def __init__(self, dark, outline, k=None, lit_right=True):
        self.dark = dark          # colour of the unlit part
        self.outline = outline    # colour of the markings' outlines
        self.k = k                # None: fully lit; else terminator width
        self.lit_right = lit_right


PHASES = {
    'first-quarter': Phase(NAVY, NAVY, 0.0, True),
    'full': Phase(NAVY, NAVY, None),
    'waning-gibbous': Phase(BLACK, BLACK, -TERMINATOR_HALF_WIDTH, False),
    'last-quarter': Phase(NAVY, NAVY, 0.0, False),
    'waning-crescent': Phase(BLACK, BLACK, TERMINATOR_HALF_WIDTH, False),
    'waxing-crescent': Phase(BLACK, BLACK, TERMINATOR_HALF_WIDTH, True),
    'waxing-gibbous': Phase(BLACK, BLACK, -TERMINATOR_HALF_WIDTH, True),
}

# ---------------------------------------------------------------------------
# Vector pictures. The view box is 200 x 200 and the disc fills it; the
# program stretches the picture to its slot. Only paths, circles and plain
# fills and strokes are used, so any SVG Tiny renderer draws them.

SVG_SIZE = 200.0


def fmt(v):
    s = '%.2f' % v
    return s.rstrip('0').rstrip('.') if '.' in s else s


def to_svg(x, y):
    r = SVG_SIZE / 2
    return fmt(r + x * r), fmt(r + y * r)


def svg_bezier_path(segs):
    x, y = to_svg(*segs[0][0])
    d = ['M%s,%s' % (x, y)]
    for _, c1, c2, p in segs:
        d.append('C%s,%s %s,%s %s,%s' % (*to_svg(*c1), *to_svg(*c2),
                                          *to_svg(*p)))
    return ' '.join(d) + 'Z'


def svg_dark_path(k, lit_right):
    """Limb and terminator as quarter arcs, unambiguous for any renderer."""
    r = SVG_SIZE / 2
    side = -1 if lit_right else 1
    limb_x = fmt(r + side * r)
    term_x = fmt(r - side * k * r)
    rx = fmt(abs(k) * r)
    # Limb from top to bottom through the dark side.
    limb_sweep = 0 if lit_right else 1
    d = 'M%s,0 A%s,%s 0 0 %d %s,%s A%s,%s 0 0 %d %s,%s' % (
        fmt(r), fmt(r), fmt(r), limb_sweep, limb_x, fmt(r),
        fmt(r), fmt(r), limb_sweep, fmt(r), fmt(SVG_SIZE))
    if k == 0:
        return d + 'Z'
    # Terminator from bottom to top, bulging towards the lit side when k > 0.
    bulge_right = (k > 0) == lit_right
    term_sweep = 0 if bulge_right else 1
    d += ' A%s,%s 0 0 %d %s,%s A%s,%s 0 0 %d %s,0Z' % (
        rx, fmt(r), term_sweep, term_x, fmt(r),
        rx, fmt(r), term_sweep, fmt(r))
    return d


def svg_header(title):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" version="1.2" '
            'baseProfile="tiny" width="200" height="200" '
            'viewBox="0 0 200 200" preserveAspectRatio="none">\n'
            '<title>%s</title>\n' % title)


def svg_surface(outline):
    paths = [svg_bezier_path(catmull_rom_beziers(m)) for m in MARIA]
    out = ['<g fill="none" stroke="%s" stroke-width="%s" '
           'stroke-linejoin="round">\n'
           % (hex_colour(outline), fmt(2 * MARE_OUTLINE * SVG_SIZE))]
    out += ['<path d="%s"/>\n' % d for d in paths]
    out.append('</g>\n<g fill="#ffff00">\n')
    out += ['<path d="%s"/>\n' % d for d in paths]
    out.append('</g>\n<g stroke="%s" stroke-width="%s">\n'
               % (hex_colour(outline), fmt(CRATER_OUTLINE * SVG_SIZE)))
    for ring, dark_floor in CRATERS:
        out.append('<path fill="%s" d="%s"/>\n' % (
            '#ffff00' if dark_floor else '#ffff80',
            svg_bezier_path(catmull_rom_beziers(ring))))
    out.append('</g>\n')
    return ''.join(out)


def hex_colour(c):
    return '#%02x%02x%02x' % c


def write_svg_phase(name, phase):
    out = [svg_header('Moon, ' + name.replace('-', ' '))]
    out.append('<circle cx="100" cy="100" r="100" fill="#ffff80"/>\n')
    out.append(svg_surface(phase.outline))
    if phase.k is not None:
        out.append('<path fill="%s" d="%s"/>\n' % (
            hex_colour(phase.dark), svg_dark_path(phase.k, phase.lit_right)))
    limb = MARE_OUTLINE * SVG_SIZE
    out.append('<circle cx="100" cy="100" r="%s" fill="none" stroke="%s" '
               'stroke-width="%s"/>\n' % (fmt(SVG_SIZE / 2 - limb / 2),
                                           hex_colour(phase.outline),
                                           fmt(limb)))
    out.append('</svg>\n')
    write_text(name + '.svg', ''.join(out))


def write_svg_new():
    rim = NEW_RIM * SVG_SIZE
    r = SVG_SIZE / 2 * (1 - NEW_DISC_INSET * 2) - rim / 2
    write_text('new.svg', svg_header('Moon, new') +
               '<circle cx="100" cy="100" r="%s" fill="#000080" '
               'stroke="#ffff80" stroke-width="%s"/>\n</svg>\n'
               % (fmt(r), fmt(rim)))


def write_text(name, text):
    with open(os.path.join(HERE, name), 'w', encoding='utf-8',
              newline='\n') as f:
        f.write(text)

# ---------------------------------------------------------------------------
# A small antialiasing rasteriser: polygons filled by the non-zero rule,
# sampled on several sub-rows per pixel row with exact horizontal coverage.

SUBROWS = 8


class Canvas:
    def __init__(self, width, height, ground):
        self.w, self.h = width, height
        self.px = [list(ground) for _ in range(width * height)]

    def coverage(self, polygons):
        cov = {}
        buckets = {}
        for poly in polygons:
            n = len(poly)
            for i in range(n):
                x0, y0 = poly[i]
                x1, y1 = poly[(i + 1) % n]
                if y0 == y1:
                    continue
                winding = 1 if y1 > y0 else -1
                ya, yb = min(y0, y1), max(y0, y1)
                j0 = max(0, math.ceil(ya * SUBROWS - 0.5))
                j1 = min(self.h * SUBROWS, math.ceil(yb * SUBROWS - 0.5))
                slope = (x1 - x0) / (y1 - y0)
                for j in range(j0, j1):
                    buckets.setdefault(j, []).append((x0, y0, slope, winding))
        weight = 1.0 / SUBROWS
        for j, edges in buckets.items():
            y = (j + 0.5) / SUBROWS
            row = j // SUBROWS
            xs = sorted((x0 + (y - y0) * slope, wd)
                        for x0, y0, slope, wd in edges)
            inside = 0
            start = 0.0
            for x, wd in xs:
                was = inside
                inside += wd
                if was == 0 and inside != 0:
                    start = x
                elif was != 0 and inside == 0:
                    self._span(cov, row, start, x, weight)
        return cov

    def _span(self, cov, row, xa, xb, weight):
        xa = max(0.0, xa)
        xb = min(float(self.w), xb)
        if xb <= xa:
            return
        ia, ib = int(xa), int(xb)
        base = row * self.w
        if ia == ib:
            cov[base + ia] = cov.get(base + ia, 0.0) + (xb - xa) * weight
            return
        cov[base + ia] = cov.get(base + ia, 0.0) + (ia + 1 - xa) * weight
        for i in range(ia + 1, ib):
            cov[base + i] = cov.get(base + i, 0.0) + weight
        if ib < self.w:
            cov[base + ib] = cov.get(base + ib, 0.0) + (xb - ib) * weight

    def fill(self, polygons, colour):
        for idx, a in self.coverage(polygons).items():
            a = min(1.0, a)
            p = self.px[idx]
            for c in range(3):
                p[c] = p[c] * (1 - a) + colour[c] * a

    def stroke(self, points, width, colour):
        """Closed polyline stroked with round joins: a quad per segment and
        a small disc per vertex, all filled together."""
        h = width / 2
        polys = []
        n = len(points)
        for i in range(n):
            x0, y0 = points[i]
            x1, y1 = points[(i + 1) % n]
            dx, dy = x1 - x0, y1 - y0
            length = math.hypot(dx, dy)
            if length == 0:
                continue
            nx, ny = -dy / length * h, dx / length * h
            quad = [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny),
                    (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]
            if signed_area(quad) < 0:
                quad.reverse()
            polys.append(quad)
            polys.append(circle_points(x0, y0, h, h, 8))
        self.fill(polys, colour)

    def rgb_rows(self):
        return [[tuple(int(round(max(0, min(255, v)))) for v in
                       self.px[y * self.w + x]) for x in range(self.w)]
                for y in range(self.h)]


def signed_area(poly):
    return sum(poly[i][0] * poly[(i + 1) % len(poly)][1] -
               poly[(i + 1) % len(poly)][0] * poly[i][1]
               for i in range(len(poly))) / 2


def draw_moon_bitmap(name, phase, width, height):
    canvas = Canvas(width, height, SILVER)
    sx, sy = width / 2, height / 2
    scale = min(width, height)

    def place(pts):
        return [(sx + x * sx, sy + y * sy) for x, y in pts]

    canvas.fill([place(circle_points(0, 0, 1, 1, 360))], PALE_YELLOW)
    seas = [place(flatten_beziers(catmull_rom_beziers(m))) for m in MARIA]
    for outline in seas:
        canvas.stroke(outline, 2 * MARE_OUTLINE * scale, phase.outline)
    canvas.fill(seas, YELLOW)
    for ring, dark_floor in CRATERS:
        ring = place(flatten_beziers(catmull_rom_beziers(ring), 6))
        canvas.fill([ring], YELLOW if dark_floor else PALE_YELLOW)
        canvas.stroke(ring, CRATER_OUTLINE * scale, phase.outline)
    if phase.k is not None:
        canvas.fill([place(dark_region_points(phase.k, phase.lit_right,
                                              240))], phase.dark)
    inner = 1 - 2 * MARE_OUTLINE
    canvas.fill([place(circle_points(0, 0, 1, 1, 360)),
                 place(circle_points(0, 0, inner, inner, 360)[::-1])],
                phase.outline)
    write_bmp(name + '.bmp', canvas.rgb_rows())

# ---------------------------------------------------------------------------
# File writers.


def write_bmp(name, rows):
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(rows):  # bottom-up
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += bytes(stride - len(line))
        data += line
    header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0,
                       len(data), 3780, 3780, 0, 0)
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(header + info + data)


def png_chunk(kind, body):
    return (struct.pack('>I', len(body)) + kind + body +
            struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff))


def write_indexed_png(name, indices, palette):
    """4-bit palette PNG; palette entries are (r, g, b, alpha)."""
    assert len(palette) <= 16
    height, width = len(indices), len(indices[0])
    raw = bytearray()
    for row in indices:
        raw.append(0)
        padded = list(row) + [0] * (width % 2)
        for i in range(0, len(padded), 2):
            raw.append(padded[i] << 4 | padded[i + 1])
    png = b'\x89PNG\r\n\x1a\n'
    png += png_chunk(b'IHDR', struct.pack('>IIBBBBB', width, height,
                                          4, 3, 0, 0, 0))
    png += png_chunk(b'PLTE', b''.join(bytes(c[:3]) for c in palette))
    alphas = [c[3] for c in palette]
    while alphas and alphas[-1] == 255:
        alphas.pop()
    if alphas:
        png += png_chunk(b'tRNS', bytes(alphas))
    png += png_chunk(b'IDAT', zlib.compress(bytes(raw), 9))
    png += png_chunk(b'IEND', b'')
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(png)

# ---------------------------------------------------------------------------
# Icons: each pixel is supersampled through a colour function of the point,
# then mapped to the nearest entry of the icon's own 16-colour palette.

ICON_SAMPLES = 6


def render_icon(size, colour_at):
    """Returns rows of premultiplied-average RGBA."""
    rows = []
    n = ICON_SAMPLES
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(n):
                for sx in range(n):
                    c = colour_at(px + (sx + 0.5) / n, py + (sy + 0.5) / n)
                    if c is None:
                        continue
                    a = c[3] / 255 if len(c) > 3 else 1.0
                    for i in range(3):
                        acc[i] += c[i] * a
                    acc[3] += a
            count = n * n
            alpha = acc[3] / count
            if acc[3] > 0:
                rgb = [acc[i] / acc[3] for i in range(3)]
            else:
                rgb = [0, 0, 0]
            row.append((*rgb, alpha * 255))
        rows.append(row)
    return rows


def quantise(rows, palette):
    def distance(p, q):
        # Compare as premultiplied colour so that clear pixels match clear
        # entries whatever their colour.
        pa, qa = p[3] / 255, q[3] / 255
        return (sum((p[i] * pa - q[i] * qa) ** 2 for i in range(3)) +
                2 * (p[3] - q[3]) ** 2)
    return [[min(range(len(palette)), key=lambda i: distance(p, palette[i]))
             for p in row] for row in rows]


def blend(a, b, t=0.5):
    return tuple(int(round(a[i] * (1 - t) + b[i] * t)) for i in range(len(a)))


def star_points(cx, cy, outer, inner, tips=5, turn=0.0):
    pts = []
    for i in range(tips * 2):
        a = -math.pi / 2 + turn + math.pi * i / tips
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def inside_polygon(x, y, poly):
    inside = False
    n = len(poly)
    for i in range(n):
        x0, y0 = poly[i]
        x1, y1 = poly[(i + 1) % n]
        if (y0 > y) != (y1 > y):
            if x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                inside = not inside
    return inside


# The emblem's drawing on its 32-unit square, shared by the indexed icon,
# the larger true-colour icons and the scalable one.
EMBLEM_DEEP = (0, 0, 96)
EMBLEM_RING = (40, 80, 220)
EMBLEM_OUTER = 15.6
EMBLEM_INNER = 14.2
EMBLEM_STAR = (21.6, 17.6, 5.0, 2.1)
# The crescent: the lit circle less a circle shifted up and right.
EMBLEM_LIT = (14.0, 16.5, 9.5)
EMBLEM_SHADOW = (18.2, 13.8, 8.2)
EMBLEM_SPECKS = [(9.5, 7.5), (23.5, 8.5), (10.5, 24.5), (19.5, 26.5)]
# Sizes of the true-colour icons for icon themes, in pixels.
EMBLEM_THEME_SIZES = (64, 128)


def emblem_colour_at(x, y):
    """A crescent moon and a star on a dark blue disc, ringed in blue."""
    d = math.hypot(x - 16, y - 16)
    if d > EMBLEM_OUTER:
        return None
    if d > EMBLEM_INNER:
        return EMBLEM_RING + (255,)
    if inside_polygon(x, y, star_points(*EMBLEM_STAR)):
        return YELLOW + (255,)
    lx, ly, lr = EMBLEM_LIT
    sx, sy, sr = EMBLEM_SHADOW
    if math.hypot(x - lx, y - ly) < lr and math.hypot(x - sx, y - sy) > sr:
        return PALE_YELLOW + (255,)
    for px, py in EMBLEM_SPECKS:
        if abs(x - px) < 0.5 and abs(y - py) < 0.5:
            return (255, 255, 255, 255)
    return EMBLEM_DEEP + (255,)


def draw_emblem():
    deep, ring = EMBLEM_DEEP, EMBLEM_RING
    clear = (0, 0, 0, 0)
    palette = [clear, deep + (255,), ring + (255,), PALE_YELLOW + (255,),
               YELLOW + (255,), (255, 255, 255, 255),
               blend(deep, PALE_YELLOW) + (255,),
               blend(deep, PALE_YELLOW, 0.25) + (255,),
               blend(deep, PALE_YELLOW, 0.75) + (255,),
               blend(deep, YELLOW) + (255,),
               blend(deep, YELLOW, 0.75) + (255,),
               blend(deep, ring) + (255,),
               blend(deep, (255, 255, 255), 0.4) + (255,),
               ring + (128,), ring + (200,), ring + (60,)]
    rows = render_icon(32, emblem_colour_at)
    write_indexed_png('emblem.png', quantise(rows, palette), palette)


def write_rgba_png(name, rows):
    """8-bit RGBA PNG from rows of (r, g, b, alpha) floats."""
    height, width = len(rows), len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for pixel in row:
            raw.extend(max(0, min(255, int(round(v)))) for v in pixel)
    png = b'\x89PNG\r\n\x1a\n'
    png += png_chunk(b'IHDR', struct.pack('>IIBBBBB', width, height,
                                          8, 6, 0, 0, 0))
    png += png_chunk(b'IDAT', zlib.compress(bytes(raw), 9))
    png += png_chunk(b'IEND', b'')
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(png)


def draw_emblem_theme_icons():
    for size in EMBLEM_THEME_SIZES:
        scale = 32 / size
        rows = render_icon(size, lambda x, y: emblem_colour_at(x * scale,
                                                               y * scale))
        write_rgba_png('emblem-%d.png' % size, rows)


def crescent_path():
    """The lit circle less the shadow circle as two arcs between the points
    where the circles cross."""
    (ax, ay, ar), (bx, by, br) = EMBLEM_LIT, EMBLEM_SHADOW
    d = math.hypot(bx - ax, by - ay)
    ux, uy = (bx - ax) / d, (by - ay) / d
    along = (ar * ar - br * br + d * d) / (2 * d)
    half_chord = math.sqrt(ar * ar - along * along)
    mx, my = ax + along * ux, ay + along * uy
    p1 = (mx - half_chord * uy, my + half_chord * ux)
    p2 = (mx + half_chord * uy, my - half_chord * ux)
    # From p1 the long way round the lit circle (away from the shadow) to
    # p2, then back along the shadow's rim inside the lit circle.
    return ('M%s,%s A%s,%s 0 1 1 %s,%s A%s,%s 0 0 0 %s,%sZ' % (
        fmt(p1[0]), fmt(p1[1]), fmt(ar), fmt(ar), fmt(p2[0]), fmt(p2[1]),
        fmt(br), fmt(br), fmt(p1[0]), fmt(p1[1])))


def write_emblem_svg():
    star = ' '.join('%s,%s' % (fmt(x), fmt(y))
                    for x, y in star_points(*EMBLEM_STAR))
    out = ['<?xml version="1.0" encoding="UTF-8"?>\n'
           '<svg xmlns="http://www.w3.org/2000/svg" version="1.2" '
           'baseProfile="tiny" width="32" height="32" viewBox="0 0 32 32">\n'
           '<title>quelin emblem</title>\n',
           '<circle cx="16" cy="16" r="%s" fill="%s"/>\n'
           % (fmt(EMBLEM_OUTER), hex_colour(EMBLEM_RING)),
           '<circle cx="16" cy="16" r="%s" fill="%s"/>\n'
           % (fmt(EMBLEM_INNER), hex_colour(EMBLEM_DEEP)),
           '<path fill="%s" d="%s"/>\n'
           % (hex_colour(PALE_YELLOW), crescent_path()),
           '<polygon fill="%s" points="%s"/>\n' % (hex_colour(YELLOW), star)]
    out += ['<rect fill="#ffffff" x="%s" y="%s" width="1" height="1"/>\n'
            % (fmt(x - 0.5), fmt(y - 0.5)) for x, y in EMBLEM_SPECKS]
    out.append('</svg>\n')
    write_text('emblem.svg', ''.join(out))


# Rough continent outlines as (longitude, latitude) in degrees.
CONTINENTS = [
    # Africa
    [(-17, 21), (-10, 30), (-5, 36), (10, 37), (20, 32), (32, 31),
     (35, 28), (43, 12), (51, 12), (40, -5), (40, -15), (35, -25),
     (27, -34), (19, -35), (12, -18), (9, -2), (9, 4), (-8, 4), (-17, 14)],
    # Europe and western Asia
    [(-10, 36), (-9, 43), (-2, 44), (-5, 48), (2, 51), (8, 54), (10, 57),
     (5, 62), (15, 69), (28, 71), (60, 70), (70, 73), (75, 40), (60, 25),
     (52, 16), (43, 13), (35, 30), (28, 41), (20, 40), (15, 38),
     (12, 44), (3, 43), (-5, 36)],
    # Great Britain
    [(-5, 50), (1, 51), (-2, 56), (-5, 58), (-6, 55)],
    # South America
    [(-80, 8), (-60, 11), (-50, 0), (-35, -6), (-40, -22), (-48, -27),
     (-58, -38), (-65, -55), (-72, -50), (-71, -18), (-81, -5)],
    # North America
    [(-168, 66), (-140, 70), (-95, 72), (-80, 63), (-60, 55), (-55, 47),
     (-70, 43), (-76, 35), (-81, 25), (-97, 26), (-97, 18), (-88, 15),
     (-80, 8), (-105, 20), (-118, 33), (-125, 48), (-140, 60), (-165, 60)],
    # Greenland
    [(-55, 60), (-42, 60), (-20, 70), (-20, 82), (-60, 82), (-70, 77)],
]


def draw_globe():
    """A blue globe with continents on a white and grey ground, framed in
    red. The globe is an orthographic view centred on the Atlantic."""
    red, dark_red = (220, 0, 0), (128, 0, 0)
    grey, dark_grey, white = (160, 160, 160), (128, 128, 128), (255, 255, 255)
    ocean, ocean_dark = (0, 64, 255), (0, 0, 160)
    land, land_dark = (0, 200, 0), (0, 120, 0)
    outline = (0, 0, 96)
    cx, cy, radius = 16.0, 15.0, 10.6
    lon0, lat0 = math.radians(-20), math.radians(22)

    def colour_at(x, y):
        if x < 1 or y < 1 or x > 31 or y > 31:
            return dark_red
        if x < 2.5 or y < 2.5 or x > 29.5 or y > 29.5:
            return red
        u, v = (x - cx) / radius, (cy - y) / radius
        rr = u * u + v * v
        if rr > 1.0:
            # Ground: white above, grey below, and the globe's shadow.
            if math.hypot((x - 17.0) / 10, (y - 26.6) / 1.9) < 1:
                return dark_grey
            return white if y < 21.5 else grey
        if rr > 0.86:
            return outline
        w = math.sqrt(1 - rr)
        lat = math.asin(v * math.cos(lat0) + w * math.sin(lat0))
        lon = lon0 + math.atan2(u, w * math.cos(lat0) - v * math.sin(lat0))
        point = ((math.degrees(lon) + 540) % 360 - 180, math.degrees(lat))
        light = -0.45 * u + 0.55 * v + 0.7 * w
        on_land = any(inside_polygon(point[0], point[1], c)
                      for c in CONTINENTS)
        if on_land:
            return land if light > 0.35 else land_dark
        return ocean if light > 0.3 else ocean_dark

    palette = [red, dark_red, grey, dark_grey, white, ocean, ocean_dark,
               blend(ocean, ocean_dark), land, land_dark, blend(ocean, land),
               blend(ocean_dark, land_dark), blend(ocean, white),
               blend(outline, grey), blend(outline, white), outline]
    palette = [c + (255,) for c in palette]
    rows = render_icon(32, lambda x, y: colour_at(x, y) + (255,))
    write_indexed_png('globe.png', quantise(rows, palette), palette)


def draw_glyph():
    """Two 16x16 images: a green lamp in a black and grey ring, and the
    same ring in grey and white for the disabled button. Every pixel is
    either fully ground or fully drawn, since the ground becomes clear."""
    grey, white, silver = (128, 128, 128), (255, 255, 255), (192, 192, 192)
    green, dark_green, light_green = (0, 255, 0), (0, 128, 0), (160, 255, 160)
    rows = [[OLIVE] * 32 for _ in range(16)]
    for y in range(16):
        for x in range(16):
            dx, dy = x + 0.5 - 8, y + 0.5 - 8
            d = math.hypot(dx, dy)
            if d > 7.2:
                continue
            if d > 6.0:
                on, off = BLACK, grey
            elif d > 4.6:
                on, off = grey, white
            else:
                # The lamp, lit from the top left.
                from_light = math.hypot(dx + 1.6, dy + 1.6)
                if from_light < 1.3:
                    on, off = light_green, white
                elif from_light > 5.2:
                    on, off = dark_green, grey
                else:
                    on, off = green, silver
            rows[y][x] = on
            rows[y][x + 16] = off
    write_bmp('glyph.bmp', rows)


def main():
    write_svg_new()
    for name, phase in PHASES.items():
        if name.startswith('waxing'):
            size = (298, 298) if name == 'waxing-crescent' else (299, 298)
            draw_moon_bitmap(name, phase, *size)
        else:
            write_svg_phase(name, phase)
    draw_emblem()
    draw_emblem_theme_icons()
    write_emblem_svg()
    draw_globe()
    draw_glyph()


if __name__ == '__main__':
    main()
