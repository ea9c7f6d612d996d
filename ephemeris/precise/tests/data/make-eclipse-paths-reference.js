#!/usr/bin/env node
// Writes solar-eclipse-paths-reference.csv: the paths quelin draws, checked
// point by point with astronomy-engine (npm), and the local circumstances
// of places inside them.
//
// For each of six central eclipses (total 2027-08-02, 2024-04-08,
// 2026-08-12; annular 2023-10-14, 2024-10-02; hybrid 2023-04-20) the script
// runs `quelin --eclipse-path DATE` and takes from its GeoJSON:
// - 40 points spread along the central line, its minutes' points where the
//   path is at least 10 km wide (role central): where a hybrid path turns
//   from total to annular it narrows to nothing, and the two ephemerides
//   part by a km or two and their Moons by 0.8 km in radius;
// - 12 points spread along each limit, and the places 10 km inside (towards
//   the nearest point of the central line) and 10 km outside it (roles
//   north_inside, north_outside, south_inside, south_outside), where the
//   path is wide enough that 10 km inside stays on the limit's side;
// - 20 places drawn with the seed below inside the paths (role place), the
//   first four again 2500 m up (role place_high), and the same 20 again
//   from astronomy-engine with the canons' radii (role place_canon, below);
// - the peer's own greatest eclipse of each (role peak: SearchGlobalSolarEclipse,
//   its instant in greatest and its point; the other cells empty).
// At each, SearchLocalSolarEclipse from the day before gives the kind there,
// the contacts (partial_begin, total_begin, peak, total_end, partial_end),
// the Sun's altitude (centre, with refraction) and azimuth at the peak, and
// the obscuration. astronomy-engine takes the Moon's radius as 1737.4 km for
// both shadows, a little more than the canons' k = 0.2722810 Earth radii
// (1736.6 km) for the umbra, and the Sun's as 695,700 km where the canons
// take 696,000 km for the Moon's shadow; its Moon has no light time. The
// place_canon rows come from the same astronomy-engine loaded with those two
// constants changed to the canons' (CanonPeer), so that only the ephemerides
// part the two; the test says what each makes of the differences.
//
// Times are Julian days of TT, so that the comparison does not depend on
// either side's Delta T (both are Espenak and Meeus's).
//
// Run (npm and the peers' folder from scripts/peers/install-npm-peers.sh):
//   NODE_PATH=$(scripts/peers/install-npm-peers.sh) node \
//     ephemeris/precise/tests/data/make-eclipse-paths-reference.js build/cli/quelin \
//     ephemeris/precise/tests/data
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const Module = require('module');
const Astronomy = require('astronomy-engine');
const {Generator} = require('./seeded-generator.js');

const SEED = 40;
const DATES = ['2027-08-02', '2024-04-08', '2026-08-12', '2023-10-14', '2024-10-02', '2023-04-20'];
const CENTRAL_POINTS = 40;
const NARROWEST_KM = 10;
const LIMIT_POINTS = 12;
const ACROSS_KM = 10;
const PLACES = 20;
const HIGH_PLACES = 4;
const HIGH_METRES = 2500;
const JD_OF_J2000 = 2451545.0;
// WGS84, as quelin and astronomy-engine's observers.
const EQUATORIAL_KM = 6378.137;
const FLATTENING = 1 / 298.257223563;
const DEGREES = Math.PI / 180;

