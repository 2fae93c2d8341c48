#include "results/StripPainter.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace luneta;

namespace {

// Mucus from March 1, a symbol a day, and the peak's marks on the days given: a run of dry days,
// two symbols side by side, the peak and its three lower days, another run.
ObservationStrip crowdedStrip() {
    const QStringList mucus = QStringLiteral("t t t t t ∅ f S+ S+ S+ S f t t t t t").split(' ');
    const QMap<int, QString> peak{{10, "P"}, {11, "1"}, {12, "2"}, {13, "3"}};
    ObservationStrip strip;
    for (qsizetype d = 0; d < mucus.size(); ++d) {
        StripDay day;
        day.x = double(d + 1);
        day.date = QDate(2024, 3, 1).addDays(d);
        day.mucus = mucus[d];
        day.peak = peak.value(int(d + 1));
        strip.days << day;
    }
    strip.rows = {StripRow::Mucus, StripRow::Peak};
    return strip;
}

} // namespace

TEST(StripPainter, CrowdedMarksNeverOverlapAndOnlyRepeatsGiveWay) {
    const ObservationStrip strip = crowdedStrip();
    QImage image(400, 60, QImage::Format_RGB32);
    QPainter p(&image);
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);

    const struct {
        const char* name;
        double step; // pixels a day
        bool everyMark;
    } cases[] = {
        {"room for every mark at full size", 24, true},
        {"the default results window over a few cycles", 7, false},
        {"three pixels a day", 3, false},
    };
    const double rowHeight = QFontMetricsF(font).height() + 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF rows(40, 10, c.step * double(strip.days.size()), 2 * rowHeight);
        const ChartX xOf = [&](double x) { return rows.left() + (x - 0.5) * c.step; };
        const QList<StripMark> marks = stripMarks(p, rows, strip, xOf);

        // Each mark by its row and its day, in order.
        QMap<StripRow, QList<StripMark>> byRow;
        QMap<StripRow, QMap<qsizetype, QString>> days;
        for (const StripMark& m : marks) {
            byRow[m.row] << m;
            const double day = (m.box.center().x() - rows.left()) / c.step + 0.5;
            EXPECT_NEAR(day, std::round(day), 1e-9) << "centred on its day";
            days[m.row].insert(qsizetype(std::round(day)) - 1, m.text);
            EXPECT_NEAR(m.box.center().y(),
                        rows.top() + (m.row == StripRow::Mucus ? 0.5 : 1.5) * rowHeight, 1e-9);
            if (c.everyMark) {
                EXPECT_EQ(m.scale, 1);
            }
        }
        EXPECT_EQ(days[StripRow::Peak],
                  (QMap<qsizetype, QString>{{9, "P"}, {10, "1"}, {11, "2"}, {12, "3"}}))
            << "never left out";

        // Each day's symbol that differs from the day before shows; a repeat may give way.
        const QMap<qsizetype, QString>& mucus = days[StripRow::Mucus];
        for (qsizetype d = 0; d < strip.days.size(); ++d) {
            const QString& symbol = strip.days[d].mucus;
            const bool repeat = d > 0 && strip.days[d - 1].mucus == symbol;
            if (!repeat || c.everyMark || mucus.contains(d)) {
                EXPECT_EQ(mucus.value(d), symbol) << "day " << d + 1;
            }
        }
        EXPECT_EQ(mucus.size() == strip.days.size(), c.everyMark);

        // Apart by a gap, the smaller for the smaller marks, and within the rows' ends.
        for (const QList<StripMark>& row : byRow)
            for (qsizetype i = 0; i < row.size(); ++i) {
                const StripMark& m = row[i];
                EXPECT_GE(m.box.left(), rows.left() - 3);
                EXPECT_LE(m.box.right(), rows.right() + 3);
                if (i > 0) {
                    EXPECT_GE(m.box.left() - row[i - 1].box.right(),
                              3 * std::min(m.scale, row[i - 1].scale) - 1e-9)
                        << row[i - 1].text.toStdString() << " then " << m.text.toStdString();
                }
            }
    }
}
