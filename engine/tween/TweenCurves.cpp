/*
 * Computes positions along paths and hops, and the offsets of shakes, from an eased progress
 * value. Paths and shakes work in two steps: a build call fills the caller's vectors once, then a
 * cheap lookup reads them for each progress value. The lookup for a path needs the same type and
 * resolution as its build, because these decide how the length table is indexed. Nothing is kept
 * here between calls; the random state belongs to the caller and is advanced in place.
 */
#include "engine/tween/TweenCurves.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"

namespace engine {

namespace {

// BuildPath and PathPoint both take their table stride from here; if they disagreed, a table index
// would map to the wrong segment.
int SamplesPerSegment(PathType type, int resolution) {
    return type == PathType::Linear ? 1 : std::max(1, resolution);
}

// Catmull-Rom neighbours past the ends are mirrored, so the curve leaves its first point and
// reaches its last one heading straight at its neighbour.
Vector3 Control(const std::vector<Vector3>& p, int i) {
    // Needs at least two points. SegmentPoint asks at most one place past either end, for -1 or n.
    const int n = static_cast<int>(p.size());
    if (i < 0)
        return p[0] * 2.0f - p[1];
    if (i >= n)
        return p[n - 1] * 2.0f - p[n - 2];
    return p[static_cast<std::size_t>(i)];
}

// The curve gives exactly the segment's own points at u = 0 and u = 1. Values outside that range
// extend the segment, which PathPoint uses for overshoot.
Vector3 SegmentPoint(PathType type, const std::vector<Vector3>& p, int s, float u) {
    Vector3 p1 = p[static_cast<std::size_t>(s)];
    Vector3 p2 = p[static_cast<std::size_t>(s) + 1];
    if (type == PathType::Linear)
        return Vector3::LerpUnclamped(p1, p2, u);
    Vector3 p0 = Control(p, s - 1);
    Vector3 p3 = Control(p, s + 2);
    float u2 = u * u;
    float u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

std::uint32_t NextBits(std::uint32_t& state) {
    // xorshift32
    std::uint32_t x = state != 0 ? state : 0x9E3779B9u;
    // Shifts and xors would keep a zero state at zero forever, hence the constant put in its place
    // above.
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state = x;
    return x;
}

Vector3 RandomUnit(std::uint32_t& state) {
    // Draws points in a cube and keeps those inside the unit ball, so that directions towards the
    // cube's corners are not favoured. Very short vectors are dropped because dividing by their
    // length would magnify rounding. The attempts are bounded, with up as the fallback.
    for (int attempt = 0; attempt < 8; ++attempt) {
        Vector3 v{TweenCurves::Random01(state) * 2.0f - 1.0f,
                  TweenCurves::Random01(state) * 2.0f - 1.0f,
                  TweenCurves::Random01(state) * 2.0f - 1.0f};
        float m = v.magnitude();
        if (m > 0.05f && m <= 1.0f)
            return v / m;
    }
    return Vector3::up();
}

}  // namespace

float TweenCurves::Random01(std::uint32_t& state) {
    // 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and never rounds
    // up to 1.
    return static_cast<float>(NextBits(state) >> 8) / 16777216.0f;
}

void TweenCurves::BuildPath(PathType type, int resolution, std::vector<Vector3>& points,
                            std::vector<float>& lengths) {
    // Points closer than about 1e-6 units count as repeated; they would make segments of no
    // length.
    auto last = std::unique(points.begin(), points.end(),
                            [](Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-12f; });
    points.erase(last, points.end());
    lengths.clear();
    lengths.push_back(0.0f);
    if (points.size() < 2)
        return;
    const int samples = SamplesPerSegment(type, resolution);
    const int segments = static_cast<int>(points.size()) - 1;
    // One allocation at most (none once the reused buffer has grown to the longest path).
    lengths.reserve(static_cast<std::size_t>(segments) * static_cast<std::size_t>(samples) + 1);
    for (int s = 0; s < segments; ++s) {
        Vector3 previous = points[static_cast<std::size_t>(s)];
        for (int j = 1; j <= samples; ++j) {
            Vector3 next =
                SegmentPoint(type, points, s, static_cast<float>(j) / static_cast<float>(samples));
            // Sums straight chords between samples, so a higher resolution follows a curve's true
            // length more closely. The entry for sample j of segment s lands at index s * samples
            // + j.
            lengths.push_back(lengths.back() + Vector3::Distance(previous, next));
            previous = next;
        }
    }
}

Vector3 TweenCurves::PathPoint(PathType type, int resolution, const std::vector<Vector3>& points,
                               const std::vector<float>& lengths, float fraction) {
    if (points.empty())
        return Vector3::zero();
    if (points.size() < 2)
        return points[0];
    if (fraction == 0.0f)
        return points.front();
    if (fraction == 1.0f)
        return points.back();
    const int samples = SamplesPerSegment(type, resolution);
    const int segments = static_cast<int>(points.size()) - 1;
    const float total = lengths.back();
    const float d = fraction * total;
    // An ease that swings below 0 extends the first segment backwards: with a first segment of
    // length 2 and a total of 10, fraction -0.1 gives d = -1 and u = -0.5.
    if (d <= 0.0f) {
        float first = lengths[static_cast<std::size_t>(samples)];
        return SegmentPoint(type, points, 0, first > 0.0f ? d / first : 0.0f);
    }
    if (d >= total) {
        // Past the end, the last segment is extended in the same way: with a total of 10 and a
        // last segment of 4, fraction 1.1 gives d = 11 and u = 1.25.
        float lastLength = total - lengths[lengths.size() - 1 - static_cast<std::size_t>(samples)];
        float over = lastLength > 0.0f ? (d - total) / lastLength : 0.0f;
        return SegmentPoint(type, points, segments - 1, 1.0f + over);
    }
    // Here d lies strictly between 0 and the total, so both k and k + 1 are valid entries. For a
    // straight path with x at 0, 1 and 4 the table is 0, 1, 4; fraction 0.5 gives d = 2, k = 1,
    // within = 1/3, and so x = 2.
    auto it = std::upper_bound(lengths.begin(), lengths.end(), d);
    std::size_t k = static_cast<std::size_t>(it - lengths.begin()) - 1;
    float span = lengths[k + 1] - lengths[k];
    float within = span > 0.0f ? (d - lengths[k]) / span : 0.0f;
    int s = static_cast<int>(k) / samples;
    int j = static_cast<int>(k) % samples;
    return SegmentPoint(type, points, s,
                        (static_cast<float>(j) + within) / static_cast<float>(samples));
}

Vector3 TweenCurves::JumpPoint(Vector3 start, Vector3 end, float power, int jumps, float fraction) {
    if (fraction == 1.0f)
        return end;
    Vector3 base = Vector3::LerpUnclamped(start, end, fraction);
    // Only the straight move overshoots; the hop phase is clamped, so there is no hop beyond
    // either end. With 2 jumps, fraction 0.25 gives u = 0.5, where 4u(1 - u) is 1 and the hop is
    // at full power.
    float phase = Mathf::Clamp01(fraction) * static_cast<float>(std::max(1, jumps));
    float u = phase - std::floor(phase);
    base.y += power * 4.0f * u * (1.0f - u);
    return base;
}

void TweenCurves::BuildShake(float duration, Vector3 strength, int vibrato, float randomness,
                             bool fadeOut, std::uint32_t& randomState,
                             std::vector<Vector3>& offsets) {
    const float swings = static_cast<float>(std::max(0, vibrato)) * std::max(0.0f, duration);
    // At least 2 steps leave one real swing between the zero ends. A duration of 0.5 with vibrato
    // 10 gives n = 5 and six offsets; with `fadeOut` the sizes between the ends are 0.8, 0.6, 0.4
    // and 0.2.
    const int n = std::clamp(static_cast<int>(std::lround(swings)), 2, 1000);
    offsets.clear();
    offsets.push_back(Vector3::zero());
    Vector3 axis = strength.normalized();
    float widest = std::max({std::fabs(axis.x), std::fabs(axis.y), std::fabs(axis.z)});
    for (int k = 1; k < n; ++k) {
        float size = fadeOut ? static_cast<float>(n - k) / static_cast<float>(n) : 1.0f;
        Vector3 offset = Vector3::zero();
        if (widest > 0.0f) {
            // A cross product is perpendicular to the axis, so turning about it tilts the swing by
            // exactly `angle`.
            Vector3 turnAxis = Vector3::Cross(axis, RandomUnit(randomState)).normalized();
            if (turnAxis == Vector3::zero())
                turnAxis = Vector3::Cross(axis, Vector3::up());
            float angle = Random01(randomState) * Mathf::Clamp(randomness, 0.0f, 180.0f);
            Vector3 dir = Quaternion::AngleAxis(angle, turnAxis) * axis;
            // Every second swing is flipped, so the shake goes to and fro across the centre.
            if (k % 2 == 0)
                dir = -dir;
            for (int c = 0; c < 3; ++c) {
                float reach = std::fabs(strength[c]) * size;
                // Dividing by the widest component lets an unturned swing reach full strength: (1,
                // 1, 0) has axis components near 0.71 but still gives 1 and 1. A turned direction
                // could exceed that, hence the clamp.
                offset[c] = Mathf::Clamp(strength[c] * dir[c] / widest * size, -reach, reach);
            }
        }
        offsets.push_back(offset);
    }
    offsets.push_back(Vector3::zero());
}

Vector3 TweenCurves::ShakeOffset(const std::vector<Vector3>& offsets, float fraction) {
    if (offsets.size() < 2 || fraction <= 0.0f || fraction >= 1.0f)
        return Vector3::zero();
    // The fraction is below 1 here, so k + 1 stays inside the vector. With six offsets, 0.5 gives
    // position 2.5, halfway between entries 2 and 3.
    float position = fraction * static_cast<float>(offsets.size() - 1);
    std::size_t k = static_cast<std::size_t>(position);
    return Vector3::LerpUnclamped(offsets[k], offsets[k + 1], position - static_cast<float>(k));
}

}  // namespace engine
