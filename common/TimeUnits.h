// The clock's units, named once for every library: whole counts, so that a
// count of seconds divides exactly and a double divided by one stays a double.
#pragma once

namespace quelin {

inline constexpr int kSecondsPerMinute = 60;
inline constexpr int kMinutesPerHour = 60;
inline constexpr int kHoursPerDay = 24;
inline constexpr int kSecondsPerHour = kSecondsPerMinute * kMinutesPerHour;
inline constexpr int kMinutesPerDay = kMinutesPerHour * kHoursPerDay;
inline constexpr int kSecondsPerDay = kSecondsPerHour * kHoursPerDay;

}  // namespace quelin
