/*
 * Turns the dialog's text into checked start fields and the fields into wording for hints and list
 * lines. ReadStartFields gives either both fields or one message, never a partial result. The two
 * wordings test the same conditions, Start being present and Periods being above 0, so a line's
 * marks and its hint agree.
 */
#include "panels/StartFields.h"

#include "Limits.h"
#include "marks/CountText.h"
#include "platform/StrToInt.h"

namespace volnaris {
namespace {

// A pulse's periods, with 0 for a source that keeps on.
constexpr TRange PeriodsField{0, PulsePeriodsRange.Max};

QString PeriodsInWords(std::int32_t n) {
    // After "из": "из 1 периода", "из 21 периода", but "из 3 периодов", "из 11 периодов".
    return QString::number(n) + QLatin1Char(' ') +
           CountWord(n, QStringLiteral("периода"), QStringLiteral("периодов"),
                     QStringLiteral("периодов"));
}

}  // namespace

TStartFields StartFieldsOf(const TSource& source) {
    return {source.Start, source.Periods};
}

TStartReading ReadStartFields(bool startOn, const QString& start, const QString& periods) {
    TStartFields fields;
    std::int32_t value = 0;
    // With the switch off the frame text is not looked at, so even unreadable text there raises no
    // error and Start stays empty.
    if (startOn) {
        if (!platform::TryStrToInt(start.trimmed(), value) || !StartFrameRange.Contains(value)) {
            return {std::nullopt, QStringLiteral("Кадр включения - целое число от %1 до %2.")
                                      .arg(StartFrameRange.Min)
                                      .arg(StartFrameRange.Max)};
        }
        fields.Start = value;
    }
    const QString typed = periods.trimmed();
    if (!typed.isEmpty()) {
        // "40" with "x" fails here, and the frame already read is dropped with the rest.
        if (!platform::TryStrToInt(typed, value) || !PeriodsField.Contains(value)) {
            return {std::nullopt,
                    QStringLiteral("Импульс - целое число периодов от %1 до %2 (0 - без импульса).")
                        .arg(PeriodsField.Min)
                        .arg(PeriodsField.Max)};
        }
        fields.Periods = value;
    }
    return {fields, {}};
}

QString StartSentence(const TStartFields& fields) {
    // The case with both fields comes first; either single test below would also match it and lose
    // half of the sentence.
    if (fields.Start && fields.Periods > 0) {
        return QStringLiteral("Включается с кадра %1, импульс из %2.")
            .arg(*fields.Start)
            .arg(PeriodsInWords(fields.Periods));
    }
    if (fields.Start) {
        return QStringLiteral("Включается с кадра %1.").arg(*fields.Start);
    }
    if (fields.Periods > 0) {
        return QStringLiteral("Импульс из %1 с кадра 0.").arg(PeriodsInWords(fields.Periods));
    }
    return {};
}

QString StartMarks(const TStartFields& fields) {
    QString marks;
    // Tests for presence, not value, so a Start of 0 still gives " t₀=0".
    if (fields.Start) {
        marks += QStringLiteral(" t₀=%1").arg(*fields.Start);
    }
    if (fields.Periods > 0) {
        marks += QStringLiteral(" N=%1").arg(fields.Periods);
    }
    return marks;
}

}  // namespace volnaris
