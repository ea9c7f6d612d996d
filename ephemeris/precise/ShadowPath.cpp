// Each line of the path is followed through time on the fitted Sun and
// Moon: sampled every few seconds, made finer wherever two neighbours lie
// far apart on the ground (near the ends the shadow races over the curving
// Earth), and each end found where the line runs off the Earth's limb.
// Points are compared on axes fixed to the Earth (those of the path's
// middle). Durations are the local circumstances of each point, as a
// traveller standing there would compute them.
#include "ShadowPath.h"

#include <cmath>
#include <numbers>

#include "EclipseGeometry.h"
#include "MoonShadow.h"
#include "ShadowLimits.h"
#include "Units.h"
#include "Vectors.h"

namespace ephemeris::precise {

namespace {

using namespace vectors;

constexpr double kPathHalfSpanDays = 0.3;  // the Sun and the Moon fitted this far either side
// Every shadow of one eclipse is on the Earth within this of greatest
// eclipse: the penumbra stays at most about three hours either side.
constexpr double kShadowWindowDays = 0.2;
constexpr double kSecondsPerDay = quelin::kSecondsPerDay;
constexpr double kTraceStepDays = 20 / kSecondsPerDay;
constexpr double kLargestGapKm = 10;  // between neighbouring points of a line
// Two neighbours farther apart than this at the finest step are on two
// branches of a line: near the Earth's limb the limit of the partial
// eclipse folds back on itself, and the points of the edge that stand
// still jump from one fold to the other.
constexpr double kBranchGapKm = 100;
constexpr double kFinestStepDays = 0.05 / kSecondsPerDay;
constexpr int kEndBisections = 30;  // a line's end to far under a second
// The golden section, for the greatest duration: to a tenth of a second of
// the central line's time, where the duration changes by far less.
constexpr int kGoldenSteps = 48;
constexpr double kMinutesPerDay = quelin::kMinutesPerDay;

// A point of a line: the days of the path and the point on axes fixed to
// the Earth.
struct Traced {
  double days;
  Vector ground;
};
using TracedLine = std::vector<Traced>;

class LineTracer {
 public:
  // pointAt(days) gives the line's point on the path's axes of that time.
  template <typename PointAt>
  static std::vector<TracedLine> Trace(const EclipsePath& path, PointAt pointAt, double from,
                                       double to) {
    const auto fixed = [&](double days) -> std::optional<Traced> {
      const std::optional<Vector> point = pointAt(days);
      if (!point) return std::nullopt;
      return Traced{days, TurnedWithEarth(path, *point, days, 0)};
    };
    std::vector<TracedLine> runs;
    std::optional<Traced> previous;
    double previousDays = from;
    const int steps = static_cast<int>(std::ceil((to - from) / kTraceStepDays));
    for (int i = 0; i <= steps; ++i) {
      const double days = i == steps ? to : from + i * kTraceStepDays;
      const std::optional<Traced> here = fixed(days);
      if (here && !previous) {
        runs.emplace_back();
        if (i > 0) {
          const Traced end = EndBetween(fixed, *here, previousDays);
          runs.back().push_back(end);
          Refine(fixed, end, *here, runs);
        }
      } else if (here) {
        Refine(fixed, *previous, *here, runs);
      }
      if (here) {
        runs.back().push_back(*here);
      } else if (previous) {
        const Traced end = EndBetween(fixed, *previous, days);
        Refine(fixed, *previous, end, runs);
        runs.back().push_back(end);
      }
      previous = here;
      previousDays = days;
    }
    return runs;
  }

 private:
  // The last point of the line from `on` towards a time without one.
  template <typename Fixed>
  static Traced EndBetween(const Fixed& fixed, Traced on, double off) {
    for (int i = 0; i < kEndBisections; ++i) {
      const double middle = (on.days + off) / 2;
      if (const std::optional<Traced> point = fixed(middle)) {
        on = *point;
      } else {
        off = middle;
      }
    }
    return on;
  }

