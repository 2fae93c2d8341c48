/*
 * Drives the main window's CSV export and import through its menu actions, checking both every box
 * the user is shown and every piece of state an import may touch. Each test queues its answers in
 * the dialog double before triggering an action. It then takes the list of boxes that action
 * showed and compares that list as a whole. Snapshot gathers the grid, the start dates, her
 * observations and the raw profile bytes, so comparing two snapshots shows whether a refused or
 * cancelled import changed anything. In these tests, import choice 0 adds, choice 1 replaces, and
 * choice 2 leaves the diary untouched.
 */
#include "exchange/DiaryImport.h"
#include "platform/Conversions.h"
#include "platform/Fields.h"

#include "FormFixture.h"
#include "RefusedFiles.h"

#include "ui_GBOptions.h"
#include "ui_Unit1.h"

#include <QAction>
#include <QDir>

using namespace luneta;
using namespace luneta::test;

namespace {

// The columns of the program's files before her observations: still read.
const QByteArray kHeader = "date,temperature.value,temperature.exclude,temperature.time,"
                           "temperature.note,bleeding.value,bleeding.exclude,note.value\n";
// Export always writes this wider header, with the mucus and sex columns. The tests compare
// exported files byte for byte, so the column order here must match the writer's exactly.
const QByteArray kExportHeader =
    "date,temperature.value,temperature.exclude,temperature.time,temperature.note,bleeding.value,"
    "bleeding.exclude,mucus.feeling,mucus.texture,mucus.value,mucus.exclude,note.value,"
    "sex.partner\n";

// The main window after a first start on 20.03.2024, with two start dates listed newest
// first.
class ExchangeWindow : public FormFixture {
protected:
    // The clock is set before the base SetUp and FormActivate, so the form sees this time from its
    // very first start.
    void SetUp() override {
        clock.at = QDateTime(refusedFilesToday(), QTime(8, 0));
        FormFixture::SetUp();
        form->FormActivate();
        putStartDates({QStringLiteral("01.03.2024"), QStringLiteral("02.02.2024")});
    }

    QListWidget* starts() { return form->uiOptions->List_mes; }

    // Rows are added out of date order, and the export must sort them. The 05.03 note contains a
    // line break and the 03.03 note contains a comma, so both must be quoted in CSV. Only 03.03 is
    // given the mark, which exports as temperature.exclude true and shows as "нарушено" in the
    // snapshot.
    void addDiary() {
        addQuietly(QDate(2024, 3, 5), "36,5", QStringLiteral("Две\nстроки"), false);
        addQuietly(QDate(2024, 3, 1), "36,4", QString(), false);
        addQuietly(QDate(2024, 3, 3), "36,7", QStringLiteral("Насморк, t < 37"), true);
    }

    // Her observations: on a row, on a start date's row, and on a day without a row.
    void addObservations() {
        // 01.03 is both a row and a start date, 03.03 is an ordinary row, and 04.03 has no row at
        // all.
        form->shownDiary().setObservations(QDate(2024, 3, 1), {Bleeding::Heavy});
        form->shownDiary().setObservations(
            QDate(2024, 3, 3), {Bleeding::NotObserved, Mucus::Wet, OvulationTest::Positive});
        form->shownDiary().setObservations(QDate(2024, 3, 4), {Bleeding::Light});
    }

