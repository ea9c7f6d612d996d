#include "TableRows.h"

#include <cctz/civil_time.h>

#include <utility>

#include "LunarPosition.h"
#include "PreciseEphemeris.h"
#include "ResultOutput.h"
#include "SightOutput.h"
#include "Units.h"

namespace quelin {

namespace {

class FigureRows final : public TableRows {
 public:
  explicit FigureRows(bool precise) : precise_(precise) {}

  std::string Header() const override { return CsvHeader(); }
  YearRange Years() const override { return kWindowYears; }

  Status<> AppendRow(const TableMoment& moment, std::string& row) const override {
    const Result<ephemeris::TLunarResult> result =
        precise_
            ? ephemeris::precise::ComputePreciseLunarPosition(moment.universal)
            : Result<ephemeris::TLunarResult>(ephemeris::ComputeLunarPosition(moment.universal));
    if (!result) return result.error();
    AppendCsvRow(row, moment.universal, {*result});
    return Done{};
  }

 private:
  bool precise_;
};

// The instant as the single form makes it from its date and hour of UT.
class SightRows final : public TableRows {
 public:
  explicit SightRows(const ephemeris::precise::GroundPlace& place)
      : place_(place), universal_(CivilClock::Universal()) {}

  std::string Header() const override { return kSightCsvHeader; }
  YearRange Years() const override { return kEventYears; }

  Status<> AppendRow(const TableMoment& moment, std::string& row) const override {
    const ephemeris::TCalendarInput& ut = moment.universal;
    const CalendarDay date{static_cast<int>(ut.Year), static_cast<int>(ut.Month),
                           static_cast<int>(ut.Day)};
    const Result<ephemeris::precise::Instant> instant = universal_.InstantOfCivil(date, ut.Time);
    if (!instant) return instant.error();
    const Result<std::string> sight = ComputeSightCsvRow(place_, *instant, universal_);
    if (!sight) return sight.error();
    row += *sight;
    row += '\n';
    return Done{};
  }

 private:
  ephemeris::precise::GroundPlace place_;
  CivilClock universal_;
};

class LocalTimeRows final : public TableRows {
 public:
  LocalTimeRows(std::unique_ptr<TableRows> rows, CivilClock clock)
      : rows_(std::move(rows)), clock_(std::move(clock)) {}

  std::string Header() const override { return "local_time," + rows_->Header(); }
  YearRange Years() const override { return rows_->Years(); }

  Status<> AppendRow(const TableMoment& moment, std::string& row) const override {
    row += clock_.IsoOfSecond(moment.unixSecond);
    row += ',';
    return rows_->AppendRow(moment, row);
  }

 private:
  std::unique_ptr<TableRows> rows_;
  CivilClock clock_;
};

}  // namespace

TableMoment MomentAt(std::int64_t unixSecond) {
  const cctz::civil_second civil = UniversalTimeOf(unixSecond);
  const int secondOfDay =
      civil.hour() * kSecondsPerHour + civil.minute() * kSecondsPerMinute + civil.second();
  return {unixSecond,
          {static_cast<double>(civil.year()), static_cast<double>(civil.month()),
           static_cast<double>(civil.day()), static_cast<double>(secondOfDay) / kSecondsPerHour}};
}

std::unique_ptr<TableRows> MakeFigureRows(bool precise) {
  return std::make_unique<FigureRows>(precise);
}

std::unique_ptr<TableRows> MakeSightRows(const ephemeris::precise::GroundPlace& place) {
  return std::make_unique<SightRows>(place);
}

std::unique_ptr<TableRows> WithLocalTime(std::unique_ptr<TableRows> rows, CivilClock clock) {
  return std::make_unique<LocalTimeRows>(std::move(rows), std::move(clock));
}

}  // namespace quelin
