#pragma once

// U vectors of one instruction set used as one: every operation is issued for all U parts
// before the next, so that the long dependency chains of the row kernel (square root,
// polynomials) run side by side in the order the processor sees them. Include after the
// instruction set's own header, in its translation unit.

#define VOLNARIS_WIDE_INLINE __attribute__((always_inline)) inline

namespace volnaris::fast {
namespace {

template <class V, int U>
struct Wide {
    using Part = typename V::D;
    using PartMask = typename V::M;
    struct D {
        Part p[U];
    };
    struct M {
        PartMask p[U];
    };
    static constexpr int partWidth = V::width;
    static constexpr int width = V::width * U;
    static constexpr bool hasLookup16 = V::hasLookup16;

    VOLNARIS_WIDE_INLINE static D set(double v) {
        D r;
        for (int u = 0; u < U; ++u) {
            r.p[u] = V::set(v);
        }
        return r;
    }
    VOLNARIS_WIDE_INLINE static D iota() {
        D r;
        for (int u = 0; u < U; ++u) {
            r.p[u] = V::add(V::iota(), V::set(u * partWidth));
        }
        return r;
    }
    VOLNARIS_WIDE_INLINE static D load(const double* p) {
        D r;
        for (int u = 0; u < U; ++u) {
            r.p[u] = V::load(p + u * partWidth);
        }
        return r;
    }
    VOLNARIS_WIDE_INLINE static void store(double* p, D v) {
        for (int u = 0; u < U; ++u) {
            V::store(p + u * partWidth, v.p[u]);
        }
    }

    /** The low 16 bits of each of the first `count` lanes' bits. */
    VOLNARIS_WIDE_INLINE static void storeLowShorts(short* p, D v, int count) {
        for (int u = 0; u < U && count > u * partWidth; ++u) {
            const int rest = count - u * partWidth;
            V::storeLowShorts(p + u * partWidth, v.p[u], rest < partWidth ? rest : partWidth);
        }
    }
    /** The low byte of each of the first `count` lanes' bits. */
    VOLNARIS_WIDE_INLINE static void storeLowBytes(unsigned char* p, D v, int count) {
        for (int u = 0; u < U && count > u * partWidth; ++u) {
            const int rest = count - u * partWidth;
            V::storeLowBytes(p + u * partWidth, v.p[u], rest < partWidth ? rest : partWidth);
        }
    }

    VOLNARIS_WIDE_INLINE static D lookup16(D index, const double* table) {
        D r;
        for (int u = 0; u < U; ++u) {
            r.p[u] = V::lookup16(index.p[u], table);
        }
        return r;
    }

    /** Each part replaced by the one before it, the first by `before`'s last. */
    VOLNARIS_WIDE_INLINE static D previousParts(D v, D before) {
        D r;
        r.p[0] = before.p[U - 1];
        for (int u = 1; u < U; ++u) {
            r.p[u] = v.p[u - 1];
        }
        return r;
    }
    /** The running product of the parts of `factors`, starting from `before`'s last part. */
    VOLNARIS_WIDE_INLINE static D runningProduct(D factors, D before) {
        D r;
        r.p[0] = V::mul(before.p[U - 1], factors.p[0]);
        for (int u = 1; u < U; ++u) {
            r.p[u] = V::mul(r.p[u - 1], factors.p[u]);
        }
        return r;
    }

    /** The lanes in reverse order. */
    VOLNARIS_WIDE_INLINE static D reverse(D v) {
        D r;
        for (int u = 0; u < U; ++u) {
            r.p[u] = V::reverse(v.p[U - 1 - u]);
        }
        return r;
    }

#define VOLNARIS_WIDE_UNARY(name)             \
    VOLNARIS_WIDE_INLINE static D name(D a) { \
        D r;                                  \
        for (int u = 0; u < U; ++u) {         \
            r.p[u] = V::name(a.p[u]);         \
        }                                     \
        return r;                             \
    }
#define VOLNARIS_WIDE_BINARY(T, name, A)           \
    VOLNARIS_WIDE_INLINE static T name(A a, A b) { \
        T r;                                       \
        for (int u = 0; u < U; ++u) {              \
            r.p[u] = V::name(a.p[u], b.p[u]);      \
        }                                          \
        return r;                                  \
    }
#define VOLNARIS_WIDE_TERNARY(name)                     \
    VOLNARIS_WIDE_INLINE static D name(D a, D b, D c) { \
        D r;                                            \
        for (int u = 0; u < U; ++u) {                   \
            r.p[u] = V::name(a.p[u], b.p[u], c.p[u]);   \
        }                                               \
        return r;                                       \
    }

    VOLNARIS_WIDE_UNARY(sqrt)
    VOLNARIS_WIDE_UNARY(roundToInteger)
    VOLNARIS_WIDE_BINARY(D, add, D)
    VOLNARIS_WIDE_BINARY(D, sub, D)
    VOLNARIS_WIDE_BINARY(D, mul, D)
    VOLNARIS_WIDE_BINARY(D, max, D)
    VOLNARIS_WIDE_BINARY(D, scaleByPowerOfTwo, D)
    VOLNARIS_WIDE_BINARY(D, bitAnd, D)
    VOLNARIS_WIDE_BINARY(D, bitXor, D)
    VOLNARIS_WIDE_BINARY(D, addBits, D)
    VOLNARIS_WIDE_BINARY(D, subBits, D)
    VOLNARIS_WIDE_BINARY(D, squareResidual, D)
    VOLNARIS_WIDE_TERNARY(mulAdd)
    VOLNARIS_WIDE_TERNARY(negMulAdd)
    VOLNARIS_WIDE_TERNARY(productError)
    VOLNARIS_WIDE_BINARY(M, greater, D)
    VOLNARIS_WIDE_BINARY(M, notEqual, D)
    VOLNARIS_WIDE_BINARY(M, either, M)
    VOLNARIS_WIDE_BINARY(M, both, M)
    VOLNARIS_WIDE_BINARY(M, andNot, M)

#undef VOLNARIS_WIDE_UNARY
#undef VOLNARIS_WIDE_BINARY
#undef VOLNARIS_WIDE_TERNARY

    template <int n>
    VOLNARIS_WIDE_INLINE static D shiftLeft(D a) {
        D r;
        for (int u = 0; u < U; ++u) {
            r.p[u] = V::template shiftLeft<n>(a.p[u]);
        }
        return r;
    }

    VOLNARIS_WIDE_INLINE static M none() {
        M r;
        for (int u = 0; u < U; ++u) {
            r.p[u] = V::none();
        }
        return r;
    }
    /** a where the mask is set, else b. */
    VOLNARIS_WIDE_INLINE static D select(M m, D a, D b) {
        D r;
        for (int u = 0; u < U; ++u) {
            r.p[u] = V::select(m.p[u], a.p[u], b.p[u]);
        }
        return r;
    }
    VOLNARIS_WIDE_INLINE static bool any(M m) {
        PartMask all = m.p[0];
        for (int u = 1; u < U; ++u) {
            all = V::either(all, m.p[u]);
        }
        return V::any(all);
    }
    /** One bit per lane, lane 0 lowest. */
    VOLNARIS_WIDE_INLINE static unsigned bits(M m) {
        unsigned r = 0;
        for (int u = 0; u < U; ++u) {
            r |= static_cast<unsigned>(V::bits(m.p[u])) << (u * partWidth);
        }
        return r;
    }
};

}  // namespace
}  // namespace volnaris::fast