  // The points between two neighbours, so that none lies far from the
  // next, onto the last run; a new run where the line jumps to another
  // branch between them.
  template <typename Fixed>
  static void Refine(const Fixed& fixed, const Traced& a, const Traced& b,
                     std::vector<TracedLine>& runs) {
    const double gap = Length(Minus(a.ground, b.ground));
    if (gap <= kLargestGapKm) return;
    if (b.days - a.days < kFinestStepDays) {
      if (gap > kBranchGapKm) runs.emplace_back();
      return;
    }
    const std::optional<Traced> middle = fixed((a.days + b.days) / 2);
    if (!middle) return;
    Refine(fixed, a, *middle, runs);
    runs.back().push_back(*middle);
    Refine(fixed, *middle, b, runs);
  }
};

std::vector<PathPoint> PathPointsOf(const EclipsePath& path, const TracedLine& line) {
  std::vector<PathPoint> points;
  points.reserve(line.size());
  for (const Traced& t : line) {
    points.push_back({path.InstantAt(t.days), GroundPlaceOf(path, 0, t.ground)});
  }
  return points;
}

std::vector<TracedLine> LimitLines(const EclipsePath& path, ShadowEdge edge, bool north) {
  return LineTracer::Trace(
      path,
      [&](double days) {
        const LimitsAtTime limits = LimitsAt(path, days, edge);
        return north ? limits.north : limits.south;
      },
      -kShadowWindowDays, kShadowWindowDays);
}

// The distance from a point to the nearest segment of a line, when the
// point's foot falls inside one (not beyond an end of the line), km.
std::optional<double> DistanceAcross(const Vector& point, const std::vector<TracedLine>& runs) {
  std::optional<double> nearest;
  for (const TracedLine& line : runs) {
    for (std::size_t i = 1; i < line.size(); ++i) {
      const Vector a = line[i - 1].ground;
      const Vector segment = Minus(line[i].ground, a);
      const double squared = Dot(segment, segment);
      if (!(squared > 0)) continue;
      const double share = Dot(Minus(point, a), segment) / squared;
      if (share < 0 || share > 1) continue;
      const double distance = Length(Minus(point, Plus(a, Times(share, segment))));
      if (!nearest || distance < *nearest) nearest = distance;
    }
  }
  return nearest;
}

class PathBuilder {
 public:
  PathBuilder(const EclipsePath& path, const SolarEclipse& eclipse)
      : path_(path), eclipse_(eclipse) {}

  SolarEclipsePath Build() {
    north_ = LimitLines(path_, ShadowEdge::Umbra, true);
    south_ = LimitLines(path_, ShadowEdge::Umbra, false);
    SolarEclipsePath result{
        .kind = eclipse_.kind,
        .greatestEclipse = PointSeen(
            0, PlaceOnPathAxes(path_, 0, GroundPlace{eclipse_.latitude, eclipse_.longitude}))};
    for (const TracedLine& line : north_) result.northernLimit.push_back(PathPointsOf(path_, line));
    for (const TracedLine& line : south_) result.southernLimit.push_back(PathPointsOf(path_, line));
    for (const bool north : {true, false}) {
      for (const TracedLine& line : LimitLines(path_, ShadowEdge::Penumbra, north)) {
        (north ? result.penumbralNorthernLimit : result.penumbralSouthernLimit)
            .push_back(PathPointsOf(path_, line));
      }
    }
    TracedLine central;
    if (eclipse_.central) {
      span_ = CentralSpanOf(path_, 0);
      const std::vector<TracedLine> runs = LineTracer::Trace(
          path_, [&](double days) { return CentralPointAt(path_, days); }, span_.begins,
          span_.ends);
      for (const TracedLine& line : runs) central.insert(central.end(), line.begin(), line.end());
      result.centralLine = PathPointsOf(path_, central);
      result.minutes = Minutes();
      result.greatestDuration = GreatestDuration();
    }
    result.outline = Outline();
    return result;
  }

 private:
  // What a traveller at a point of the ground (on the path's axes at that
  // time) sees.
  CentralPoint PointSeen(double days, const Vector& point) const {
    const GroundPlace place = GroundPlaceOf(path_, days, point);
    const SolarEclipseSight sight = SightOnPath(path_, place, 0);
    CentralPoint seen{.instant = path_.InstantAt(days), .place = place};
    const SolarEclipseKind kind =
        sight.kind == SolarEclipseKind::Partial ? eclipse_.kind : sight.kind;
    seen.kind =
        kind == SolarEclipseKind::Annular ? SolarEclipseKind::Annular : SolarEclipseKind::Total;
    seen.durationSeconds = sight.durationSeconds;
    seen.sunAltitude = sight.sunAltitude;
    const Vector fixed = TurnedWithEarth(path_, point, days, 0);
    const std::optional<double> north = DistanceAcross(fixed, north_);
    const std::optional<double> south = DistanceAcross(fixed, south_);
    if (north && south) seen.widthKm = *north + *south;
    return seen;
  }

