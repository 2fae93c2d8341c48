/*
 * Puts a day's observations into Russian words: a name for each bleeding level and each ovulation
 * test result, a multi-line description, and a short string of symbols.
 */
#include "diary/Observations.h"

#include <QStringList>

namespace luneta {

// NotObserved has no name and yields an empty text, as does any value outside the cases.
QString bleedingName(Bleeding bleeding) {
    switch (bleeding) {
    case Bleeding::NotObserved:
        break;
    case Bleeding::None:
        return QStringLiteral("нет");
    case Bleeding::Spotting:
        return QStringLiteral("мажущее");
    case Bleeding::Light:
        return QStringLiteral("скудное");
    case Bleeding::Medium:
        return QStringLiteral("умеренное");
    case Bleeding::Heavy:
        return QStringLiteral("обильное");
    }
    return QString();
}

QString ovulationTestName(OvulationTest test) {
    switch (test) {
    case OvulationTest::NotDone:
        return QStringLiteral("не делала");
    case OvulationTest::Negative:
        return QStringLiteral("отрицательный");
    case OvulationTest::Positive:
        return QStringLiteral("положительный");
    }
    return QString();
}

// Gives one line per observed item in a fixed order, and is empty when nothing is observed; mucus
// with intimacy gives the "Слизь: " line, then "Близость" below it.
QString observationsInWords(const DayObservations& observations) {
    QStringList lines;
    if (observations.bleeding != Bleeding::NotObserved)
        lines << QStringLiteral("Кровотечение: ") + bleedingName(observations.bleeding);
    if (observations.mucus != Mucus::NotObserved)
        lines << QStringLiteral("Слизь: ") + mucusName(observations.mucus);
    if (observations.ovulationTest != OvulationTest::NotDone)
        lines << QStringLiteral("Тест на овуляцию: ") +
                     ovulationTestName(observations.ovulationTest);
    if (observations.intimacy)
        lines << QStringLiteral("Близость");
    return lines.join(QLatin1Char('\n'));
}

// Bleeding gets no symbol and the test shows only when positive; the parts are joined by spaces,
// and the text is empty when none apply.
QString observationSymbols(const DayObservations& observations) {
    QStringList symbols;
    if (observations.mucus != Mucus::NotObserved)
        symbols << mucusSymbol(observations.mucus);
    if (observations.ovulationTest == OvulationTest::Positive)
        symbols << QStringLiteral("ЛГ+");
    if (observations.intimacy)
        symbols << QString(QChar(kIntimacySymbol));
    return symbols.join(QLatin1Char(' '));
}

} // namespace luneta
