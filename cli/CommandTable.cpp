#include "CommandTable.h"

#include <iterator>

namespace quelin {

namespace {

using Values = std::span<const std::string_view>;

constexpr OptionRow kOptions[] = {
    {"--csv", Option::Csv, "",
     "Comma-separated values instead of the text: a header line, then one row each, under the "
     "header each form names; numbers in full, and every time in ISO 8601 to the nearest second "
     "with its offset (2024-01-11T11:57:24Z, or 2024-01-11T12:57:24+01:00 with --tz "
     "Europe/Paris).",
     [](Values, CommandLine& line) { line.csv = true; }},

    {"--precise", Option::Precise, "",
     "With YEAR MONTH DAY TIME, --month YEAR MONTH or --table: the same four figures from a "
     "modern lunar and solar theory (ERFA) instead of the window's classic method. The date and "
     "time are Universal Time; ra and dec are the Moon's apparent geocentric place on the true "
     "equator and equinox of date; phase is the lit fraction of the disc from the phase angle; "
     "age is the Moon's elongation from the Sun in ecliptic longitude (0 to 360 degrees) divided "
     "by 12.857142, the same 28-unit cycle as the window's age, so the figures compare one to "
     "one. In CSV, julian_day is the true Julian day (UT) of the date at 0 h and day_number the "
     "days (UT) from 1990 January 0.0.",
     [](Values, CommandLine& line) { line.method = Method::Precise; }},

    {"--compare", Option::Compare, "",
     "With YEAR MONTH DAY TIME: the classic and the precise figures side by side, and how far "
     "the classic ones are off (classic minus precise): ra also in minutes of time, dec in "
     "minutes of arc, and the distance between the two positions on the sky in minutes of arc. "
     "With --csv one row with the classic_ and the precise_ columns.",
     [](Values, CommandLine& line) { line.method = Method::Compare; }},

    {"--tz", Option::Zone, "ZONE",
     "Days, years and times of the time zone ZONE, an IANA name such as Europe/Paris or "
     "America/New_York, from the system's time-zone database: a day is the zone's civil day (23 "
     "or 25 hours when the clocks change), and every time is written in the zone, with its "
     "offset. The TIME of --at and the span of --table are then the zone's civil times. Without "
     "--tz, days, years and times are Universal Time (UT).",
     [](Values values, CommandLine& line) { line.zone = values[0]; }},

    {"--at", Option::At, "LAT LON",
     "A place: latitude LAT and longitude LON in degrees, north and east positive (48.85 2.35 "
     "for Paris, 40.71 -74.01 for New York), at sea level. With YEAR MONTH DAY TIME, where the "
     "Moon stands for the place then; with --eclipses, each eclipse as the place sees it; with "
     "--table, those rows for every step; with --calendar, each Moon as the place sees it, with "
     "its rise and set; with --eclipse-path, the place on the map and its own eclipse.",
     [](Values values, CommandLine& line) {
       line.at = PlaceText{values[0], values[1]};
     }},

    {"--height", Option::Height, "METRES",
     "With --at and --eclipses or --eclipse-path: the place's height above sea level, -500 to "
     "9000 metres (0 unless told). A summit sees the Moon's shadow come and go a little sooner "
     "or later than the valley below it.",
     [](Values values, CommandLine& line) { line.height = values[0]; }},

    {"--ics", Option::Ics, "",
     "The events of --phases, --month --rise-set, --eclipses, --apsides or --dark as an "
     "iCalendar file."},

    {"--month", Option::Month, "",
     "A month: with YEAR MONTH alone, the hour-by-hour walk; with --rise-set, one line a day."},

    {"--phases", Option::Phases, "", "The principal phases of the Moon in a year."},

    {"--rise-set", Option::RiseSet, "",
     "The moonrise, the Moon's transit and the moonset at a place on a day, or with --month on "
     "every day of a month."},

    {"--eclipses", Option::Eclipses, "", "The eclipses of the Moon and of the Sun in a year."},

    {"--apsides", Option::Apsides, "", "The Moon's perigees and apogees in a year."},

    {"--dark", Option::Dark, "",
     "The nights an observer can use at a place, with the hours that are dark and moonless; "
     "with --calendar and --at, a bar in each day that shades them.",
     [](Values, CommandLine& line) { line.dark = true; }},

    {"--table", Option::Table, "", "The --csv rows of every step of a span."},

    {"--eclipse-path", Option::EclipsePath, "",
     "Where to stand for a total, annular or hybrid eclipse of the Sun: its path."},

    {"--calendar", Option::Calendar, "", "A moon calendar to print, a page a month."},

    {"--output", Option::Output, "FILE",
     "The file to write: the calendar's pages, the iCalendar file, or an eclipse's path (without "
     "it, standard output); its kind is told by its extension in any letter case (MOON.PDF, "
     "moon.Ics). An existing file is replaced whole, never left half written; through a symbolic "
     "link, the regular file it leads to is replaced and the link stays (a link to anything else "
     "is refused, with what it leads to); a file that cannot be written is refused with the "
     "system's reason.",
     [](Values values, CommandLine& line) { line.output = values[0]; }},

    {"--paper", Option::Paper, "a4|letter", "The calendar's paper: A4 (the default) or US letter.",
     [](Values values, CommandLine& line) { line.paper = values[0]; }},

    {"--week", Option::Week, "monday|sunday",
     "The first day of the calendar's weeks: Monday or Sunday. Without it, the day the "
     "language's locale starts them on (Sunday for en_US and pt_BR), and Monday without a "
     "locale.",
     [](Values values, CommandLine& line) { line.week = values[0]; }},

    {"--hour", Option::Hour, "H[:MM]",
     "The hour of the calendar's pictures, 0 to 23, with its minutes if need be (20:30), on the "
     "clock of --tz or UT: 21:00 unless told.",
     [](Values values, CommandLine& line) { line.hour = values[0]; }},

    {"--dpi", Option::Dpi, "N",
     "The resolution of a calendar's PNG file, 50 to 1200 dots an inch: 150 unless told.",
     [](Values values, CommandLine& line) { line.dpi = values[0]; }},

    {"--lang", Option::Lang, "CODE",
     "The language of the calendar's pages: fr, de, es, it, pt, en, or a locale's name such as "
     "pt_BR or de_AT.UTF-8. Without it, that of LC_ALL, LC_TIME or LANG, and English without "
     "any. The names of months and days come from Qt's own copy of the locale data (CLDR), so "
     "no system locale need be installed; the page's own words are carried for English, "
     "French, German, Spanish, Italian and Portuguese, and another language gives English "
     "pages with one line on standard error saying so.",
     [](Values values, CommandLine& line) { line.lang = values[0]; }},

    {"--no-year-page", Option::NoYearPage, "",
     "A calendar's PDF of a YEAR without its first page, the whole year on one page.",
     [](Values, CommandLine& line) { line.yearPage = false; }},

    {"--ink-saving", Option::InkSaving, "",
     "The calendar's Moons with their dark part drawn as an outline instead of a dark disc.",
     [](Values, CommandLine& line) { line.inkSaving = true; }},

    {"--horizon", Option::Horizon, "DEG",
     "With --dark: the apparent altitude of the horizon the Moon rises and sets over, -2 to 45 "
     "degrees (0 unless told): hills raise it, a sea seen from a height lowers it. It moves the "
     "Moon's rise and set only, the upper limb then touching that altitude with the refraction "
     "there (Bennett's, scaled to the almanacs' 34 minutes of arc at 0).",
     [](Values values, CommandLine& line) { line.horizon = values[0]; }},

    {"--twilight", Option::Twilight, "astronomical|nautical",
     "With --dark: what counts as dark, the Sun's centre 18 degrees (astronomical, the default) "
     "or 12 degrees (nautical) under the horizon. The columns keep their names; the windows, the "
     "total and the words follow it (\"no nautical night\").",
     [](Values values, CommandLine& line) { line.twilight = values[0]; }},

    {"--help", Option::Help, "", "Prints the forms, the options and the notes, and exits."},

    {"--version", Option::Version, "", "Prints the package version and exits."},

    {"--", Option::EndOfOptions, "",
     "Ends the options: every argument after it is a field, even one that begins with two minus "
     "signs. It may stand between an option and its values too: --at -- -33.87 151.21."},
};

// RowOf reads a row by its option's number.
static_assert(std::size(kOptions) == static_cast<std::size_t>(Option::Count));
static_assert([] {
  for (std::size_t i = 0; i < std::size(kOptions); ++i) {
    if (kOptions[i].option != static_cast<Option>(i)) return false;
  }
  return true;
}());

constexpr OptionSet kCalendarModifiers = Of(
    {Option::Zone, Option::At, Option::Dark, Option::Paper, Option::Week, Option::Hour, Option::Dpi,
     Option::Lang, Option::NoYearPage, Option::InkSaving, Option::Horizon, Option::Twilight});
constexpr OptionSet kIcsModifiers = Of({Option::Zone, Option::Output});
constexpr OptionSet kDarkModifiers =
    Of({Option::Csv, Option::Zone, Option::Horizon, Option::Twilight});
constexpr OptionSet kDarkIcsModifiers =
    Of({Option::Zone, Option::Output, Option::Horizon, Option::Twilight});

constexpr Example kMomentExamples[] = {
    {"1990 1 1 0", "age     3.60\nphase    15.43\nra    21.90\ndec   -11.99"},
    {"--compare 1990 1 1 0",
     "          classic  precise  difference\n"
     "age          3.60     3.60        0.00\n"
     "phase       15.43    15.50       -0.07\n"
     "ra          21.90    21.90        0.00 h =     0.09 min of time\n"
     "dec        -11.99   -11.84       -0.15 deg =    -9.29 arcmin\n"
     "position                          9.39 arcmin apart on the sky"},
};
constexpr Example kMonthExamples[] = {
    {"--month 2000 2",
     "day time      age    phase       ra      dec\n"
     "  1    0    24.10    17.98    17.39   -19.72\n"
     "  1    1    24.13    17.68    17.42   -19.78\n"
     "..."},
};
constexpr Example kPhasesExamples[] = {
    {"--phases 2024",
     "last quarter   2024-01-04 03:30 UT\n"
     "new moon       2024-01-11 11:57 UT\n"
     "first quarter  2024-01-18 03:53 UT\n"
     "..."},
    {"--csv --tz Europe/Paris --phases 2024",
     "phase,time\n"
     "last_quarter,2024-01-04T04:30:25+01:00\n"
     "..."},
};
constexpr Example kRiseSetExamples[] = {
    {"--tz Europe/Paris --rise-set 48.85 2.35 2024 1 11",
     "moonrise  09:17 CET\n"
     "transit   13:02 CET\n"
     "moonset   16:52 CET"},
};
constexpr Example kRiseSetMonthExamples[] = {
    {"--tz Europe/Paris --month --rise-set 48.85 2.35 2024 3",
     "Moonrise, transit and moonset at 48.85 N, 2.35 E in 2024-03, times in Europe/Paris\n"
     "day  rise       transit     set\n"
     "  1  00:03      04:50       09:26\n"
     "..."},
};
constexpr Example kEclipsesExamples[] = {
    {"--eclipses 2026",
     "Annular solar eclipse, greatest 2026-02-17 12:12 UT\n"
     "  magnitude 0.963 at 64.72 S, 86.75 E\n"
     "\n"
     "Total lunar eclipse, greatest 2026-03-03 11:34 UT\n"
     "  penumbral magnitude 2.184, umbral magnitude 1.151\n"
     "  P1        2026-03-03 08:44 UT  the Moon enters the penumbra\n"
     "  U1        2026-03-03 09:50 UT  the partial eclipse begins\n"
     "  U2        2026-03-03 11:04 UT  the total eclipse begins\n"
     "  greatest  2026-03-03 11:34 UT\n"
     "  U3        2026-03-03 12:03 UT  the total eclipse ends\n"
     "  U4        2026-03-03 13:17 UT  the partial eclipse ends\n"
     "  P4        2026-03-03 14:23 UT  the Moon leaves the penumbra\n"
     "..."},
};
constexpr Example kEclipsePathExamples[] = {
    {"--eclipse-path 2027-08-02",
     "{\"type\":\"FeatureCollection\",\"name\":\"Total solar eclipse of 2027-08-02\","
     "\"features\":[\n"
     "..."},
    {"--eclipse-path 2025-03-29",
     "the eclipse of the Sun of 2025-03-29 is partial: it has no path of totality or annularity",
     1},
};
constexpr Example kApsidesExamples[] = {
    {"--apsides 2026",
     "perigee  2026-01-01 21:45 UT  360350 km\n"
     "apogee   2026-01-13 20:47 UT  405436 km\n"
     "..."},
};
constexpr Example kSightExamples[] = {
    {"--at 48.85 2.35 2024 1 14 18",
     "time                2024-01-14 18:00 UT\n"
     "altitude               17.41 degrees (no refraction)\n"
     "apparent altitude      17.46 degrees (refraction at 1010 hPa and 10 C)\n"
     "azimuth               226.17 degrees (from north through east)\n"
     "distance              363499 km (centre to centre)\n"
     "diameter               33.04 arcmin (seen from here)\n"
     "illuminated            14.69 percent\n"
     "bright limb angle     251.80 degrees (from the north point of the disc through east)\n"
     "parallactic angle      29.04 degrees\n"
     "bright limb as seen   222.76 degrees (from the top of the disc, counter-clockwise)\n"
     "libration longitude     1.79 degrees\n"
     "libration latitude      4.30 degrees"},
};
constexpr Example kTableExamples[] = {
    {"--precise --table 2024-02-28 2024-02-28T01:00 1h",
     "year,month,day,time,julian_day,day_number,age,phase,right_ascension,declination\n"
     "2024,2,28,0,2460368.5,12477,16.926802796532655,89.649023055512927,13.013137324835201,"
     "-6.5372802016275795\n"
     "2024,2,28,1,2460368.5,12477.041666666666,16.962002641857278,89.40764661956058,"
     "13.042627930155707,-6.768409832968171"},
};

constexpr Example kDarkExamples[] = {
    {"--tz Europe/Paris --dark 48.85 2.35 2024 3 9",
     "The night of 2024-03-09 at 48.85° N, 2.35° E, times in Europe/Paris\n"
     "dark: the Sun 18° or more under the horizon; moonless: the Moon's upper limb under the "
     "horizon\n"
     "               twilight ends                            twilight begins\n"
     "night  sunset  civil  naut.  astro.  moonrise  moonset  astro.  naut.  civil  sunrise  lit  "
     "dark, moonless      length\n"
     "    9  18:47   19:19  19:55  20:33   07:31     17:38    05:28   06:06  06:42  07:14     0%  "
     "20:33-05:28     8 h 55 min\n"
     "moonless astronomical darkness in the night of 2024-03-09: 8 h 55 min"},
};

const FormRow kForms[] = {
    {Request::Moment,
     {},
     Of({Option::Csv, Option::Precise, Option::Compare}),
     "YEAR MONTH DAY TIME",
     "",
     "The four results of that moment as the calculator window shows them, one per line: age "
     "(days, 28-day cycle), phase (illuminated percent), ra (right ascension, hours) and dec "
     "(declination, degrees). With --csv one row under the header\n"
     "\n"
     "    year,month,day,time,julian_day,day_number,age,phase,right_ascension,declination\n"
     "\n"
     "with every number written to 17 significant digits.",
     kMomentExamples},
    {Request::Month, Of({Option::Month}), Of({Option::Csv, Option::Precise}), "YEAR MONTH", "",
     "Walks through the month hour by hour as the window's auto-time mode does: from day 1 hour "
     "0 to hour 0 of the month's last day (day 28 for month 2, 30 for months 4, 6, 9 and 11, 31 "
     "otherwise). One row per hour with the columns day, time, age, phase, ra and dec; with "
     "--csv, the rows of YEAR MONTH DAY TIME.",
     kMonthExamples},
    {Request::Phases, Of({Option::Phases}), Of({Option::Csv, Option::Zone}), "YEAR", "",
     "Every new moon, first quarter, full moon and last quarter of the year, in time order, with "
     "its date and time to the nearest minute. A phase is the instant at which the Moon's "
     "apparent geocentric ecliptic longitude minus the Sun's is 0, 90, 180 or 270 degrees, found "
     "from the precise positions. With --csv: the header phase,time, the phases new, "
     "first_quarter, full and last_quarter, and the time to the nearest second.",
     kPhasesExamples},
    {Request::RiseSet, Of({Option::RiseSet}), Of({Option::Csv, Option::Zone}),
     "LAT LON YEAR MONTH DAY", "",
     "The moonrise, the Moon's transit and the moonset of that day, in time order, for the place "
     "at latitude LAT and longitude LON (degrees, north and east positive, such as 48.85 2.35 "
     "for Paris). The almanacs' conventions: rise and set are the instants the Moon's upper limb "
     "touches the horizon as seen from the place at sea level (the Moon's parallax applied), "
     "with 34 minutes of arc of refraction at the horizon; the transit is the Moon's passage "
     "over the place's meridian (shown \"below the horizon\" when the Moon is down then). An "
     "event that does not fall in the day is left out and said so: \"no moonrise on this day\", "
     "\"no moonset on this day\", \"the Moon stays up all day\", \"the Moon stays down all "
     "day\". With --csv: the header event,time and the rows rise, transit and set.",
     kRiseSetExamples},
    {Request::RiseSetMonth, Of({Option::Month, Option::RiseSet}), Of({Option::Csv, Option::Zone}),
     "LAT LON YEAR MONTH", "",
     "The same for every day of the month, one line per day: day, rise, transit and set (\"--\" "
     "for an event the day has not). With --csv: the header day,rise,transit,set, an empty field "
     "for an event the day has not, and blank-separated times in the rare day that has two of "
     "one. A day the zone's clocks skipped (Pacific/Apia, 2011-12-30) did not happen: it has no "
     "row in CSV (the days go from 29 to 31) and is \"skipped by the clocks\" in the text. On a "
     "day the clocks change, the text table writes each time with its zone's abbreviation.",
     kRiseSetMonthExamples},
    {Request::Eclipses, Of({Option::Eclipses}),
     Of({Option::Csv, Option::Zone, Option::At, Option::Height}), "YEAR", "",
     "Every eclipse of the Moon and of the Sun whose greatest instant falls in the year, in time "
     "order, one block each. A lunar eclipse gives its kind (penumbral, partial or total), the "
     "instant of greatest eclipse (the Moon's centre nearest the axis of the Earth's shadow), "
     "the penumbral and umbral magnitudes (the fraction of the Moon's diameter inside each "
     "shadow then) and the contacts that occur: P1 and P4 when the Moon enters and leaves the "
     "penumbra, U1 and U4 the umbra, U2 and U3 the beginning and end of totality. The shadow "
     "follows Danjon's rule: the Earth's radius enlarged by 1/85 for its atmosphere. A solar "
     "eclipse gives its kind (partial, annular, total, or hybrid: total along part of its path "
     "and annular along the rest), the instant of greatest eclipse (the axis of the Moon's "
     "shadow nearest the Earth's centre), and its magnitude at the point of greatest eclipse: "
     "where the axis meets the Earth, or, when it misses, the point nearest it, where the Sun is "
     "on the horizon. The magnitude is the catalogues': for a central eclipse the ratio of the "
     "Moon's apparent diameter to the Sun's there, for one whose axis misses the Earth the "
     "fraction of the Sun's diameter covered at the point nearest the axis (above 1 where the "
     "umbra reaches the ground).\n"
     "\n"
     "With --at LAT LON: for each lunar eclipse, whether the Moon is up at the place (its upper "
     "limb above the horizon, the rise and set convention of --rise-set) at greatest eclipse and "
     "at each contact. For each solar eclipse, the eclipse as the place sees it: partial, "
     "annular or total there, its magnitude (the fraction of the Sun's diameter the Moon covers, "
     "above 1 in a total eclipse) and obscuration (the fraction of the Sun's disc covered), how "
     "long the Sun is wholly covered or a ring (\"total for 6 min 20 s\"), its greatest instant "
     "and its contacts C1 to C4 (the discs touching outside, then inside; C2 and C3 to the "
     "second), whether the Sun's upper limb is up at each, and the Sun's altitude (with "
     "refraction, as the apparent altitude of --at) and azimuth at greatest eclipse; or that the "
     "Moon's shadow passes by. The Moon's limb is taken at its valleys for totality (0.2722810 "
     "Earth radii, as the eclipse canons take it), so the durations are theirs.\n"
     "\n"
     "With --csv: the header\n"
     "\n"
     "    eclipse,kind,greatest,penumbral_magnitude,umbral_magnitude,p1,u1,u2,u3,u4,p4,latitude,"
     "longitude,magnitude,obscuration,gamma\n"
     "\n"
     "(eclipse is lunar or solar; an empty field for what does not apply): for a solar eclipse "
     "the magnitude, the obscuration there, and gamma, the axis's least distance from the "
     "Earth's centre in equatorial radii of the Earth, negative south of it. With --at the "
     "columns\n"
     "\n"
     "    visible,local_kind,local_magnitude,local_obscuration,c1,c2,greatest_local,c3,c4,"
     "duration_s,sun_altitude,sun_azimuth\n"
     "\n"
     "follow: visible the instants seen, such as \"p1 u1 greatest\" or \"c1 greatest c4\"; "
     "then, for a solar eclipse the place sees, its kind there, magnitude and obscuration, the "
     "times to the second, duration_s to a tenth of a second, the Sun's altitude and azimuth in "
     "degrees.",
     kEclipsesExamples},
    {Request::Apsides, Of({Option::Apsides}), Of({Option::Csv, Option::Zone}), "YEAR", "",
     "Every perigee and apogee of the Moon in the year, in time order, with the Moon's distance "
     "centre to centre in km, and beside a perigee the full moon within 24 hours of it, if there "
     "is one (the \"big full moon\"), with its distance. An apsis is the instant the distance "
     "stops falling or rising. With --csv: the header apsis,time,distance_km,full_moon.",
     kApsidesExamples},
    {Request::Sight, Of({Option::At}), Of({Option::Csv, Option::Zone}), "YEAR MONTH DAY TIME", "",
     "Where the Moon stands for the place at latitude LAT and longitude LON (degrees, north and "
     "east positive, at sea level) at that moment, and how its disc looks, from the precise "
     "positions. TIME is in hours of the day, 0 to 24 (18.5 is 18:30), UT or with --tz the "
     "zone's civil time: where the clocks showed a time twice, the first; a time they skipped is "
     "refused. One line per figure with its unit:\n"
     "\n"
     "- altitude: of the Moon's centre seen from the place (topocentric, its parallax applied) "
     "above the horizon, without refraction.\n"
     "- apparent altitude: with the refraction of air at 1010 hPa and 10 C by Saemundsson's "
     "formula, R = 1.02' / tan(h + 10.3 / (h + 5.11)) (Meeus, Astronomical Algorithms, 16.4). "
     "Below the horizon refraction has no meaning: under the true altitude of -0.57 degrees, "
     "where the refracted centre reaches the horizon, it is held at its value there, 34.4 "
     "minutes of arc, so the figure goes on without a step and is below zero exactly when the "
     "centre is below the horizon as seen.\n"
     "- azimuth: from north through east, 0 to 360.\n"
     "- distance: from the Earth's centre to the Moon's, in km.\n"
     "- diameter: of the disc as seen from the place, in minutes of arc.\n"
     "- illuminated: the lit percentage of the disc, the phase of --precise: (1 + cos i) / 2 of "
     "the phase angle i, the angle at the Moon between the Sun and the Earth's centre.\n"
     "- bright limb angle: the position angle of the midpoint of the lit limb, from the north "
     "point of the disc (towards the celestial pole) through east, 0 to 360.\n"
     "- parallactic angle: the position angle of the zenith at the Moon, -180 to 180, positive "
     "west of the meridian; both angles from the Moon's topocentric apparent place.\n"
     "- bright limb as seen: the crescent's tilt as the place sees it, the bright limb angle "
     "minus the parallactic angle: the lit limb's angle from the top of the disc, "
     "counter-clockwise (90 is lit on the left, 270 on the right).\n"
     "- libration longitude and latitude: the selenographic longitude (positive towards Mare "
     "Crisium) and latitude of the point of the Moon nearest the Earth's centre, where that limb "
     "is turned towards us: the optical libration with the physical one, under 0.05 degrees, on "
     "top (Meeus, ch. 53), as the almanacs give it.\n"
     "\n"
     "The text ends \"the Moon is below the horizon\" when its upper limb is. With --csv: the "
     "header\n"
     "\n"
     "    time,altitude,apparent_altitude,azimuth,distance_km,diameter_arcmin,illuminated,"
     "bright_limb_angle,parallactic_angle,libration_longitude,libration_latitude\n"
     "\n"
     "and one row: angles in degrees to 6 decimals, distance_km to 3, diameter_arcmin and "
     "illuminated (percent) to 4. The tilt as seen is bright_limb_angle minus "
     "parallactic_angle.",
     kSightExamples},
    {Request::DarkMonth, Of({Option::Dark}), kDarkModifiers, "LAT LON YEAR MONTH", "",
     "The nights an observer of faint objects can use at the place, one line per night of the "
     "month, or of the DAY. A night runs from the Sun's upper transit (local noon) to the next "
     "and is dated by the day its noon is written in, in UT or the zone of --tz; it holds the "
     "events written from its noon up to the next. Each line: sunset, the end of the civil, "
     "nautical and astronomical twilights (the Sun's centre 6, 12 and 18 degrees under the "
     "horizon, without refraction), moonrise and moonset, the start of the three twilights, "
     "sunrise (the upper limb on the horizon with 34 minutes of arc of refraction, as for the "
     "Moon), the Moon's lit percentage at the Sun's lower transit (solar midnight), and the dark "
     "moonless windows, the Sun 18 degrees or more down and the Moon's upper limb under the "
     "horizon, with their length. The notes say \"polar day\" and \"polar night\", and for "
     "each stretch of the dark the Moon lights how high it stands in its middle; a night the Sun "
     "never gets 18 degrees down has \"no astronomical night\". The text ends with the total of "
     "moonless dark hours. The Moon's times are those of --rise-set to the second. Where noon "
     "falls at the clock's midnight (UT near the date line) a day may have two nights or none, "
     "and says so; a day the clocks skipped is \"skipped by the clocks\".\n"
     "\n"
     "With --csv: the header\n"
     "\n"
     "    night,sunset,civil_dusk,nautical_dusk,astronomical_dusk,moonrise,moonset,"
     "astronomical_dawn,nautical_dawn,civil_dawn,sunrise,illuminated,dark_moonless_start,"
     "dark_moonless_end,dark_moonless_minutes\n"
     "\n"
     "and one row per night: the night's date, times blank-separated where a night has two, "
     "empty where it has none, illuminated (percent) to 4 decimals, and the windows' length in "
     "whole minutes.",
     kDarkExamples},
    {Request::DarkNight, Of({Option::Dark}), kDarkModifiers, "LAT LON YEAR MONTH DAY", "", ""},
    {Request::Table, Of({Option::Table}),
     // Always CSV: --csv is allowed and changes nothing.
     Of({Option::Csv, Option::Precise, Option::Zone, Option::At}), "FROM TO STEP", "",
     "The --csv rows of YEAR MONTH DAY TIME (of --precise, or of --at for the place) for every "
     "instant from FROM to TO, TO included, one row per STEP in time order, under the same "
     "header; always CSV. FROM and TO are YYYY-MM-DD or YYYY-MM-DDTHH:MM, in UT or with --tz in "
     "the zone's civil time; STEP is a positive whole number and a unit: s, min, h or d (10min, "
     "1h, 1d). Without --tz each row is, byte for byte, what quelin --csv YEAR MONTH DAY TIME "
     "prints for its instant (with --precise or --at LAT LON as given), TIME the hour of the "
     "day, as the classic and precise rows write it, to 17 significant digits. With --tz the "
     "steps are of elapsed time (a clock-change day has 23 or 25 hourly rows), and a first "
     "column local_time gives each instant in the zone with its offset; the other columns stay "
     "those of its UT. A time the zone's clocks showed twice is the first for FROM, the last for "
     "TO.\n"
     "\n"
     "The years are the window's, 1600 to 2050 (UT), and with --at those of the calendar forms, "
     "1600 to 2200; at most 100000000 rows. The rows are made on every core and written in "
     "order as they are ready, in little memory whatever the span; on a terminal, standard "
     "error shows a progress bar for a table that takes more than a second. A reader that stops "
     "early (| head) ends it at once without a message: status 141, as from any program a "
     "closed pipe stops; Ctrl+C (SIGINT) ends it after the last whole row: status 130; a write "
     "that fails (a full disk) is reported, with exit status 1.",
     kTableExamples},
    {Request::EclipsePath, Of({Option::EclipsePath}),
     Of({Option::At, Option::Height, Option::Output}), "DATE", "",
     "Where to stand: the path of the total, annular or hybrid eclipse of the Sun whose greatest "
     "instant falls on DATE (YYYY-MM-DD, UT), as GeoJSON (RFC 7946) on standard output or into "
     "--output FILE.geojson (or .json): a FeatureCollection whose features say what they are in "
     "properties.name: \"central line\", \"northern limit\" and \"southern limit\" of the "
     "umbral (antumbral) path, \"path\" (the area between them, its outer ring "
     "counter-clockwise), \"northern limit of the partial eclipse\" and \"southern limit of the "
     "partial eclipse\", \"greatest eclipse\" and \"greatest duration\" (points with time, "
     "duration_s, width_km and sun_altitude, the magnitude for the first), a \"central point\" "
     "for each minute of UT on the central line with the same, and with --at a \"place\" with "
     "what it sees: kind, magnitude, obscuration, C1 to C4 and greatest eclipse, duration_s, the "
     "Sun's altitude and azimuth. Times are UT to the second; positions [longitude, latitude] in "
     "degrees. A line or the path that crosses the antimeridian is cut there into a "
     "MultiLineString or MultiPolygon; a path around a pole runs along the antimeridian to it.\n"
     "\n"
     "The limits are the places that see the total or annular eclipse for an instant, at sea "
     "level, with the Moon's limb at its valleys (0.2722810 Earth radii) as the eclipse canons "
     "take it, so that widths and durations are theirs; the ends of the path on the Earth's limb "
     "(sunrise and sunset) are closed straight across. An eclipse whose axis misses the Earth "
     "has no central line, and only the limit that reaches the ground. A partial eclipse has no "
     "path and is refused; a day without a solar eclipse names the nearest.\n"
     "\n"
     "FILE.kml: the same as KML for globe viewers. FILE.svg or FILE.png: a map, drawn by the "
     "program quelin-map beside quelin or in ../libexec/quelin: the Earth as seen from above the "
     "point of greatest eclipse, with its coastlines (GSHHG, Debian's gmt-gshhg-low), a "
     "graticule every 15 degrees, the limits of the partial eclipse, the path with its limits "
     "and central line, the point of greatest eclipse and the place of --at.",
     kEclipsePathExamples},
    {Request::CalendarYear, Of({Option::Calendar, Option::Output}), kCalendarModifiers, "YEAR",
     kCalendarProgram,
     "A moon calendar to print, a page a month: a PDF of a YEAR holds all twelve after a page "
     "of the whole year, an SVG or PNG file one month, so a YEAR needs a FILE name with %m, "
     "which becomes each month's number (moon-%m.png). FILE ends in .pdf, .svg or .png; PDF and "
     "SVG keep their text as text. Each day shows the Moon as it looks at the hour of --hour "
     "(21:00 unless told) on the clock of --tz or UT, its lit part from the lit fraction and the "
     "bright limb's position angle, north up, and under it the lit percentage; the principal "
     "phases with their times to the minute; the eclipses at their greatest; perigee and "
     "apogee; a big full moon (within 24 hours of a perigee, the rule of --apsides), a small one "
     "(of an apogee) and a month's second full moon, the blue moon; a title, and a footer "
     "saying the hour and the method and explaining the marks. A day the clocks skip is drawn "
     "without a Moon; on a day the clocks change, each time has its zone's abbreviation. The "
     "year's page has each day's Moon, small, a row a month, and under each month its phases "
     "and eclipses with their day and time.\n"
     "\n"
     "With --at LAT LON each Moon is turned as the place sees it (the bright-limb angle less the "
     "parallactic angle: the top of the disc towards the zenith), each day shows its moonrise "
     "and moonset, or that the Moon stays up or down all day, a Moon under the horizon at that "
     "hour is marked, and each eclipse says whether it is seen there (a solar eclipse as the "
     "place sees it). With --at and --dark a bar in each day shades its night from noon to noon "
     "as --dark reckons it: the dark hours grey, the moonless ones dark blue, a tick at "
     "midnight; --horizon and --twilight as for --dark, the day's moonrise and moonset then over "
     "that horizon. The pages are in the language of --lang or the locale. The drawing is done "
     "by the program quelin-calendar, beside quelin or in ../libexec/quelin."},
    {Request::CalendarMonth, Of({Option::Calendar, Option::Output}), kCalendarModifiers,
     "YEAR MONTH", kCalendarProgram, ""},
    {Request::PhasesIcs, Of({Option::Ics, Option::Phases}), kIcsModifiers, "YEAR", kIcsProgram,
     "The same events as an iCalendar file (RFC 5545) to import into a calendar program, on "
     "standard output or into --output FILE: one event per phase, rise, set, eclipse, perigee "
     "and apogee, and moonless dark window of --dark, in UTC at the minute the text forms print. "
     "Each is an instant, a start without an end, but a lunar eclipse, which lasts from its "
     "first contact to its last, and a dark window, from its start to its end; all show as free "
     "time. A UID is made of the kind of event, its minute in UT and, for a rise, a set or a "
     "window, the place to two decimals (full-moon-2025-01-13T2227Z@quelin), the same in every "
     "file, month and zone, so that importing the file again, or another month, updates the "
     "events instead of adding them twice. Written by the program quelin-ics, beside quelin or "
     "in ../libexec/quelin."},
    {Request::RiseSetMonthIcs, Of({Option::Ics, Option::Month, Option::RiseSet}), kIcsModifiers,
     "LAT LON YEAR MONTH", kIcsProgram, ""},
    {Request::EclipsesIcs, Of({Option::Ics, Option::Eclipses}), kIcsModifiers, "YEAR", kIcsProgram,
     ""},
    {Request::ApsidesIcs, Of({Option::Ics, Option::Apsides}), kIcsModifiers, "YEAR", kIcsProgram,
     ""},
    {Request::DarkMonthIcs, Of({Option::Ics, Option::Dark}), kDarkIcsModifiers,
     "LAT LON YEAR MONTH", kIcsProgram, ""},
    {Request::DarkNightIcs, Of({Option::Ics, Option::Dark}), kDarkIcsModifiers,
     "LAT LON YEAR MONTH DAY", kIcsProgram, ""},
};

constexpr OptionSet kExclusive[] = {Of({Option::Precise, Option::Compare}),
                                    Of({Option::Precise, Option::At})};
constexpr OptionNeed kNeeds[] = {{Option::Height, Option::At}};

constexpr Example kRefusals[] = {
    {"1500 1 1 0", "the year must be between 1600 and 2050", 1},
    {"2024 2 30 0", "29 days max in Feb. if it is a leap yr.)", 1},
    {"1e39 1 1 0", "Floating point overflow", 1},
    {"--rise-set 95 2.35 2024 1 11",
     "the latitude must be a number from -90 to 90 (degrees, north positive), not \"95\"", 1},
    {"--phases 20x4", "the year must be a whole number, not \"20x4\"", 1},
    {"--phases 2201", "the year must be between 1600 and 2200, not \"2201\"", 1},
    {"--rise-set 48.85 2.35 2023 2 29", "February 29 is not a day of 2023, which is no leap year",
     1},
    {"--tz Europe/Pariss --phases 2024",
     "unknown time zone \"Europe/Pariss\": give an IANA name such as Europe/Paris or "
     "America/New_York",
     1},
    {"--tz Pacific/Apia --rise-set -13.83 -171.76 2011 12 30",
     "this day did not happen in Pacific/Apia: its clocks skipped it", 1},
    {"--horizon 50 --dark 48.85 2.35 2024 3",
     "the horizon must be a number from -2 to 45 (degrees of altitude: hills raise it, a sea seen "
     "from a height lowers it), not \"50\"",
     1},
    {"--table 2024-03-01 2024-02-28 1h",
     "the table's start \"2024-03-01\" is after its end \"2024-02-28\"", 1},
    {"--table 2024-03-01 2024-03-02 0min",
     "the step must be a positive whole number with a unit s, min, h or d (10min, 1h, 1d), not "
     "\"0min\"",
     1},
};

constexpr ReferenceNote kNotes[] = {
    {"Reading the arguments",
     "The fields of YEAR MONTH DAY TIME and of --month YEAR MONTH are read as the window reads "
     "its fields: a number in full, with an optional sign, a point as the only decimal separator "
     "and an optional exponent (1.99e3); leading blanks are skipped; anything else, including a "
     "trailing blank, reads as 0. Fractions are allowed, and the date must pass the calendar "
     "checks: year 1600 to 2050, month 1 to 12, day 1 to 31, time 0 to 24 hours, no 31st in "
     "months 4, 6, 9 and 11, at most 29 days in month 2 (in every year).\n"
     "\n"
     "With --phases, --rise-set, --dark, --eclipses, --apsides, --at and --calendar, YEAR, MONTH "
     "and DAY "
     "are whole numbers in digits and make a day of the Gregorian calendar (29 February in leap "
     "years only); the year is 1600 to 2200. These forms give times to the minute, and that is "
     "what the years are chosen by: from 1600, when telescopes began to time the Earth's "
     "rotation, to 2200, the clock error Delta T (the Earth's rotation against uniform time) is "
     "known or foreseen to within about a minute; outside them the lunar theory would still "
     "hold, but a time to the minute would be a guess. LAT must be a number from -90 to 90 and "
     "LON one from -180 to 180, and with --at, TIME is a number of hours from 0 to 24, each a "
     "plain one: digits with an optional sign and decimal point, no exponent. The dates of "
     "--table and --eclipse-path are YYYY-MM-DD to the digit."},
    {"Times",
     "CSV gives each time to the nearest second, the text to the nearest minute of that second "
     "(half a minute goes up), as almanacs print them: the new moon of the eclipse of "
     "2024-04-08 is 18:21 in the text and 18:20:58 in CSV. An event belongs to the day and year "
     "of its time as written: a phase at 23:59:40 UT on 31 December is written 00:00 on 1 "
     "January in the text, so it is listed with the next year, and 23:59:40 in this year's CSV. "
     "An offset is written +hh:mm or -hh:mm (Z for UT), rounded to the minute where the zone "
     "kept local mean time with seconds, with the clock reading of that offset: the instant "
     "stays the same."},
    {"Exit status",
     "0 on success; 1 when a calendar check fails (each message on its own line on standard "
     "error, in their fixed order), when a number is too large to be held (\"Floating point "
     "overflow\"), when the date cannot be computed, or when a latitude, longitude, day, time, "
     "time zone or a calendar's option is refused (each message on its own line on standard "
     "error), when a --table span is refused, or when the output or a file cannot be written (a "
     "full disk: \"quelin: cannot write the output\" or \"the table\", and the system's "
     "reason); 2 when the arguments fit no form of the command; 130 when Ctrl+C stopped a "
     "--table; 141 when the reader of the output closed it early. A refusal prints nothing on "
     "standard output, and each message "
     "names what is wrong as typed.",
     kRefusals},
};

}  // namespace

std::span<const OptionRow> Options() {
  return kOptions;
}

std::span<const FormRow> Forms() {
  return kForms;
}

std::span<const OptionSet> ExclusiveOptions() {
  return kExclusive;
}

std::span<const OptionNeed> OptionNeeds() {
  return kNeeds;
}

std::span<const ReferenceNote> Notes() {
  return kNotes;
}

std::string_view CommandSummary() {
  return "lunar age, phase, right ascension and declination; the Moon's phases, its rise and "
         "set, eclipses, perigee and apogee, where it stands; a moon calendar to print, and the "
         "Moon's events for a calendar program";
}

std::string_view CommandIntroduction() {
  return "quelin computes on the command line what the lunar calculator window QUELIN4 shows, "
         "by the window's classic method or a modern lunar and solar theory (ERFA); and from "
         "that theory the Moon's principal phases in a year, its rise, transit and set at a "
         "place on a day or through a month, the eclipses of the Moon and the Sun and its "
         "perigees and apogees in a year, where it stands for a place at one moment and how its "
         "disc looks, the nights at a place with their dark moonless hours, tables of any span, a "
         "moon calendar to print, and those events as an iCalendar file.";
}

const OptionRow& RowOf(Option option) {
  return kOptions[static_cast<std::size_t>(option)];
}

std::string_view HelperProgramOf(Request request) {
  for (const FormRow& form : kForms) {
    if (form.request == request) return form.helper;
  }
  return {};
}

std::size_t WordCount(std::string_view words) {
  std::size_t count = 0;
  bool inWord = false;
  for (char c : words) {
    if (c != ' ' && !inWord) ++count;
    inWord = c != ' ';
  }
  return count;
}

namespace {

bool Has(const OptionSet& set, Option option) {
  return set.test(static_cast<std::size_t>(option));
}

}  // namespace

std::vector<std::span<const FormRow>> FormGroups() {
  std::vector<std::span<const FormRow>> groups;
  const std::span<const FormRow> forms = kForms;
  for (std::size_t start = 0; start < forms.size();) {
    std::size_t end = start + 1;
    while (end < forms.size() && forms[end].text.empty()) ++end;
    groups.push_back(forms.subspan(start, end - start));
    start = end;
  }
  return groups;
}

std::string OptionWithValues(const OptionRow& row) {
  return row.values.empty() ? std::string(row.name)
                            : std::string(row.name) + ' ' + std::string(row.values);
}

namespace {

// The options that name the form, with the fields after the last of them
// that takes no value ("--calendar YEAR --output FILE"), else after all.
std::string NamesAndFields(const FormRow& form) {
  const OptionRow* lastWithoutValue = nullptr;
  for (const OptionRow& row : kOptions) {
    if (Has(form.names, row.option) && row.values.empty()) lastWithoutValue = &row;
  }
  std::string words;
  const auto add = [&](std::string_view word) {
    if (word.empty()) return;
    if (!words.empty()) words += ' ';
    words += word;
  };
  for (const OptionRow& row : kOptions) {
    if (!Has(form.names, row.option)) continue;
    add(OptionWithValues(row));
    if (&row == lastWithoutValue) add(form.fields);
  }
  if (!lastWithoutValue) add(form.fields);
  return words;
}

}  // namespace

std::string FormCall(const FormRow& form) {
  return std::string(kCommandName) + ' ' + NamesAndFields(form);
}

std::string FormSynopsis(const FormRow& form) {
  std::string line(kCommandName);
  OptionSet shown;
  for (const OptionRow& row : kOptions) {
    if (!Has(form.modifiers, row.option) || Has(shown, row.option)) continue;
    std::string group = OptionWithValues(row);
    for (const OptionSet& pair : kExclusive) {
      if (!Has(pair, row.option)) continue;
      for (const OptionRow& other : kOptions) {
        if (other.option != row.option && Has(pair, other.option) &&
            Has(form.modifiers, other.option) && !Has(shown, other.option)) {
          group += " | " + OptionWithValues(other);
          shown.set(static_cast<std::size_t>(other.option));
        }
      }
    }
    line += " [" + group + "]";
  }
  return line + ' ' + NamesAndFields(form);
}

std::vector<std::string> SynopsisLines() {
  std::vector<std::string> lines;
  for (const FormRow& form : kForms) lines.push_back(FormSynopsis(form));
  for (Option answer : {Option::Help, Option::Version}) {
    lines.push_back(std::string(kCommandName) + ' ' + std::string(RowOf(answer).name));
  }
  return lines;
}

}  // namespace quelin
