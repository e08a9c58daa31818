#pragma once

// Baseline x86-64: SSE2 only, no fused multiply-add.
#include <emmintrin.h>

namespace volnaris::fast {
namespace {

/** Two doubles per vector; exact products come from Dekker's splitting. */
struct Sse2 {
    using D = __m128d;
    using M = __m128d;  ///< lane mask: all bits set or clear
    static constexpr int width = 2;
    static constexpr bool hasLookup16 = false;

    static D set(double v) { return _mm_set1_pd(v); }
    static D iota() { return _mm_setr_pd(0, 1); }
    static D load(const double* p) { return _mm_loadu_pd(p); }
    static void store(double* p, D v) { _mm_storeu_pd(p, v); }
    /** The raw bits of each lane. */
    static void storeBits(long long* p, D v) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_castpd_si128(v));
    }

    /** The low 16 bits of each of the first `count` lanes' bits. */
    static void storeLowShorts(short* p, D v, int count) {
        alignas(16) long long lanes[width];
        storeBits(lanes, v);
        for (int i = 0; i < count; ++i) {
            p[i] = static_cast<short>(lanes[i]);
        }
    }

    /** The low byte of each of the first `count` lanes' bits. */
    static void storeLowBytes(unsigned char* p, D v, int count) {
        alignas(16) long long lanes[width];
        storeBits(lanes, v);
        for (int i = 0; i < count; ++i) {
            p[i] = static_cast<unsigned char>(lanes[i]);
        }
    }

    /** The lanes in reverse order. */
    static D reverse(D v) { return _mm_shuffle_pd(v, v, 1); }

    static D add(D a, D b) { return _mm_add_pd(a, b); }
    static D sub(D a, D b) { return _mm_sub_pd(a, b); }
    static D mul(D a, D b) { return _mm_mul_pd(a, b); }
    static D sqrt(D a) { return _mm_sqrt_pd(a); }
    static D max(D a, D b) { return _mm_max_pd(a, b); }
    /** Rounded to an integer, halves to even (|a| < 2^51). */
    static D roundToInteger(D a) {
        const D magic = _mm_set1_pd(0x1.8p52);
        return _mm_sub_pd(_mm_add_pd(a, magic), magic);
    }
    static D mulAdd(D a, D b, D c) { return _mm_add_pd(_mm_mul_pd(a, b), c); }
    static D negMulAdd(D a, D b, D c) { return _mm_sub_pd(c, _mm_mul_pd(a, b)); }

    /** The exact rounding error a·b − p of p = RN(a·b) (no overflow in our ranges). */
    static D productError(D a, D b, D p) {
        D aHi, aLo, bHi, bLo;
        split(a, aHi, aLo);
        split(b, bHi, bLo);
        D e = _mm_sub_pd(_mm_mul_pd(aHi, bHi), p);
        e = _mm_add_pd(e, _mm_mul_pd(aHi, bLo));
        e = _mm_add_pd(e, _mm_mul_pd(aLo, bHi));
        return _mm_add_pd(e, _mm_mul_pd(aLo, bLo));
    }
    /** d − s², to within a rounding of its own size (d − RN(s²) is exact by Sterbenz). */
    static D squareResidual(D d, D s) {
        const D p = _mm_mul_pd(s, s);
        return _mm_sub_pd(_mm_sub_pd(d, p), productError(s, s, p));
    }

    static D bitAnd(D a, D b) { return _mm_and_pd(a, b); }
    static D bitXor(D a, D b) { return _mm_xor_pd(a, b); }
    template <int n>
    static D shiftLeft(D a) {
        return _mm_castsi128_pd(_mm_slli_epi64(_mm_castpd_si128(a), n));
    }
    static D addBits(D a, D b) {
        return _mm_castsi128_pd(_mm_add_epi64(_mm_castpd_si128(a), _mm_castpd_si128(b)));
    }
    static D subBits(D a, D b) {
        return _mm_castsi128_pd(_mm_sub_epi64(_mm_castpd_si128(a), _mm_castpd_si128(b)));
    }

    static M none() { return _mm_setzero_pd(); }
    static M greater(D a, D b) { return _mm_cmpgt_pd(a, b); }
    static M notEqual(D a, D b) { return _mm_cmpneq_pd(a, b); }
    static M either(M a, M b) { return _mm_or_pd(a, b); }
    static M both(M a, M b) { return _mm_and_pd(a, b); }
    /** a and not b. */
    static M andNot(M a, M b) { return _mm_andnot_pd(b, a); }
    /** a where the mask is set, else b. */
    static D select(M m, D a, D b) { return _mm_or_pd(_mm_and_pd(m, a), _mm_andnot_pd(m, b)); }
    static int bits(M m) { return _mm_movemask_pd(m); }
    static bool any(M m) { return _mm_movemask_pd(m) != 0; }

private:
    // Veltkamp: hi keeps the upper 26 bits, so every partial product is exact.
    static void split(D a, D& hi, D& lo) {
        const D c = _mm_mul_pd(a, _mm_set1_pd(134217729.0));
        hi = _mm_sub_pd(c, _mm_sub_pd(c, a));
        lo = _mm_sub_pd(a, hi);
    }
};

}  // namespace
}  // namespace volnaris::fast
