#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

// The model's long double arithmetic is the x87 extended format: every operation rounded to a
// 64-bit significand. On x86-64 the hardware does exactly that, and these are the plain
// operators. Where long double is IEEE quad (WebAssembly), each operation is done in quad and
// rounded once more to 64 bits, with the sign of the exact result's remainder deciding the
// values that quad rounded onto a 64-bit halfway point, so that no value rounds twice.

namespace volnaris {

#if LDBL_MANT_DIG == 64

inline long double ExtAdd(long double a, long double b) {
    return a + b;
}
inline long double ExtSub(long double a, long double b) {
    return a - b;
}
inline long double ExtMul(long double a, long double b) {
    return a * b;
}
inline long double ExtDiv(long double a, long double b) {
    return a / b;
}
inline long double ExtSqrt(long double a) {
    return std::sqrt(a);
}
inline long double ExtCos(long double a) {
    return std::cos(a);
}
inline long double ExtExp(long double a) {
    return std::exp(a);
}
inline long double ExtLog(long double a) {
    return std::log(a);
}
/** A value (such as a decimal literal) as the extended format holds it. */
inline long double Ext(long double a) {
    return a;
}

#elif LDBL_MANT_DIG == 113 && LDBL_MAX_EXP == 16384

namespace extended_detail {

/**
 * q rounded to 64 bits, nearest, ties to even; `remainderSign` is the sign of the exact value
 * minus q. Zeros, subnormals, infinities and NaNs are returned as they are.
 */
inline long double Round(long double q, int remainderSign) {
    unsigned __int128 bits;
    __builtin_memcpy(&bits, &q, sizeof bits);
    const unsigned __int128 exponentMask = static_cast<unsigned __int128>(0x7FFF) << 112;
    if ((bits & exponentMask) == 0 || (bits & exponentMask) == exponentMask) {
        return q;
    }
    // 112 stored fraction bits, 63 kept.
    const unsigned __int128 unit = static_cast<unsigned __int128>(1) << 49;
    const unsigned __int128 half = unit >> 1;
    const unsigned __int128 dropped = bits & (unit - 1);
    bits -= dropped;
    const bool negative = (bits >> 127) != 0;
    const int away = negative ? -remainderSign : remainderSign;
    if (dropped > half || (dropped == half && (away > 0 || (away == 0 && (bits & unit) != 0)))) {
        bits += unit;  // a carry out of the significand moves the exponent on, as it should
    }
    __builtin_memcpy(&q, &bits, sizeof bits);
    return q;
}

inline int Sign(long double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

}  // namespace extended_detail

inline long double ExtAdd(long double a, long double b) {
    // Two-sum: the exact remainder of the quad sum.
    const long double s = a + b;
    const long double bPart = s - a;
    const long double aPart = s - bPart;
    const long double error = (a - aPart) + (b - bPart);
    return extended_detail::Round(s, extended_detail::Sign(error));
}
inline long double ExtSub(long double a, long double b) {
    return ExtAdd(a, -b);
}
inline long double ExtMul(long double a, long double b) {
    const long double p = a * b;
    return extended_detail::Round(p, extended_detail::Sign(std::fma(a, b, -p)));
}
inline long double ExtDiv(long double a, long double b) {
    const long double q = a / b;
    const long double r = std::fma(-q, b, a);
    return extended_detail::Round(q, extended_detail::Sign(r) * extended_detail::Sign(b));
}
inline long double ExtSqrt(long double a) {
    const long double s = std::sqrt(a);
    return extended_detail::Round(s, extended_detail::Sign(std::fma(-s, s, a)));
}
// The functions are taken in quad, far more accurately than the last extended bit, and rounded.
inline long double ExtCos(long double a) {
    return extended_detail::Round(std::cos(a), 0);
}
inline long double ExtExp(long double a) {
    return extended_detail::Round(std::exp(a), 0);
}
inline long double ExtLog(long double a) {
    return extended_detail::Round(std::log(a), 0);
}
inline long double Ext(long double a) {
    return extended_detail::Round(a, 0);
}

#else
#error "long double must be the x87 extended format or IEEE quad"
#endif

}  // namespace volnaris
