#include "EventUid.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using ephemeris::precise::GroundPlace;
using quelin::EventUid;

struct UidCase {
  const char* kind;
  cctz::civil_minute minute;  // UT
  std::optional<GroundPlace> place;
  const char* uid;
};

TEST(EventUid, NamesTheKindTheUtMinuteAndThePlaceToTwoDecimals) {
  const std::vector<UidCase> cases = {
      {"full-moon", cctz::civil_minute(2025, 1, 13, 22, 27), std::nullopt,
       "full-moon-2025-01-13T2227Z@quelin"},
      {"moonset", cctz::civil_minute(2025, 6, 30, 23, 9), GroundPlace{78.22, 15.65},
       "moonset-2025-06-30T2309Z-78.22N15.65E@quelin"},
      {"moonrise", cctz::civil_minute(2025, 1, 1, 0, 0), GroundPlace{-33.87, -70.5},
       "moonrise-2025-01-01T0000Z-33.87S70.50W@quelin"},
      // Rounded to the hundredth, not cut.
      {"moonrise", cctz::civil_minute(2025, 3, 9, 7, 5), GroundPlace{48.856, 2.3549},
       "moonrise-2025-03-09T0705Z-48.86N2.35E@quelin"},
      // A value written as zero is on the positive side, whatever its sign.
      {"moonset", cctz::civil_minute(2025, 3, 9, 7, 5), GroundPlace{-0.004, -0.0049},
       "moonset-2025-03-09T0705Z-0.00N0.00E@quelin"},
      {"moonset", cctz::civil_minute(2025, 3, 9, 7, 5), GroundPlace{-0.006, 0.006},
       "moonset-2025-03-09T0705Z-0.01S0.01E@quelin"},
      {"moonset", cctz::civil_minute(2025, 3, 9, 7, 5), GroundPlace{-90, -180},
       "moonset-2025-03-09T0705Z-90.00S180.00W@quelin"},
      // The first and last years the forms compute.
      {"new-moon", cctz::civil_minute(1600, 1, 1, 0, 0), std::nullopt,
       "new-moon-1600-01-01T0000Z@quelin"},
      {"apogee", cctz::civil_minute(2200, 12, 31, 23, 59), std::nullopt,
       "apogee-2200-12-31T2359Z@quelin"},
  };
  for (const UidCase& c : cases) {
    EXPECT_EQ(EventUid(c.kind, c.minute, c.place), c.uid) << c.uid;
  }
}

// Events of one kind that differ by a minute, or places that differ by a
// hundredth or a side, never share a name: importing one would replace the other.
TEST(EventUid, NeighbouringEventsHaveUidsOfTheirOwn) {
  const cctz::civil_minute minute(2025, 6, 30, 23, 9);
  const GroundPlace place{78.22, 15.65};
  const std::vector<std::string> uids = {
      EventUid("moonset", minute, place),
      EventUid("moonrise", minute, place),
      EventUid("moonset", minute + 1, place),
      EventUid("moonset", minute - 1, place),
      EventUid("moonset", minute + 24 * 60, place),
      EventUid("moonset", minute, GroundPlace{78.23, 15.65}),
      EventUid("moonset", minute, GroundPlace{78.22, 15.66}),
      EventUid("moonset", minute, GroundPlace{-78.22, 15.65}),
      EventUid("moonset", minute, GroundPlace{78.22, -15.65}),
      EventUid("moonset", minute),
      EventUid("new-moon", minute),
      EventUid("full-moon", minute),
  };
  EXPECT_EQ(std::set<std::string>(uids.begin(), uids.end()).size(), uids.size());
}

// Calendars that keep one file per event (khal, vdirsyncer) name it by the
// UID only when it holds nothing but these characters.
TEST(EventUid, HoldsOnlyCharactersSafeInAFileName) {
  const std::regex safe("[A-Za-z0-9_.+@-]+");
  for (const std::string& uid : {EventUid("lunar-eclipse", cctz::civil_minute(2025, 3, 14, 6, 59)),
                                 EventUid("moonrise", cctz::civil_minute(2025, 1, 13, 14, 46),
                                          GroundPlace{-33.87, 151.21})}) {
    EXPECT_TRUE(std::regex_match(uid, safe)) << uid;
  }
}

}  // namespace
