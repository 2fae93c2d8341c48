/*
 * Judges one cycle's temperature statistics against four fixed rules and reports the result as
 * flags, a count or numbered advice text. The private judge computes all four verdicts from
 * rounded differences, and each public function calls it afresh, so the three outputs agree on
 * which deviations are found. The flag order in deviationsFound is the order in which
 * deviationText numbers the problems.
 */
#include "results/DeviationChecks.h"

#include <algorithm>
#include <cmath>

namespace luneta {

namespace {

// The verdicts compare differences of temperatures with a tenth of a degree or two; compared at
// 9 decimals, binary noise such as 36.8 - 36.6 = 0.2000000000000028 cannot flip them.
double r9(double value) {
    // Worked number: 0.2000000000000028 times 1e9 rounds to 200000000, and dividing back gives the
    // same double as the literal 0.2 the verdicts compare with.
    return std::round(value * 1e9) / 1e9;
}

// Fields are in the order deviationsFound returns them.
struct Verdicts {
    bool lowSecondPhase, riseInMenstruation, levelKept, flat;
};

Verdicts judge(const CycleFigures& f) {
    // Phases is the second-phase mean minus the first; above and below are how far the extremes
    // lie from the mean of all days. Example: m1 36.5, m2 36.8 gives phases 0.3, under 0.4, so a
    // low second phase once the curve has spread.
    const double phases = r9(f.m2 - f.m1);
    const double above = r9(f.tmax - f.b);
    const double below = r9(f.b - f.tmin);
    // An extreme exactly 0.2 from the mean counts as neither spread nor flat. Flat needs no
    // spread, so a flat curve never shows the other three; a kept level (phases within 0.1) always
    // also shows a low second phase.
    const bool spread = above > 0.2 || below > 0.2;
    return {phases < 0.4 && spread, r9(f.a) > 0 && spread,
            phases >= -0.1 && phases <= 0.1 && spread, above < 0.2 && below < 0.2};
}

} // namespace

std::array<bool, 4> deviationsFound(const CycleFigures& f) {
    const Verdicts v = judge(f);
    return {v.lowSecondPhase, v.riseInMenstruation, v.levelKept, v.flat};
}

int countDeviations(const CycleFigures& f) {
    const std::array<bool, 4> found = deviationsFound(f);
    return int(std::count(found.begin(), found.end(), true));
}

QString deviationText(const CycleFigures& f) {
    const Verdicts v = judge(f);
    const QString cr = QStringLiteral("\r");
    // Numbers the problems found so far with ++p, 1, 2 and on; still 0 at the end means none was
    // found.
    int p = 0;
    QString text;
    // The means come from the text fields so the advice shows them as the tables do.
    if (v.lowSecondPhase)
        text += QString::number(++p) +
                QStringLiteral("-я проблема. При условии что у вас были месячные. Низкая "
                               "температура во второй фазе (средняя ") +
                f.m2Text + QStringLiteral(") (относительно первой ") + f.m1Text +
                QStringLiteral(")! Это свидетельствует о недостаточной функции желтого тела "
                               "(низкий уровень прогестерона). Для поддержки второй фазы (и "
                               "беременности) назначают дополнительный прием прогестерона "
                               "(обычно утрожестан и дюфастон).");
    if (v.riseInMenstruation)
        text += cr + QString::number(++p) +
                QStringLiteral("-я проблема. Во время менструации БТ не снижается, а "
                               "повышается, - это свидетельствует о наличии хронического "
                               "эндометрита (воспаление слизистой оболочки матки) - одной из "
                               "причин женского бесплодия.");
    if (v.levelKept)
        text += cr + QString::number(++p) +
                QStringLiteral("-я проблема. Если менструации нет, а БТ держится в рамках второй "
                               "фазы более 18 дней, возможна беременность.");
    if (v.flat)
        text += cr + QString::number(++p) +
                QStringLiteral("-я проблема. Если на протяжении всего цикла температура держится "
                               "приблизительно на одном уровне или график имеет вид \"забора\" "
                               "(низкие температуры постоянно чередуются с высокими), то это "
                               "значит, что в данном цикле овуляции не было. У здоровых женщин "
                               "допускается наличие нескольких таких циклов за год, но если "
                               "такая картина наблюдается во всех циклах - нужно обратиться к "
                               "врачу.");
    // With no problem, only the all-clear text is returned; otherwise the closing advice follows
    // after a carriage return.
    if (p == 0)
        return QStringLiteral("Серьезных отклонений небыло выявлено");
    return text + cr + QStringLiteral("обратитесь к врачу за консультацией");
}

} // namespace luneta
