#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "GrayImage.h"
#include "GrayView.h"
#include "SimulationState.h"

namespace volnaris {

/** What the field shows: the moving wave, or how strongly each point oscillates. */
enum class TFieldView { Displacement, Amplitude };

/** A source's own amplitude at distance r: h·655·e^(−r·Damping). */
double SourceAmplitudeAt(const TSource& source, double r, double damping);

/**
 * The sources of a state as phasors, prepared once for many points. Sources of one wavelength
 * oscillate at one frequency and add as phasors a·e^(i(2πr/λ − Δφ)); groups of different
 * wavelengths add their powers. A wall's images add like sources (a fixed end's half a turn
 * behind), and beyond the wall the medium rests. Switching on is not heeded: the map shows the
 * steady state, once every wave has long arrived.
 */
class TSteadyWaves {
public:
    explicit TSteadyWaves(const TSimulationState& state);

    /** The steady amplitude at field point (x, y): sqrt(Σ over groups of |Σ phasors|²). */
    double AmplitudeAt(std::int32_t x, std::int32_t y) const;

    /** The steady amplitudes of `count` points of row y from column x0 on, into `out`. */
    void AmplitudeRow(std::int32_t y, std::int32_t x0, int count, double* out) const;

    /**
     * The largest displacement field point (x, y) ever reaches: Σ over groups of |Σ phasors|.
     * With one wavelength it is the amplitude; with several the groups' crests coincide now and
     * then, and the displacement goes past sqrt(Σ of squares) up to this sum.
     */
    double ReachAt(std::int32_t x, std::int32_t y) const;

    /**
     * What the waves at field point (x, y) would give one at a time: Σ over the waves of their
     * own amplitude², the same amplitudes the sums are made of; 0 beyond the wall.
     */
    double OwnPowerAt(std::int32_t x, std::int32_t y) const;

    /** The largest A² any point could have: Σ over groups of (Σ undamped amplitudes)². */
    double GreatestPower() const;

    /** Whether some of the waves are a wall's images. */
    bool HasImages() const { return images_; }

private:
    bool InMediumAt(std::int32_t x, std::int32_t y) const;

    /** Per group the sum of its phasors at `count` points of row y from x0: group g at g·count. */
    void GroupSums(std::int32_t y, std::int32_t x0, std::size_t count, std::vector<double>& re,
                   std::vector<double>& im) const;

    struct Wave {
        double X;
        double Y;
        double InverseLength;  ///< 1/λ
        double ShiftTurns;     ///< Δφ in whole turns
        double Amplitude;      ///< h·655, undamped
        int Group;             ///< index of its wavelength among the state's wavelengths
    };
    /** A wave's own amplitude at distance r from its centre, as GroupSums damps it. */
    double DampedAmplitude(const Wave& w, double r) const;

    std::vector<Wave> waves_;
    int groups_ = 0;
    double damping_ = 0;
    bool walled_ = false;
    bool images_ = false;
    TSegment line_;
    int side_ = 1;
    bool lineAtRest_ = false;
};

/** The map's gray for amplitude A: Round(A / MaxAmplitude × 255), at most 255. */
std::uint8_t AmplitudeGray(double amplitude, std::int32_t maxAmplitude);

/**
 * Draws the steady amplitude map of `state` into the top-left FieldWidth × FieldHeight of
 * `image` (black at rest, white at MaxAmplitude and above), its rows spread over all cores.
 */
void RenderAmplitudeMap(const TSimulationState& state, GrayImage& image);

/**
 * The amplitude map of the state it was last brought up to date with. It has no time, so it is
 * drawn again only when the sources, the damping or the field size have changed.
 */
class TAmplitudeMap {
public:
    TAmplitudeMap();

    /** Redraws the map if `state` differs from the one it shows; true when it did. */
    bool Update(const TSimulationState& state);

    /** The whole 2048 × 1024 picture; only its top-left field is the map. */
    const GrayImage& Image() const { return image_; }

private:
    struct Inputs {
        std::vector<TSource> Sources;
        std::optional<TWall> Wall;
        double Damping = 0;
        std::int32_t FieldWidth = 0;
        std::int32_t FieldHeight = 0;
        std::int32_t MaxAmplitude = 0;

        bool operator==(const Inputs& other) const;
    };
    static Inputs InputsOf(const TSimulationState& state);

    GrayImage image_;
    std::optional<Inputs> drawnFor_;
};

}  // namespace volnaris
