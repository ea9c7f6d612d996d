// The edge of the shadow at one time is a ring of points of the ground, one
// in each direction about the axis: where the cone of that direction meets
// the Earth. Whether a fixed point of the ground is coming into the shadow
// or going out of it changes sign twice around the ring; the limits are the
// points where it does.
#include "ShadowLimits.h"

#include <array>
#include <cmath>
#include <numbers>

#include "Units.h"
#include "Vectors.h"

namespace ephemeris::precise {

namespace {

using namespace vectors;

constexpr int kEdgeSamples = 72;      // directions about the axis: every 5 degrees
constexpr int kAlongIterations = 6;   // the cone's radius changes by 0.5 % of a step along
constexpr int kAngleBisections = 40;  // to 6e-12 of a turn: far under a millimetre
// A second: how far the edge moves for its motion.
constexpr double kMotionDays = 1.0 / quelin::kSecondsPerDay;
// Ten seconds: how far it moves to tell a point it only touches (outside
// the shadow before and after) from one it passes inside of.
constexpr double kTouchDays = 10.0 / quelin::kSecondsPerDay;
constexpr double kTurn = 2 * std::numbers::pi;

// A point of the ground as the Earth turns it by an angle, radians.
Vector TurnedBy(const Vector& v, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return {{c * v.p[0] - s * v.p[1], s * v.p[0] + c * v.p[1], v.p[2]}};
}

// Where the axis passes nearest the Earth's centre.
Vector AxisFoot(const MoonShadow& shadow) {
  return Plus(shadow.moon, Times(shadow.AlongOf(Vector{{0, 0, 0}}), shadow.direction));
}

class EdgeAtTime {
 public:
  EdgeAtTime(const EclipsePath& path, double days, ShadowEdge edge)
      : edge_(edge),
        now_(MoonShadowAt(path, days)),
        before_(MoonShadowAt(path, days - kMotionDays)),
        after_(MoonShadowAt(path, days + kMotionDays)),
        turnBefore_(path.SiderealAngleAt(days - kMotionDays) - path.SiderealAngleAt(days)),
        turnAfter_(path.SiderealAngleAt(days + kMotionDays) - path.SiderealAngleAt(days)),
        longBefore_(MoonShadowAt(path, days - kTouchDays)),
        longAfter_(MoonShadowAt(path, days + kTouchDays)),
        turnLongBefore_(path.SiderealAngleAt(days - kTouchDays) - path.SiderealAngleAt(days)),
        turnLongAfter_(path.SiderealAngleAt(days + kTouchDays) - path.SiderealAngleAt(days)) {
    const Vector& axis = now_.direction;
    const Vector pole{{0, 0, 1}};
    north_ = Unit(Minus(pole, Times(Dot(pole, axis), axis)));
    east_ = Cross(north_, axis);
    // The shadow always moves east across the plane, never along the
    // Earth's axis projected on it, so its left side is the northern one.
    Vector motion = Minus(AxisFoot(after_), AxisFoot(before_));
    motion = Minus(motion, Times(Dot(motion, axis), axis));
    left_ = Unit(Cross(axis, motion));
    if (Dot(left_, north_) < 0) left_ = Times(-1, left_);
  }

  // The edge's point in this direction about the axis, on the ground.
  std::optional<Vector> PointAt(double angle) const {
    const Vector out = Plus(Times(std::cos(angle), north_), Times(std::sin(angle), east_));
    double along = now_.AlongOf(Vector{{0, 0, 0}});
    for (int i = 0; i <= kAlongIterations; ++i) {
      const Vector start = Plus(now_.moon, Times(EdgeRadiusAt(now_, edge_, along), out));
      const LineOnGround ground = WhereLineMeetsGround(start, now_.direction);
      if (!(ground.discriminant > 0)) return std::nullopt;
      along = ground.along;
      if (i == kAlongIterations) return Plus(start, Times(along, now_.direction));
    }
    return std::nullopt;
  }

  // Above zero when the point of the ground (fixed on it) is leaving the
  // shadow, below when it is coming in.
  double MotionOf(const Vector& point) const {
    return OutsideBy(after_, TurnedBy(point, turnAfter_)) -
           OutsideBy(before_, TurnedBy(point, turnBefore_));
  }

