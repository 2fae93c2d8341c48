#include "results/CycleOverlay.h"

#include "Diaries.h"

#include <gtest/gtest.h>

using namespace luneta;
using namespace luneta::test;

namespace {

// Three cycles: the first with a rise on day 15, the second flat (no rise), the third running
// with a rise on day 7; day 3 of the first is marked.
QList<DiaryEntry> threeCycles() {
    QList<DiaryEntry> diary = diaryOfCycles({28, 28, 20});
    for (int row = 28; row < 56; ++row)
        diary[row].temperature = QStringLiteral("36,5");
    diary[2].disturbed = true;
    return diary;
}

} // namespace

TEST(CycleOverlay, AlignedOnCycleDayOne) {
    const QList<DiaryEntry> diary = threeCycles();
    const CycleOverlay overlay =
        overlayCycles(diary, findShifts(diary, 28), OverlayAlignment::CycleDay);
    ASSERT_EQ(overlay.cycles.size(), 3);
    EXPECT_EQ(overlay.cycles[0].label, QStringLiteral("1 (01.01.2007 – 28.01.2007)"));
    EXPECT_EQ(overlay.cycles[0].points.size(), 27) << "the marked day is left out";
    EXPECT_EQ(overlay.cycles[0].points[2], QPointF(4, 36.4));
    EXPECT_FALSE(overlay.cycles[1].running);
    EXPECT_TRUE(overlay.cycles[2].running);
    EXPECT_EQ(overlay.cycles[2].points.back(), QPointF(20, 36.9));
    // Days 1 to 28 have at least two cycles; day 3 has the two unmarked ones.
    ASSERT_EQ(overlay.average.size(), 28);
    EXPECT_EQ(overlay.average[0], QPointF(1, (36.5 + 36.5 + 36.5) / 3));
    EXPECT_EQ(overlay.average[2], QPointF(3, (36.5 + 36.5) / 2));
    EXPECT_DOUBLE_EQ(overlay.average[27].y(), (36.9 + 36.5) / 2);
}

TEST(CycleOverlay, AlignedOnTheFirstHighDay) {
    const QList<DiaryEntry> diary = threeCycles();
    const QList<ShiftCycle> shifts = findShifts(diary, 28);
    ASSERT_EQ(shifts[0].state, ShiftState::Confirmed);
    ASSERT_EQ(shifts[1].state, ShiftState::NoShift);
    const CycleOverlay overlay = overlayCycles(diary, shifts, OverlayAlignment::FirstHigh);
    ASSERT_EQ(overlay.cycles.size(), 2) << "only the cycles with a rise can be aligned on it";
    EXPECT_EQ(overlay.cycles[0].cycle, 1);
    EXPECT_EQ(overlay.cycles[1].cycle, 3);
    EXPECT_EQ(overlay.cycles[0].points.front(), QPointF(-14, 36.5));
    EXPECT_EQ(overlay.cycles[0].points[14 - 1], QPointF(0, 37.0)) << "F is day 0";
    EXPECT_EQ(overlay.cycles[1].points.front().x(), -6.0);
    // Both rises line up: from day 0 on the average is the high phase.
    for (const QPointF& p : overlay.average) {
        if (p.x() >= 0) {
            EXPECT_GT(p.y(), 36.8) << p.x();
        }
    }
}

TEST(CycleOverlay, DayLabelsKeepApartAndAlwaysShowTheFirstHighDay) {
    const struct {
        int first, last;
        double dayWidth, labelWidth;
        QList<int> days;
    } cases[] = {
        {1, 5, 30, 14, {1, 2, 3, 4, 5}},
        {1, 9, 12, 14, {2, 4, 6, 8}},
        {-14, 12, 9, 19, {-10, -5, 0, 5, 10}},
        // The range of the first high day over a year of long cycles, on a narrow chart.
        {-45, 30, 4.5, 19, {-40, -30, -20, -10, 0, 10, 20, 30}},
        {-45, 30, 1, 19, {0}},
        {3, 3, 0, 19, {3}},
    };
    for (const auto& c : cases) {
        const QList<int> days = overlayDayLabels(c.first, c.last, c.dayWidth, c.labelWidth, 6);
        EXPECT_EQ(days, c.days) << c.first << ".." << c.last << " at " << c.dayWidth;
        for (qsizetype i = 1; i < days.size(); ++i)
            EXPECT_GE((days[i] - days[i - 1]) * c.dayWidth, c.labelWidth + 6);
    }
}
