#include "results/CycleOverlayView.h"

#include "FormFixture.h"

#include "ui_Unit2.h"

#include <gtest/gtest.h>

using namespace luneta;
using namespace luneta::test;

namespace {

// Cycles aligned on the first high day over a wide range of days: long low phases before it,
// so that the labels left of 0 carry a minus sign and two digits.
CycleOverlay wideOverlay() {
    CycleOverlay overlay;
    for (const int from : {-38, -21, -12}) {
        OverlaySeries s;
        for (int x = from; x <= 16; ++x)
            s.points << QPointF(x, x < 0 ? 36.4 : 36.9);
        overlay.cycles << s;
    }
    return overlay;
}

} // namespace

TEST(CycleOverlayView, DayLabelsDoNotRunTogetherAtAnyWidth) {
    for (const int width : {480, 520, 640, 900, 1400}) {
        OverlayChart chart;
        chart.resize(width, 260);
        chart.setOverlay(wideOverlay());
        const QList<OverlayChart::DayLabel> labels = chart.dayLabels();
        ASSERT_GE(labels.size(), 3) << width;
        for (qsizetype i = 0; i < labels.size(); ++i) {
            EXPECT_TRUE(QRectF(chart.rect()).contains(labels[i].box)) << labels[i].day;
            if (i > 0) {
                EXPECT_GE(labels[i].box.left() - labels[i - 1].box.right(), 4)
                    << labels[i - 1].day << " and " << labels[i].day << " at " << width;
            }
        }
        bool zero = false;
        for (const auto& label : labels)
            zero = zero || label.day == 0;
        EXPECT_TRUE(zero) << "the first high day is labelled at " << width;
    }
}

class CycleOverlayButton : public FormFixture {};

// In the program's font the buttons' texts keep some room from their edges, and the buttons
// stay clear of the radio group beside them.
TEST_F(CycleOverlayButton, TheButtonsTextsHaveRoomAroundThem) {
    form2.setFont(QFont(QStringLiteral("Sans Serif"), 8));
    Ui::TForm2& ui = *form2.ui;
    for (const QPushButton* button : {ui.OverlayButton, ui.ShiftButton}) {
        const int text = QFontMetrics(button->font()).horizontalAdvance(button->text());
        EXPECT_GE(button->width() - text, 14) << button->text().toStdString();
        EXPECT_FALSE(button->geometry().intersects(ui.RadioGroup1->geometry()));
        EXPECT_LE(button->geometry().right(), ui.GroupBox1->contentsRect().right());
    }
    const int title =
        QFontMetrics(ui.RadioGroup1->font()).horizontalAdvance(ui.RadioGroup1->title());
    EXPECT_LE(title + 8, ui.RadioGroup1->width()) << "the radio group's title still fits";
}
