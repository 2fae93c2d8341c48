/*
 * Checks countDeviations and deviationText against hand-built CycleFigures. The four kCheck texts
 * are the problems' explanations. The expected text numbers the problems that fire in order, 1, 2,
 * 3, and appends kAdvice when any fires; when none fires, the text is kNone alone. The second test
 * feeds in differences that binary rounding puts just off a threshold, and it expects the same
 * verdicts as the exact decimals give.
 */
#include "results/DeviationChecks.h"

#include <gtest/gtest.h>

using namespace luneta;

namespace {

// The %1 and %2 slots take the M2 and M1 labels, in that order, through arg("M2", "M1") in the
// cases below.
const QString kCheck1 = QStringLiteral(
    "-я проблема. При условии что у вас были месячные. Низкая температура во второй фазе "
    "(средняя %1) (относительно первой %2)! Это свидетельствует о недостаточной функции желтого "
    "тела (низкий уровень прогестерона). Для поддержки второй фазы (и беременности) назначают "
    "дополнительный прием прогестерона (обычно утрожестан и дюфастон).");
const QString kCheck2 = QStringLiteral(
    "-я проблема. Во время менструации БТ не снижается, а повышается, - это свидетельствует о "
    "наличии хронического эндометрита (воспаление слизистой оболочки матки) - одной из причин "
    "женского бесплодия.");
const QString kCheck3 = QStringLiteral("-я проблема. Если менструации нет, а БТ держится в рамках "
                                       "второй фазы более 18 дней, возможна беременность.");
const QString kCheck4 = QStringLiteral(
    "-я проблема. Если на протяжении всего цикла температура держится приблизительно на одном "
    "уровне или график имеет вид \"забора\" (низкие температуры постоянно чередуются с "
    "высокими), то это значит, что в данном цикле овуляции не было. У здоровых женщин "
    "допускается наличие нескольких таких циклов за год, но если такая картина наблюдается во "
    "всех циклах - нужно обратиться к врачу.");
// In the expected texts a carriage return separates entries. It precedes every numbered problem
// except one from kCheck1, and it begins kAdvice.
const QString kAdvice = QStringLiteral("\rобратитесь к врачу за консультацией");
const QString kNone = QStringLiteral("Серьезных отклонений небыло выявлено");

// Arguments fill CycleFigures in its declared order, with the fixed labels M1 and M2 last.
CycleFigures figures(double m1, double m2, double b, double tmin, double tmax, double a) {
    return {m1, m2, b, tmin, tmax, a, QStringLiteral("M1"), QStringLiteral("M2")};
}

} // namespace

// Each case pairs the expected count with the exact text, so the numbering in the text must agree
// with the count; three problems are numbered 1 to 3.
TEST(DeviationChecks, CountsAndExplainsEachCase) {
    const struct {
        const char* name;
        CycleFigures f;
        int count;
        QString text;
    } cases[] = {
        {"flat curve", figures(36.5, 36.6, 36.55, 36.4, 36.7, 0.1), 1, "\r1" + kCheck4 + kAdvice},
        {"low second phase, rise, level kept", figures(36.5, 36.55, 36.6, 36.2, 37.0, 0.3), 3,
         "1" + kCheck1.arg("M2", "M1") + "\r2" + kCheck2 + "\r3" + kCheck3 + kAdvice},
        {"healthy", figures(36.4, 36.9, 36.6, 36.2, 37.1, 0), 0, kNone},
        {"rise only", figures(36.4, 36.9, 36.6, 36.2, 37.1, 0.1), 1, "\r1" + kCheck2 + kAdvice},
        {"low second phase only", figures(36.5, 36.8, 36.6, 36.3, 37.0, -0.2), 1,
         "1" + kCheck1.arg("M2", "M1") + kAdvice},
        // A spread of exactly 0.2 on one side only: neither the spread nor the flat curve.
        {"edge of the spread", figures(36.5, 36.6, 36.6, 36.4, 36.7, 0.3), 0, kNone},
        {"level kept includes its bounds", figures(36.5, 36.4, 36.6, 36.2, 37.0, 0), 2,
         "1" + kCheck1.arg("M2", "M1") + "\r2" + kCheck3 + kAdvice},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(countDeviations(c.f), c.count);
        EXPECT_EQ(deviationText(c.f), c.text);
    }
}

// Each threshold must hold for values that differ from it only by binary rounding, so each verdict
// follows the decimal figures.
TEST(DeviationChecks, VerdictsDoNotFlipOnBinaryNoise) {
    // 36.6 - 36.4 is 0.2000000000000028 in binary: still a spread of 0.2 below the mean, which
    // is neither a spread (that would find a low second phase and a kept level) nor flat.
    EXPECT_GT(36.6 - 36.4, 0.2);
    EXPECT_EQ(countDeviations(figures(36.5, 36.6, 36.6, 36.4, 36.7, 0)), 0);
    // 36.9 - 36.5 is 0.3999999999999986: still 0.4, not a low second phase.
    EXPECT_LT(36.9 - 36.5, 0.4);
    EXPECT_EQ(countDeviations(figures(36.5, 36.9, 36.7, 36.2, 37.2, 0)), 0);
    // A rise of 36.6 - 36.6 computed through other values is still no rise.
    EXPECT_EQ(countDeviations(figures(36.4, 36.9, 36.6, 36.2, 37.1, (36.7 - 36.6) - 0.1)), 0);
}