// Geodetic degrees to a point of space, km, and back (Bowring's iteration).
function Point([longitude, latitude]) {
  const e2 = FLATTENING * (2 - FLATTENING);
  const phi = latitude * DEGREES;
  const lambda = longitude * DEGREES;
  const n = EQUATORIAL_KM / Math.sqrt(1 - e2 * Math.sin(phi) ** 2);
  return [n * Math.cos(phi) * Math.cos(lambda), n * Math.cos(phi) * Math.sin(lambda),
          n * (1 - e2) * Math.sin(phi)];
}
function Place([x, y, z]) {
  const e2 = FLATTENING * (2 - FLATTENING);
  const p = Math.hypot(x, y);
  let phi = Math.atan2(z, p * (1 - e2));
  for (let i = 0; i < 8; ++i) {
    const n = EQUATORIAL_KM / Math.sqrt(1 - e2 * Math.sin(phi) ** 2);
    phi = Math.atan2(z + e2 * n * Math.sin(phi), p);
  }
  return [Math.atan2(y, x) / DEGREES, phi / DEGREES];
}
function Apart(a, b) {
  const pa = Point(a);
  const pb = Point(b);
  return Math.hypot(pa[0] - pb[0], pa[1] - pb[1], pa[2] - pb[2]);
}
// km from `from` on the way to `towards` (back from it when below zero).
function Moved(from, towards, km) {
  const a = Point(from);
  const b = Point(towards);
  const d = Math.hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
  return Place(a.map((value, i) => value + (b[i] - value) / d * km));
}

function Lines(feature) {
  const geometry = feature.geometry;
  return geometry.type === 'LineString' ? [geometry.coordinates] : geometry.coordinates;
}

// n positions spread over a line's parts, from a share to one less it.
function Spread(parts, n, margin) {
  const all = parts.flat();
  const positions = [];
  for (let i = 0; i < n; ++i) {
    const share = margin + (1 - 2 * margin) * i / (n - 1);
    positions.push(all[Math.round(share * (all.length - 1))]);
  }
  return positions;
}

function Nearest(parts, position) {
  let best = null;
  for (const candidate of parts.flat()) {
    if (!best || Apart(candidate, position) < Apart(best, position)) best = candidate;
  }
  return best;
}

// astronomy-engine's own source with the Moon's radius k = 0.2722810 Earth
// radii (6378.137 km) and the Sun's 696,000 km, as the canons' umbra and
// penumbra; a fresh module, so that the published one stays as it is.
function CanonPeer() {
  const file = require.resolve('astronomy-engine');
  const source = fs.readFileSync(file, 'utf8');
  const swaps = [['const MOON_MEAN_RADIUS_KM = 1737.4;', 'const MOON_MEAN_RADIUS_KM = 1736.60;'],
                 ['const SUN_RADIUS_KM = 695700.0;', 'const SUN_RADIUS_KM = 696000.0;']];
  let changed = source;
  for (const [from, to] of swaps) {
    if (!changed.includes(from)) throw new Error(`astronomy-engine no longer says ${from}`);
    changed = changed.replace(from, to);
  }
  const canon = new Module(file, module);
  canon.filename = file;
  canon.paths = Module._nodeModulePaths(path.dirname(file));
  canon._compile(changed, file);
  return canon.exports;
}

function Tt(time) {
  return (JD_OF_J2000 + time.tt).toFixed(7);
}

function LocalRow(date, role, [longitude, latitude], height, peer = Astronomy) {
  const observer = new peer.Observer(latitude, longitude, height);
  const day = new Date(`${date}T00:00:00Z`);
  day.setUTCDate(day.getUTCDate() - 1);
  const e = peer.SearchLocalSolarEclipse(peer.MakeTime(day), observer);
  const peakDate = e.peak.time.date.toISOString().slice(0, 10);
  if (peakDate !== date) throw new Error(`${date} ${latitude} ${longitude}: found ${peakDate}`);
  const sun = peer.Equator(peer.Body.Sun, e.peak.time, observer, true, true);
  const horizon = peer.Horizon(e.peak.time, observer, sun.ra, sun.dec, 'normal');
  const cells = [date, role, latitude.toFixed(6), longitude.toFixed(6), height, e.kind];
  for (const event of [e.partial_begin, e.total_begin, e.peak, e.total_end, e.partial_end]) {
    cells.push(event ? Tt(event.time) : '');
  }
  cells.push(horizon.altitude.toFixed(3), horizon.azimuth.toFixed(3), e.obscuration.toFixed(5));
  return cells.join(',');
}