    // Everything an import may change: the grid's texts and marks, the start dates, her
    // observations, the shown profile's record and the profile list.
    struct Snapshot {
        // Each grid row gives its five cell texts plus a sixth entry that holds the mark text or
        // is empty.
        QList<QStringList> rows;
        QStringList startDates;
        ObservationsByDate observations;
        // The record and the list are raw bytes, compared byte for byte, so any field the import
        // writes before a save would show up here.
        QByteArray record;
        QByteArray list;
        // The defaulted comparison checks all five members, so a single changed cell or
        // observation makes two snapshots differ.
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() {
        Snapshot s;
        for (int r = 0; r < gridRows(); ++r) {
            QStringList row;
            for (int c = 0; c < 5; ++c)
                row << cell(c, r);
            // Row 0 holds no diary day (the tests drop it with mid(1)), so it is never asked for a
            // mark.
            row << (r > 0 && shownDisturbed(r) ? QStringLiteral("нарушено") : QString());
            s.rows << row;
        }
        for (int i = 0; i < starts()->count(); ++i)
            s.startDates << starts()->item(i)->text();
        s.observations = form->shownDiary().observationsByDate();
        const TProfile& record = store.Profiles(store.CurrentProfile);
        s.record = QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
        s.list =
            QByteArray(reinterpret_cast<const char*>(&store.ProfileList), sizeof store.ProfileList);
        return s;
    }

    // The file name must be queued before trigger, because the action opens its save dialog at
    // once. An empty path acts as a cancelled dialog, which shows just that one box.
    QList<ShownBox> exportTo(const QString& path) {
        dialogs.answerFileName(path);
        form->ui->ExportCsv->trigger();
        return dialogs.take();
    }
    QList<ShownBox> importFrom(const QString& path) {
        dialogs.answerFileName(path);
        form->ui->ImportCsv->trigger();
        return dialogs.take();
    }
    // Each call overwrites the same import.csv, so a loop can feed many files in turn.
    QList<ShownBox> importBytes(const QByteArray& bytes) {
        dir.write("import.csv", bytes);
        return importFrom(dir.file("import.csv"));
    }

