/*
 * Tests the main window's diary through its widgets: adding, rewriting, deleting and clearing
 * rows, the edit panel, the missed-day lookup, the checks that run when a field is left or Enter
 * is pressed, the digit filters, and the start-date list in the settings. The fixture starts with
 * the start date 01.11.2007, and today() is 28.11.2007 in these tests. Most tests put in three
 * rows, press a button or send key and focus events, and then compare the recorded boxes, the
 * focused widget, the grid read back by diary() and the diary's own count. A refused action must
 * leave the grid and the count exactly as they were.
 */
#include "platform/Conversions.h"
#include "platform/Fields.h"

#include "FormFixture.h"

#include "ui_GBOptions.h"
#include "ui_Pedit.h"
#include "ui_Unit1.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTest>

using namespace luneta;
using namespace luneta::test;

namespace {

const QString kEmptyTemperature = QStringLiteral("  , ");

// The main window after start-up, with the start date 01.11.2007 and a cycle of 28 days.
class DiaryTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        form->FormActivate();
        putStartDates({"01.11.2007"});
    }

    Ui::TForm1& ui() { return *form->ui; }
    Ui::GBOptions& options() { return *form->uiOptions; }
    Ui::Pedit& edit() { return *form->uiEdit; }
    DiaryGrid& grid() { return *form->ui->SG1; }
    // The diary's own row count, which can differ from the grid: an empty diary still shows one
    // blank grid row.
    int dataCount() { return form->shownDiary().count(); }

    // Reads grid rows 1 up to gridRows() - 1, five columns each, so an empty diary reads as one
    // row of five empty strings.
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

    QList<ShownBox> warning(const QString& text) { return {{Box::Warning, text}}; }

    // Types each character as a key press carrying it, Cyrillic included.
    static void type(QWidget* field, const QString& text) {
        for (const QChar c : text) {
            // The key code is 0, so only the text decides what the field receives.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(field, &press);
        }
    }
    // A key as X11 delivers it: Tab, Delete and the like carry a control character as text.
    static void press(QWidget* field, Qt::Key key, const char* text,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Sending Tab as "\t" and Delete as "\x7f" lets the tests check that the fields act on
        // these keys instead of inserting their text.
        QKeyEvent event(QEvent::KeyPress, key, modifiers, QString::fromLatin1(text));
        QCoreApplication::sendEvent(field, &event);
    }

    // Focus events reach the fields only in the active window.
    void showActive() {
        form->show();
        form->activateWindow();
        QCoreApplication::processEvents();
        // A failed ASSERT here returns only from showActive; the test goes on, but the failure is
        // recorded.
        ASSERT_TRUE(form->isActiveWindow());
    }
};

// Three rows whose cycle days 2, 10 and 20 follow from the start date 01.11.2007.
const QList<QStringList> kThreeRows{
    {"02.11.2007", "09:00", "2", "36,5", "первая"},
    {"10.11.2007", "09:00", "10", "36,6", "вторая"},
    {"20.11.2007", "09:00", "20", "36,9", "третья"},
};

} // namespace

TEST_F(DiaryTest, AddChecksRunInOrderAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        QString warning;
        QWidget* focus;
    };
    const QDate tomorrow = today().addDays(1);
    const Case cases[] = {
        {"cycle length before temperature",
         [&] {
             options().Elong->clear();
             ui().MaskTempricha->clear();
         },
         "Не введена длительность цикла в настройках программы.", nullptr},
        {"no start date", [&] { putStartDates({}); },
         "Не введена хотябы 1 дата начала месячного цикла в настройках программы.", nullptr},
        {"no temperature", [&] { ui().MaskTempricha->clear(); }, "Не введена температура.",
         ui().MaskTempricha},
        {"no time", [&] { options().MaskTime->clear(); },
         "Не введено время измерения температуры в настройках программы.", nullptr},
        {"a date after today", [&] { ui().DateL->setDate(tomorrow); },
         "Выбранная вами дата больше текущей. Пожалуйста измените дату.", ui().DateL},
    };
    putDiary(kThreeRows);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every field is set to a valid value before each case, so only the case's own setup can
        // cause a warning. BitBtn3 holds the focus so the test can see whether the check moves it.
        options().Elong->setText(QStringLiteral("28"));
        options().MaskTime->setText(QStringLiteral("09:00"));
        if (options().List_mes->count() == 0)
            putStartDates({"01.11.2007"});
        ui().DateL->setDate(today());
        ui().MaskTempricha->setText(QStringLiteral("36,6"));
        ui().BitBtn3->setFocus();
        c.setup();
        ui().BitBtn1->click();
        EXPECT_EQ(dialogs.take(), warning(c.warning));
        // A check on a field of the main panel moves the focus to that field; a check on a setting
        // leaves the focus where it was.
        if (c.focus)
            EXPECT_EQ(form->focusWidget(), c.focus);
        else
            EXPECT_EQ(form->focusWidget(), ui().BitBtn3) << "the focus stays";
        EXPECT_EQ(diary(), kThreeRows);
        EXPECT_EQ(dataCount(), 3);
    }
}

