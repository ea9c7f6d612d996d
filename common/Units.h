// The units every library counts in, named once: whole counts, so that a
// count of seconds divides exactly and a double divided by one stays a double.
#pragma once

namespace quelin {

// The clock.
inline constexpr int kSecondsPerMinute = 60;
inline constexpr int kMinutesPerHour = 60;
inline constexpr int kHoursPerDay = 24;
inline constexpr int kSecondsPerHour = kSecondsPerMinute * kMinutesPerHour;
inline constexpr int kMinutesPerDay = kMinutesPerHour * kHoursPerDay;
inline constexpr int kSecondsPerDay = kSecondsPerHour * kHoursPerDay;

// Angles and shares.
inline constexpr int kDegreesPerTurn = 360;
inline constexpr int kArcminutesPerDegree = 60;
inline constexpr int kPercent = 100;  // percent of a whole

}  // namespace quelin
