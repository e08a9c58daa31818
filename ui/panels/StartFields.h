#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "SimulationState.h"

namespace volnaris {

/** When a source is switched on and how many periods it sends, as the editor holds them. */
struct TStartFields {
    std::optional<std::int32_t> Start;  ///< none: it has always run
    std::int32_t Periods = 0;           ///< 0: it keeps on

    bool operator==(const TStartFields&) const = default;
};

/** The fields of `source`. */
TStartFields StartFieldsOf(const TSource& source);

/** The fields read, or the message that says which one does not read and what it takes. */
struct TStartReading {
    std::optional<TStartFields> Fields;
    QString Error;
};

/**
 * Reads the frame (only when `startOn`) and the periods as typed. An empty periods field is 0;
 * an empty frame is not a frame.
 */
TStartReading ReadStartFields(bool startOn, const QString& start, const QString& periods);

/** The fields in words, as a sentence: "Включается с кадра 40, импульс из 3 периодов."; "" for
 * a source that always runs. */
QString StartSentence(const TStartFields& fields);

/** What a list line adds for them: " t₀=40 N=3"; "" for a source that always runs. */
QString StartMarks(const TStartFields& fields);

}  // namespace volnaris
