/*
 * Drives the three date pickers of the main window (on the entry panel, the settings panel and the
 * edit panel) with real key presses and mouse clicks, and checks the date each one ends up
 * holding. Most tests open a picker through its Picker entry, set a known date, bring the focus in
 * by Tab, Shift+Tab or a click through focusBy, type digits, and close the panel again. SetUp must
 * show and activate the window first, because Tab delivery and the final focus check in focusBy
 * only work in the active window. Where a date is refused, the tests also check that the diary
 * rows, their count and the start-date list stay exactly as they were.
 */
#include "diary/InputRules.h"

#include "FormFixture.h"

#include "ui_GBOptions.h"
#include "ui_Pedit.h"
#include "ui_Unit1.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

using namespace luneta;
using namespace luneta::test;

namespace {

const QList<QStringList> kTwoRows{
    {"02.11.2007", "09:00", "2", "36,5", "первая"},
    {"10.11.2007", "09:00", "10", "36,6", "вторая"},
};

// The three ways a user brings the focus into a picker; focusBy performs each one, and nameOf
// labels it for SCOPED_TRACE.
enum class Way { Tab, ShiftTab, Click };

const char* nameOf(Way way) {
    switch (way) {
    case Way::Tab:
        return "Tab";
    case Way::ShiftTab:
        return "Shift+Tab";
    case Way::Click:
        return "click";
    }
    return "";
}

// The date pickers of the main window, each on its panel, typed into with real keys and clicks
// in the shown and active window.
class DateEntryTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        form->FormActivate();
        form->shownDiary().addStartDate(QStringLiteral("01.11.2007"));
        putDiary(kTwoRows);
        form->show();
        // Showing, activating and then processing events is what makes the window active; the
        // ASSERT stops the test at once if the platform refused activation, since every focus
        // check afterwards would fail for that reason alone.
        form->activateWindow();
        QCoreApplication::processEvents();
        ASSERT_TRUE(form->isActiveWindow());
    }

    // One date picker and how to reach it: open shows its panel, field returns the picker, and
    // close hides the panel again. The entry picker is always on screen, so its open and close do
    // nothing.
    struct Picker {
        const char* name;
        std::function<void()> open;
        std::function<QDateEdit*()> field;
        std::function<void()> close;
    };
    // The settings panel opens through menu action N8 and closes through Button6Click. The edit
    // panel opens by double-clicking grid row 2, the second diary row because row 0 holds no diary
    // data, and closes through Button14Click.
    QList<Picker> pickers() {
        return {
            {"entry", [] {}, [this] { return form->ui->DateL; }, [] {}},
            {"settings", [this] { form->ui->N8->trigger(); },
             [this] { return form->uiOptions->DateMes; }, [this] { form->Button6Click(); }},
            {"edit",
             [this] {
                 form->ui->SG1->setRow(2);
                 form->SG1DblClick();
             },
             [this] { return form->uiEdit->DateTimePicker1; }, [this] { form->Button14Click(); }},
        };
    }

    // The QLineEdit inside the QDateEdit; its selection and cursor show which section of the date
    // is active.
    static QLineEdit* textOf(QDateEdit* picker) { return picker->findChild<QLineEdit*>(); }

    // The field Tab (or Shift+Tab, going back) moves to from `field`.
    static QWidget* neighbour(QWidget* field, bool forward) {
        // Walks the focus chain in the chosen direction until it reaches a widget that Tab would
        // stop at: visible, enabled, taking tab focus, and not inside field itself, so the
        // picker's own inner line edit is skipped. If no widget qualifies, the walk comes back
        // round to field and returns it.
        QWidget* w = field;
        do {
            w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        } while (w != field && (field->isAncestorOf(w) || !w->isVisible() || !w->isEnabled() ||
                                !(w->focusPolicy() & Qt::TabFocus)));
        return w;
    }

    // The focus into the picker as she would give it, from the field before or after it; a click
    // lands on the year.
    void focusBy(Way way, QDateEdit* picker) {
        switch (way) {
        case Way::Tab: {
            // The field before the picker sends the Tab, so the picker receives the focus with a
            // Tab reason, just as it would from the keyboard.
            QWidget* before = neighbour(picker, false);
            before->setFocus();
            QTest::keyClick(before, Qt::Key_Tab);
            break;
        }
        case Way::ShiftTab: {
            QWidget* after = neighbour(picker, true);
            after->setFocus();
            // Key_Backtab with the Shift modifier is how a real Shift+Tab arrives; it is sent from
            // the field that follows the picker.
            QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        }
        case Way::Click: {
            // The focus is first put on a different widget, so that the click is what brings the
            // focus in, instead of landing in a picker that already has it. The click falls 4
            // pixels inside the right edge, at mid-height.
            neighbour(picker, true)->setFocus();
            QLineEdit* text = textOf(picker);
            QTest::mouseClick(text, Qt::LeftButton, {},
                              QPoint(text->width() - 4, text->height() / 2));
            break;
        }
        }
        // A fatal assertion inside a void helper only returns from focusBy; the calling test goes
        // on running, but the failure is still recorded.
        ASSERT_EQ(QApplication::focusWidget(), picker);
    }

    // A point in the text where a click puts the cursor at `position`, "28.1|1.2007" for 4.
    static QPoint pointAt(QLineEdit* text, int position) {
        // Scans x from the left edge at mid-height and returns the first point whose cursor
        // position equals position. It returns a null QPoint when no x matches, which callers
        // check with isNull.
        for (int x = 0; x < text->width(); ++x)
            if (text->cursorPositionAt(QPoint(x, text->height() / 2)) == position)
                return QPoint(x, text->height() / 2);
        return {};
    }

    // Reads grid rows 1 up to gridRows() - 1, five columns each, in the same order as kTwoRows, so
    // the two can be compared whole.
    QList<QStringList> diary() {
        QList<QStringList> rows;
        for (int r = 1; r < gridRows(); ++r) {
            QStringList row;
            for (int c = 0; c < 5; ++c)
                row << cell(c, r);
            rows << row;
        }
        return rows;
    }
};

} // namespace