  std::optional<CentralPoint> CentralSeen(double days) const {
    const std::optional<Vector> point = CentralPointAt(path_, days);
    if (!point) return std::nullopt;
    return PointSeen(days, *point);
  }

  std::vector<CentralPoint> Minutes() const {
    const TwoPartDate middle = path_.InstantAt(0).Universal();
    // Minutes of UT from the path's middle, by the two parts for precision.
    const double wholeMinutes = std::floor(middle.whole * kMinutesPerDay);
    const double offset =
        (middle.whole * kMinutesPerDay - wholeMinutes) + middle.part * kMinutesPerDay;
    std::vector<CentralPoint> minutes;
    for (double m = std::ceil(span_.begins * kMinutesPerDay + offset);
         m <= std::floor(span_.ends * kMinutesPerDay + offset); ++m) {
      if (const std::optional<CentralPoint> point = CentralSeen((m - offset) / kMinutesPerDay)) {
        minutes.push_back(*point);
      }
    }
    return minutes;
  }

  double DurationAt(double days) const {
    const std::optional<Vector> point = CentralPointAt(path_, days);
    if (!point) return 0;
    return SightOnPath(path_, GroundPlaceOf(path_, days, *point), 0).durationSeconds.value_or(0);
  }

  std::optional<CentralPoint> GreatestDuration() const {
    const double golden = (std::sqrt(5.0) - 1) / 2;
    double a = span_.begins;
    double b = span_.ends;
    double c = b - golden * (b - a);
    double d = a + golden * (b - a);
    double fc = DurationAt(c);
    double fd = DurationAt(d);
    for (int i = 0; i < kGoldenSteps; ++i) {
      if (fc > fd) {
        b = d;
        d = c;
        fd = fc;
        c = b - golden * (b - a);
        fc = DurationAt(c);
      } else {
        a = c;
        c = d;
        fc = fd;
        d = a + golden * (b - a);
        fd = DurationAt(d);
      }
    }
    return CentralSeen((a + b) / 2);
  }

  // The southern limit in time order and the northern limit back, the
  // ends of the path straight across between them on the Earth's limb
  // (through the central line's end, a point of the limb too, the ring
  // could fold where a limit ends beside it).
  std::vector<GroundPlace> Outline() const {
    std::vector<Traced> points;
    for (const TracedLine& line : south_) points.insert(points.end(), line.begin(), line.end());
    const std::size_t southEnd = points.size();
    for (auto line = north_.rbegin(); line != north_.rend(); ++line) {
      points.insert(points.end(), line->rbegin(), line->rend());
    }
    // Where a limit runs onto the limb it may turn back for its last few
    // metres; the straight end across would cross that hook.
    const auto turnsBack = [&](std::size_t a, std::size_t b, std::size_t c) {
      return Dot(Minus(points[b].ground, points[a].ground),
                 Minus(points[c].ground, points[b].ground)) < 0;
    };
    std::vector<bool> dropped(points.size(), false);
    for (const auto& [from, to] :
         {std::pair{std::size_t{0}, southEnd}, std::pair{southEnd, points.size()}}) {
      for (std::size_t i = from; i + 2 < to && turnsBack(i, i + 1, i + 2); ++i) dropped[i] = true;
      for (std::size_t i = to; i >= from + 3 && turnsBack(i - 3, i - 2, i - 1); --i) {
        dropped[i - 1] = true;
      }
    }
    std::vector<GroundPlace> ring;
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (!dropped[i]) ring.push_back(GroundPlaceOf(path_, 0, points[i].ground));
    }
    if (ring.size() < 3) return {};
    ring.push_back(ring.front());
    return ring;
  }

  const EclipsePath& path_;
  const SolarEclipse& eclipse_;
  std::vector<TracedLine> north_;
  std::vector<TracedLine> south_;
  CentralSpan span_{0, 0};
};

}  // namespace

quelin::Result<SolarEclipsePath> TraceSolarEclipsePath(const SolarEclipse& eclipse) {
  if (eclipse.kind == SolarEclipseKind::Partial) return quelin::Fail(kNoPathMessage);
  const EclipsePath path = EclipsePath::Fit(eclipse.greatest, kPathHalfSpanDays);
  return PathBuilder(path, eclipse).Build();
}

}  // namespace ephemeris::precise
