// libical's own check of iCalendar files: each file is parsed by libical and
// put through icalrestriction_check, which holds a calendar to the
// properties RFC 5545 and RFC 5546 require and allow, for its METHOD or for
// none. Every error libical finds is printed (file, component, text), and
// the status is 1 when there is one.
//   ics_restriction_check FILE.ics...
#include <libical/ical.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

struct ComponentFree {
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

constexpr std::size_t kMaxFileBytes = 8 * 1024 * 1024;  // beyond any calendar quelin writes

// Prints each X-LIC-ERROR of the component and of those inside it; their count.
int PrintErrors(const char* file, icalcomponent* component) {
  // Before the walk: a look-up of one property moves the component's only
  // property iterator.
  const char* uid = icalcomponent_get_uid(component);
  int count = 0;
  for (icalproperty* error = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY);
       error != nullptr;
       error = icalcomponent_get_next_property(component, ICAL_XLICERROR_PROPERTY)) {
    std::printf("%s: %s%s%s: %s\n", file,
                icalcomponent_kind_to_string(icalcomponent_isa(component)), uid ? " " : "",
                uid ? uid : "", icalproperty_get_xlicerror(error));
    ++count;
  }
  for (icalcomponent* inner = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT);
       inner != nullptr; inner = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
    count += PrintErrors(file, inner);
  }
  return count;
}

// The number of errors in the file; a file that cannot be read or parsed counts as one.
int CheckFile(const char* file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::printf("%s: cannot be opened\n", file);
    return 1;
  }
  std::string text(kMaxFileBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) {
    std::printf("%s: cannot be read\n", file);
    return 1;
  }
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxFileBytes) {
    std::printf("%s: longer than %zu bytes\n", file, kMaxFileBytes);
    return 1;
  }
  const Component calendar(icalparser_parse_string(text.c_str()));
  if (!calendar || icalcomponent_isa(calendar.get()) != ICAL_VCALENDAR_COMPONENT) {
    std::printf("%s: libical finds no VCALENDAR in it\n", file);
    return 1;
  }
  const int parseErrors = PrintErrors(file, calendar.get());
  if (parseErrors > 0) return parseErrors;
  const int passed = icalrestriction_check(calendar.get());
  const int errors = PrintErrors(file, calendar.get());
  if (!passed && errors == 0) {
    std::printf("%s: the restriction check fails without saying why\n", file);
    return 1;
  }
  return errors;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE.ics...\n", argv[0]);
    return 2;
  }
  int errors = 0;
  for (int i = 1; i < argc; ++i) errors += CheckFile(argv[i]);
  return errors == 0 ? 0 : 1;
}
