#include "PhaseOutput.h"

#include <string>

namespace quelin {

using ephemeris::precise::MoonPhase;

namespace {

// By PhaseKind: the words for a person, and the CSV names.
constexpr const char* kPhaseWords[] = {"new moon", "first quarter", "full moon", "last quarter"};
constexpr const char* kPhaseNames[] = {"new", "first_quarter", "full", "last_quarter"};
constexpr std::size_t kWordsWidth = 15;  // "first quarter" and two blanks

std::size_t IndexOf(const MoonPhase& phase) {
  return static_cast<std::size_t>(phase.kind);
}

}  // namespace

void WritePhaseLines(std::ostream& out, const std::vector<MoonPhase>& phases,
                     const CivilClock& clock) {
  for (const MoonPhase& phase : phases) {
    std::string words = kPhaseWords[IndexOf(phase)];
    words.resize(kWordsWidth, ' ');
    out << words << clock.DateAndMinute(phase.instant) << ' ' << clock.Label(phase.instant) << '\n';
  }
}

void WritePhaseCsv(std::ostream& out, const std::vector<MoonPhase>& phases,
                   const CivilClock& clock) {
  out << "phase,time\n";
  for (const MoonPhase& phase : phases) {
    out << kPhaseNames[IndexOf(phase)] << ',' << clock.Iso(phase.instant) << '\n';
  }
}

}  // namespace quelin
