// What `quelin --help` says.
#include "CommandLine.h"

namespace quelin {

const char* const kHelpText = R"(quelin - lunar age, phase, right ascension and declination;
the Moon's phases, its rise and set, eclipses, perigee and apogee;
a moon calendar to print, and the Moon's events for a calendar program

  quelin YEAR MONTH DAY TIME
      Prints the four results of that moment as the calculator window shows
      them, one per line: age (days, 28-day cycle), phase (illuminated
      percent), ra (right ascension, hours) and dec (declination, degrees).

  quelin --month YEAR MONTH
      Walks through the month hour by hour as the window's auto-time mode
      does: from day 1 hour 0 to hour 0 of the month's last day (day 28 for
      month 2, 30 for months 4, 6, 9 and 11, 31 otherwise). One row per hour
      with the columns day, time, age, phase, ra and dec.

  --precise
      With either form: the same four figures from a modern lunar and solar
      theory (ERFA) instead of the window's classic method. The date and time
      are Universal Time; ra and dec are the Moon's apparent geocentric place
      on the true equator and equinox of date; phase is the lit fraction of
      the disc from the phase angle; age is the Moon's elongation from the Sun
      in ecliptic longitude (0 to 360 degrees) divided by 12.857142, the same
      28-unit cycle as the window's age, so the figures compare one to one.
      In CSV, julian_day is the true Julian day (UT) of the date at 0 h and
      day_number the days (UT) from 1990 January 0.0.

  --compare
      With YEAR MONTH DAY TIME: the classic and the precise figures side by
      side, and how far the classic ones are off (classic minus precise): ra
      also in minutes of time, dec in minutes of arc, and the distance between
      the two positions on the sky in minutes of arc. With --csv one row with
      the classic_ and the precise_ columns.

  --csv
      Comma-separated values under the header
      year,month,day,time,julian_day,day_number,age,phase,right_ascension,declination
      with every number written to 17 significant digits.

  quelin --phases YEAR
      Every new moon, first quarter, full moon and last quarter of the year,
      in time order, with its date and time to the nearest minute. A phase
      is the instant at which the Moon's apparent geocentric ecliptic
      longitude minus the Sun's is 0, 90, 180 or 270 degrees, found from the
      precise positions. With --csv: the header phase,time, the phases new,
      first_quarter, full and last_quarter, and the time in ISO 8601 to the
      nearest second with its offset (2024-01-11T11:57:24Z).

  quelin --rise-set LAT LON YEAR MONTH DAY
      The moonrise, the Moon's transit and the moonset of that day, in time
      order, for the place at latitude LAT and longitude LON (degrees, north
      and east positive, such as 48.85 2.35 for Paris). The almanacs'
      conventions: rise and set are the instants the Moon's upper limb
      touches the horizon as seen from the place at sea level (the Moon's
      parallax applied), with 34 minutes of arc of refraction at the
      horizon; the transit is the Moon's passage over the place's meridian
      (shown "below the horizon" when the Moon is down then). An event that
      does not fall in the day is left out and said so: "no moonrise on this
      day", "no moonset on this day", "the Moon stays up all day", "the Moon
      stays down all day". With --csv: the header event,time and the rows
      rise, transit and set, times as for --phases.

  quelin --month --rise-set LAT LON YEAR MONTH
      The same for every day of the month, one line per day: day, rise,
      transit and set ("--" for an event the day has not). With --csv: the
      header day,rise,transit,set, an empty field for an event the day has
      not, and blank-separated times in the rare day that has two of one.
      A day the zone's clocks skipped (Pacific/Apia, 2011-12-30) did not
      happen: it has no row in CSV (the days go from 29 to 31) and is
      "skipped by the clocks" in the text. On a day the clocks change, the
      text table writes each time with its zone's abbreviation.

  quelin --eclipses YEAR
      Every eclipse of the Moon and of the Sun whose greatest instant falls
      in the year, in time order, one block each. A lunar eclipse gives its
      kind (penumbral, partial or total), the instant of greatest eclipse
      (the Moon's centre nearest the axis of the Earth's shadow), the
      penumbral and umbral magnitudes (the fraction of the Moon's diameter
      inside each shadow then) and the contacts that occur: P1 and P4 when
      the Moon enters and leaves the penumbra, U1 and U4 the umbra, U2 and
      U3 the beginning and end of totality. The shadow follows Danjon's
      rule: the Earth's radius enlarged by 1/85 for its atmosphere. A solar
      eclipse gives its kind (partial, annular, total, or hybrid: total
      along part of its path and annular along the rest), the instant of
      greatest eclipse (the axis of the Moon's shadow nearest the Earth's
      centre), and its magnitude at the point of greatest eclipse: where the
      axis meets the Earth, or, when it misses, the point nearest it, where
      the Sun is on the horizon. With --csv: the header
      eclipse,kind,greatest,penumbral_magnitude,umbral_magnitude,p1,u1,u2,
      u3,u4,p4,latitude,longitude (eclipse is lunar or solar; an empty cell
      for what does not apply), times as for --phases.

  --at LAT LON (with --eclipses)
      With --eclipses: for each lunar eclipse, whether the Moon is up at the
      place (its upper limb above the horizon, the rise and set convention
      of --rise-set) at greatest eclipse and at each contact. For each solar
      eclipse, the eclipse as the place sees it: partial, annular or total
      there and its magnitude, its greatest instant and its contacts C1 to
      C4 (the discs touching outside, then inside), and whether the Sun's
      upper limb is up at each; or that the Moon's shadow passes by. In CSV
      a last column visible with the instants seen, such as "p1 u1 greatest"
      or "c1 greatest c4".

  quelin --apsides YEAR
      Every perigee and apogee of the Moon in the year, in time order, with
      the Moon's distance centre to centre in km, and beside a perigee the
      full moon within 24 hours of it, if there is one (the "big full moon"),
      with its distance. An apsis is the instant the distance stops falling
      or rising. With --csv: the header apsis,time,distance_km,full_moon.

  quelin --at LAT LON YEAR MONTH DAY TIME
      Where the Moon stands for the place at latitude LAT and longitude LON
      (degrees, north and east positive, at sea level) at that moment, and
      how its disc looks, from the precise positions. TIME is in hours of
      the day, 0 to 24 (18.5 is 18:30), UT or with --tz the zone's civil
      time: where the clocks showed a time twice, the first; a time they
      skipped is refused. One line per figure with its unit:
      altitude: of the Moon's centre seen from the place (topocentric, its
      parallax applied) above the horizon, without refraction.
      apparent altitude: with the refraction of air at 1010 hPa and 10 C by
      Saemundsson's formula, R = 1.02' / tan(h + 10.3 / (h + 5.11)) (Meeus,
      Astronomical Algorithms, 16.4). Below the horizon refraction has no
      meaning: under the true altitude of -0.57 degrees, where the refracted
      centre reaches the horizon, it is held at its value there, 34.4
      minutes of arc, so the figure goes on without a step and is below
      zero exactly when the centre is below the horizon as seen.
      azimuth: from north through east, 0 to 360.
      distance: from the Earth's centre to the Moon's, in km.
      diameter: of the disc as seen from the place, in minutes of arc.
      illuminated: the lit percentage of the disc, the phase of --precise:
      (1 + cos i) / 2 of the phase angle i, the angle at the Moon between
      the Sun and the Earth's centre.
      bright limb angle: the position angle of the midpoint of the lit
      limb, from the north point of the disc (towards the celestial pole)
      through east, 0 to 360; parallactic angle: the position angle of the
      zenith at the Moon, -180 to 180, positive west of the meridian; both
      from the Moon's topocentric apparent place. The crescent's tilt as the
      place sees it is the bright limb angle minus the parallactic angle:
      the lit limb's angle from the top of the disc, counter-clockwise (the
      line "bright limb as seen"; 90 is lit on the left, 270 on the right).
      libration longitude and latitude: the selenographic longitude
      (positive towards Mare Crisium) and latitude of the point of the Moon
      nearest the Earth's centre, where that limb is turned towards us: the
      optical libration with the physical one, under 0.05 degrees, on top
      (Meeus, ch. 53), as the almanacs give it.
      The text ends "the Moon is below the horizon" when its upper limb is.
      With --csv: the header
      time,altitude,apparent_altitude,azimuth,distance_km,diameter_arcmin,illuminated,bright_limb_angle,parallactic_angle,libration_longitude,libration_latitude
      and one row: the time in ISO 8601 to the second with its offset, as
      for --phases, angles in degrees to 6 decimals, distance_km to 3,
      diameter_arcmin and illuminated (percent) to 4. The tilt as seen is
      bright_limb_angle minus parallactic_angle.

  quelin --calendar YEAR [MONTH] --output FILE
      A moon calendar to print: a page a month (a PDF of a YEAR holds all
      twelve after a page of the whole year; an SVG or PNG file one month,
      so a YEAR needs a FILE name with %m, which becomes each month's number:
      moon-%m.png). Each day shows the Moon as it looks at 21:00 of the
      clock (UT, or --tz), its lit part from the lit fraction and the bright
      limb's position angle, north up, and under it the lit percentage; the
      principal phases with their times to the minute; the eclipses at their
      greatest; perigee and apogee; a big full moon (within 24 hours of a
      perigee), a small one (of an apogee) and a month's second full moon,
      the blue moon. The year's page has each day's Moon, small, and under
      each month its phases and eclipses by day and time. A day the clocks
      skip is drawn without a Moon; on a day the clocks change each time has
      its zone's abbreviation.
      --at LAT LON   turns each Moon as it is seen from the place (the
                     bright-limb angle less the parallactic angle: the top of
                     the disc towards the zenith), adds the day's moonrise and
                     moonset, or "up all day" or "down all day", marks a Moon
                     under the horizon then, and says whether each eclipse is
                     seen there (a solar eclipse as the place sees it)
      --hour H[:MM]  the hour of the pictures, 0 to 23
      --lang LANG    the language of the pages: fr, de, es, it, pt, en, or a
                     locale's name such as pt_BR; without it, that of LC_ALL,
                     LC_TIME or LANG, English without any (another language
                     gives English pages, with a line saying so)
      --week monday | sunday
                     where the weeks start; without it, where the language's
                     locale starts them (Sunday for en_US or pt_BR), Monday
                     without a locale
      --paper letter US letter paper (a4 is the default)
      --dpi N        the resolution of a PNG, 50 to 1200 (150)
      --no-year-page a PDF of a YEAR without the year's page
      --ink-saving   the Moon's dark part drawn as an outline, not filled
      FILE ends in .pdf, .svg or .png, in any letter case. An existing file
      is replaced whole; a symbolic link stays, and the file it leads to is
      replaced.

  quelin --ics --phases YEAR
  quelin --ics --month --rise-set LAT LON YEAR MONTH
  quelin --ics --eclipses YEAR
  quelin --ics --apsides YEAR
      The same events as an iCalendar file (RFC 5545) to import into a
      calendar program, on standard output or into --output FILE.ics (any
      letter case; through a link as --calendar writes): one
      event per phase, rise, set, eclipse, perigee and apogee, in UTC at the
      minute the text forms print, an instant without end (a lunar eclipse
      lasts from its first contact to its last), shown as free time, with a
      UID made of its kind, its UT minute and, for a rise or set, the place
      (full-moon-2025-01-13T2227Z@quelin), the same in every file and zone,
      so that importing again or another month updates the events.

  --tz ZONE
      With --phases, --rise-set, --eclipses, --apsides, --calendar and --ics:
      days and years
      are those of the time zone ZONE, an IANA name such as Europe/Paris or
      America/New_York, from the system's time-zone database (a day when the
      clocks change has 23 or 25 hours), and every time is that zone's, with
      its offset. With --at: TIME is that zone's civil time.
      Without --tz, days, years and times are Universal Time (UT).

  Times of --phases, --rise-set, --eclipses and --apsides
      CSV gives each time to the nearest second, the text to the nearest
      minute of that second (half a minute goes up), as almanacs print
      them. An event belongs to the day and year of its time as written: a
      phase at 23:59:40 UT on 31 December is written 00:00 on 1 January in
      the text, so it is listed with the next year, and 23:59:40 in this
      year's CSV. An offset is written +hh:mm or -hh:mm (Z for UT), rounded
      to the minute where the zone kept local mean time with seconds, with
      the clock reading of that offset: the instant stays the same.

  quelin [--precise | --at LAT LON] [--tz ZONE] --table FROM TO STEP
      The --csv rows of YEAR MONTH DAY TIME (of --precise, or of --at for
      the place) for every instant from FROM to TO, TO included, one row
      per STEP in time order, under the same header; always CSV. FROM and
      TO are YYYY-MM-DD or YYYY-MM-DDTHH:MM, in UT or with --tz in the
      zone's civil time; STEP is a positive whole number and a unit:
      s, min, h or d (10min, 1h, 1d). Without --tz each row is, byte for byte,
      what quelin --csv [--precise | --at LAT LON] YEAR MONTH DAY TIME
      prints for its instant, TIME the hour of the day (as the classic and
      precise rows write it, to 17 significant digits). With --tz the steps
      are of elapsed time (a clock-change day has 23 or 25 hourly rows), and
      a first column local_time gives each instant in the zone with its
      offset; the other columns stay those of its UT. A time the zone's
      clocks showed twice is the first for FROM, the last for TO. The years
      are the window's, 1600 to 2050 (UT), and with --at those of the
      calendar forms, 1600 to 2200; at most 100000000 rows. The rows are
      made on every core and written in order as they are ready, in little
      memory whatever the span; on a terminal, standard error shows a
      progress bar for a table that takes more than a second. A reader that
      stops early (| head) ends it at once without a message: status 141,
      as from any program a closed pipe stops; a write that fails (a full
      disk) is reported, with exit status 1.

  --help
      Shows this text.

  --version
      Prints the package version.

  --
      Ends the options: every argument after it is a field, even one that
      begins with a minus sign.

