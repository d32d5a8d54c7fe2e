// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic words every formula of the game is written in.
// Each one rounds exactly as its name says; the formulas depend on it.
#pragma once
#include <cmath>
#include <concepts>
#include <cstdint>

namespace kv {

// Degrees to radians and back, with the exact factor the game was tuned with.
inline constexpr double kDeg = 0.017453292519943278;

// CInt: nearest integer, halves to the even neighbour (11.5 -> 12, 12.5 -> 12).
inline int32_t CInt(double v) { return static_cast<int32_t>(std::nearbyint(v)); }
// CInt into a 16-bit field (saturating; a value outside the field is a bug upstream).
inline int16_t CInt16(double v) {
    double r = std::nearbyint(v);
    if (r > 32767.0) r = 32767.0;
    if (r < -32768.0) r = -32768.0;
    return static_cast<int16_t>(r);
}
// Int: round down, toward minus infinity.
inline int32_t Int(double v) { return static_cast<int32_t>(std::floor(v)); }
// Fix: round toward zero.
inline int32_t Fix(double v) { return static_cast<int32_t>(std::trunc(v)); }
// The backslash: whole-number division truncating toward zero.
inline constexpr int32_t IDiv(int32_t a, int32_t b) { return a / b; }
// Mod keeps the sign of the dividend.
inline constexpr int32_t Mod(int32_t a, int32_t b) { return a % b; }
// And on the 16-bit two's-complement value.
inline constexpr int16_t And(int32_t a, int32_t b) {
    return static_cast<int16_t>(static_cast<uint16_t>(a) & static_cast<uint16_t>(b));
}
inline constexpr int32_t Sgn(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
inline constexpr int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

// Colours are &H00BBGGRR; each component is capped at 255.
inline constexpr uint32_t RGB(int32_t r, int32_t g, int32_t b) {
    auto cap = [](int32_t c) -> uint32_t { return c > 255 ? 255u : (c < 0 ? 0u : static_cast<uint32_t>(c)); };
    return cap(r) | (cap(g) << 8) | (cap(b) << 16);
}

// Wrap into a 16-bit field, as the game's 16-bit counters always have: the low
// 16 bits of any whole number, as two's complement. The one word for narrowing
// a whole number into 16 bits. Not for fractions: a double is turned into a
// 16-bit field by CInt16 (nearest, saturating) or by a cast (toward zero, and
// only for values known to fit), which differ from wrapping, so Wrap16 takes
// whole numbers only.
template <std::integral T>
inline constexpr int16_t Wrap16(T v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }
// Clamp into a 16-bit field (used where a rule says the value saturates).
inline constexpr int16_t Sat16(int64_t v) {
    return static_cast<int16_t>(v > 32767 ? 32767 : (v < -32768 ? -32768 : v));
}

} // namespace kv
