#pragma once

#include <QString>
#include <array>

namespace luneta {

// The temperature statistics of one analysed cycle.
struct CycleFigures {
    double m1;      // first-phase mean
    double m2;      // second-phase mean
    double b;       // mean of all days
    double tmin;    // lowest temperature
    double tmax;    // highest temperature
    double a;       // change over the menstruation days 1 to 4
    QString m1Text; // the means as the tables hold them, for the advice text
    QString m2Text;
};

// Which of the four known deviations the cycle shows, in their order: a low second phase, a rise
// during menstruation, the second phase's level kept, a flat curve.
std::array<bool, 4> deviationsFound(const CycleFigures& f);

// How many of the four known deviations the cycle shows.
int countDeviations(const CycleFigures& f);

// The numbered explanation of every deviation found, with the closing advice, or the all-clear
// text when none is found. Deviations after the first start with a carriage return.
QString deviationText(const CycleFigures& f);

} // namespace luneta
