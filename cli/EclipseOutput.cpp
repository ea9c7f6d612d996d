#include "EclipseOutput.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "DurationLabel.h"
#include "FixedText.h"

namespace quelin {

namespace precise = ephemeris::precise;
using precise::LunarEclipse;
using precise::SolarEclipse;

namespace {

// By LunarEclipseKind and SolarEclipseKind.
constexpr const char* kLunarKindNames[] = {"penumbral", "partial", "total"};
constexpr const char* kSolarKindNames[] = {"partial", "annular", "total", "hybrid"};
constexpr const char* kLunarTitles[] = {"Penumbral lunar eclipse", "Partial lunar eclipse",
                                        "Total lunar eclipse"};
constexpr const char* kSolarTitles[] = {"Partial solar eclipse", "Annular solar eclipse",
                                        "Total solar eclipse",
                                        "Hybrid solar eclipse (total along part of its path, "
                                        "annular along the rest)"};
// By LunarContact: the CSV and text names, and what happens.
constexpr const char* kContactNames[] = {"p1", "u1", "u2", "u3", "u4", "p4"};
constexpr const char* kContactLabels[] = {"P1", "U1", "U2", "U3", "U4", "P4"};
constexpr const char* kContactWords[] = {
    "the Moon enters the penumbra", "the partial eclipse begins", "the total eclipse begins",
    "the total eclipse ends",       "the partial eclipse ends",   "the Moon leaves the penumbra"};
// By SolarContact.
constexpr const char* kSolarContactNames[] = {"c1", "c2", "c3", "c4"};
constexpr const char* kSolarContactLabels[] = {"C1", "C2", "C3", "C4"};
constexpr const char* kSolarContactWords[][2] = {
    {"the partial eclipse begins", "the partial eclipse begins"},
    {"the total eclipse begins", "the annular eclipse begins"},
    {"the total eclipse ends", "the annular eclipse ends"},
    {"the partial eclipse ends", "the partial eclipse ends"}};
constexpr const char* kLocalKindWords[] = {"a partial eclipse", "an annular eclipse",
                                           "a total eclipse", "a total eclipse"};
// The local contacts before greatest eclipse: C1 and C2.
constexpr std::size_t kSolarContactsBeforeGreatest = 2;
constexpr const char* kGreatestName = "greatest";
constexpr std::size_t kLabelWidth = 10;  // "greatest" and two blanks
constexpr std::size_t kUpWidth = 11;     // "Moon down" and two blanks
// The contacts before greatest eclipse: P1, U1 and U2.
constexpr std::size_t kContactsBeforeGreatest = 3;
constexpr const char* kCsvHeader =
    "eclipse,kind,greatest,penumbral_magnitude,umbral_magnitude,p1,u1,u2,u3,u4,p4,latitude,"
    "longitude,magnitude,obscuration,gamma";
constexpr const char* kLocalCsvHeader =
    ",visible,local_kind,local_magnitude,local_obscuration,c1,c2,greatest_local,c3,c4,duration_s,"
    "sun_altitude,sun_azimuth";
constexpr std::size_t kLocalCsvCells = 11;  // after visible
constexpr const char* kLocalKindNames[] = {"partial", "annular", "total", "total"};
constexpr int kMagnitudeDecimals = 4;
constexpr int kDegreeDecimals = 3;
constexpr int kSunDegreeDecimals = 2;
constexpr int kDurationDecimals = 1;

// "25.30 N, 104.18 W".
std::string PlaceText(double latitude, double longitude) {
  return FixedText(std::fabs(latitude), 2) + (latitude < 0 ? " S, " : " N, ") +
         FixedText(std::fabs(longitude), 2) + (longitude < 0 ? " W" : " E");
}

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string When(const precise::Instant& instant, const CivilClock& clock) {
  return clock.DateAndMinute(instant) + ' ' + clock.Label(instant);
}

// "2027-08-02 10:02:01 UT": to the second, for the contacts a traveller times.
std::string WhenToTheSecond(const precise::Instant& instant, const CivilClock& clock) {
  constexpr std::size_t kDateAndSecond = 19;  // "2027-08-02T10:02:01"
  std::string iso = clock.Iso(instant).substr(0, kDateAndSecond);
  iso[iso.find('T')] = ' ';
  return iso + ' ' + clock.Label(instant);
}

// " N, 2.35 E" and, with --height, ", 350 m".
std::string FromText(const EclipsePlace& place) {
  std::string text = "  from " + PlaceText(place.place.latitude, place.place.longitude);
  if (place.heightMetres) text += ", " + FixedText(*place.heightMetres, 0) + " m";
  return text;
}

// Which body a timetable says is up or down.
struct UpWords {
  const char* up;
  const char* down;
};
constexpr UpWords kMoonUp{"Moon up", "Moon down"};
constexpr UpWords kSunUp{"Sun up", "Sun down"};

// One line of an eclipse's timetable; the time padded to timeWidth.
void WriteTimeLine(std::ostream& out, const char* label, const std::string& when,
                   std::optional<bool> up, const std::string& words, const UpWords& body = kMoonUp,
                   std::size_t timeWidth = 0) {
  std::string line = "  " + Padded(label, kLabelWidth) + Padded(when, timeWidth);
  if (up || !words.empty()) line += "  ";
  if (up) line += Padded(*up ? body.up : body.down, words.empty() ? 0 : kUpWidth);
  line += words;
  out << line << '\n';
}

// The instants seen, in time order, as the CSV names them: the contacts
// at which the body is up, and greatest eclipse after the first `before`.
template <std::size_t Count>
std::string SeenList(const std::array<std::optional<bool>, Count>& atContacts,
                     const char* const (&names)[Count], std::size_t before, bool atGreatest) {
  std::string seen;
  const auto add = [&](const char* name) {
    if (!seen.empty()) seen += ' ';
    seen += name;
  };
  for (std::size_t c = 0; c < Count; ++c) {
    if (c == before && atGreatest) add(kGreatestName);
    if (atContacts[c].value_or(false)) add(names[c]);
  }
  return seen;
}

std::string SeenList(const precise::LunarEclipseSight& sight) {
  return SeenList(sight.atContacts, kContactNames, kContactsBeforeGreatest, sight.atGreatest);
}

std::string SeenList(const precise::SolarEclipseSight& sight) {
  return SeenList(sight.sunUpAtContacts, kSolarContactNames, kSolarContactsBeforeGreatest,
                  sight.sunUpAtGreatest);
}

void WriteLunarBlock(std::ostream& out, const LunarEclipse& e,
                     const std::optional<precise::LunarEclipseSight>& sight,
                     const CivilClock& clock, const std::optional<EclipsePlace>& place) {
  const std::size_t kind = static_cast<std::size_t>(e.kind);
  out << kLunarTitles[kind] << ", greatest " << When(e.greatest, clock) << '\n';
  out << "  penumbral magnitude " << FixedText(e.penumbralMagnitude, 3) << ", umbral magnitude "
      << FixedText(e.umbralMagnitude, 3) << '\n';
  for (std::size_t c = 0; c < precise::kLunarContactCount; ++c) {
    if (c == kContactsBeforeGreatest) {
      WriteTimeLine(out, kGreatestName, When(e.greatest, clock),
                    sight ? std::optional<bool>(sight->atGreatest) : std::nullopt, "");
    }
    if (!e.contacts[c]) continue;
    WriteTimeLine(out, kContactLabels[c], When(*e.contacts[c], clock),
                  sight ? sight->atContacts[c] : std::nullopt, kContactWords[c]);
  }
  if (sight && place) {
    const std::string seen = SeenList(*sight);
    out << FromText(*place) << ": "
        << (seen.empty() ? "not seen, the Moon is below the horizon throughout"
                         : "the Moon is up at " + seen)
        << '\n';
  }
}

void WriteLocalSolar(std::ostream& out, const precise::SolarEclipseSight& sight,
                     const CivilClock& clock, const EclipsePlace& place) {
  const std::string from = FromText(place);
  if (!sight.eclipsed) {
    out << from << ": no eclipse, the Moon's shadow passes by\n";
    return;
  }
  const std::size_t kind = static_cast<std::size_t>(sight.kind);
  const bool annular = sight.kind == precise::SolarEclipseKind::Annular;
  out << from << ": " << kLocalKindWords[kind] << " of magnitude "
      << FractionText(sight.magnitude, 3);
  if (sight.kind != precise::SolarEclipseKind::Total) {
    out << " (obscuration " << FractionText(sight.obscuration, 3) << ')';
  }
  if (sight.durationSeconds) {
    out << ", " << (annular ? "annular" : "total") << " for "
        << DurationLabel(*sight.durationSeconds);
  }
  out << '\n';
  // C2 and C3, when there are, to the second; the other times lined up with them.
  std::array<std::string, precise::kSolarContactCount> times;
  std::size_t timeWidth = 0;
  for (std::size_t c = 0; c < precise::kSolarContactCount; ++c) {
    if (!sight.contacts[c]) continue;
    const bool inner = c == static_cast<std::size_t>(precise::SolarContact::C2) ||
                       c == static_cast<std::size_t>(precise::SolarContact::C3);
    times[c] = inner ? WhenToTheSecond(*sight.contacts[c], clock) : When(*sight.contacts[c], clock);
    timeWidth = std::max(timeWidth, times[c].size());
  }
  const std::string sunThere = "the Sun at altitude " + FixedText(sight.sunAltitude, 1) +
                               ", azimuth " + FixedText(sight.sunAzimuth, 1) + " degrees";
  for (std::size_t c = 0; c < precise::kSolarContactCount; ++c) {
    if (c == kSolarContactsBeforeGreatest) {
      WriteTimeLine(out, kGreatestName, When(*sight.greatest, clock), sight.sunUpAtGreatest,
                    sunThere, kSunUp, timeWidth);
    }
    if (!sight.contacts[c]) continue;
    WriteTimeLine(out, kSolarContactLabels[c], times[c], sight.sunUpAtContacts[c],
                  kSolarContactWords[c][annular], kSunUp, timeWidth);
  }
  if (SeenList(sight).empty()) out << "  not seen, the Sun is below the horizon throughout\n";
}

// local_kind to sun_azimuth of a place that sees the eclipse.
void WriteLocalCsvCells(std::ostream& out, const precise::SolarEclipseSight& sight,
                        const CivilClock& clock) {
  const auto time = [&](precise::SolarContact contact) {
    const std::optional<precise::Instant>& instant =
        sight.contacts[static_cast<std::size_t>(contact)];
    return instant ? clock.Iso(*instant) : std::string();
  };
  out << ',' << kLocalKindNames[static_cast<std::size_t>(sight.kind)] << ','
      << FractionText(sight.magnitude, kMagnitudeDecimals) << ','
      << FractionText(sight.obscuration, kMagnitudeDecimals) << ','
      << time(precise::SolarContact::C1) << ',' << time(precise::SolarContact::C2) << ','
      << clock.Iso(*sight.greatest) << ',' << time(precise::SolarContact::C3) << ','
      << time(precise::SolarContact::C4) << ','
      << (sight.durationSeconds ? FixedText(*sight.durationSeconds, kDurationDecimals) : "") << ','
      << FixedText(sight.sunAltitude, kSunDegreeDecimals) << ','
      << FixedText(sight.sunAzimuth, kSunDegreeDecimals);
}

void WriteSolarBlock(std::ostream& out, const SolarEclipse& e,
                     const std::optional<precise::SolarEclipseSight>& sight,
                     const CivilClock& clock, const std::optional<EclipsePlace>& place) {
  out << kSolarTitles[static_cast<std::size_t>(e.kind)]
      << (e.central || e.kind == precise::SolarEclipseKind::Partial ? "" : ", not central")
      << ", greatest " << When(e.greatest, clock) << '\n';
  out << "  magnitude " << FractionText(e.magnitude, 3) << " at "
      << PlaceText(e.latitude, e.longitude) << (e.central ? "" : ", with the Sun on the horizon")
      << '\n';
  if (sight && place) WriteLocalSolar(out, *sight, clock, *place);
}

}  // namespace

void WriteEclipseBlocks(std::ostream& out, const std::vector<EclipseEntry>& entries,
                        const CivilClock& clock, const std::optional<EclipsePlace>& place) {
  bool first = true;
  for (const EclipseEntry& entry : entries) {
    if (!first) out << '\n';
    first = false;
    if (const auto* lunar = std::get_if<LunarEclipse>(&entry.eclipse)) {
      WriteLunarBlock(out, *lunar, entry.sight, clock, place);
    } else {
      WriteSolarBlock(out, std::get<SolarEclipse>(entry.eclipse), entry.solarSight, clock, place);
    }
  }
}

void WriteEclipseCsv(std::ostream& out, const std::vector<EclipseEntry>& entries,
                     const CivilClock& clock, bool withPlace) {
  out << kCsvHeader << (withPlace ? kLocalCsvHeader : "") << '\n';
  const std::string noLocalCells(kLocalCsvCells, ',');
  for (const EclipseEntry& entry : entries) {
    if (const auto* e = std::get_if<LunarEclipse>(&entry.eclipse)) {
      out << "lunar," << kLunarKindNames[static_cast<std::size_t>(e->kind)] << ','
          << clock.Iso(e->greatest) << ',' << FixedText(e->penumbralMagnitude, kMagnitudeDecimals)
          << ',' << FixedText(e->umbralMagnitude, kMagnitudeDecimals);
      for (const std::optional<precise::Instant>& contact : e->contacts) {
        out << ',' << (contact ? clock.Iso(*contact) : "");
      }
      out << ",,,,,";
      if (withPlace) out << ',' << (entry.sight ? SeenList(*entry.sight) : "") << noLocalCells;
    } else {
      const SolarEclipse& s = std::get<SolarEclipse>(entry.eclipse);
      out << "solar," << kSolarKindNames[static_cast<std::size_t>(s.kind)] << ','
          << clock.Iso(s.greatest) << ",,,,,,,,," << FixedText(s.latitude, kDegreeDecimals) << ','
          << FixedText(s.longitude, kDegreeDecimals) << ','
          << FractionText(s.magnitude, kMagnitudeDecimals) << ','
          << FractionText(s.obscuration, kMagnitudeDecimals) << ','
          << FixedText(s.gamma, kMagnitudeDecimals);
      if (withPlace) {
        out << ',' << (entry.solarSight ? SeenList(*entry.solarSight) : "");
        if (entry.solarSight && entry.solarSight->eclipsed) {
          WriteLocalCsvCells(out, *entry.solarSight, clock);
        } else {
          out << noLocalCells;
        }
      }
    }
    out << '\n';
  }
}

}  // namespace quelin