    // Messages show paths with native separators, so the expected texts convert the same way.
    static QString shown(const QString& path) { return QDir::toNativeSeparators(path); }
};

// Every import that gets past its settings check shows this open dialog first.
const ShownBox kOpenDialog{Box::OpenDialog, QStringLiteral("Импорт из CSV")};

} // namespace

TEST_F(ExchangeWindow, ExportWritesTheShownDiaryWithItsNotesAndMarks) {
    addDiary();
    const QString path = dir.file("out.csv");
    EXPECT_EQ(exportTo(path),
              (QList<ShownBox>{{Box::SaveDialog, "default 02.02.2024-05.03.2024.csv"},
                               {Box::Information, "Дневник профиля default выгружен в файл «" +
                                                      shown(path) + "»."}}));
    // The rows come out in date order, and the decimal comma becomes a point (36,4 becomes 36.4).
    // The start date 02.02 has no row, so it appears with an empty temperature and a bleeding
    // value of 2.
    const QByteArray bytes = kExportHeader +
                             "2024-02-02,,,,,2,false,,,,,Кровотечение: не отмечено,\n"
                             "2024-03-01,36.4,false,09:00,,2,false,,,,,Кровотечение: не отмечено,\n"
                             "2024-03-03,36.7,true,09:00,,,,,,,,\"Насморк, t < 37\",\n"
                             "2024-03-05,36.5,false,09:00,,,,,,,,\"Две\nстроки\",\n";
    EXPECT_EQ(dir.read("out.csv"), bytes);

    // An existing file is replaced only when the user says so.
    dir.write("out.csv", "old");
    const ShownBox question{Box::Confirm,
                            "Файл «" + shown(path) + "» уже существует. Заменить его?"};
    dialogs.answer(Answer::No);
    // Answering No leaves two boxes and the old bytes. Answering Yes adds the information box,
    // making three.
    EXPECT_EQ(exportTo(path),
              (QList<ShownBox>{{Box::SaveDialog, "default 02.02.2024-05.03.2024.csv"}, question}));
    EXPECT_EQ(dialogs.lastButtons, Buttons::YesNo);
    EXPECT_EQ(dir.read("out.csv"), "old");
    dialogs.answer(Answer::Yes);
    EXPECT_EQ(exportTo(path).size(), 3);
    EXPECT_EQ(dir.read("out.csv"), bytes);

    // A cancelled dialog writes nothing; a failed write shows the input/output error.
    EXPECT_EQ(exportTo(QString()).size(), 1);
    // The write fails because the folder is missing. Only the message prefix is checked, since the
    // system's error text follows it.
    const QList<ShownBox> failed = exportTo(dir.file("no such folder/out.csv"));
    ASSERT_EQ(failed.size(), 2);
    EXPECT_EQ(failed[1].kind, Box::Error);
    EXPECT_TRUE(failed[1].text.startsWith("Не удалось записать файл «"))
        << failed[1].text.toStdString();
}

TEST_F(ExchangeWindow, AnExportedDiaryComesBackTheSameAndReachesTheFilesAtTheSave) {
    addDiary();
    addObservations();
    Snapshot expected = snapshot();
    // After a replace, the start dates come back oldest first, not in the newest-first order they
    // were set up in.
    expected.startDates = QStringList{"02.02.2024", "01.03.2024"};
    ASSERT_EQ(exportTo(dir.file("diary.csv")).size(), 2);

    // A diary emptied and begun anew takes the file back in place of what it holds.
    dialogs.answer(Answer::Yes);
    // With Yes queued, this click empties the diary. The extra 10.03 row and the cleared start
    // dates then make the file differ from what the diary holds.
    form->ui->BitBtn3->click();
    dialogs.take();
    addQuietly(QDate(2024, 3, 10), "37,0", QStringLiteral("лишняя"), false);
    putStartDates({});
    // The replace choice is answered first, then the confirm question.
    dialogs.answerChoice(1);
    dialogs.answer(Answer::Yes);
    const QList<ShownBox> boxes = importFrom(dir.file("diary.csv"));
    ASSERT_EQ(boxes.size(), 4);
    EXPECT_EQ(boxes[0], kOpenDialog);
    EXPECT_EQ(boxes[1].kind, Box::Choice);
    EXPECT_EQ(dialogs.lastChoices, kImportChoices);
    // The cleared rows left her observations as days without a row.
    EXPECT_EQ(boxes[2], (ShownBox{Box::Confirm, "При замене пропадут строки дневника, дат которых "
                                                "нет в файле: 1 из 1, и наблюдения дней без "
                                                "измерения, которых нет в файле: 0 из 3. "
                                                "Остальные строки заменятся строками из "
                                                "файла.\n\nЗаменить дневник?"}));
    EXPECT_EQ(dialogs.lastButtons, Buttons::YesNo);
    EXPECT_EQ(boxes[3], (ShownBox{Box::Information,
                                  "Дневник заменён: строк 3, дат начала месячных 2. Сохраните "
                                  "данные, чтобы записать изменения в файлы."}));
    // The record and profile list still equal those taken before the export, so the import has
    // touched only the shown diary until a save.
    EXPECT_EQ(snapshot(), expected)
        << "rows, cycle days, notes, marks and observations as they were";

    // Saving writes the three rows and the day extras. The 04.03 observation is kept without a
    // row, and the note's line break is stored as CRLF.
    form->ui->N3->trigger();
    dialogs.take();
    EXPECT_EQ(store.Profiles(store.CurrentProfile).DataCount, 3);
    EXPECT_EQ(extras.read("default"),
              (DayExtras{{QDate(2024, 3, 1), {"", false, {Bleeding::Heavy}}},
                         {QDate(2024, 3, 3),
                          {"Насморк, t < 37",
                           true,
                           {Bleeding::NotObserved, Mucus::Wet, OvulationTest::Positive}}},
                         {QDate(2024, 3, 4), {"", false, {Bleeding::Light}}},
                         {QDate(2024, 3, 5), {"Две\r\nстроки", false}}}));
}

// A refused file shows only the open dialog and a warning, so refusal happens before the add or
// replace choice is ever offered.
TEST_F(ExchangeWindow, EveryRefusedFileChangesNothing) {
    addDiary();
    addObservations();
    const Snapshot before = snapshot();
    for (const RefusedFile& file : refusedFiles()) {
        SCOPED_TRACE(file.name);
        EXPECT_EQ(importBytes(file.bytes),
                  (QList<ShownBox>{kOpenDialog, {Box::Warning, file.message}}));
        EXPECT_EQ(snapshot(), before);
    }
    // A missing file gives an error instead of a warning, and its cause is shown in Russian.
    const QList<ShownBox> missing = importFrom(dir.file("missing.csv"));
    ASSERT_EQ(missing.size(), 2);
    EXPECT_EQ(missing[1].kind, Box::Error);
    EXPECT_TRUE(missing[1].text.startsWith("Не удалось прочитать файл «"));
    EXPECT_TRUE(missing[1].text.endsWith("»: файл или папка не найдены"))
        << "the cause in Russian: " << missing[1].text.toStdString();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ExchangeWindow, NothingChangesUntilTheUserChoosesAndConfirms) {
    addDiary();
    const Snapshot before = snapshot();
    // The tracker's file with every column of its own.
    QFile fixture(QStringLiteral(LUNETA_EXCHANGE_DATA "/tracker-49-columns.csv"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray bytes = fixture.readAll();

    // Choice 2 ends after two boxes with no change. Choice 1 followed by No ends after three
    // boxes, also with no change.
    dialogs.answerChoice(2);
    EXPECT_EQ(importBytes(bytes).size(), 2);
    EXPECT_EQ(snapshot(), before);
    // The skipped columns are counted in the question and named behind its details button.
    EXPECT_TRUE(dialogs.lastDetails.startsWith(
        "Пропущены столбцы, которым нет места в дневнике (37): temperature.note, cervix.opening"));
    dialogs.answerChoice(1);
    dialogs.answer(Answer::No);
    EXPECT_EQ(importBytes(bytes).size(), 3);
    EXPECT_EQ(snapshot(), before);

    // Added: the file's days join the diary in date order, the row of 05.03 replaced by the
    // file's, with cycle days by the rule; the new start dates join the list in date order.
    dialogs.answerChoice(0);
    // The nine rows are the diary's three plus six new ones. Cycle days restart at each start
    // date: 28.02 is day 1, 29.02 is day 2, 01.03 is day 1 again, and 19.03 is day 1. The 03.03
    // row still has its note and mark, because the file has nothing for that date.
    const QList<ShownBox> boxes = importBytes(bytes);
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[2], (ShownBox{Box::Information,
                                  "Добавлено строк: 6, заменено строк: 1, добавлено дат начала "
                                  "месячных: 2. Сохраните данные, чтобы записать изменения в "
                                  "файлы."}));
    const QList<QStringList> rows = snapshot().rows.mid(1);
    const QList<QStringList> expected{
        {"28.02.2024", "06:50", "1", "36,5", "", ""},
        {"29.02.2024", "06:55", "2", "36,4", "", ""},
        {"01.03.2024", "09:00", "1", "36,4", "", ""},
        {"02.03.2024", "07:05", "2", "36,3", "", ""},
        {"03.03.2024", "09:00", "3", "36,7", "Насморк, t < 37", "нарушено"},
        {"04.03.2024", "07:00", "4", "36,6", "", ""},
        {"05.03.2024", "07:00", "5", "36,5", "Сказала \"нет\"", ""},
        {"06.03.2024", "09:40", "6", "36,6", "", "нарушено"},
        {"19.03.2024", "09:00", "1", "36,2", "", ""},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(snapshot().startDates,
              (QStringList{"02.02.2024", "28.02.2024", "01.03.2024", "19.03.2024"}));
    EXPECT_EQ(form->shownDiary().count(), 9);
    // Her observations come along, on rows and on days without one.
    EXPECT_EQ(form->shownDiary().observations(QDate(2024, 3, 6)).mucus, Mucus::Wet);
    // 07.03 has no row, yet its intimacy observation is still carried over into the other days.
    EXPECT_TRUE(form->shownDiary().otherDays().value(QDate(2024, 3, 7)).intimacy);

    // An import cannot be taken back by hand: it is undone as a whole, start dates included.
    EXPECT_EQ(form->UndoLast->text(), QStringLiteral("Отменить: импорт из CSV"));
    // A single undo restores the rows, the start dates and the observations together, bringing the
    // count back to 3.
    form->UndoLast->trigger();
    EXPECT_EQ(snapshot().rows, before.rows);
    EXPECT_EQ(snapshot().startDates, before.startDates);
    EXPECT_EQ(snapshot().observations, before.observations);
    EXPECT_EQ(form->shownDiary().count(), 3);
    EXPECT_EQ(form->RedoLast->text(), QStringLiteral("Повторить: импорт из CSV"));
}

TEST_F(ExchangeWindow, AddingToAFullDiaryIsRefusedAndChangesNothing) {
    QList<QStringList> full;
    // Starting from 01.01.2023, 366 days fill the diary through 01.01.2024. Adding 19.03.2024
    // would make 367 rows, which is over the limit.
    for (int i = 0; i < 366; ++i)
        full << QStringList{dateText(QDate(2023, 1, 1).addDays(i)), "09:00", "1", "36,6", ""};
    putDiary(full);
    const Snapshot before = snapshot();
    dialogs.answerChoice(0);
    const QList<ShownBox> boxes = importBytes(kHeader + "2024-03-19,36.6,false,07:00,,,,\n");
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[2], (ShownBox{Box::Warning,
                                  "После добавления в дневнике было бы 367 строк, а он вмещает не "
                                  "больше 366. Удалите старые строки или даты, или выберите "
                                  "«Заменить дневник». Дневник не изменён."}));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ExchangeWindow, ASettingTheImportCannotUseStopsItBeforeTheFileDialog) {
    // Setting this field to "0" is a value the import cannot use, so only the warning appears and
    // no open dialog follows.
    form->uiOptions->Elong->setText(QStringLiteral("0"));
    form->ui->ImportCsv->trigger();
    const QList<ShownBox> boxes = dialogs.take();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].kind, Box::Warning);
}

