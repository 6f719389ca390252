/*
 * Implements the quaternion, text and colour-parsing routines that are too long for the header.
 * Rotations are built from an axis and half-angle, combined by quaternion product, and read back
 * as Euler angles in the matching y-x-z order. Colours pass between float channels and two-digit
 * hex bytes.
 */
#include "engine/util/Math.h"

#include <cstdio>

namespace engine {

std::string Vector2::ToString() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", x, y);
    return buf;
}

std::string Vector3::ToString() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", x, y, z);
    return buf;
}

// The axis need not be unit length. For example, 90 degrees about forward has a half-angle of 45
// and gives (0, 0, 0.707, 0.707).
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// Z, then X, then Y, as the engine applies Euler angles.
Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    Quaternion qx = AngleAxis(ex, Vector3::right());
    Quaternion qy = AngleAxis(ey, Vector3::up());
    Quaternion qz = AngleAxis(ez, Vector3::forward());
    // In a product the rightmost factor acts on a vector first; reordering these would also break
    // eulerAngles, which undoes exactly this order.
    return qy * qx * qz;
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    // A near-zero quaternion has no direction to keep, so it becomes identity instead of dividing
    // by almost zero.
    if (m < 1e-9f) return identity();
    return {x / m, y / m, z / m, w / m};
}

// Applies the rotation matrix expanded from the quaternion. It does not normalize, so the
// quaternion must be unit length or the vector is distorted.
Vector3 Quaternion::operator*(Vector3 v) const {
    float num = x * 2.0f, num2 = y * 2.0f, num3 = z * 2.0f;
    float num4 = x * num, num5 = y * num2, num6 = z * num3;
    float num7 = x * num2, num8 = x * num3, num9 = y * num3;
    float num10 = w * num, num11 = w * num2, num12 = w * num3;
    return {(1.0f - (num5 + num6)) * v.x + (num7 - num12) * v.y + (num8 + num11) * v.z,
            (num7 + num12) * v.x + (1.0f - (num4 + num6)) * v.y + (num9 - num10) * v.z,
            (num8 - num11) * v.x + (num9 + num10) * v.y + (1.0f - (num4 + num5)) * v.z};
}

namespace {
// Maps an angle into [0, 360): -90 becomes 270. Values within 1e-4 of 360 snap to 0, so a tiny
// negative rounding error does not read as a full turn.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}
}  // namespace

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    // Pure z rotation: the common case, exact.
    if (std::fabs(q.x) < 1e-7f && std::fabs(q.y) < 1e-7f) {
        float zdeg = 2.0f * std::atan2(q.z, q.w) * Mathf::Rad2Deg;
        return {0, 0, Wrap360(zdeg)};
    }
    // Y-X-Z order decomposition.
    float sinx = 2.0f * (q.w * q.x - q.y * q.z);
    // Rounding can push the sine just past 1, where asin would return NaN.
    sinx = Mathf::Clamp(sinx, -1.0f, 1.0f);
    float ex = std::asin(sinx);
    float ey = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    float ez = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

// Uses the cross product as axis and 1 + dot as w, which after normalizing gives the half-angle
// form without trigonometry. Right to up gives (0, 0, 1, 1), normalized to 90 degrees about z. A
// zero vector gives identity.
Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 f = from.normalized(), t = to.normalized();
    float d = Vector3::Dot(f, t);
    if (d > 1.0f - 1e-6f) return identity();
    // Opposite vectors have a zero cross product, so a perpendicular axis is picked for the half
    // turn; up serves when f lies along right.
    if (d < -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), f);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), f);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(f, t);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float cosom = Dot(a, b);
    // q and -q are the same rotation; flipping one makes the blend take the shorter arc.
    if (cosom < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosom = -cosom;
    }
    float s0, s1;
    // For nearly equal rotations sinom approaches zero, so linear weights replace the division.
    if (1.0f - cosom > 1e-6f) {
        float omega = std::acos(cosom);
        float sinom = std::sin(omega);
        s0 = std::sin((1.0f - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    } else {
        s0 = 1.0f - t;
        s1 = t;
    }
    return Quaternion{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w}
        .normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal, and the cap keeps acos in its domain. Angles
    // under about 0.16 degrees read as zero.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 100 degrees to go and a limit of 25, t is 0.25. A negative limit is clamped to 0 by
    // Slerp and leaves the rotation at from.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

// Writes out only after every digit has parsed, so a failure leaves it untouched. "#FF8000" gives
// bytes 255, 128, 0 and the default alpha 255, or about (1, 0.502, 0, 1).
bool Color::TryParseHtml(const std::string& text, Color& out) {
    std::string s = text;
    if (!s.empty() && s[0] == '#') s = s.substr(1);
    if (s.size() != 6 && s.size() != 8) return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char c = s[i * 2 + k];
            unsigned d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                return false;
            byte = byte * 16 + d;
        }
        v[i] = byte;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

namespace {
// Clamping keeps the byte within two hex digits, which the callers' buffers rely on; 0.5 gives
// 127.5, rounded to 128, or "80".
unsigned ToByte(float f) {
    return static_cast<unsigned>(Mathf::RoundToInt(Mathf::Clamp01(f) * 255.0f));
}
}  // namespace

std::string Color::ToHtmlRGB() const {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", ToByte(r), ToByte(g), ToByte(b));
    return buf;
}

std::string Color::ToHtmlRGBA() const {
    char buf[10];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
    return buf;
}

}  // namespace engine