// For each of the three pickers and each of the three ways in, the day section must be selected on
// arrival, and the eight digits 15102007 typed over 28.11.2007 must give 15.10.2007. No dialog may
// appear across all nine runs.
TEST_F(DateEntryTest, EightDigitsFillTheWholeDateHoweverThePickerIsReached) {
    for (const Picker& p : pickers()) {
        for (const Way way : {Way::Tab, Way::ShiftTab, Way::Click}) {
            SCOPED_TRACE(std::string(p.name) + ", " + nameOf(way));
            p.open();
            QDateEdit* picker = p.field();
            picker->setDate(QDate(2007, 11, 28));
            focusBy(way, picker);
            EXPECT_EQ(textOf(picker)->selectedText(), QStringLiteral("28")) << "the day";
            QTest::keyClicks(picker, QStringLiteral("15102007"));
            EXPECT_EQ(picker->date(), QDate(2007, 10, 15));
            p.close();
        }
    }
    EXPECT_EQ(dialogs.take(), QList<ShownBox>{});
}

TEST_F(DateEntryTest, TheEightDigitsGiveTheVeryDateTyped) {
    // Typed over 28.11.2007: the day must not be fitted to the month shown while typing.
    const struct {
        const char* typed;
        QDate date;
    } cases[] = {
        {"31122007", QDate(2007, 12, 31)},
        {"29022008", QDate(2008, 2, 29)},
        {"01012000", QDate(2000, 1, 1)},
        {"15092026", QDate(2026, 9, 15)},
    };
    QDateEdit* picker = form->ui->DateL;
    // Each case starts again from 28.11.2007, so 29022008 checks that a leap day is accepted while
    // November is the month shown.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        picker->setDate(QDate(2007, 11, 28));
        focusBy(Way::Tab, picker);
        QTest::keyClicks(picker, QString::fromLatin1(c.typed));
        EXPECT_EQ(picker->date(), c.date);
    }
}

// Once the picker has the focus, a click at text position 4, between the two month digits, must
// select the month section alone. Typing 03 then replaces only the month, turning 28.11.2007 into
// 28.03.2007.
TEST_F(DateEntryTest, AClickIntoAPickerThatHasTheFocusSelectsThePartClicked) {
    QDateEdit* picker = form->ui->DateL;
    picker->setDate(QDate(2007, 11, 28));
    focusBy(Way::Tab, picker);
    QLineEdit* text = textOf(picker);
    const QPoint month = pointAt(text, 4);
    ASSERT_FALSE(month.isNull());
    QTest::mouseClick(text, Qt::LeftButton, {}, month);
    EXPECT_EQ(text->selectedText(), QStringLiteral("11"));
    QTest::keyClicks(picker, QStringLiteral("03"));
    EXPECT_EQ(picker->date(), QDate(2007, 3, 28));
}

