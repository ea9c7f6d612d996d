// The one root search: it pins the root within its tolerance whatever the
// function's shape, takes far fewer steps than halving would on a smooth
// one, keeps to the bracket, and says when it holds none.
#include "RootSearch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>

namespace {

using ephemeris::precise::FindRoot;
using ephemeris::precise::FindRootInstant;
using ephemeris::precise::Instant;
using ephemeris::precise::SearchEnd;
using ephemeris::precise::Seconds;
using ephemeris::precise::ValueAndRate;

constexpr double kSecondsPerDay = quelin::kSecondsPerDay;

// Halvings of the bracket that bisection would need to reach the tolerance.
int Halvings(double from, double to, Seconds tolerance) {
  return static_cast<int>(std::ceil(std::log2(std::fabs(to - from) / tolerance.Days())));
}

struct Shape {
  const char* what;
  std::function<double(double)> f;
  double from;
  double to;
  double root;
  bool smooth;  // then a third fewer steps than halving, the ends' values included
};

TEST(RootSearchTest, PinsTheRootWithinTheToleranceWhateverTheShape) {
  const Shape shapes[] = {
      {"a straight line", [](double t) { return 3 * (t - 1.25); }, 0, 4, 1.25, true},
      {"a cubic", [](double t) { return t * t * t - 2; }, 0, 3, std::cbrt(2.0), true},
      {"a sine, falling", [](double t) { return std::sin(t); }, 2, 4, std::numbers::pi, true},
      {"the ends in the other order", [](double t) { return std::exp(t) - 5; }, 3, 0, std::log(5.0),
       true},
      // Regula falsi alone would creep along these from one side.
      {"a step", [](double t) { return std::tanh(1e4 * (t - 0.3)); }, 0, 1, 0.3, false},
      {"a flat crossing", [](double t) { return std::pow(t - 0.7, 9); }, 0, 1, 0.7, false},
      {"a near miss of zero", [](double t) { return (t - 2) * (t - 2) * (t - 2.001); }, 0, 3, 2.001,
       false},
  };
  for (const Seconds tolerance : {Seconds{1}, Seconds{0.01}}) {
    for (const Shape& shape : shapes) {
      int steps = 0;
      const auto counted = [&](double t) {
        ++steps;
        return shape.f(t);
      };
      const std::string what =
          std::string(shape.what) + ", to " + std::to_string(tolerance.value) + " s";
      const std::optional<double> root =
          FindRoot(counted, {shape.from, std::nullopt}, {shape.to, std::nullopt}, tolerance);
      ASSERT_TRUE(root) << what;
      EXPECT_LE(std::fabs(*root - shape.root) * kSecondsPerDay, tolerance.value) << what;
      const int halvings = Halvings(shape.from, shape.to, tolerance);
      EXPECT_LE(steps, shape.smooth ? 2 * halvings / 3 + 2 : 3 * halvings + 2) << what;
    }
  }
}

TEST(RootSearchTest, NewtonsStepsLeaveTheFarEndUncomputed) {
  // As a phase is found: the value at the near end is known, the far end is
  // only a bound, and the rate takes the search there in a few steps.
  int steps = 0;
  bool farEndComputed = false;
  const double farEnd = 9;
  const auto elongation = [&](double t) {
    ++steps;
    farEndComputed = farEndComputed || t == farEnd;
    return ValueAndRate{std::atan(t - 6.4) + 0.2 * (t - 6.4),
                        1 / (1 + (t - 6.4) * (t - 6.4)) + 0.2};
  };
  const std::optional<double> root =
      FindRoot(elongation, {0, elongation(0).value}, {farEnd, std::nullopt}, Seconds{10}, 5.9);
  ASSERT_TRUE(root);
  EXPECT_NEAR(*root, 6.4, 1e-3 / kSecondsPerDay);  // a Newton step of 10 s leaves under 1 ms
  EXPECT_FALSE(farEndComputed);
  EXPECT_LE(steps, 1 + 5);
}

TEST(RootSearchTest, ANewtonStepThatLeavesTheBracketIsNotTaken) {
  // Its rate points the wrong way near the start: the bracket holds the search.
  const auto wayward = [](double t) {
    return ValueAndRate{t * t * t - 8, t < 1 ? -1.0 : 3 * t * t};
  };
  const std::optional<double> root =
      FindRoot(wayward, {0, std::nullopt}, {3, std::nullopt}, Seconds{0.01}, 0.5);
  ASSERT_TRUE(root);
  EXPECT_NEAR(*root, 2, 0.01 / kSecondsPerDay);
}

TEST(RootSearchTest, NoRootIsFoundWhereTheEndsShareASign) {
  const auto parabola = [](double t) { return t * t + 1; };
  EXPECT_FALSE(FindRoot(parabola, {-1, std::nullopt}, {1, std::nullopt}, Seconds{1}));
  EXPECT_FALSE(FindRoot(parabola, {-1, 2.0}, {1, 2.0}, Seconds{1}));
  // A rate that promises a root the bracket does not hold: the far end,
  // computed once Newton's steps fail, is on the near end's side.
  const auto promising = [](double t) { return ValueAndRate{t * t + 1, 2 * t}; };
  EXPECT_FALSE(FindRoot(promising, {-1, 2.0}, {1, std::nullopt}, Seconds{1}, 0.5));
}

TEST(RootSearchTest, AZeroAtAnEndIsTheRoot) {
  const auto line = [](double t) { return t - 2; };
  EXPECT_EQ(FindRoot(line, {2, 0.0}, {5, std::nullopt}, Seconds{1}), 2);
  EXPECT_EQ(FindRoot(line, {0, std::nullopt}, {2, 0.0}, Seconds{1}), 2);
}

TEST(RootSearchTest, BetweenInstantsTheRootIsAnInstant) {
  const Instant from = *Instant::FromUniversal(2460000.5);
  const Instant to = from.PlusDays(2);
  const Instant root = from.PlusDays(1.234567);
  const auto secondsFromRoot = [&](const Instant& t) {
    return ephemeris::precise::DaysBetween(root, t) * kSecondsPerDay;
  };
  const std::optional<Instant> found =
      FindRootInstant(secondsFromRoot, {from, std::nullopt}, {to, std::nullopt}, Seconds{0.05});
  ASSERT_TRUE(found);
  EXPECT_LE(std::fabs(ephemeris::precise::DaysBetween(root, *found)) * kSecondsPerDay, 0.05);
}

}  // namespace
