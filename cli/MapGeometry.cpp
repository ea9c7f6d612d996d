// Longitudes are first made continuous along a line or ring, so that it
// lies in the plane without jumps; the plane is then cut into strips one
// turn wide, centred on Greenwich and its copies, and each piece is moved
// back into -180 to 180. An area is cut at each side of a strip as a
// simple polygon is cut by a straight line: the runs inside join along the
// line, between the crossings paired in their order along it.
#include "MapGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

namespace quelin {

namespace {

constexpr double kHalfTurn = 180;  // degrees
constexpr double kTurn = 360;
constexpr double kPole = 90;

// Each longitude within half a turn of the one before.
Positions Unwrapped(const Positions& positions) {
  Positions continuous;
  continuous.reserve(positions.size());
  for (const Position& p : positions) {
    double longitude = p.longitude;
    if (!continuous.empty()) {
      const double before = continuous.back().longitude;
      longitude -= kTurn * std::round((longitude - before) / kTurn);
    }
    continuous.push_back({longitude, p.latitude});
  }
  return continuous;
}

// Which copy of -180 to 180 a continuous longitude lies in.
int StripOf(double longitude) {
  return static_cast<int>(std::floor((longitude + kHalfTurn) / kTurn));
}

Position MovedFromStrip(Position p, int strip) {
  p.longitude -= kTurn * strip;
  return p;
}

// Where the segment from a to b crosses the meridian of this longitude.
Position Crossing(const Position& a, const Position& b, double longitude) {
  const double share = (longitude - a.longitude) / (b.longitude - a.longitude);
  return {longitude, a.latitude + share * (b.latitude - a.latitude)};
}

double SignedArea(const Positions& ring) {
  double twice = 0;
  for (std::size_t i = 1; i < ring.size(); ++i) {
    twice += ring[i - 1].longitude * ring[i].latitude - ring[i].longitude * ring[i - 1].latitude;
  }
  return twice / 2;
}

// A run of the ring on the kept side of the line: from where it came in to
// where it went out.
struct Run {
  Positions positions;
  double inAt;   // the latitude where it crossed in
  double outAt;  // and out
};

// The parts of a closed ring on one side of the meridian of `line`
// (west of it, or east), each closed.
std::vector<Positions> KeptSide(const Positions& ring, double line, bool west) {
  const auto kept = [&](const Position& p) {
    return west ? p.longitude <= line : p.longitude >= line;
  };
  const std::size_t count = ring.size() - 1;  // without the closing position
  std::size_t start = count;
  for (std::size_t i = 0; i < count; ++i) {
    if (!kept(ring[i])) {
      start = i;
      break;
    }
  }
  if (start == count) return {ring};  // nothing to cut
  std::vector<Run> runs;
  std::optional<Run> open;
  for (std::size_t step = 1; step <= count; ++step) {
    const Position& a = ring[(start + step - 1) % count];
    const Position& b = ring[(start + step) % count];
    if (kept(a) != kept(b)) {
      const Position crossing = Crossing(a, b, line);
      if (kept(b)) {
        open = Run{{crossing}, crossing.latitude, 0};
      } else if (open) {
        open->positions.push_back(crossing);
        open->outAt = crossing.latitude;
        runs.push_back(std::move(*open));
        open.reset();
      }
    }
    if (kept(b) && open) open->positions.push_back(b);
  }
  // Along the line the ring's inside lies between the crossings paired in
  // their order: each run goes on, from where it went out, with the run
  // that comes in at the other crossing of its pair.
  struct Crossed {
    double latitude;
    std::size_t run;
    bool in;
  };
  std::vector<Crossed> crossings;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    crossings.push_back({runs[r].inAt, r, true});
    crossings.push_back({runs[r].outAt, r, false});
  }
  std::sort(crossings.begin(), crossings.end(),
            [](const Crossed& a, const Crossed& b) { return a.latitude < b.latitude; });
  std::vector<std::size_t> nextRun(runs.size(), runs.size());
  for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
    const Crossed& a = crossings[i];
    const Crossed& b = crossings[i + 1];
    if (a.in == b.in) continue;  // not a simple ring: its run closes on itself
    const Crossed& out = a.in ? b : a;
    const Crossed& in = a.in ? a : b;
    nextRun[out.run] = in.run;
  }
  std::vector<Positions> parts;
  std::vector<bool> used(runs.size(), false);
  for (std::size_t first = 0; first < runs.size(); ++first) {
    if (used[first]) continue;
    Positions part;
    for (std::size_t r = first; r < runs.size() && !used[r]; r = nextRun[r]) {
      used[r] = true;
      part.insert(part.end(), runs[r].positions.begin(), runs[r].positions.end());
    }
    if (part.size() < 3) continue;
    part.push_back(part.front());
    parts.push_back(std::move(part));
  }
  return parts;
}