TEST_F(DateEntryTest, EightDigitsTypedIntoAnyPartGiveTheWholeDateOrNone) {
    // Typed over 28.11.2007 after a click into the part; a date that does not exist leaves the
    // field as it was.
    const struct {
        const char* part;
        int position;
    } parts[] = {{"day", 1}, {"month", 4}, {"year", 8}};
    const struct {
        const char* typed;
        QDate date;
    } cases[] = {
        {"15102025", QDate(2025, 10, 15)}, {"31122007", QDate(2007, 12, 31)},
        {"31092025", QDate(2007, 11, 28)}, {"29022007", QDate(2007, 11, 28)},
        {"00000000", QDate(2007, 11, 28)}, {"15132025", QDate(2007, 11, 28)},
    };
    for (const Picker& p : pickers()) {
        p.open();
        QDateEdit* picker = p.field();
        QLineEdit* text = textOf(picker);
        for (const auto& part : parts) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(p.name) + ", " + part.part + ", " + c.typed);
                picker->setDate(QDate(2007, 11, 28));
                focusBy(Way::Tab, picker);
                // Tab first, then the click, so the click lands in a picker that already has the
                // focus and only picks the section.
                QTest::mouseClick(text, Qt::LeftButton, {}, pointAt(text, part.position));
                QTest::keyClicks(picker, QString::fromLatin1(c.typed));
                EXPECT_EQ(picker->date(), c.date);
                // The shown text must match the date as well, which catches a picker that shows
                // half-typed digits over an unchanged date.
                EXPECT_EQ(text->text(), c.date.toString(QStringLiteral("dd.MM.yyyy")));
            }
        }
        p.close();
    }
    EXPECT_EQ(dialogs.take(), QList<ShownBox>{});
}

// With a temperature filled in, Shift+Tab into the entry picker and eight digits must give
// 15.11.2007. The add button then stores it as a third row with time 09:00, cycle day 15 counted
// from 01.11.2007, and an empty note.
TEST_F(DateEntryTest, ADateTypedAfterShiftTabIsTheDateAdded) {
    // Shift+Tab used to select the year, which took the day and month typed for a year.
    form->ui->MaskTempricha->setText(QStringLiteral("36,7"));
    focusBy(Way::ShiftTab, form->ui->DateL);
    QTest::keyClicks(form->ui->DateL, QStringLiteral("15112007"));
    QTest::mouseClick(form->ui->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(dialogs.take(), QList<ShownBox>{});
    EXPECT_EQ(diary(), (QList<QStringList>{
                           kTwoRows[0], kTwoRows[1], {"15.11.2007", "09:00", "15", "36,7", ""}}));
}

TEST_F(DateEntryTest, ADateBefore1950IsRefusedAndNothingIsStored) {
    const QString refusal = dateFault(QDate(1949, 12, 31));
    // The test compares against the very text dateFault gives for 31.12.1949, so it first makes
    // sure that text is not empty.
    ASSERT_FALSE(refusal.isEmpty());
    const QList<std::function<void()>> stores{
        [this] { QTest::mouseClick(form->ui->BitBtn1, Qt::LeftButton); },
        [this] { QTest::mouseClick(form->uiOptions->Button1, Qt::LeftButton); },
        [this] { QTest::mouseClick(form->uiEdit->Button7, Qt::LeftButton); },
    };
    form->ui->MaskTempricha->setText(QStringLiteral("36,7"));
    const QList<Picker> all = pickers();
    // stores is indexed in step with pickers(): add a row, add a start date, apply the edit. The
    // two lists must keep the same order.
    for (qsizetype i = 0; i < all.size(); ++i) {
        const Picker& p = all[i];
        SCOPED_TRACE(p.name);
        p.open();
        QDateEdit* picker = p.field();
        focusBy(Way::Tab, picker);
        QTest::keyClicks(picker, QStringLiteral("31121949"));
        ASSERT_EQ(picker->date(), QDate(1949, 12, 31));
        stores[i]();
        // Each store must show exactly this one warning, put the focus back into the picker, and
        // leave the two rows, the diary count of 2 and the single start date untouched.
        EXPECT_EQ(dialogs.take(), (QList<ShownBox>{{Box::Warning, refusal}}));
        EXPECT_EQ(QApplication::focusWidget(), picker) << "back in the date to mend it";
        EXPECT_EQ(diary(), kTwoRows);
        EXPECT_EQ(form->shownDiary().count(), 2);
        EXPECT_EQ(form->uiOptions->List_mes->count(), 1);
        p.close();
    }
}
