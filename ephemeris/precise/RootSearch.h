// The one search for the time at which a function of time crosses zero.
// Every event the ephemeris finds is such a root between two times where
// the function's signs differ: a phase (the elongation less its target), a
// rise or a set (the limb's height), a transit (the hour angle), an apsis
// (the radial velocity), an eclipse's greatest instant and its contacts.
// The search keeps the root bracketed all the way, so it never wanders off
// to another event, and ends when it has pinned the root within a
// tolerance in seconds.
#pragma once

#include <cmath>
#include <optional>
#include <type_traits>

#include "Instant.h"
#include "Units.h"

namespace ephemeris::precise {

// A length of time in seconds: how closely a search pins its root.
struct Seconds {
  double value = 0;
  constexpr double Days() const { return value / quelin::kSecondsPerDay; }
};

// A function's value at one time and its rate of change there, per day. A
// function that knows its rate returns this instead of its value alone,
// and the search takes Newton's steps on it.
struct ValueAndRate {
  double value = 0;
  double rate = 0;
};

// One end of the span searched: a time, in days of the function's
// argument, and the function's value there when the caller has it (the
// search computes it only when it needs it).
struct SearchEnd {
  double days = 0;
  std::optional<double> value;
};

namespace root_search {

// Enough for any span in double precision: at least every third step
// halves the bracket.
inline constexpr int kMostSteps = 200;

template <typename Sample>
double ValueOf(const Sample& sample) {
  if constexpr (std::is_same_v<Sample, ValueAndRate>) {
    return sample.value;
  } else {
    return static_cast<double>(sample);
  }
}

inline bool StrictlyBetween(double x, double a, double b) {
  return a < b ? (x > a && x < b) : (x > b && x < a);
}

}  // namespace root_search

// The time between from and to (in either order) at which f, a continuous
// function of days, crosses zero. From start (the first guess; else the
// first step of regula falsi) each step is Newton's where f gives its rate
// and the step lands inside the bracket and at most half as long as the one
// before; else the Illinois form of regula falsi; else, when two of those
// have not halved the bracket, its middle; and a step shorter than half the
// tolerance is made that long. It ends when the bracket, or a Newton step,
// is no longer than the tolerance (Newton's step squares the error, so what
// is left after one is far less). None when the ends' values turn out to
// have the same sign: no root is bracketed there.
template <typename Function>
std::optional<double> FindRoot(Function f, SearchEnd from, SearchEnd to, Seconds tolerance,
                               std::optional<double> start = std::nullopt) {
  using Sample = std::invoke_result_t<Function, double>;
  using root_search::StrictlyBetween;
  using root_search::ValueOf;
  const double tolerated = tolerance.Days();
  const auto value = [&](SearchEnd& end) {
    if (!end.value) end.value = ValueOf(f(end.days));
    return *end.value;
  };
  // The side of zero from's value lies on; with it known at to alone, the other.
  if (from.value && *from.value == 0) return from.days;
  if (to.value && *to.value == 0) return to.days;
  const bool fromBelow = !from.value && to.value ? !(*to.value < 0) : value(from) < 0;
  const auto onFromSide = [&](double v) { return (v < 0) == fromBelow; };
  if ((from.value && !onFromSide(*from.value)) || (to.value && onFromSide(*to.value))) {
    return std::nullopt;
  }

  // a keeps from's side, b to's; which of them moved last (for Illinois).
  SearchEnd a = from;
  SearchEnd b = to;
  enum class Moved { None, A, B } moved = Moved::None;
  // The false position between the ends, with both their values; none when
  // one computed only now lies on the wrong side.
  const auto falsePosition = [&]() -> std::optional<double> {
    const double va = value(a);
    const double vb = value(b);
    if (onFromSide(vb) || !onFromSide(va)) return std::nullopt;
    const double falsi = a.days - va * (b.days - a.days) / (vb - va);
    return StrictlyBetween(falsi, a.days, b.days) ? falsi : (a.days + b.days) / 2;
  };
  double x = 0;
  if (start && StrictlyBetween(*start, a.days, b.days)) {
    x = *start;
  } else if (const std::optional<double> first = falsePosition()) {
    x = *first;
  } else {
    return std::nullopt;
  }
  double halvedFrom = std::fabs(b.days - a.days);  // the width two slow steps are measured by
  int slowSteps = 0;
  double lastNewtonStep = INFINITY;
  for (int step = 0; step < root_search::kMostSteps; ++step) {
    const Sample sample = f(x);
    const double v = ValueOf(sample);
    if (v == 0) return x;
    if (onFromSide(v)) {
      a = {x, v};
      if (moved == Moved::A && b.value) *b.value /= 2;  // b stood still twice: Illinois
      moved = Moved::A;
    } else {
      b = {x, v};
      if (moved == Moved::B && a.value) *a.value /= 2;
      moved = Moved::B;
    }
    const double width = std::fabs(b.days - a.days);
    if (width <= tolerated) return x;

    if constexpr (std::is_same_v<Sample, ValueAndRate>) {
      if (sample.rate != 0) {
        const double newton = x - v / sample.rate;
        const double length = std::fabs(newton - x);
        if (StrictlyBetween(newton, a.days, b.days) && length <= lastNewtonStep / 2) {
          if (length <= tolerated) return newton;
          lastNewtonStep = length;
          x = newton;
          continue;
        }
      }
    }
    if (width <= halvedFrom / 2) {
      halvedFrom = width;
      slowSteps = 0;
    } else {
      ++slowSteps;
    }
    double next = (a.days + b.days) / 2;
    if (slowSteps >= 2) {
      slowSteps = 0;
    } else if (const std::optional<double> falsi = falsePosition()) {
      next = *falsi;
    } else {
      return std::nullopt;  // an end computed only now lies on the wrong side
    }
    // A step shorter than the tolerance would creep towards a root next to
    // x: half the tolerance past x towards the other end closes the bracket.
    const double other = moved == Moved::A ? b.days : a.days;
    if (std::fabs(next - x) < tolerated / 2) next = x + (other > x ? tolerated : -tolerated) / 2;
    x = next;
  }
  return x;
}

// An end of a span of instants, and the function's value there when known.
struct InstantEnd {
  Instant instant;
  std::optional<double> value;
};

// The same between two instants, for a function of an Instant.
template <typename Function>
std::optional<Instant> FindRootInstant(Function f, const InstantEnd& from, const InstantEnd& to,
                                       Seconds tolerance,
                                       std::optional<Instant> start = std::nullopt) {
  const Instant origin = from.instant;
  const auto ofDays = [&](double days) { return f(origin.PlusDays(days)); };
  const std::optional<double> root =
      FindRoot(ofDays, {0, from.value}, {DaysBetween(origin, to.instant), to.value}, tolerance,
               start ? std::optional<double>(DaysBetween(origin, *start)) : std::nullopt);
  if (!root) return std::nullopt;
  return origin.PlusDays(*root);
}

}  // namespace ephemeris::precise