The calendar arguments of the first two forms (YEAR MONTH DAY TIME and
--month YEAR MONTH) are read as the window reads its fields: a number in
full, with an optional sign, a point as the only decimal separator and an
optional exponent (1.99e3); leading blanks are skipped; anything else,
including a trailing blank, reads as 0. Fractions are allowed, and the
date must pass the calendar checks: year 1600 to 2050, month 1 to 12, day
1 to 31, time 0 to 24 hours, no 31st in months 4, 6, 9 and 11, at most 29
days in month 2 (in every year).

With --phases, --rise-set, --eclipses and --apsides, YEAR, MONTH and DAY
are whole numbers in digits and make a day of the Gregorian calendar (29
February in leap years only); the year is 1600 to 2200. These forms give
times to the minute, and that is what the years are chosen by: from 1600,
when telescopes began to time the Earth's rotation, to 2200, the clock
error Delta T (the Earth's rotation against uniform time) is known or
foreseen to within about a minute; outside them the lunar theory would
still hold, but a time to the minute would be a guess. LAT must be a
number from -90 to 90 and LON one from -180 to 180.

With --at, YEAR, MONTH and DAY are read the same way, over the same years,
and TIME is a plain number of hours from 0 to 24.

Exit status: 0 on success; 1 when a calendar check fails (each message on
its own line on standard error, in their fixed order), when a number is too
large to be held ("Floating point overflow"), when the date cannot be
computed, or when a latitude, longitude, day, time, time zone or a
calendar's option is refused (each message on its own line on standard
error), when a --table span is refused, or when the output or a file cannot
be written (a full disk: "quelin: cannot write the output" or "the table",
and the system's reason); 2 when the arguments fit no form of the command;
141 when the reader of the output closed it early.
)";

}  // namespace quelin
