#!/usr/bin/env node
// Writes eclipses-reference.csv, local-solar-eclipses-reference.csv and
// apsides-reference.csv: an independent
// reference for the eclipses and the Moon's apsides, from astronomy-engine
// (npm), whose Moon is the Montenbruck-Pfleger series after Brown's theory
// and whose Sun is VSOP87.
//
// Conventions, so that the reference means what the program computes:
// - Times are Terrestrial Time (Julian days), so that the comparison does
//   not depend on either side's Delta T; astronomy-engine's Delta T is the
//   Espenak-Meeus one, as the program's.
// - Lunar eclipses: SearchLunarEclipse / NextLunarEclipse. Greatest eclipse
//   is the Moon's centre nearest the shadow's axis. The contacts are the
//   peak less and plus its semi-durations (sd_penum, sd_partial, sd_total).
//   Its shadow is cast by an Earth of 6371 km enlarged by an 88 km
//   atmosphere (6459 km), not by Danjon's rule: the test computes the
//   contacts a second time with that radius.
// - Solar eclipses: SearchGlobalSolarEclipse / NextGlobalSolarEclipse.
//   Greatest eclipse is the axis of the Moon's shadow nearest the Earth's
//   centre. Its kinds are partial, annular and total, judged at greatest
//   eclipse only, and an eclipse whose axis misses the Earth is partial;
//   the point of greatest eclipse is given only where the axis meets the
//   Earth.
// - Local solar eclipses: SearchLocalSolarEclipse / NextLocalSolarEclipse
//   for a few places at sea level: the instant the place is nearest the
//   shadow's axis, the contacts of the discs (partial_begin, total_begin,
//   total_end, partial_end; the inner ones for a total or annular eclipse
//   there), and the altitude of the Sun's centre with refraction at each.
//   It leaves out an eclipse with the Sun's centre under the horizon at both
//   outer contacts.
// - Apsides: SearchLunarApsis / NextLunarApsis, the extremes of the
//   geometric geocentric distance, in km.
// - Years: those of note (five eclipses and polar partial ones in 2018, a
//   hybrid eclipse and no total lunar one in 2023, 2020, 2024) and years
//   drawn at random from 1600 to 2200 with the seed below; each UT year's
//   events.
//
// Run (npm and the peers' folder from scripts/peers/install-npm-peers.sh):
//   NODE_PATH=$(scripts/peers/install-npm-peers.sh) \
//     node ephemeris/precise/tests/data/make-eclipses-reference.js ephemeris/precise/tests/data
'use strict';

const fs = require('fs');
const path = require('path');
const Astronomy = require('astronomy-engine');
const {Generator} = require('./seeded-generator.js');

const SEED = 31;
const RANDOM_YEARS = 36;
const FIRST_YEAR = 1600;
const LAST_YEAR = 2200;
const YEARS_OF_NOTE = [2018, 2020, 2023, 2024];
const JD_OF_J2000 = 2451545.0;  // astronomy-engine counts days from J2000
const MINUTES_PER_DAY = 1440;
// Places from the equator to the Arctic, on the paths of total eclipses of
// the years of note among them (Dallas 2024, Madrid near that of 2026).
const PLACES = [[48.85, 2.35], [40.42, -3.70], [32.78, -96.80], [-33.87, 151.21],
                [69.65, 18.96], [-0.18, -78.47], [35.68, 139.69], [64.15, -21.94]];

function Years() {
  const random = Generator(SEED);
  const years = new Set(YEARS_OF_NOTE);
  while (years.size < YEARS_OF_NOTE.length + RANDOM_YEARS) {
    years.add(FIRST_YEAR + Math.floor(random() * (LAST_YEAR - FIRST_YEAR + 1)));
  }
  return [...years].sort((a, b) => a - b);
}

function StartOf(year) {
  const date = new Date(0);
  date.setUTCFullYear(year, 0, 1);
  date.setUTCHours(0, 0, 0, 0);
  return Astronomy.MakeTime(date);
}

function Tt(time) {
  return (JD_OF_J2000 + time.tt).toFixed(7);
}

function ContactsOf(eclipse) {
  const around = (minutes) => minutes > 0
      ? [Tt(eclipse.peak.AddDays(-minutes / MINUTES_PER_DAY)),
         Tt(eclipse.peak.AddDays(minutes / MINUTES_PER_DAY))]
      : ['', ''];
  const [p1, p4] = around(eclipse.sd_penum);
  const [u1, u4] = around(eclipse.sd_partial);
  const [u2, u3] = around(eclipse.sd_total);
  return [p1, u1, u2, u3, u4, p4];
}

