#pragma once

#include <QDate>
#include <QMap>
#include <QString>

namespace luneta {

// Cervical mucus as she feels and sees it, by the usual chart symbols. The observations are
// ordered by quality, so they compare with < and >; "not observed" is no quality at all and is
// never compared as one. The values are the open tracker's coding of the five.
enum class Mucus : signed char {
    NotObserved = -1,
    Dry = 0,  // t: «сухо»
    Nothing,  // ∅: nothing felt or seen
    Wet,      // f
    Creamy,   // S: thick, creamy, sticky
    Stretchy, // S+: stretchy, clear like egg white, or a wet slippery feeling
};

// The names she chooses from; empty for no observation.
inline QString mucusName(Mucus m) {
    switch (m) {
    case Mucus::NotObserved:
        break;
    case Mucus::Dry:
        return QStringLiteral("сухо");
    case Mucus::Nothing:
        return QStringLiteral("ничего");
    case Mucus::Wet:
        return QStringLiteral("влажно");
    case Mucus::Creamy:
        return QStringLiteral("густая, белая");
    case Mucus::Stretchy:
        return QStringLiteral("тягучая, прозрачная / скользко");
    }
    return QString();
}

// The chart symbol; empty for no observation.
inline QString mucusSymbol(Mucus m) {
    switch (m) {
    case Mucus::NotObserved:
        break;
    case Mucus::Dry:
        return QStringLiteral("t");
    case Mucus::Nothing:
        return QStringLiteral("∅");
    case Mucus::Wet:
        return QStringLiteral("f");
    case Mucus::Creamy:
        return QStringLiteral("S");
    case Mucus::Stretchy:
        return QStringLiteral("S+");
    }
    return QString();
}

// The day's bleeding, from none to heavy; "not observed" when she recorded nothing.
enum class Bleeding : signed char {
    NotObserved = -1,
    None = 0, // «нет»
    Spotting, // «мажущее»
    Light,    // «скудное»
    Medium,   // «умеренное»
    Heavy,    // «обильное»
};

// The day's ovulation (LH) test; a test not done is the same as none recorded.
enum class OvulationTest : signed char {
    NotDone = 0, // «не делала»
    Negative,    // «отрицательный»
    Positive,    // «положительный»
};

// What she observed on a day beside the temperature; each one is optional, and a day may carry
// them without a measurement.
struct DayObservations {
    Bleeding bleeding = Bleeding::NotObserved;
    Mucus mucus = Mucus::NotObserved;
    OvulationTest ovulationTest = OvulationTest::NotDone;
    bool intimacy = false;

    bool isEmpty() const { return *this == DayObservations{}; }
    bool operator==(const DayObservations&) const = default;
};

// The names she chooses from; empty for no observation.
QString bleedingName(Bleeding bleeding);
QString ovulationTestName(OvulationTest test);
// A day's observations in words, one a line; empty when there are none.
QString observationsInWords(const DayObservations& observations);

// The mark of intimacy, a heart, by its code point.
constexpr char16_t kIntimacySymbol = 0x2665;
// A day's observations at a glance, bleeding apart: the mucus symbol, "ЛГ+" for a positive test
// and the heart for intimacy, with spaces between.
QString observationSymbols(const DayObservations& observations);

// Her observations by date, of the days with a row and without one alike.
using ObservationsByDate = QMap<QDate, DayObservations>;

} // namespace luneta
