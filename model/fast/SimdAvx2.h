#pragma once

// Include only from the translation unit compiled with -mavx2 -mfma.
#include <immintrin.h>

namespace volnaris::fast {
namespace {

/** Four doubles per vector, with fused multiply-add. */
struct Avx2 {
    using D = __m256d;
    using M = __m256d;  ///< lane mask: all bits set or clear
    static constexpr int width = 4;
    static constexpr bool hasLookup16 = false;

    static D set(double v) { return _mm256_set1_pd(v); }
    static D iota() { return _mm256_setr_pd(0, 1, 2, 3); }
    static D load(const double* p) { return _mm256_loadu_pd(p); }
    static void store(double* p, D v) { _mm256_storeu_pd(p, v); }
    /** The raw bits of each lane. */
    static void storeBits(long long* p, D v) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_castpd_si256(v));
    }

    /** The low 16 bits of each of the first `count` lanes' bits. */
    static void storeLowShorts(short* p, D v, int count) {
        alignas(32) long long lanes[width];
        storeBits(lanes, v);
        for (int i = 0; i < count; ++i) {
            p[i] = static_cast<short>(lanes[i]);
        }
    }

    /** The low byte of each of the first `count` lanes' bits. */
    static void storeLowBytes(unsigned char* p, D v, int count) {
        alignas(32) long long lanes[width];
        storeBits(lanes, v);
        for (int i = 0; i < count; ++i) {
            p[i] = static_cast<unsigned char>(lanes[i]);
        }
    }

    /** The lanes in reverse order. */
    static D reverse(D v) { return _mm256_permute4x64_pd(v, 0x1b); }

    static D add(D a, D b) { return _mm256_add_pd(a, b); }
    static D sub(D a, D b) { return _mm256_sub_pd(a, b); }
    static D mul(D a, D b) { return _mm256_mul_pd(a, b); }
    static D sqrt(D a) { return _mm256_sqrt_pd(a); }
    static D max(D a, D b) { return _mm256_max_pd(a, b); }
    /** Rounded to an integer, halves to even. */
    static D roundToInteger(D a) {
        return _mm256_round_pd(a, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    }
    static D mulAdd(D a, D b, D c) { return _mm256_fmadd_pd(a, b, c); }
    static D negMulAdd(D a, D b, D c) { return _mm256_fnmadd_pd(a, b, c); }
    /** The exact rounding error a·b − p of p = RN(a·b). */
    static D productError(D a, D b, D p) { return _mm256_fmsub_pd(a, b, p); }
    /** d − s² (exact when s is the rounded square root of d). */
    static D squareResidual(D d, D s) { return _mm256_fnmadd_pd(s, s, d); }

    static D bitAnd(D a, D b) { return _mm256_and_pd(a, b); }
    static D bitXor(D a, D b) { return _mm256_xor_pd(a, b); }
    template <int n>
    static D shiftLeft(D a) {
        return _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_castpd_si256(a), n));
    }
    static D addBits(D a, D b) {
        return _mm256_castsi256_pd(
            _mm256_add_epi64(_mm256_castpd_si256(a), _mm256_castpd_si256(b)));
    }
    static D subBits(D a, D b) {
        return _mm256_castsi256_pd(
            _mm256_sub_epi64(_mm256_castpd_si256(a), _mm256_castpd_si256(b)));
    }

    static M none() { return _mm256_setzero_pd(); }
    static M greater(D a, D b) { return _mm256_cmp_pd(a, b, _CMP_GT_OQ); }
    static M notEqual(D a, D b) { return _mm256_cmp_pd(a, b, _CMP_NEQ_UQ); }
    static M either(M a, M b) { return _mm256_or_pd(a, b); }
    static M both(M a, M b) { return _mm256_and_pd(a, b); }
    /** a and not b. */
    static M andNot(M a, M b) { return _mm256_andnot_pd(b, a); }
    /** a where the mask is set, else b. */
    static D select(M m, D a, D b) { return _mm256_blendv_pd(b, a, m); }
    static int bits(M m) { return _mm256_movemask_pd(m); }
    static bool any(M m) { return _mm256_movemask_pd(m) != 0; }
};

}  // namespace
}  // namespace volnaris::fast