function EclipseRows(year) {
  const start = StartOf(year);
  const end = StartOf(year + 1);
  const rows = [];
  for (let e = Astronomy.SearchLunarEclipse(start); e.peak.ut < end.ut;
       e = Astronomy.NextLunarEclipse(e.peak)) {
    rows.push({ut: e.peak.ut, cells: [year, 'lunar', e.kind, Tt(e.peak), ...ContactsOf(e), '', '']});
  }
  for (let e = Astronomy.SearchGlobalSolarEclipse(start); e.peak.ut < end.ut;
       e = Astronomy.NextGlobalSolarEclipse(e.peak)) {
    const place = e.latitude === undefined ? ['', '']
        : [e.latitude.toFixed(4), e.longitude.toFixed(4)];
    rows.push({ut: e.peak.ut,
               cells: [year, 'solar', e.kind, Tt(e.peak), '', '', '', '', '', '', ...place]});
  }
  return rows.sort((a, b) => a.ut - b.ut).map((row) => row.cells.join(','));
}

function LocalRows(year) {
  const start = StartOf(year);
  const end = StartOf(year + 1);
  const rows = [];
  for (const [latitude, longitude] of PLACES) {
    const observer = new Astronomy.Observer(latitude, longitude, 0);
    for (let e = Astronomy.SearchLocalSolarEclipse(start, observer); e.peak.time.ut < end.ut;
         e = Astronomy.NextLocalSolarEclipse(e.peak.time, observer)) {
      const cells = [year, latitude, longitude, e.kind];
      for (const event of [e.partial_begin, e.total_begin, e.peak, e.total_end, e.partial_end]) {
        cells.push(event ? Tt(event.time) : '', event ? event.altitude.toFixed(3) : '');
      }
      rows.push(cells.join(','));
    }
  }
  return rows;
}

function ApsisRows(year) {
  const start = StartOf(year);
  const end = StartOf(year + 1);
  const rows = [];
  for (let a = Astronomy.SearchLunarApsis(start); a.time.ut < end.ut;
       a = Astronomy.NextLunarApsis(a)) {
    rows.push([year, a.kind === Astronomy.ApsisKind.Pericenter ? 'perigee' : 'apogee', Tt(a.time),
               a.dist_km.toFixed(2)].join(','));
  }
  return rows;
}

function Provenance(what) {
  // The package exports no package.json; read it beside its main file.
  const main = require.resolve('astronomy-engine');
  const manifest = path.join(path.dirname(main), 'package.json');
  const version = JSON.parse(fs.readFileSync(manifest, 'utf8')).version;
  return [`# ${what} from astronomy-engine ${version} (npm), written by`,
          `# make-eclipses-reference.js (seed ${SEED}); see the script for the conventions.`];
}

function main() {
  const directory = process.argv[2] || '.';
  const years = Years();
  const eclipses = [
    ...Provenance('Eclipses'),
    '# Times are Julian days of TT; contacts are the peak less and plus the semi-durations;',
    '# latitude and longitude only for a central solar eclipse, degrees north and east.',
    'year,eclipse,kind,greatest,p1,u1,u2,u3,u4,p4,latitude,longitude',
  ];
  const local = [
    ...Provenance('Local solar eclipses'),
    '# Degrees north and east, at sea level; times are Julian days of TT; each altitude is',
    '# the Sun\'s centre with refraction, degrees, at the instant before it.',
    'year,latitude,longitude,kind,c1,c1_altitude,c2,c2_altitude,greatest,greatest_altitude,' +
        'c3,c3_altitude,c4,c4_altitude',
  ];
  const apsides = [
    ...Provenance('Lunar apsides'),
    '# Times are Julian days of TT; the geometric geocentric distance in km.',
    'year,apsis,time,distance_km',
  ];
  for (const year of years) {
    eclipses.push(...EclipseRows(year));
    local.push(...LocalRows(year));
    apsides.push(...ApsisRows(year));
  }
  fs.writeFileSync(path.join(directory, 'local-solar-eclipses-reference.csv'),
                   local.join('\n') + '\n');
  fs.writeFileSync(path.join(directory, 'eclipses-reference.csv'), eclipses.join('\n') + '\n');
  fs.writeFileSync(path.join(directory, 'apsides-reference.csv'), apsides.join('\n') + '\n');
}

main();