TEST_F(DiaryTest, FirstAddFillsTheBlankRow) {
    // Today is 28.11.2007 and the start date is 01.11.2007, so the cycle day is 28; the note keeps
    // its CRLF line break.
    add(today(), "36,6", QStringLiteral("насморк\r\nи кашель"));
    EXPECT_EQ(diary(),
              (QList<QStringList>{{"28.11.2007", "09:00", "28", "36,6", "насморк\r\nи кашель"}}));
    EXPECT_EQ(dataCount(), 1);
    EXPECT_EQ(grid().row(), 1);
}

TEST_F(DiaryTest, AddKeepsTheDiaryInDateOrderWithWholeRows) {
    putDiary(kThreeRows);
    grid().setRow(1);
    // 01.11.2007 is day 1 of the cycle and goes in first, ahead of all three rows.
    add(QDate(2007, 11, 1), "36,2", QStringLiteral("новая"));
    EXPECT_EQ(diary(), (QList<QStringList>{
                           {"01.11.2007", "09:00", "1", "36,2", "новая"},
                           kThreeRows[0],
                           kThreeRows[1],
                           kThreeRows[2],
                       }));
    EXPECT_EQ(dataCount(), 4);
    EXPECT_EQ(grid().row(), 1) << "the added row is selected";

    // Rows of the same date (left by an edit) keep their order; dates come back in the
    // program's own form.
    putDiary({{"5.11.2007", "09:00", "5", "36,4", "a"},
              {"03.11.2007", "09:00", "3", "36,3", "b"},
              {"05.11.2007", "09:00", "5", "36,5", "c"}});
    add(QDate(2007, 11, 4), "36,8");
    EXPECT_EQ(diary(), (QList<QStringList>{
                           {"03.11.2007", "09:00", "3", "36,3", "b"},
                           {"04.11.2007", "09:00", "4", "36,8", ""},
                           {"05.11.2007", "09:00", "5", "36,4", "a"},
                           {"05.11.2007", "09:00", "5", "36,5", "c"},
                       }));
}

TEST_F(DiaryTest, AddOfAnExistingDateAsksBeforeRewritingIt) {
    for (const Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
        putDiary(kThreeRows);
        grid().setRow(1);
        // A second start date of 08.11.2007 makes 10.11.2007 day 10 - 8 + 1 = 3 of the cycle, but
        // only a rewrite counts it again.
        form->shownDiary().addStartDate(QStringLiteral("08.11.2007"));
        dialogs.answer(answer);
        add(QDate(2007, 11, 10), "37,1", QStringLiteral("новая"));
        EXPECT_EQ(dialogs.take(),
                  (QList<ShownBox>{{Box::Confirm, "Заносимая Вами дата уже существует. Хотите "
                                                  "изменить данные?"}}));
        EXPECT_EQ(dialogs.lastButtons, Buttons::YesNoCancel);
        QList<QStringList> expected = kThreeRows;
        if (answer == Answer::Yes) // the cycle day is counted afresh from the new start date
            expected[1] = {"10.11.2007", "09:00", "3", "37,1", "новая"};
        EXPECT_EQ(diary(), expected);
        EXPECT_EQ(dataCount(), 3);
        // The rewritten 10.11.2007 is grid row 2; No and Cancel leave the selection on row 1.
        EXPECT_EQ(grid().row(), answer == Answer::Yes ? 2 : 1)
            << "the rewritten row is selected; otherwise the selection stays";
        putStartDates({"01.11.2007"});
    }
}

TEST_F(DiaryTest, TheDiaryHoldsAtMost366Rows) {
    QList<QStringList> rows;
    // 366 days from 01.11.2006 end on 01.11.2007. The grid then has 367 rows, the first of which
    // holds no diary data.
    for (int i = 0; i < 366; ++i)
        rows << QStringList{dateText(QDate(2006, 11, 1).addDays(i)), "09:00", "1", "36,6", ""};
    putDiary(rows);
    add(today(), "36,6");
    EXPECT_EQ(dialogs.take(), warning("В дневнике уже 366 измерений, больше сохранить нельзя. "
                                      "Удалите старые строки, чтобы добавить новую."));
    EXPECT_EQ(gridRows(), 367);
    EXPECT_EQ(dataCount(), 366);

    // A date already in the full diary can still be rewritten.
    dialogs.answer(Answer::Yes);
    // 01.11.2006 is already in the diary, so the add becomes a rewrite and is allowed even with
    // the diary full.
    add(QDate(2006, 11, 1), "37,0");
    dialogs.take();
    EXPECT_EQ(cell(3, 1), QStringLiteral("37,0"));

    // One row less, and the add goes in and is sorted over the whole diary.
    dialogs.answer(Answer::Yes);
    // Row 366 is 01.11.2007. After it is deleted, 01.10.2006 is sorted into row 1 and the last row
    // becomes 01.11.2006 plus 364 days.
    grid().setRow(366);
    ui().BitBtn4->click();
    dialogs.take();
    add(QDate(2006, 10, 1), "35,5");
    EXPECT_EQ(dataCount(), 366);
    EXPECT_EQ(cell(0, 1), QStringLiteral("01.10.2006"));
    EXPECT_EQ(cell(0, 366), dateText(QDate(2006, 11, 1).addDays(364)));
}

