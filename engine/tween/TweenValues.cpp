/*
 * Resolves tween records into start and end values and turns eased progress into the floats a
 * setter receives. Start must run first: it reads the current value, applies the relative and from
 * settings, and builds the points of paths and shakes. Evaluate only reads the resolved record,
 * and Increment shifts it between loops. The meaning of r.end depends on the kind (target, angles
 * or a turn to add), so the three must agree on it.
 */
#include "engine/tween/TweenValues.h"

#include <algorithm>

#include "engine/tween/TweenCurves.h"

namespace engine {

namespace {

// The x, y, z, w order must match tween_detail::Store and Load, which pack values for getters and
// setters.
Quaternion LoadQuaternion(const float* v) {
    return {v[0], v[1], v[2], v[3]};
}
Vector3 LoadVector3(const float* v) {
    return {v[0], v[1], v[2]};
}
void Store(Quaternion q, float* out) {
    out[0] = q.x;
    out[1] = q.y;
    out[2] = q.z;
    out[3] = q.w;
}
void Store(Vector3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

}  // namespace

int TweenValues::Components(TweenValueKind kind) {
    switch (kind) {
        case TweenValueKind::Float:
            return 1;
        case TweenValueKind::Vector2:
            return 2;
        case TweenValueKind::Vector3:
        case TweenValueKind::EulerFull:
        case TweenValueKind::Path:
        case TweenValueKind::Jump:
        case TweenValueKind::Shake:
            return 3;
        default:
            return 4;
    }
}

void TweenValues::Start(TweenRecord& r, std::uint32_t& randomState) {
    // Without a getter this stands as the current value, the identity when read as a quaternion.
    float current[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (r.get)
        r.get(current);

    switch (r.kind) {
        case TweenValueKind::None:
            return;
        case TweenValueKind::Quaternion: {
            Quaternion now = LoadQuaternion(current);
            Quaternion target = LoadQuaternion(r.end);
            if (r.relative)
                target = now * target;
            Quaternion from = r.from == TweenRecord::From::Target  ? target
                              : r.from == TweenRecord::From::Value ? LoadQuaternion(r.fromValue)
                                                                   : now;
            Store(from, r.start);
            Store(r.from == TweenRecord::From::Target ? now : target, r.end);
            return;
        }
        case TweenValueKind::AxisLocal:
        case TweenValueKind::AxisWorld: {
            Quaternion now = LoadQuaternion(current);
            if (r.from == TweenRecord::From::Target) {
                // r.end is a rotation vector: its direction is the axis, its length the angle.
                // With a turn of (0, 90, 0) the start lies 90 degrees ahead and the stored turn
                // becomes (0, -90, 0), so the tween ends at the rotation just read.
                Vector3 turn = LoadVector3(r.end);
                Quaternion added = Quaternion::AngleAxis(turn.magnitude(), turn);
                now = r.kind == TweenValueKind::AxisLocal ? now * added : added * now;
                Store(-turn, r.end);
            } else if (r.from == TweenRecord::From::Value) {
                now = LoadQuaternion(r.fromValue);
            }
            Store(now, r.start);
            return;
        }
        case TweenValueKind::Path:
            if (r.relative) {
                // Offsets must become positions before the current one is inserted, or it would be
                // shifted too.
                for (Vector3& p : r.points)
                    p += LoadVector3(current);
            }
            // BuildPath has to see this point, as the path begins here. A second Start on the same
            // record would insert another.
            r.points.insert(r.points.begin(), LoadVector3(current));
            TweenCurves::BuildPath(r.pathType, r.resolution, r.points, r.lengths);
            return;
        case TweenValueKind::Shake:
            std::copy(current, current + 4, r.start);
            TweenCurves::BuildShake(static_cast<float>(r.duration), r.strength, r.vibrato,
                                    r.randomness, r.fadeOut, randomState, r.points);
            return;
        case TweenValueKind::Jump:
            std::copy(current, current + 4, r.start);
            if (r.relative) {
                for (int i = 0; i < 3; ++i)
                    r.end[i] += current[i];
            }
            return;
        case TweenValueKind::EulerFull:
            // Only three floats are overwritten; the leftover w is ignored because this kind has
            // three components.
            Store(LoadQuaternion(current).eulerAngles(), current);
            break;
        default:
            break;
    }
    // Plain component values (and Euler angles).
    const int n = Components(r.kind);
    // Kept apart from r.end, as the two ends may swap: with current 2, a relative end of 5 gives
    // target 7, and From::Target then stores start 7 and end 2.
    float target[4];
    for (int i = 0; i < 4; ++i)
        target[i] = (r.relative && i < n) ? current[i] + r.end[i] : r.end[i];
    const float* from = r.from == TweenRecord::From::Target  ? target
                        : r.from == TweenRecord::From::Value ? r.fromValue
                                                             : current;
    const float* to = r.from == TweenRecord::From::Target ? current : target;
    std::copy(from, from + 4, r.start);
    std::copy(to, to + 4, r.end);
}

void TweenValues::Evaluate(const TweenRecord& r, float e, float* out) {
    switch (r.kind) {
        case TweenValueKind::None:
            return;
        case TweenValueKind::Quaternion: {
            // Returning the stored end at exactly 1 avoids rounding. Progress is not clamped, so
            // an overshooting ease can pass the target.
            Quaternion q = e == 1.0f ? LoadQuaternion(r.end)
                                     : Quaternion::SlerpUnclamped(LoadQuaternion(r.start),
                                                                  LoadQuaternion(r.end), e);
            Store(q, out);
            return;
        }
        case TweenValueKind::EulerFull: {
            Vector3 a = LoadVector3(r.start);
            Vector3 b = LoadVector3(r.end);
            Store(Quaternion::Euler(e == 1.0f ? b : Vector3::LerpUnclamped(a, b, e)), out);
            return;
        }
        case TweenValueKind::AxisLocal:
        case TweenValueKind::AxisWorld: {
            Vector3 turn = LoadVector3(r.end);
            Quaternion start = LoadQuaternion(r.start);
            // Scaling the angle keeps turns beyond 180 degrees, which a slerp between two
            // rotations would lose: a length of 720 at e 0.5 turns by 360.
            Quaternion added = Quaternion::AngleAxis(turn.magnitude() * e, turn);
            Store(r.kind == TweenValueKind::AxisLocal ? start * added : added * start, out);
            return;
        }
        case TweenValueKind::Path:
            Store(TweenCurves::PathPoint(r.pathType, r.resolution, r.points, r.lengths, e), out);
            return;
        case TweenValueKind::Jump:
            Store(TweenCurves::JumpPoint(LoadVector3(r.start), LoadVector3(r.end), r.power, r.jumps,
                                         e),
                  out);
            return;
        case TweenValueKind::Shake:
            Store(LoadVector3(r.start) + TweenCurves::ShakeOffset(r.points, e), out);
            return;
        default:
            break;
    }
    const int n = Components(r.kind);
    // Floats in out beyond the kind's count stay untouched.
    for (int i = 0; i < n; ++i) {
        out[i] = e == 1.0f ? r.end[i] : r.start[i] + (r.end[i] - r.start[i]) * e;
    }
}

void TweenValues::Increment(TweenRecord& r) {
    switch (r.kind) {
        case TweenValueKind::None:
        case TweenValueKind::Shake:
            // A shake keeps its start and points, so a further loop repeats the same swings.
            return;
        case TweenValueKind::Quaternion: {
            Quaternion start = LoadQuaternion(r.start);
            Quaternion end = LoadQuaternion(r.end);
            // Since start * step equals end, applying step once more gives the next target.
            // Normalizing limits rounding drift over many loops.
            Quaternion step = Quaternion::Inverse(start) * end;
            Store(end, r.start);
            Store((end * step).normalized(), r.end);
            return;
        }
        case TweenValueKind::AxisLocal:
        case TweenValueKind::AxisWorld: {
            float value[4];
            // r.end is a turn, not a target, so it stays and only the start moves to where the
            // loop ended.
            Evaluate(r, 1.0f, value);
            std::copy(value, value + 4, r.start);
            return;
        }
        case TweenValueKind::Path: {
            // Taken before the loop changes both points. Shifting the whole list leaves its
            // distances alone, so r.lengths is not rebuilt: a path from x 0 to 5 becomes one from
            // 5 to 10.
            Vector3 shift = r.points.back() - r.points.front();
            for (Vector3& p : r.points)
                p += shift;
            return;
        }
        default: {
            const int n = Components(r.kind);
            for (int i = 0; i < n; ++i) {
                // Must be read before start is overwritten: 2 to 5 becomes 5 to 8.
                float change = r.end[i] - r.start[i];
                r.start[i] = r.end[i];
                r.end[i] += change;
            }
            return;
        }
    }
}

}  // namespace engine
