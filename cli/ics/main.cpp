// quelin-ics: quelin --ics, in a program of its own so that libical (and
// the libraries it loads) stays out of every other form's start-up.
#include <cstdlib>
#include <ctime>
#include <ostream>

#include "ProgramEntry.h"
#include "RunIcs.h"

namespace {

// Now, or SOURCE_DATE_EPOCH when it is set, so that a file can be made again
// byte for byte.
cctz::civil_second Stamp() {
  std::time_t now = std::time(nullptr);
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
    char* end = nullptr;
    const long long seconds = std::strtoll(epoch, &end, 10);
    if (*end == '\0' && seconds >= 0) now = static_cast<std::time_t>(seconds);
  }
  std::tm utc{};
  gmtime_r(&now, &utc);
  return cctz::civil_second(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                            utc.tm_min, utc.tm_sec);
}

}  // namespace

int main(int argc, char** argv) {
  return quelin::RunMain(argc, argv,
                         [](const quelin::CommandLine& line, std::ostream& out, std::ostream& err) {
                           return quelin::RunIcs(line, Stamp(), out, err);
                         });
}