TEST_F(DiaryTest, UnusableSettingsOrDatesStopTheAddBeforeAnythingChanges) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        ShownBox box;
    };
    const Case cases[] = {
        {"cycle length 0",
         [&] { options().Elong->setText(QStringLiteral("0")); },
         {Box::Warning, "Длительность цикла в настройках программы должна быть не меньше 1 "
                        "дня. Исправьте её и повторите."}},
        {"cycle length not a number",
         [&] { options().Elong->setText(QStringLiteral("2x")); },
         {Box::Error, "«2x» — неправильное целое число"}},
        {"start date not a date",
         [&] { form->shownDiary().addStartDate(QStringLiteral("31.02.2007")); },
         {Box::Error, "«31.02.2007» — неправильная дата"}},
        {"diary date not a date",
         [&] {
             QList<QStringList> rows = kThreeRows;
             rows[2][0] = QStringLiteral("20.13.2007");
             putDiary(rows);
         },
         {Box::Error, "«20.13.2007» — неправильная дата"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        putDiary(kThreeRows);
        c.setup();
        const QList<QStringList> before = diary();
        add(QDate(2007, 11, 5), "36,6");
        EXPECT_EQ(dialogs.take(), QList<ShownBox>{c.box});
        EXPECT_EQ(diary(), before);
        EXPECT_EQ(dataCount(), 3);
        // The cycle length and start dates are put back after each case, since the setups change
        // them.
        options().Elong->setText(QStringLiteral("28"));
        putStartDates({"01.11.2007"});
    }
}

TEST_F(DiaryTest, DeleteMovesTheFollowingRowsUp) {
    struct Case {
        const char* name;
        QList<QStringList> rows;
        int row;
        QList<QStringList> expected;
        int count;
    };
    const QStringList blank{"", "", "", "", ""};
    const Case cases[] = {
        {"first of three", kThreeRows, 1, {kThreeRows[1], kThreeRows[2]}, 2},
        {"last of three", kThreeRows, 3, {kThreeRows[0], kThreeRows[1]}, 2},
        {"the only row", {kThreeRows[0]}, 1, {blank}, 0},
        {"empty diary", {}, 1, {blank}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        putDiary(c.rows);
        grid().setRow(c.row);
        dialogs.answer(Answer::Yes);
        ui().BitBtn4->click();
        // The empty diary has no date, so its confirmation holds an empty pair of parentheses;
        // deleting still leaves the one blank grid row.
        const QString date = c.rows.isEmpty() ? QString() : c.rows[c.row - 1][0];
        EXPECT_EQ(dialogs.take(),
                  (QList<ShownBox>{{Box::Confirm, "Вы действительно хотите удалить одну дату "
                                                  "наблюдения (" +
                                                      date + ") из дневника?"}}));
        EXPECT_EQ(diary(), c.expected);
        EXPECT_EQ(dataCount(), c.count);
    }
}

TEST_F(DiaryTest, DeleteAndClearChangeNothingUnlessAnsweredYes) {
    putDiary(kThreeRows);
    options().LEname->setText(QStringLiteral("Мария"));
    for (const Answer answer : {Answer::No, Answer::Cancel}) {
        dialogs.answer(answer);
        // BitBtn4 deletes the selected row and BitBtn3 clears the diary; each asks once, so two
        // boxes for each answer.
        ui().BitBtn4->click();
        dialogs.answer(answer);
        ui().BitBtn3->click();
        EXPECT_EQ(dialogs.take().size(), 2);
        EXPECT_EQ(diary(), kThreeRows);
        EXPECT_EQ(dataCount(), 3);
    }
    dialogs.answer(Answer::Yes);
    ui().BitBtn3->click();
    EXPECT_EQ(dialogs.take(),
              (QList<ShownBox>{{Box::Confirm, "После очищения данных наблюдения восстановить их "
                                              "не удасться. Вы действительно хотите очистить "
                                              "данные?"}}));
    EXPECT_EQ(diary(), (QList<QStringList>{{"", "", "", "", ""}}));
    EXPECT_EQ(dataCount(), 0);
    // Clearing empties only the diary rows: the name in the settings and the single start date
    // stay.
    EXPECT_EQ(options().LEname->text(), QStringLiteral("Мария"));
    EXPECT_EQ(options().List_mes->count(), 1);
}

TEST_F(DiaryTest, EditRefusesEmptyFieldsAndFutureDates) {
    struct Case {
        const char* name;
        std::function<void()> setup;
        QString warning;
        QWidget* focus;
    };
    const Case cases[] = {
        {"no temperature", [&] { edit().MaskEdit1->clear(); }, "Не введена температура.",
         edit().MaskEdit1},
        {"no time", [&] { edit().MaskEdit2->clear(); }, "Не введено время измерения температуры.",
         edit().MaskEdit2},
        {"no cycle day", [&] { edit().Edit1->clear(); }, "Неверно введен день цикла .",
         edit().Edit1},
        {"cycle day 0", [&] { edit().Edit1->setText(QStringLiteral("0")); },
         "Неверно введен день цикла .", edit().Edit1},
        {"a date after today", [&] { edit().DateTimePicker1->setDate(today().addDays(1)); },
         "Выбранная вами дата больше текущей. Пожалуйста измените дату.", edit().DateTimePicker1},
    };
    putDiary(kThreeRows);
    grid().setRow(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->SG1DblClick();
        c.setup();
        edit().Button7->click();
        EXPECT_EQ(dialogs.take(), warning(c.warning));
        // Each check puts the focus on its own field and keeps the edit panel open; Button14
        // closes it, so the next case reopens it from row 2.
        EXPECT_EQ(form->focusWidget(), c.focus);
        EXPECT_TRUE(form->Pedit->isVisibleTo(form.get()));
        EXPECT_EQ(diary(), kThreeRows);
        edit().Button14->click();
    }
}

TEST_F(DiaryTest, EditWritesTheRowAsTypedWithoutSorting) {
    putDiary(kThreeRows);
    grid().setRow(3);
    form->SG1DblClick();
    EXPECT_EQ(edit().DateTimePicker1->date(), QDate(2007, 11, 20));
    EXPECT_EQ(edit().Edit2->text(), QStringLiteral("третья"));
    // The edited row takes the date of row 1 and stays in place as row 3, since an edit does not
    // sort.
    edit().DateTimePicker1->setDate(QDate(2007, 11, 2)); // the date of row 1
    edit().MaskEdit2->setText(QStringLiteral("07:30"));
    edit().Edit1->setText(QStringLiteral("00"));
    edit().MaskEdit1->setText(QStringLiteral("37,2"));
    edit().Edit2->setText(QStringLiteral("исправлено"));
    edit().Button7->click();
    EXPECT_FALSE(form->Pedit->isVisibleTo(form.get()));
    EXPECT_TRUE(ui().Panel1->isEnabled());
    EXPECT_EQ(diary(), (QList<QStringList>{kThreeRows[0],
                                           kThreeRows[1],
                                           {"02.11.2007", "07:30", "00", "37,2", "исправлено"}}));
    EXPECT_EQ(dataCount(), 3);

    // Closing without applying keeps the row; the next opening reads it again.
    form->SG1DblClick();
    edit().MaskEdit1->setText(QStringLiteral("39,9"));
    edit().Button14->click();
    EXPECT_EQ(cell(3, 3), QStringLiteral("37,2"));
    form->SG1DblClick();
    EXPECT_EQ(maskText(edit().MaskEdit1), QStringLiteral("37,2"));
}

TEST_F(DiaryTest, EditedCycleDayMayExceedTheCycleByFiveDays) {
    const struct {
        const char* length;
        const char* day;
        QList<ShownBox> boxes;
    } cases[] = {
        {"28", "33", {}},
        {"28", "34", {{Box::Warning, "Введенный день цикла выходит за рамки длительности цикла."}}},
        {"1", "6", {}},
        {"0",
         "1",
         {{Box::Warning, "Длительность цикла в настройках программы должна быть не меньше 1 "
                         "дня. Исправьте её и повторите."}}},
        {"28", "", {{Box::Error, "«» — неправильное целое число"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        options().Elong->setText(QString::fromLatin1(c.length));
        edit().Edit1->setText(QString::fromLatin1(c.day));
        edit().Button14->setFocus();
        // A FocusOut with a Tab reason runs the check; FieldsCheckTheirTextWhenLeft shows that
        // some other reasons do not.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edit().Edit1, &leave);
        EXPECT_EQ(dialogs.take(), c.boxes);
        // Only the out-of-range warning sends the focus back to the cycle-day field.
        if (c.boxes.value(0).text.startsWith(QStringLiteral("Введенный"))) {
            EXPECT_EQ(form->focusWidget(), edit().Edit1);
        }
    }
}

TEST_F(DiaryTest, MissedDayLookupComparesCycleDayTexts) {
    putDiary({{"01.10.2007", "09:00", "5", "36,4", ""},
              {"02.10.2007", "09:00", "0", "36,0", ""},
              {"03.10.2007", "09:00", "7", "36,7", ""},
              {"04.10.2007", "09:00", "5", "36,5", ""},
              {"05.10.2007", "09:00", "28", "37,0", ""}});
    const struct {
        const char* day;
        const char* list;
        bool refused;
    } cases[] = {
        {"5", "36,4; 36,5; ", false},
        {"28", "37,0; ", false},
        {"07", "", false},
        {"0", "", false},
        {"29", "", true},
        {"3", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        ui().Label7->setText(QStringLiteral("прежний список"));
        ui().LEday->setText(QString::fromLatin1(c.day));
        ui().Button3->click();
        // Day 29 lies beyond the 28-day cycle: the warning appears, the focus goes back to the day
        // field, and the old list stays.
        if (c.refused) {
            EXPECT_EQ(dialogs.take(), warning("Введенный вами день выходит за рамки "
                                              "длительности Вашего цикла"));
            EXPECT_EQ(form->focusWidget(), ui().LEday);
            EXPECT_EQ(ui().Label7->text(), QStringLiteral("прежний список"));
        } else {
            EXPECT_EQ(ui().Label7->text(), QString::fromLatin1(c.list));
        }
    }
    // With an empty diary, the lookup empties the label.
    putDiary({});
    ui().LEday->setText(QStringLiteral("5"));
    ui().Button3->click();
    EXPECT_EQ(ui().Label7->text(), QString());
}

TEST_F(DiaryTest, FieldsCheckTheirTextWhenLeft) {
    const struct {
        QWidget* field;
        const char* text;
        const char* warning;
    } cases[] = {
        {options().MaskTime, "24:00", "Неверный формат времени"},
        {ui().MaskTempricha, "43,0", "Неверный формат температуры"},
        {edit().MaskEdit2, "19:60", "Неверный формат времени"},
        {edit().MaskEdit1, "29,0", "Неверный формат температуры"},
        {edit().Edit2, nullptr, "Дополнительная информация больше 100 символов."},
        {ui().DopInfo, nullptr, "Дополнительная информация больше 100 символов."},
    };
    // 99 characters and a line break, which the note check counts as more than 100.
    const QString longNote = QString(99, QLatin1Char('x')) + QStringLiteral("\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field->objectName().toStdString());
        if (auto* line = qobject_cast<QLineEdit*>(c.field))
            line->setText(c.text ? QString::fromLatin1(c.text) : QString(101, QLatin1Char('x')));
        else
            static_cast<QPlainTextEdit*>(c.field)->setPlainText(longNote);
        // Leaving for a message box or a popup is not leaving the field.
        for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
            QFocusEvent away(QEvent::FocusOut, reason);
            QCoreApplication::sendEvent(c.field, &away);
            EXPECT_EQ(dialogs.take(), QList<ShownBox>{});
        }
        // The focus moves away by mouse before the FocusOut is sent, and the check must bring it
        // back to the field.
        ui().BitBtn3->setFocus();
        QFocusEvent leave(QEvent::FocusOut, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(c.field, &leave);
        EXPECT_EQ(dialogs.take(), warning(QString::fromUtf8(c.warning)));
        EXPECT_EQ(form->focusWidget(), c.field);
    }
    // An untyped temperature passes.
    ui().MaskTempricha->clear();
    // MaskTemprichaExit is called directly on an empty field, and no box may appear.
    form->MaskTemprichaExit();
    EXPECT_EQ(dialogs.take(), QList<ShownBox>{});
}

TEST_F(DiaryTest, DigitFieldsDropOtherCharacters) {
    options().Elong->clear();
    type(options().Elong, QStringLiteral("3a-,1 "));
    // Letters, signs and spaces are dropped, so "3a-,1 " gives 31; Backspace still edits.
    EXPECT_EQ(options().Elong->text(), QStringLiteral("31"));
    QTest::keyClick(options().Elong, Qt::Key_Backspace);
    EXPECT_EQ(options().Elong->text(), QStringLiteral("3"));

    edit().Edit1->clear();
    type(edit().Edit1, QStringLiteral("1x2"));
    EXPECT_EQ(edit().Edit1->text(), QStringLiteral("12"));

    ui().LEday->clear();
    type(ui().LEday, QStringLiteral("0я7"));
    EXPECT_EQ(ui().LEday->text(), QStringLiteral("07"));
    // Enter does nothing here: the lookup runs only from its button.
    ui().Label7->setText(QStringLiteral("прежний список"));
    QTest::keyClick(ui().LEday, Qt::Key_Return);
    EXPECT_EQ(ui().Label7->text(), QStringLiteral("прежний список"));

    // The letter of code 189 passes the time field's filter; its mask still takes digits only.
    int key = 189;
    // MaskTimeKeyPress takes the key by reference and sets it to 0 to drop it; code 189 stays, and
    // 'a' is dropped.
    form->MaskTimeKeyPress(key);
    EXPECT_EQ(key, 189);
    key = 'a';
    form->MaskTimeKeyPress(key);
    EXPECT_EQ(key, 0);
}

TEST_F(DiaryTest, EnterStepsToTheNextFieldOrRunsTheAction) {
    const struct {
        QWidget* field;
        QWidget* next;
    } steps[] = {
        {options().LEname, options().MaskTime}, {options().MaskTime, options().Elong},
        {options().Elong, options().DateMes},   {ui().MaskTempricha, ui().DopInfo},
        {edit().MaskEdit2, edit().Edit1},       {edit().Edit1, edit().MaskEdit1},
        {edit().MaskEdit1, edit().Edit2},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.field->objectName().toStdString());
        s.field->setFocus();
        QTest::keyClick(s.field, Qt::Key_Return);
        EXPECT_EQ(form->focusWidget(), s.next);
        dialogs.take(); // leaving a field may check it; that is tested elsewhere
    }

    // Enter in the note adds the row and is used up by it: the emptied note gets no line break.
    ui().DateL->setDate(today());
    ui().MaskTempricha->setText(QStringLiteral("36,6"));
    setMemoText(ui().DopInfo, QStringLiteral("жар"));
    ui().DopInfo->moveCursor(QTextCursor::End);
    // The date is today and the temperature 36,6, so Enter at the end of the note adds the row
    // with the note; the note field is emptied.
    QTest::keyClick(ui().DopInfo, Qt::Key_Return);
    EXPECT_EQ(cell(4, 1), QStringLiteral("жар"));
    EXPECT_EQ(dataCount(), 1);
    EXPECT_EQ(memoText(ui().DopInfo), QString());
    // An Enter whose add is refused still reaches the note as a line break.
    setMemoText(ui().DopInfo, QStringLiteral("жар"));
    ui().DopInfo->moveCursor(QTextCursor::End);
    ui().MaskTempricha->clear();
    QTest::keyClick(ui().DopInfo, Qt::Key_Return);
    EXPECT_EQ(dialogs.take(), warning("Не введена температура."));
    // The refused Enter goes into the note, stored as CRLF.
    EXPECT_EQ(memoText(ui().DopInfo), QStringLiteral("жар\r\n"));
    EXPECT_EQ(dataCount(), 1);

    // Enter in the edit panel's note applies the edit.
    form->SG1DblClick();
    edit().Edit2->setText(QStringLiteral("озноб"));
    // Enter in the note applies the edit to row 1 and closes the panel.
    QTest::keyClick(edit().Edit2, Qt::Key_Return);
    EXPECT_EQ(cell(4, 1), QStringLiteral("озноб"));
    EXPECT_FALSE(form->Pedit->isVisibleTo(form.get()));
}

TEST_F(DiaryTest, EnterStepSelectsTheNextFieldSoTypingReplacesIt) {
    showActive();
    form->ui->N8->trigger();
    const struct {
        QLineEdit* field;
        QLineEdit* next;
        const char* typed;
        const char* result;
    } steps[] = {
        {options().LEname, options().MaskTime, "0830", "08:30"},
        {options().MaskTime, options().Elong, "30", "30"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.field->objectName().toStdString());
        s.field->setFocus();
        QTest::keyClick(s.field, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), s.next);
        EXPECT_EQ(s.next->selectedText(), s.next->displayText()) << "the whole text is selected";
        QTest::keyClicks(s.next, QString::fromLatin1(s.typed));
        EXPECT_EQ(s.next->displayText(), QString::fromLatin1(s.result));
    }
    EXPECT_EQ(dialogs.take(), QList<ShownBox>{});
    // The settings are closed before the edit panel is used.
    form->Button6Click();

    putDiary(kThreeRows);
    grid().setRow(2);
    form->SG1DblClick();
    edit().MaskEdit2->setFocus();
    QTest::keyClick(edit().MaskEdit2, Qt::Key_Return);
    // Each Enter selects the next field, so 12 replaces the cycle day 10, 367 fills the
    // temperature mask as 36,7, and the typed note replaces the whole old note.
    QTest::keyClicks(edit().Edit1, QStringLiteral("12"));
    QTest::keyClick(edit().Edit1, Qt::Key_Return);
    QTest::keyClicks(edit().MaskEdit1, QStringLiteral("367"));
    QTest::keyClick(edit().MaskEdit1, Qt::Key_Return);
    EXPECT_EQ(edit().Edit2->selectedText(), QStringLiteral("вторая"));
    type(edit().Edit2, QStringLiteral("жар"));
    QTest::keyClick(edit().Edit2, Qt::Key_Return);
    EXPECT_EQ(dialogs.take(), QList<ShownBox>{});
    EXPECT_EQ(diary()[1], (QStringList{"10.11.2007", "09:00", "12", "36,7", "жар"}));
}

TEST_F(DiaryTest, TabDeleteArrowsHomeAndEndWorkInDigitFields) {
    showActive();
    const struct {
        QLineEdit* field;
        std::function<void()> open;
        const char* text;
        const char* afterDelete;
    } cases[] = {
        {options().Elong, [&] { form->ui->N8->trigger(); }, "28", "8"},
        {options().MaskTime, [&] { form->ui->N8->trigger(); }, "09:00", " 9:00"},
        {ui().LEday, [] {}, "14", "4"},
        {edit().Edit1, [&] { form->SG1DblClick(); }, "10", "0"},
    };
    putDiary(kThreeRows);
    grid().setRow(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field->objectName().toStdString());
        c.open();
        c.field->setFocus();
        c.field->setText(QString::fromLatin1(c.text));
        press(c.field, Qt::Key_End, "");
        press(c.field, Qt::Key_Home, "");
        press(c.field, Qt::Key_Delete, "\x7f");
        // Home then Delete removes the first character; in the time mask, "09:00" keeps its slot
        // as a blank: " 9:00".
        EXPECT_EQ(c.field->displayText(), QString::fromLatin1(c.afterDelete));
        press(c.field, Qt::Key_Right, "");
        EXPECT_EQ(c.field->cursorPosition(), 1);
        c.field->setText(QString::fromLatin1(c.text));
        press(c.field, Qt::Key_Tab, "\t");
        EXPECT_NE(QApplication::focusWidget(), c.field) << "Tab moves on";
        c.field->setFocus();
        press(c.field, Qt::Key_Backtab, "\t", Qt::ShiftModifier);
        EXPECT_NE(QApplication::focusWidget(), c.field) << "Shift+Tab moves back";
        // Tab and Shift+Tab move the focus and insert no "\t" into the text.
        EXPECT_EQ(c.field->displayText(), QString::fromLatin1(c.text));
        EXPECT_EQ(dialogs.take(), QList<ShownBox>{});
        // Both panels are closed after each case, whichever of them the case opened.
        form->Button6Click();
        form->Button14Click();
    }
}

TEST_F(DiaryTest, HalfTypedTemperatureOrTimeIsRefusedAndNothingIsStored) {
    const QString badTemperature = QStringLiteral("Неверный формат температуры");
    const QString badTime = QStringLiteral("Неверный формат времени");
    const auto addButton = [&] { ui().BitBtn1->click(); };
    const auto settings = [&] { form->ui->N8->trigger(); };
    const auto editRow = [&] {
        grid().setRow(2);
        form->SG1DblClick();
    };
    const auto none = [] {};
    putDiary(kThreeRows);
    const struct {
        const char* name;
        std::function<void()> open;
        QLineEdit* field;
        const char* typed;
        std::function<void()> action;
        QString warning;
        QWidget* focus;
    } cases[] = {
        {"add, temperature 36", none, ui().MaskTempricha, "36", addButton, badTemperature,
         ui().MaskTempricha},
        {"add, temperature 3", none, ui().MaskTempricha, "3", addButton, badTemperature,
         ui().MaskTempricha},
        {"add, measurement time 123", none, options().MaskTime, "123", addButton, badTime, nullptr},
        {"settings closed, time 123", settings, options().MaskTime, "123",
         [&] { options().Button6->click(); }, badTime, options().MaskTime},
        {"edit, temperature 36", editRow, edit().MaskEdit1, "36", [&] { edit().Button7->click(); },
         badTemperature, edit().MaskEdit1},
        {"edit, time 123", editRow, edit().MaskEdit2, "123", [&] { edit().Button7->click(); },
         badTime, edit().MaskEdit2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui().DateL->setDate(today());
        ui().MaskTempricha->setText(QStringLiteral("36,6"));
        options().MaskTime->setText(QStringLiteral("09:00"));
        c.open();
        c.field->clear();
        // Typing 36 or 3 into the temperature mask, or 123 into the time mask, leaves it only
        // partly filled.
        QTest::keyClicks(c.field, QString::fromLatin1(c.typed));
        ui().BitBtn3->setFocus();
        c.action();
        EXPECT_EQ(dialogs.take(), warning(c.warning));
        if (c.focus) {
            EXPECT_EQ(form->focusWidget(), c.focus);
        }
        EXPECT_EQ(diary(), kThreeRows);
        EXPECT_EQ(dataCount(), 3);
        if (c.field == options().MaskTime && c.focus) {
            EXPECT_TRUE(form->GBOptions->isVisibleTo(form.get())) << "the settings stay open";
        }
        options().MaskTime->setText(QStringLiteral("09:00"));
        form->Button6Click();
        form->Button14Click();
    }

    // Leaving the field warns as well.
    ui().MaskTempricha->clear();
    QTest::keyClicks(ui().MaskTempricha, QStringLiteral("36"));
    form->MaskTemprichaExit();
    EXPECT_EQ(dialogs.take(), warning(badTemperature));
    options().MaskTime->clear();
    QTest::keyClicks(options().MaskTime, QStringLiteral("123"));
    form->MaskTimeExit();
    EXPECT_EQ(dialogs.take(), warning(badTime));
}

TEST_F(DiaryTest, NoteIsClearedAfterAnAddAndKeepsOnlyItsLineBreaks) {
    add(QDate(2007, 11, 27), "36,6", QStringLiteral("поздно\x07 легла\r\nи\x1b проспала"));
    // The codes 0x07 and 0x1b are removed, while the CRLF stays.
    EXPECT_EQ(cell(4, 1), QStringLiteral("поздно легла\r\nи проспала"));
    EXPECT_EQ(memoText(ui().DopInfo), QString()) << "the next day must not inherit the note";
    // Only the note is emptied; the temperature and the date stay for the next add.
    EXPECT_EQ(maskText(ui().MaskTempricha), QStringLiteral("36,6"));
    EXPECT_EQ(ui().DateL->date(), QDate(2007, 11, 27));

    // The next day's add, with nothing typed in the note, stores no note.
    ui().DateL->setDate(today());
    // 28.11.2007 is a new date here, and the emptied note stores no note.
    ui().BitBtn1->click();
    EXPECT_EQ(cell(4, 2), QString());

    // Rewriting an existing date clears the note too; declining keeps it.
    setMemoText(ui().DopInfo, QStringLiteral("жар"));
    dialogs.answer(Answer::No);
    // Adding 28.11.2007 again asks before rewriting; No keeps the typed note, and Yes stores it
    // and empties the field.
    ui().BitBtn1->click();
    dialogs.take();
    EXPECT_EQ(memoText(ui().DopInfo), QStringLiteral("жар"));
    dialogs.answer(Answer::Yes);
    ui().BitBtn1->click();
    dialogs.take();
    EXPECT_EQ(cell(4, 2), QStringLiteral("жар"));
    EXPECT_EQ(memoText(ui().DopInfo), QString());

    // The edit panel's note is kept the same way.
    grid().setRow(1);
    form->SG1DblClick();
    edit().Edit2->setText(QStringLiteral("a\tb\x7f"));
    edit().Button7->click();
    // In the edit panel, the tab and the code 0x7f are removed as well, leaving "ab".
    EXPECT_EQ(cell(4, 1), QStringLiteral("ab"));
}

TEST_F(DiaryTest, LeavingOneFaultyFieldForAnotherWarnsOnce) {
    showActive();
    // A note of 150 characters added with Enter (the note is not left) on cycle day 28; then the
    // cycle becomes 21 days, so both the edit panel's cycle day and note break their rules.
    ui().DateL->setDate(today());
    ui().MaskTempricha->setText(QStringLiteral("36,7"));
    ui().DopInfo->setFocus();
    setMemoText(ui().DopInfo, QString(150, QLatin1Char('x')));
    QTest::keyClick(ui().DopInfo, Qt::Key_Return);
    ASSERT_EQ(cell(4, 1).size(), 150);
    ASSERT_EQ(cell(2, 1), QStringLiteral("28"));
    // With a 21-day cycle, the stored day 28 goes past 21 + 5 = 26, and the 150-character note
    // goes past 100, so both fields in the edit panel break their rules.
    options().Elong->setText(QStringLiteral("21"));

    form->SG1DblClick();
    edit().Edit1->setFocus();
    edit().Edit2->setFocus(Qt::TabFocusReason);
    // Only the field being left is checked, and the focus goes back to it; the note it was left
    // for is not checked as well.
    EXPECT_EQ(dialogs.take(), warning("Введенный день цикла выходит за рамки длительности цикла."));
    EXPECT_EQ(QApplication::focusWidget(), edit().Edit1);

    edit().Edit1->setText(QStringLiteral("20"));
    // Day 20 is within 26, so leaving the day field now brings no box.
    edit().Edit2->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(dialogs.take(), QList<ShownBox>{});
    edit().Edit1->setText(QStringLiteral("28"));
    edit().Edit1->setFocus(Qt::TabFocusReason);
    // Leaving the note for the day field checks only the note; day 28 is not warned about, since
    // the focus goes back to the note.
    EXPECT_EQ(dialogs.take(), warning("Дополнительная информация больше 100 символов."));
    EXPECT_EQ(QApplication::focusWidget(), edit().Edit2);
}

TEST_F(DiaryTest, DatePickersCalendarsAreRussianWhateverTheSystemLanguage) {
    const QLocale system;
    // English is set as the default locale only while the window is built, then the system's
    // locale is restored, so the other tests are not affected.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const std::unique_ptr<TForm1> window = makeForm();
    QLocale::setDefault(system);
    for (QDateEdit* picker :
         {window->ui->DateL, window->uiOptions->DateMes, window->uiEdit->DateTimePicker1}) {
        SCOPED_TRACE(picker->objectName().toStdString());
        const QLocale shown = picker->calendarWidget()->locale();
        EXPECT_EQ(shown.standaloneMonthName(1), QStringLiteral("январь"));
        EXPECT_EQ(shown.dayName(1, QLocale::ShortFormat), QStringLiteral("пн"));
        EXPECT_EQ(picker->text(), QStringLiteral("26.09.2007"));
    }
}

TEST_F(DiaryTest, StartDateListCommands) {
    QListWidget* list = options().List_mes;
    options().DateMes->setDate(QDate(2007, 11, 1));
    options().Button1->click();
    // 01.11.2007 is already in the list, so it is refused.
    EXPECT_EQ(dialogs.take(), warning("Данная дата уже добавленна"));
    options().DateMes->setDate(QDate(2007, 9, 5));
    options().Button1->click();
    EXPECT_EQ(list->count(), 2);
    // A new start date goes at the end of the list, not in date order.
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("05.09.2007")) << "added at the end";

    list->clearSelection();
    list->setCurrentRow(-1);
    options().Button2->click();
    EXPECT_EQ(dialogs.take(), warning("Выберите пожалуйста дату для удаления."));
    list->setCurrentRow(0);
    // A confirmation is asked for each answer, and only Yes deletes the first date.
    for (const Answer answer : {Answer::No, Answer::Cancel, Answer::Yes}) {
        dialogs.answer(answer);
        options().Button2->click();
        EXPECT_EQ(
            dialogs.take(),
            (QList<ShownBox>{{Box::Confirm, "Вы действительно хотите удалить данную дату?"}}));
    }
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("05.09.2007"));

    // The profile keeps 50 start dates; the 51st is refused.
    for (int i = 1; i < 50; ++i) {
        options().DateMes->setDate(QDate(2000, 1, 1).addDays(i));
        options().Button1->click();
    }
    EXPECT_EQ(list->count(), 50);
    options().DateMes->setDate(QDate(2007, 11, 27));
    options().Button1->click();
    EXPECT_EQ(dialogs.take(), warning("В списке уже 50 дат начала месячных, больше сохранить "
                                      "нельзя. Удалите старую дату, чтобы добавить новую."));
    EXPECT_EQ(list->count(), 50);
}
