// The npm half of make-nights-reference.py, and the work of the nights'
// benchmark: a night of astronomy-engine from one upper transit of the Sun
// to the next, with the Sun's crossings of the horizon and the twilights'
// depths in it and, when asked, the Moon's rises and sets.
// As a program (main) it reads one JSON request a line on standard input,
// {latitude, longitude, start_ut} with start_ut in days of UT from J2000,
// and writes the nights as JSON, times as Julian days of UT.
'use strict';

const Astronomy = require('astronomy-engine');

const JULIAN_DAY_OF_J2000 = 2451545.0;
const MINUTE = 1 / 1440;  // days
// By the columns of the program's CSV: the direction and the depth of the
// Sun's centre, or null for sunset and sunrise (the upper limb, 34').
const SUN_EVENTS = [
  ['sunset', -1, null], ['civil_dusk', -1, -6], ['nautical_dusk', -1, -12],
  ['astronomical_dusk', -1, -18], ['astronomical_dawn', +1, -18], ['nautical_dawn', +1, -12],
  ['civil_dawn', +1, -6], ['sunrise', +1, null],
];

// Every instant from one time to another at which find(after, limitDays) finds an event.
function eventsBetween(find, from, to) {
  const found = [];
  for (let t = from; t.ut < to.ut;) {
    const e = find(t, to.ut - t.ut);
    if (!e || e.ut >= to.ut) break;
    found.push(e);
    t = e.AddDays(MINUTE);
  }
  return found;
}

// The night from the first upper transit after start (an AstroTime).
function night(latitude, longitude, start, withMoon) {
  const o = new Astronomy.Observer(latitude, longitude, 0);
  const Sun = Astronomy.Body.Sun;
  const noon = Astronomy.SearchHourAngle(Sun, o, 0, start, +1).time;
  const next = Astronomy.SearchHourAngle(Sun, o, 0, noon.AddDays(MINUTE), +1).time;
  const midnight = Astronomy.SearchHourAngle(Sun, o, 12, noon, +1).time;
  const result = {noon, next_noon: next, midnight,
                  illuminated: 100 * Astronomy.Illumination(Astronomy.Body.Moon, midnight).phase_fraction};
  for (const [name, direction, depth] of SUN_EVENTS) {
    result[name] = eventsBetween(
        (t, limit) => depth === null ? Astronomy.SearchRiseSet(Sun, o, direction, t, limit)
                                     : Astronomy.SearchAltitude(Sun, o, direction, t, limit, depth),
        noon, next);
  }
  if (withMoon) {
    for (const [name, direction] of [['moonrise', +1], ['moonset', -1]]) {
      result[name] = eventsBetween(
          (t, limit) => Astronomy.SearchRiseSet(Astronomy.Body.Moon, o, direction, t, limit),
          noon, next);
    }
  }
  return result;
}

function julianDays(value) {
  if (Array.isArray(value)) return value.map(julianDays);
  return typeof value === 'number' ? value : value.ut + JULIAN_DAY_OF_J2000;
}

function main() {
  const lines = require('fs').readFileSync(0, 'utf8').split('\n').filter(l => l);
  const out = lines.map(line => {
    const q = JSON.parse(line);
    const found = night(q.latitude, q.longitude, Astronomy.MakeTime(q.start_ut), false);
    return Object.fromEntries(Object.entries(found).map(([k, v]) => [k, julianDays(v)]));
  });
  process.stdout.write(JSON.stringify(out));
}

module.exports = {night, main};
