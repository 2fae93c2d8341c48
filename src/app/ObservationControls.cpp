/*
 * Fills and reads the four controls for one day's observations. The bleeding and mucus lists begin
 * with a "nothing recorded" entry, so `show` and `chosen` treat a list's place as the enumerator's
 * value plus one; the ovulation test list has no such entry, so its place equals the value.
 * `setUp` must run once before either of them, because they rely on each item's place matching the
 * order in which it was added.
 */
#include "app/ObservationControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStringList>

namespace luneta {

namespace {

const QString kNotRecorded = QStringLiteral("—");

// What each quality of mucus means, by what she feels and sees.
QString mucusMeaning(Mucus mucus) {
    switch (mucus) {
    case Mucus::NotObserved:
        break;
    case Mucus::Dry:
        return QStringLiteral("ощущение сухости");
    case Mucus::Nothing:
        return QStringLiteral("ничего не ощущается и не видно");
    case Mucus::Wet:
        return QStringLiteral("ощущение влажности");
    case Mucus::Creamy:
        return QStringLiteral("густая, кремообразная, липкая");
    case Mucus::Stretchy:
        return QStringLiteral("тянется, прозрачная, как яичный белок, или ощущение мокрого, "
                              "скользкого");
    }
    // Reached for `NotObserved`, which gets an empty meaning; it is never shown, since it is not
    // in the offered qualities.
    return QString();
}

// The qualities offered, in list order after the empty entry; `placeOf` relies on this order.
constexpr Mucus kMucusQualities[] = {Mucus::Dry, Mucus::Nothing, Mucus::Wet, Mucus::Creamy,
                                     Mucus::Stretchy};

// The list's place of each choice: the first one is "nothing recorded".
int placeOf(Bleeding bleeding) {
    return static_cast<int>(bleeding) + 1;
}
int placeOf(Mucus mucus) {
    return static_cast<int>(mucus) + 1;
}

} // namespace

void ObservationControls::setUp() const {
    bleeding->addItem(kNotRecorded);
    for (const Bleeding b :
         {Bleeding::None, Bleeding::Spotting, Bleeding::Light, Bleeding::Medium, Bleeding::Heavy})
        bleeding->addItem(bleedingName(b));

    mucus->addItem(kNotRecorded);
    QStringList meanings;
    for (const Mucus m : kMucusQualities) {
        const QString meaning =
            QStringLiteral("«%1» (%2): %3").arg(mucusName(m), mucusSymbol(m), mucusMeaning(m));
        mucus->addItem(mucusName(m));
        // Each item gets its own tooltip at the place it has just taken; the whole list's tooltip
        // shows every meaning, one per line.
        mucus->setItemData(placeOf(m), meaning, Qt::ToolTipRole);
        meanings << meaning;
    }
    mucus->setToolTip(meanings.join(QLatin1Char('\n')));

    for (const OvulationTest t :
         {OvulationTest::NotDone, OvulationTest::Negative, OvulationTest::Positive})
        ovulationTest->addItem(ovulationTestName(t));
}

void ObservationControls::show(const DayObservations& observations) const {
    bleeding->setCurrentIndex(placeOf(observations.bleeding));
    mucus->setCurrentIndex(placeOf(observations.mucus));
    // No empty entry in this list, so the value is used as the place directly.
    ovulationTest->setCurrentIndex(static_cast<int>(observations.ovulationTest));
    intimacy->setChecked(observations.intimacy);
}

DayObservations ObservationControls::chosen() const {
    // The reverse of `placeOf`: the empty entry at place 0 becomes the value -1.
    return {static_cast<Bleeding>(bleeding->currentIndex() - 1),
            static_cast<Mucus>(mucus->currentIndex() - 1),
            static_cast<OvulationTest>(ovulationTest->currentIndex()), intimacy->isChecked()};
}

} // namespace luneta