function PeakRow(date) {
  const day = new Date(`${date}T00:00:00Z`);
  day.setUTCDate(day.getUTCDate() - 1);
  const e = Astronomy.SearchGlobalSolarEclipse(Astronomy.MakeTime(day));
  const peakDate = e.peak.date.toISOString().slice(0, 10);
  if (peakDate !== date) throw new Error(`${date}: found ${peakDate}`);
  return [date, 'peak', e.latitude.toFixed(6), e.longitude.toFixed(6), 0, e.kind, '', '',
          Tt(e.peak), '', '', '', '', ''].join(',');
}

function Provenance() {
  const main = require.resolve('astronomy-engine');
  const manifest = path.join(path.dirname(main), 'package.json');
  const version = JSON.parse(fs.readFileSync(manifest, 'utf8')).version;
  return [`# Local solar eclipses from astronomy-engine ${version} (npm) at points of the paths`,
          `# quelin draws, written by make-eclipse-paths-reference.js (seed ${SEED}); see the`,
          '# script for the roles. Degrees north and east, height in metres; times are Julian',
          '# days of TT; the Sun\'s altitude (centre, with refraction) and azimuth in degrees at',
          '# the peak; the obscuration at the peak.'];
}

function main() {
  const [quelin, directory] = process.argv.slice(2);
  const random = Generator(SEED);
  const rows = [...Provenance(),
                'eclipse,role,latitude,longitude,height_m,kind,c1,c2,greatest,c3,c4,' +
                    'greatest_altitude,greatest_azimuth,obscuration'];
  const candidates = [];
  for (const date of DATES) {
    const text = childProcess.execFileSync(quelin, ['--eclipse-path', date], {encoding: 'utf8'});
    const features = JSON.parse(text).features;
    const named = (name) => features.find((f) => f.properties.name === name);
    const central = Lines(named('central line'));
    // The minutes' points of the central line, where the path is wider than
    // the two ephemerides part (a hybrid path narrows to nothing where it
    // turns from total to annular).
    const minutes = features.filter((f) => f.properties.name === 'central point' &&
                                           f.properties.width_km >= NARROWEST_KM)
                        .map((f) => f.geometry.coordinates);
    for (const position of Spread([minutes], CENTRAL_POINTS, 0)) {
      rows.push(LocalRow(date, 'central', position, 0));
    }
    for (const side of ['north', 'south']) {
      const limit = Lines(named(`${side}ern limit`));
      for (const position of Spread(limit, LIMIT_POINTS, 0.05)) {
        const nearest = Nearest(central, position);
        if (Apart(nearest, position) < 2 * ACROSS_KM) continue;
        rows.push(LocalRow(date, `${side}_inside`, Moved(position, nearest, ACROSS_KM), 0));
        rows.push(LocalRow(date, `${side}_outside`, Moved(position, nearest, -ACROSS_KM), 0));
        candidates.push({date, onLimit: position, central: nearest});
      }
    }
  }
  const places = [];
  while (places.length < PLACES) {
    const c = candidates[Math.floor(random() * candidates.length)];
    const across = Apart(c.onLimit, c.central);
    places.push({date: c.date,
                 position: Moved(c.central, c.onLimit, across * 0.6 * random())});
  }
  places.forEach((p) => rows.push(LocalRow(p.date, 'place', p.position, 0)));
  places.slice(0, HIGH_PLACES)
      .forEach((p) => rows.push(LocalRow(p.date, 'place_high', p.position, HIGH_METRES)));
  const canon = CanonPeer();
  places.forEach((p) => rows.push(LocalRow(p.date, 'place_canon', p.position, 0, canon)));
  DATES.forEach((date) => rows.push(PeakRow(date)));
  fs.writeFileSync(path.join(directory, 'solar-eclipse-paths-reference.csv'),
                   rows.join('\n') + '\n');
}

main();
