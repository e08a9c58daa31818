#pragma once

// Include only from the translation unit compiled with -mavx512f.
// GCC 12's AVX-512 intrinsics start some results from an "undefined" vector, which its
// uninitialised-use analysis reports falsely.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

namespace volnaris::fast {
namespace {

/** Eight doubles per vector, with fused multiply-add and mask registers. */
struct Avx512 {
    using D = __m512d;
    using M = __mmask8;
    static constexpr int width = 8;
    /** Whether lookup16 and scaleByPowerOfTwo exist. */
    static constexpr bool hasLookup16 = true;

    static D set(double v) { return _mm512_set1_pd(v); }
    static D iota() { return _mm512_setr_pd(0, 1, 2, 3, 4, 5, 6, 7); }
    static D load(const double* p) { return _mm512_loadu_pd(p); }
    static void store(double* p, D v) { _mm512_storeu_pd(p, v); }
    /** The raw bits of each lane. */
    static void storeBits(long long* p, D v) { _mm512_storeu_si512(p, _mm512_castpd_si512(v)); }

    /** The low 16 bits of each of the first `count` lanes' bits. */
    static void storeLowShorts(short* p, D v, int count) {
        _mm512_mask_cvtepi64_storeu_epi16(p, static_cast<__mmask8>((1u << count) - 1),
                                          _mm512_castpd_si512(v));
    }

    /** The low byte of each of the first `count` lanes' bits. */
    static void storeLowBytes(unsigned char* p, D v, int count) {
        _mm512_mask_cvtepi64_storeu_epi8(p, static_cast<__mmask8>((1u << count) - 1),
                                         _mm512_castpd_si512(v));
    }

    /** The lanes in reverse order. */
    static D reverse(D v) {
        return _mm512_permutexvar_pd(_mm512_setr_epi64(7, 6, 5, 4, 3, 2, 1, 0), v);
    }

    static D add(D a, D b) { return _mm512_add_pd(a, b); }
    static D sub(D a, D b) { return _mm512_sub_pd(a, b); }
    static D mul(D a, D b) { return _mm512_mul_pd(a, b); }
    static D sqrt(D a) { return _mm512_sqrt_pd(a); }
    static D max(D a, D b) { return _mm512_max_pd(a, b); }
    /** table[i mod 16], i the integer in the low bits of each lane's bits. */
    static D lookup16(D index, const double* table) {
        return _mm512_permutex2var_pd(_mm512_loadu_pd(table), _mm512_castpd_si512(index),
                                      _mm512_loadu_pd(table + 8));
    }
    /** a·2^floor(b). */
    static D scaleByPowerOfTwo(D a, D b) { return _mm512_scalef_pd(a, b); }
    /** Rounded to an integer, halves to even. */
    static D roundToInteger(D a) {
        return _mm512_roundscale_pd(a, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    }
    static D mulAdd(D a, D b, D c) { return _mm512_fmadd_pd(a, b, c); }
    static D negMulAdd(D a, D b, D c) { return _mm512_fnmadd_pd(a, b, c); }
    /** The exact rounding error a·b − p of p = RN(a·b). */
    static D productError(D a, D b, D p) { return _mm512_fmsub_pd(a, b, p); }
    /** d − s² (exact when s is the rounded square root of d). */
    static D squareResidual(D d, D s) { return _mm512_fnmadd_pd(s, s, d); }

    static D bitAnd(D a, D b) { return integer(_mm512_and_si512(bitsOf(a), bitsOf(b))); }
    static D bitXor(D a, D b) { return integer(_mm512_xor_si512(bitsOf(a), bitsOf(b))); }
    template <int n>
    static D shiftLeft(D a) {
        return integer(_mm512_slli_epi64(bitsOf(a), n));
    }
    static D addBits(D a, D b) { return integer(_mm512_add_epi64(bitsOf(a), bitsOf(b))); }
    static D subBits(D a, D b) { return integer(_mm512_sub_epi64(bitsOf(a), bitsOf(b))); }

    static M none() { return 0; }
    static M greater(D a, D b) { return _mm512_cmp_pd_mask(a, b, _CMP_GT_OQ); }
    static M notEqual(D a, D b) { return _mm512_cmp_pd_mask(a, b, _CMP_NEQ_UQ); }
    static M either(M a, M b) { return static_cast<M>(a | b); }
    static M both(M a, M b) { return static_cast<M>(a & b); }
    /** a and not b. */
    static M andNot(M a, M b) { return static_cast<M>(a & ~b); }
    /** a where the mask is set, else b. */
    static D select(M m, D a, D b) { return _mm512_mask_blend_pd(m, b, a); }
    static int bits(M m) { return m; }
    static bool any(M m) { return m != 0; }

private:
    static __m512i bitsOf(D a) { return _mm512_castpd_si512(a); }
    static D integer(__m512i a) { return _mm512_castsi512_pd(a); }
};

}  // namespace
}  // namespace volnaris::fast
