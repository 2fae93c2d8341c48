#pragma once

#include "diary/Observations.h"

#include <QString>

class QCheckBox;
class QComboBox;

namespace luneta {

// The controls of a panel for the observations of one day. Each list starts with the choice of
// nothing recorded, so that an observation she never made is not saved as one.
struct ObservationControls {
    QComboBox* bleeding;
    QComboBox* mucus;
    QComboBox* ovulationTest;
    QCheckBox* intimacy;

    // Fills the lists; once, when the panel is built.
    void setUp() const;
    void show(const DayObservations& observations) const;
    DayObservations chosen() const;
};

} // namespace luneta
