// Where a smooth figure of what a place sees crosses zero within a window:
// the height of a limb over the horizon, the Sun's height over a
// twilight's depth, an hour angle. The window is sampled; each change of
// sign between neighbouring samples is narrowed down by the root search,
// and a figure that comes up to zero and goes back between two samples (a
// grazing rise and set) is found from the parabola through three.
#pragma once

#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>
#include <vector>

#include "Instant.h"
#include "RootSearch.h"

namespace ephemeris::precise {

template <typename Sight>
struct Sampled {
  Instant instant;
  Sight sight;
};

// The window from its start to its end in equal steps no longer than
// stepDays, both ends included.
template <typename SightAt>
auto SampleWindow(SightAt sightAt, const Instant& from, const Instant& to, double stepDays) {
  using Sight = std::invoke_result_t<SightAt, const Instant&>;
  const double span = DaysBetween(from, to);
  const int steps = std::max(1, static_cast<int>(std::ceil(span / stepDays)));
  std::vector<Sampled<Sight>> samples;
  samples.reserve(steps + 1);
  for (int i = 0; i <= steps; ++i) {
    const Instant instant = i == steps ? to : from.PlusDays(span * i / steps);
    samples.push_back({instant, sightAt(instant)});
  }
  return samples;
}

struct ZeroCrossing {
  Instant instant;
  bool rising;  // from below zero to above it
};

// How finely a crossing is narrowed down: far under the second the times
// are written to.
inline constexpr Seconds kCrossingTolerance{0.01};

// The crossing of zero by figureAt between a and b, where its values there
// have opposite signs, by the one root search.
template <typename FigureAt>
Instant CrossingBetween(FigureAt figureAt, const Instant& a, double valueA, const Instant& b,
                        double valueB) {
  const std::optional<Instant> root =
      FindRootInstant(figureAt, {a, valueA}, {b, valueB}, kCrossingTolerance);
  return root.value_or(a);  // the signs differ: always found
}

// Every crossing of zero by figure(sight), a continuous figure, within the
// samples' span: the changes of sign in the samples' order, then the grazes.
template <typename Sight, typename SightAt, typename Figure>
void AddZeroCrossings(const std::vector<Sampled<Sight>>& samples, SightAt sightAt, Figure figure,
                      std::vector<ZeroCrossing>& crossings) {
  const auto figureAt = [&](const Instant& instant) { return figure(sightAt(instant)); };
  const auto add = [&](const Instant& a, double valueA, const Instant& b, double valueB) {
    crossings.push_back({CrossingBetween(figureAt, a, valueA, b, valueB), valueA < 0});
  };
  for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
    const double a = figure(samples[i].sight);
    const double b = figure(samples[i + 1].sight);
    if ((a < 0) != (b < 0)) add(samples[i].instant, a, samples[i + 1].instant, b);
  }
  // A figure that comes up to zero and goes back between two samples shows
  // only as the samples' highest (or lowest) point: the vertex of the
  // parabola through it and its neighbours tells whether it crossed.
  for (std::size_t k = 1; k + 1 < samples.size(); ++k) {
    const double before = figure(samples[k - 1].sight);
    const double here = figure(samples[k].sight);
    const double after = figure(samples[k + 1].sight);
    const bool below = here < 0;
    if ((before < 0) != below || (after < 0) != below) continue;
    const bool peak = here >= before && here >= after;
    const bool trough = here <= before && here <= after;
    if (!(below ? peak : trough)) continue;
    const double curvature = before - 2 * here + after;
    if (curvature == 0) continue;
    const double step = DaysBetween(samples[k - 1].instant, samples[k].instant);
    const Instant vertex =
        std::clamp(samples[k].instant.PlusDays(step * (before - after) / (2 * curvature)),
                   samples[k - 1].instant, samples[k + 1].instant);
    const double atVertex = figureAt(vertex);
    if ((atVertex < 0) == below) continue;
    add(samples[k - 1].instant, before, vertex, atVertex);
    add(vertex, atVertex, samples[k + 1].instant, after);
  }
}

// Every instant within the samples' span at which an angle of -pi to pi
// passes zero going up; its jump from pi to -pi is no passage.
template <typename Sight, typename SightAt, typename Angle>
void AddUpwardPassages(const std::vector<Sampled<Sight>>& samples, SightAt sightAt, Angle angle,
                       std::vector<Instant>& passages) {
  const auto angleAt = [&](const Instant& instant) { return angle(sightAt(instant)); };
  for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
    const double a = angle(samples[i].sight);
    const double b = angle(samples[i + 1].sight);
    if (a < 0 && b >= 0 && b - a < ERFA_DPI) {
      passages.push_back(
          CrossingBetween(angleAt, samples[i].instant, a, samples[i + 1].instant, b));
    }
  }
}

}  // namespace ephemeris::precise