// A ring around a pole, in the plane: from where it crosses the
// antimeridian nearest the pole once round to the same place a turn on, up
// the antimeridian to the pole, along it and down again. So it fills one
// strip, and nothing of the ring lies between that crossing and the pole.
Positions AroundThePole(const Positions& ring, double pole) {
  const std::size_t count = ring.size() - 1;  // without the closing position
  std::optional<std::size_t> nearest;
  double nearestLatitude = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Position& a = ring[i];
    const Position& b = ring[(i + 1) % count];
    if (std::fabs(b.longitude - a.longitude) <= kHalfTurn) continue;  // no crossing
    const Position continuousB{
        b.longitude - kTurn * std::round((b.longitude - a.longitude) / kTurn), b.latitude};
    const double meridian = a.longitude > 0 ? kHalfTurn : -kHalfTurn;
    const double latitude = Crossing(a, continuousB, meridian).latitude;
    if (!nearest || std::fabs(latitude) > std::fabs(nearestLatitude)) {
      nearest = i;
      nearestLatitude = latitude;
    }
  }
  Positions open;
  if (!nearest) return open;
  for (std::size_t k = 1; k <= count; ++k) open.push_back(ring[(*nearest + k) % count]);
  Positions plane = Unwrapped(open);
  // The crossing before the first position and after the last.
  const double startEdge = plane.front().longitude > 0 ? kHalfTurn : -kHalfTurn;
  const double endEdge =
      startEdge + (plane.back().longitude > plane.front().longitude ? kTurn : -kTurn);
  const Position start{startEdge, nearestLatitude};
  const Position end{endEdge, nearestLatitude};
  plane.insert(plane.begin(), start);
  plane.push_back(end);
  plane.push_back({endEdge, pole});
  plane.push_back({startEdge, pole});
  plane.push_back(start);
  return plane;
}

}  // namespace

std::vector<Positions> SplitLineAtAntimeridian(const Positions& line) {
  const Positions continuous = Unwrapped(line);
  std::vector<Positions> parts;
  if (continuous.empty()) return parts;
  int strip = StripOf(continuous.front().longitude);
  parts.push_back({MovedFromStrip(continuous.front(), strip)});
  for (std::size_t i = 1; i < continuous.size(); ++i) {
    const Position& a = continuous[i - 1];
    const Position& b = continuous[i];
    const int next = StripOf(b.longitude);
    if (next != strip) {
      const double meridian = -kHalfTurn + kTurn * std::max(strip, next);
      const Position crossing = Crossing(a, b, meridian);
      parts.back().push_back(MovedFromStrip(crossing, strip));
      parts.push_back({MovedFromStrip(crossing, next)});
      strip = next;
    }
    parts.back().push_back(MovedFromStrip(b, strip));
  }
  std::erase_if(parts, [](const Positions& part) { return part.size() < 2; });
  return parts;
}

std::vector<Positions> SplitAreaAtAntimeridian(const Positions& ring) {
  if (ring.size() < 4) return {};
  Positions plane = Unwrapped(ring);
  const double drift = plane.back().longitude - plane.front().longitude;
  if (std::fabs(drift) > kHalfTurn) {
    double latitudes = 0;
    for (const Position& p : plane) latitudes += p.latitude;
    plane = AroundThePole(ring, latitudes > 0 ? kPole : -kPole);
    if (plane.size() < 4) return {};
  } else {
    plane.back() = plane.front();
  }
  double west = plane.front().longitude;
  double east = west;
  for (const Position& p : plane) {
    west = std::min(west, p.longitude);
    east = std::max(east, p.longitude);
  }
  std::vector<Positions> parts;
  for (int strip = StripOf(west); strip <= StripOf(east); ++strip) {
    const double westEdge = -kHalfTurn + kTurn * strip;
    for (const Positions& eastOfEdge : KeptSide(plane, westEdge, false)) {
      for (Positions part : KeptSide(eastOfEdge, westEdge + kTurn, true)) {
        for (Position& p : part) p = MovedFromStrip(p, strip);
        if (!(std::fabs(SignedArea(part)) > 0)) continue;
        if (SignedArea(part) < 0) std::reverse(part.begin(), part.end());
        parts.push_back(std::move(part));
      }
    }
  }
  return parts;
}

}  // namespace quelin
