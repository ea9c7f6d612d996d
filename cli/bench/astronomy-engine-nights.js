#!/usr/bin/env node
// The work of quelin --dark done by astronomy-engine, with the searches of
// the nights' reference generator (nights-peers.js), for the benchmark that
// sets the two side by side: for each day of a month, the night from its
// first upper transit of the Sun to the next, the lower transit, the Sun's
// crossings of the horizon and the twilights' depths, the Moon's rises and
// sets and its lit part at the lower transit.
//   astronomy-engine-nights.js LAT LON YEAR MONTH REPEAT
//       prints the process time of one repetition of the month, in seconds
'use strict';

const path = require('path');
const Astronomy = require('astronomy-engine');
const {night} = require(path.join(__dirname, '..', '..', 'ephemeris', 'precise', 'tests', 'data',
                                  'nights-peers.js'));

function MonthOfNights(latitude, longitude, year, month) {
  const days = new Date(Date.UTC(year, month, 0)).getUTCDate();
  for (let day = 1; day <= days; ++day) {
    const date = new Date(0);
    date.setUTCFullYear(year, month - 1, day);
    night(latitude, longitude, Astronomy.MakeTime(date), true);
  }
}

const [latitude, longitude, year, month, repeatText] = process.argv.slice(2).map(Number);
const repeat = Math.max(1, repeatText || 1);
const before = process.cpuUsage();
for (let i = 0; i < repeat; ++i) MonthOfNights(latitude, longitude, year, month);
const used = process.cpuUsage(before);
console.log(((used.user + used.system) / 1e6 / repeat).toFixed(6));