// With no rows and no start dates there is nothing to lose, so a replace shows no confirm: the
// boxes are open, choice and information.
TEST_F(ExchangeWindow, ReplacingAnEmptyDiaryAsksNothingMore) {
    putStartDates({});
    // The old-format header lacks the mucus and sex columns, yet it still skips no column. Its
    // bleeding value of 2 makes 01.03 the one start date.
    const QByteArray bytes = kHeader + "2024-03-01,36.6,false,07:00,,2,false,\n";
    dialogs.answerChoice(1);
    const QList<ShownBox> boxes = importBytes(bytes);
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[1].kind, Box::Choice);
    EXPECT_TRUE(boxes[1].text.contains("\nПропущенных столбцов нет.\n"))
        << boxes[1].text.toStdString();
    EXPECT_EQ(dialogs.lastDetails, QString()) << "the program's own file skips nothing";
    EXPECT_EQ(boxes[2], (ShownBox{Box::Information,
                                  "Дневник заменён: строк 1, дат начала месячных 1. Сохраните "
                                  "данные, чтобы записать изменения в файлы."}));
    EXPECT_EQ(snapshot().rows.mid(1),
              (QList<QStringList>{{"01.03.2024", "07:00", "1", "36,6", "", ""}}));
    EXPECT_EQ(snapshot().startDates, QStringList{"01.03.2024"});
    // The undo text names a replacement here, while an add is named as an import.
    EXPECT_EQ(form->UndoLast->text(), QStringLiteral("Отменить: замену дневника"));
}

TEST_F(ExchangeWindow, AnImportThatAddsNoStartDateLeavesTheListInItsOrder) {
    dialogs.answerChoice(0);
    // 01.03 is already listed, so the add creates no start date and the list keeps its
    // newest-first order. This differs from a replace, which reorders the list by date.
    ASSERT_EQ(importBytes(kHeader + "2024-03-01,36.6,false,07:00,,2,false,\n").size(), 3);
    EXPECT_EQ(snapshot().startDates, (QStringList{"01.03.2024", "02.02.2024"}));
}