  // Whether a still point of the edge is outside the shadow a little
  // before and after: the shadow only touches it there. Where the edge is
  // cut by the Earth's limb, it may also stand still over a point that it
  // leaves inside.
  bool OnlyTouches(const Vector& point) const {
    return OutsideBy(longAfter_, TurnedBy(point, turnLongAfter_)) > 0 &&
           OutsideBy(longBefore_, TurnedBy(point, turnLongBefore_)) > 0;
  }

  // How far a point lies outside the shadow's edge at a time, km.
  double OutsideBy(const MoonShadow& shadow, const Vector& point) const {
    return shadow.OffAxisOf(point) - EdgeRadiusAt(shadow, edge_, shadow.AlongOf(point));
  }

  // How far to the north of the axis a point of the edge lies.
  double NorthOf(const Vector& point) const { return Dot(Minus(point, now_.moon), left_); }

 private:
  ShadowEdge edge_;
  MoonShadow now_;
  MoonShadow before_;
  MoonShadow after_;
  double turnBefore_;
  double turnAfter_;
  MoonShadow longBefore_;
  MoonShadow longAfter_;
  double turnLongBefore_;
  double turnLongAfter_;
  Vector north_{};
  Vector east_{};
  Vector left_{};
};

// One direction about the axis and what is known of its point.
struct EdgeSample {
  double angle;
  std::optional<Vector> point;
  double motion;  // when there is a point
};

EdgeSample SampleOf(const EdgeAtTime& edge, double angle) {
  const std::optional<Vector> point = edge.PointAt(angle);
  return {angle, point, point ? edge.MotionOf(*point) : 0};
}

// The last direction from `on` (on the ground) towards `off` whose point
// is still on the ground: where the edge passes over the Earth's limb.
EdgeSample LastOnGround(const EdgeAtTime& edge, EdgeSample on, double off) {
  for (int i = 0; i < kAngleBisections; ++i) {
    const EdgeSample middle = SampleOf(edge, (on.angle + off) / 2);
    if (middle.point) {
      on = middle;
    } else {
      off = middle.angle;
    }
  }
  return on;
}

// The point between two samples at which the motion changes sign.
Vector StillPointBetween(const EdgeAtTime& edge, EdgeSample a, EdgeSample b) {
  for (int i = 0; i < kAngleBisections; ++i) {
    const EdgeSample middle = SampleOf(edge, (a.angle + b.angle) / 2);
    if (!middle.point) break;
    ((middle.motion < 0) == (a.motion < 0) ? a : b) = middle;
  }
  return *a.point;
}

}  // namespace

LimitsAtTime LimitsAt(const EclipsePath& path, double days, ShadowEdge edge) {
  const EdgeAtTime at(path, days, edge);
  std::array<EdgeSample, kEdgeSamples> samples{};
  for (int i = 0; i < kEdgeSamples; ++i) samples[i] = SampleOf(at, kTurn * i / kEdgeSamples);
  LimitsAtTime limits;
  const auto keep = [&](const Vector& point) {
    if (!at.OnlyTouches(point)) return;
    const double north = at.NorthOf(point);
    std::optional<Vector>& side = north > 0 ? limits.north : limits.south;
    if (!side || std::fabs(north) > std::fabs(at.NorthOf(*side))) side = point;
  };
  for (int i = 0; i < kEdgeSamples; ++i) {
    EdgeSample a = samples[i];
    EdgeSample b = samples[(i + 1) % kEdgeSamples];
    b.angle = a.angle + kTurn / kEdgeSamples;
    if (!a.point && !b.point) continue;
    // Where one of the two is off the Earth, the edge ends on the limb
    // between them.
    if (!a.point) a = LastOnGround(at, b, a.angle);
    if (!b.point) b = LastOnGround(at, a, b.angle);
    if ((a.motion < 0) != (b.motion < 0)) keep(StillPointBetween(at, a, b));
  }
  return limits;
}

}  // namespace ephemeris::precise
