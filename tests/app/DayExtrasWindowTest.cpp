/*
 * Tests how the per-day notes and marks follow the main window's diary through adds, deletes,
 * edits, profile commands, saves and restarts, and what happens when the notes database is blocked
 * or damaged. restart() destroys the window and builds a new one over the same folder and
 * services, then returns the boxes shown during start-up, so a test can save, restart and compare
 * shown() with what it stored. The data files save.dat and profile.dat are checked apart from the
 * notes database luneta.db. Trouble with the database costs only the notes; a database that cannot
 * be used is copied aside as a .bak file, not written over.
 */
#include "platform/Fields.h"
#include "platform/Guard.h"

#include "ColouredPixels.h"
#include "DamagedNotes.h"
#include "FormFixture.h"

#include "ui_Pedit.h"
#include "ui_Pprofil.h"
#include "ui_Unit1.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace luneta;
using namespace luneta::test;

namespace {

// The main window after a first start, with a start date and a cycle of 28 days.
class DayExtrasWindow : public FormFixture {
protected:
    // The window is not shown here; these tests trigger actions and click widgets directly, and
    // only the emoji test shows it.
    void SetUp() override {
        FormFixture::SetUp();
        form->FormActivate();
        form->shownDiary().addStartDate(QStringLiteral("01.11.2007"));
    }

    DiaryGrid& grid() { return *form->ui->SG1; }

    // Triggers the save action N3 and throws away whatever boxes it showed; tests that check those
    // boxes trigger N3 themselves.
    void save() {
        form->ui->N3->trigger();
        dialogs.take();
    }

    // What the grid shows of each row: date, note and mark.
    QList<QStringList> shown() {
        QList<QStringList> rows;
        for (int r = 1; r <= form->shownDiary().count(); ++r)
            rows << QStringList{cell(0, r), cell(4, r),
                                shownDisturbed(r) ? QStringLiteral("нарушено") : QString()};
        return rows;
    }

    // The program started again on the same folder; returns the boxes of the start.
    QList<ShownBox> restart() {
        // The old window is destroyed first, then a fresh Store is put in place of the data it
        // held. files, extras, form2, dialogs, clock and shell belong to the fixture and carry
        // over to the new window. FormActivate runs inside guarded together with the dialogs
        // recorder, and the boxes of the start are taken and returned.
        form.reset();
        restarted = std::make_unique<Store>();
        form = std::make_unique<TForm1>(*restarted, files, extras, form2, dialogs, clock, shell);
        guarded(dialogs, [&] { form->FormActivate(); });
        return dialogs.take();
    }

    // Clears a row's note and mark through the edit panel.
    void clearExtras(int row) {
        grid().setRow(row);
        form->SG1DblClick();
        form->uiEdit->Edit2->clear();
        form->uiEdit->EditDisturbedBox->setChecked(false);
        form->uiEdit->Button7->click();
    }

    // Holds the Store of the window that restart() builds; it is replaced only after form has been
    // reset.
    std::unique_ptr<Store> restarted;

    // Opens the profile panel through menu action N4 only when it is hidden. It then sets the
    // new-profile name and the list's current row (-1 for none), clicks the button chosen through
    // a member pointer into Ui::Pprofil, and returns the boxes shown.
    QList<ShownBox> profileCommand(QPushButton*(Ui::Pprofil::*button), int row,
                                   const QString& name = {}) {
        if (!form->Pprofil->isVisibleTo(form.get()))
            form->ui->N4->trigger();
        form->uiProfile->LEnew_prof->setText(name);
        form->uiProfile->Prof_List->setCurrentRow(row);
        ((*form->uiProfile).*button)->click();
        return dialogs.take();
    }

    // What shown() must give after addDiary: the rows sorted by date, even though they were added
    // out of order, each with its own note and mark.
    const QList<QStringList> kDiary{
        {"02.11.2007", "насморк 🤒", ""},
        {"03.11.2007", "", "нарушено"},
        {"05.11.2007", "поздно легла", "нарушено"},
    };

    // Adds 05.11, then 02.11, then 03.11, so the sort has to move whole rows together with their
    // extras. The 02.11 note contains an emoji, and the 03.11 row carries a mark but no note.
    void addDiary() {
        addQuietly(QDate(2007, 11, 5), "36,9", QStringLiteral("поздно легла"), true);
        addQuietly(QDate(2007, 11, 2), "36,4", QStringLiteral("насморк 🤒"), false);
        addQuietly(QDate(2007, 11, 3), "36,5", QString(), true);
    }
};

} // namespace

TEST_F(DayExtrasWindow, MarksFollowTheirRowsAndTheInputsStartEmptyAfterAnAdd) {
    addDiary();
    EXPECT_EQ(shown(), kDiary) << "the sort moves each row with its note and mark";
    EXPECT_FALSE(form->ui->DisturbedBox->isChecked()) << "the mark is cleared after an add";
    // Row 3 is 05.11.2007; its temperature cell must hold only the temperature, even though the
    // row also has a note and a mark.
    EXPECT_EQ(cell(3, 3), QStringLiteral("36,9")) << "the cell keeps the temperature";

    // Deleting a row moves the later rows up with their marks.
    grid().setRow(1);
    dialogs.answer(Answer::Yes);
    form->ui->BitBtn4->click();
    dialogs.take();
    EXPECT_EQ(shown(), kDiary.mid(1));

    // The edit panel shows and changes the mark.
    grid().setRow(1);
    form->SG1DblClick();
    EXPECT_TRUE(form->uiEdit->EditDisturbedBox->isChecked());
    form->uiEdit->EditDisturbedBox->setChecked(false);
    form->uiEdit->Button7->click();
    EXPECT_EQ(shown()[0], (QStringList{"03.11.2007", "", ""}));
}

// The diary grid draws a note's emoji in colour, as the program's other grids would.
TEST_F(DayExtrasWindow, EmojiInNotesAreDrawnInColour) {
    addDiary();
    form->show();
    // The selection is cleared so that the highlight colour is not counted as coloured pixels.
    grid().selectionModel()->clear();
    // Model indexes count from 0, unlike cell(); index row 0 is 02.11 with the emoji, and index
    // row 2 is 05.11, whose note has none.
    EXPECT_GT(colouredPixels(grid(), grid().model()->index(0, 4)), 20)
        << "is fonts-noto-color-emoji installed?";
    EXPECT_EQ(colouredPixels(grid(), grid().model()->index(2, 4)), 0) << "a note without emoji";
}

TEST_F(DayExtrasWindow, NotesAndMarksSurviveARestart) {
    addDiary();
    save();
    // A save followed by a restart must bring no box at start-up and the same rows, notes and
    // marks, and luneta.db must exist in the folder.
    EXPECT_EQ(restart(), QList<ShownBox>{});
    EXPECT_EQ(shown(), kDiary);
    EXPECT_TRUE(dir.exists("luneta.db"));
}

TEST_F(DayExtrasWindow, DataFilesAreTheSameWithAndWithoutNotes) {
    addDiary();
    save();
    // Holds both data files as bytes; after every note and mark is cleared and saved again, they
    // must be byte-for-byte the same, so the extras live only in the notes database.
    const QByteArray withNotes = dir.read("save.dat") + dir.read("profile.dat");
    for (int r = 1; r <= 3; ++r)
        clearExtras(r);
    EXPECT_EQ(shown(),
              (QList<QStringList>{
                  {"02.11.2007", "", ""}, {"03.11.2007", "", ""}, {"05.11.2007", "", ""}}));
    save();
    EXPECT_EQ(dir.read("save.dat") + dir.read("profile.dat"), withNotes);
}

TEST_F(DayExtrasWindow, ProfileCommandsKeepEachProfilesExtras) {
    addDiary();
    // Button9, given a name and no selected row, creates a second profile and shows it. Its diary
    // starts empty, so a start date and one marked row are added for it.
    profileCommand(&Ui::Pprofil::Button9, -1, QStringLiteral("Вера"));
    form->shownDiary().addStartDate(QStringLiteral("01.11.2007"));
    addQuietly(QDate(2007, 11, 2), "36,6", QStringLiteral("Верина заметка"), true);
    const QList<QStringList> vera{{"02.11.2007", "Верина заметка", "нарушено"}};

    // Button10 loads the profile at list row 0, the first one, whose diary is kDiary.
    profileCommand(&Ui::Pprofil::Button10, 0);
    EXPECT_EQ(shown(), kDiary) << "created and loaded back";
    profileCommand(&Ui::Pprofil::Button9, -1, QStringLiteral("Оля"));
    // A third profile is created, then list row 1, the second profile, is loaded back with its own
    // note and mark.
    profileCommand(&Ui::Pprofil::Button10, 1);
    EXPECT_EQ(shown(), vera);

    // The display name of the settings is not the profile's name: changing it keeps the notes.
    form->uiOptions->LEname->setText(QStringLiteral("Вероника"));
    dialogs.answer(Answer::Yes);
    profileCommand(&Ui::Pprofil::Button11, 2); // "Оля", not shown
    EXPECT_EQ(shown(), vera);
    EXPECT_EQ(restart(), QList<ShownBox>{});
    EXPECT_EQ(shown(), vera);
    // The deleted third profile's extras must read as empty.
    EXPECT_EQ(extras.read(QStringLiteral("Оля")), DayExtras{});

    // Deleting the shown profile drops its working copy and its extras.
    dialogs.answer(Answer::Yes);
    // The profile at list row 1 is the one shown; after it is deleted the window shows the first
    // profile's diary.
    profileCommand(&Ui::Pprofil::Button11, 1);
    EXPECT_EQ(shown(), kDiary);
    EXPECT_EQ(extras.read(QStringLiteral("Вера")), DayExtras{});
    // A new profile of the same name starts without the old notes.
    profileCommand(&Ui::Pprofil::Button9, -1, QStringLiteral("Вера"));
    form->shownDiary().addStartDate(QStringLiteral("01.11.2007"));
    addQuietly(QDate(2007, 11, 2), "36,6", QString(), false);
    EXPECT_EQ(shown(), (QList<QStringList>{{"02.11.2007", "", ""}}));
}

// Row 3 is 05.11.2007; after the second save only the notes of the two remaining dates are stored.
TEST_F(DayExtrasWindow, ANoteOfADeletedRowIsGoneAfterTheSave) {
    addDiary();
    save();
    grid().setRow(3);
    dialogs.answer(Answer::Yes);
    form->ui->BitBtn4->click();
    dialogs.take();
    save();
    const DayExtras stored = extras.read(QStringLiteral("default"));
    EXPECT_FALSE(stored.contains(QDate(2007, 11, 5)));
    EXPECT_EQ(stored.size(), 2);
}

TEST_F(DayExtrasWindow, AFolderInTheJournalsPlaceStopsOnlyTheNotes) {
    addDiary();
    save();
    const QByteArray notesBefore = dir.read("luneta.db");
    const DayExtras extrasBefore = extras.read(QStringLiteral("default"));
    const QString journal = dir.file(QStringLiteral("luneta.db-journal"));
    const QString named = QStringLiteral("на месте файла «%1» находится папка").arg(journal);
    // A folder where the database's journal must go.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("luneta.db-journal/x")));

    // The menu's save and the close question's "Да" alike: the data files are saved, the notes
    // file stays as it was, and one box says so.
    addQuietly(QDate(2007, 11, 6), "36,8", QStringLiteral("новая"), true);
    form->ui->N3->trigger();
    QList<ShownBox> boxes = dialogs.take();
    // Exactly one box: a warning that names the folder and also says the data was saved.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].kind, Box::Warning);
    EXPECT_TRUE(boxes[0].text.contains(named)) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("Данные сохранены")));

    addQuietly(QDate(2007, 11, 7), "36,9", QString(), false);
    // Answering Yes to the close question saves; the first of the two boxes is that question, the
    // second is the same warning.
    dialogs.answer(Answer::Yes);
    EXPECT_TRUE(form->close());
    boxes = dialogs.take();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].kind, Box::Warning);
    EXPECT_TRUE(boxes[1].text.contains(named));
    // The notes file keeps its bytes from the first save, and nothing is copied aside, since the
    // file itself is sound.
    EXPECT_EQ(dir.read("luneta.db"), notesBefore);
    EXPECT_FALSE(dir.exists("luneta.db.bak")) << "a sound file is never set aside";

    ASSERT_TRUE(QDir(journal).removeRecursively());
    Store fresh;
    DataFiles(dir.path()).load(fresh);
    // With the folder removed, loading the data files alone shows that both new rows reached them:
    // 3 + 2 = 5 rows, while the stored notes are still those of the first save.
    EXPECT_EQ(fresh.Profiles(1).DataCount, 5);
    EXPECT_EQ(extras.read(QStringLiteral("default")), extrasBefore);
}

TEST_F(DayExtrasWindow, AFolderInTheJournalsPlaceAtTheStartKeepsTheNotesForLater) {
    addDiary();
    save();
    form.reset();
    const QString journal = dir.file(QStringLiteral("luneta.db-journal"));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("luneta.db-journal/x")));

    // The notes cannot be read at start-up: one warning naming the folder, without the damage
    // wording, and the diary shows with no notes or marks.
    QList<ShownBox> boxes = restart();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].kind, Box::Warning);
    EXPECT_TRUE(
        boxes[0].text.contains(QStringLiteral("на месте файла «%1» находится папка").arg(journal)))
        << boxes[0].text.toStdString();
    EXPECT_FALSE(boxes[0].text.contains(QStringLiteral("повреждён")));
    EXPECT_EQ(shown(),
              (QList<QStringList>{
                  {"02.11.2007", "", ""}, {"03.11.2007", "", ""}, {"05.11.2007", "", ""}}));
    // The save must not write the empty notes over the stored ones; the final restart shows that
    // they survived.
    form->ui->N3->trigger();
    EXPECT_EQ(dialogs.take(),
              (QList<ShownBox>{{Box::Information, "Данные профиля - default успешно сохранены"}}));
    EXPECT_FALSE(dir.exists("luneta.db.bak"));

    // Once the folder is gone, the notes are back.
    ASSERT_TRUE(QDir(journal).removeRecursively());
    EXPECT_EQ(restart(), QList<ShownBox>{});
    EXPECT_EQ(shown(), kDiary);
}

TEST_F(DayExtrasWindow, AnUnusableDatabaseIsReportedOnceAndKeptAside) {
    const struct {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"not a database", [&] { dir.write("luneta.db", QByteArray(2048, '\xff')); }},
        // Found only when the shown profile's rows are read.
        {"rows that do not fit together",
         [&] {
             {
                 // A separate connection named raw writes into day_extras, putting a character of
                 // code 30 into one stored note. The inner block closes the QSqlDatabase handle
                 // before removeDatabase, which Qt needs in order to drop the connection while
                 // nothing uses it.
                 QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "raw");
                 db.setDatabaseName(dir.file("luneta.db"));
                 ASSERT_TRUE(db.open());
                 ASSERT_TRUE(QSqlQuery(db).exec("UPDATE day_extras SET note = 'a' || char(30) || "
                                                "'b' WHERE day = '2007-11-02'"));
             }
             QSqlDatabase::removeDatabase("raw");
         }},
    };
    addDiary();
    save();
    const QByteArray stored = dir.read("luneta.db");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the good saved file, with the window down and no .bak left over
        // from the case before.
        form.reset();
        QFile::remove(dir.file("luneta.db.bak"));
        dir.write("luneta.db", stored);
        c.damage();
        const QByteArray damaged = dir.read("luneta.db");

        const QList<ShownBox> boxes = restart();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].kind, Box::Warning);
        EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("повреждён")));
        EXPECT_EQ(shown(),
                  (QList<QStringList>{
                      {"02.11.2007", "", ""}, {"03.11.2007", "", ""}, {"05.11.2007", "", ""}}))
            << "the diary shows, without notes";
        save();
        // The first save after the warning copies the damaged file aside byte for byte as
        // luneta.db.bak.
        EXPECT_EQ(dir.read("luneta.db.bak"), damaged);
    }
}

TEST_F(DayExtrasWindow, NotesOfDiariesThatWereNotLoadedAreKeptAside) {
    addDiary();
    save();
    const DayExtras stored = extras.read(QStringLiteral("default"));
    const struct {
        const char* name;
        std::function<void()> loseFiles;
    } cases[] = {
        {"refused data files", [&] { dir.write("profile.dat", QByteArray(10, 'x')); }},
        {"no data files",
         [&] {
             QFile::remove(dir.file("profile.dat"));
             QFile::remove(dir.file("save.dat"));
         }},
    };
    int backups = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.reset();
        c.loseFiles();
        restart();
        EXPECT_EQ(shown(), QList<QStringList>{});
        save();
        // With an empty diary shown, the save stores no notes for the default profile, but the old
        // notes are not lost:
        EXPECT_EQ(extras.read(QStringLiteral("default")), DayExtras{});
        // Each backup is copied into its own folder as luneta.db and opened through
        // ExtrasDatabase; the test expects open() to return an empty message and the notes to
        // equal those saved before.
        ExtrasDatabase aside(dir.path() + QStringLiteral("/aside%1").arg(backups));
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("aside%1").arg(backups)));
        // The second case finds the first case's luneta.db.bak still in place, so its backup is
        // expected as luneta.db.1.bak.
        const QString backup = backups == 0 ? "luneta.db.bak" : "luneta.db.1.bak";
        ASSERT_TRUE(QFile::copy(dir.file(backup),
                                dir.file(QStringLiteral("aside%1/luneta.db").arg(backups))));
        EXPECT_EQ(aside.open(), QString());
        EXPECT_EQ(aside.read(QStringLiteral("default")), stored) << "the notes are kept aside";
        ++backups;
        // Refill for the next case.
        form->shownDiary().addStartDate(QStringLiteral("01.11.2007"));
        addDiary();
        save();
    }
}

namespace {

// 45 rows with long notes, which fill several pages of the notes file.
QList<QStringList> longNotes() {
    // Rows from 01.10.2007 onward, one per day, with cycle days 1 to 45 and notes over 200
    // characters long.
    QList<QStringList> rows;
    for (int i = 0; i < 45; ++i)
        rows << QStringList{QDate(2007, 10, 1).addDays(i).toString(u"dd.MM.yyyy"), "09:00",
                            QString::number(i + 1), "36,6",
                            QStringLiteral("заметка %1 ").arg(i) + QString(200, u'x')};
    return rows;
}

} // namespace

TEST_F(DayExtrasWindow, ADamagedPageIsReportedAtTheStartAndKeptAside) {
    const struct {
        const char* name;
        bool lastPage;
    } cases[] = {
        // SQLite reads past the rows of the page, without an error.
        {"rows left out", false},
        // SQLite reads, and fails every write that reaches the page.
        {"writes that fail", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dir.file("luneta.db.bak"));
        putDiary(longNotes());
        save();
        form.reset();
        // rowPages finds the pages of the database that hold rows; at least three are needed, so
        // that the second page is neither the first nor the last.
        const QList<qsizetype> pages = rowPages(dir.read("luneta.db"));
        ASSERT_GE(pages.size(), 3);
        const QByteArray damaged =
            garbled(dir.read("luneta.db"), c.lastPage ? pages.last() : pages[1]);
        dir.write("luneta.db", damaged);

        const QList<ShownBox> boxes = restart();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].kind, Box::Warning);
        EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("повреждён")));
        const QList<QStringList> rows = shown();
        // All 45 rows still show, each with an empty note.
        ASSERT_EQ(rows.size(), 45);
        for (const QStringList& row : rows)
            EXPECT_EQ(row[1], QString()) << "the diary shows, without notes";

        addQuietly(QDate(2007, 11, 20), "36,7", QStringLiteral("новая"), false);
        form->ui->N3->trigger();
        EXPECT_EQ(
            dialogs.take(),
            (QList<ShownBox>{{Box::Information, "Данные профиля - default успешно сохранены"}}));
        // The damaged file is set aside, and the new database holds only the note added since the
        // start, because the notes of the damaged start were never read.
        EXPECT_EQ(dir.read("luneta.db.bak"), damaged);
        EXPECT_EQ(extras.read(QStringLiteral("default")),
                  (DayExtras{{QDate(2007, 11, 20), {QStringLiteral("новая"), false}}}));
    }
}

TEST_F(DayExtrasWindow, DamageFoundByTheSaveNeverStopsTheDataFiles) {
    const struct {
        const char* name;
        std::function<void()> save;
        QList<Box> boxes;
    } cases[] = {
        {"the menu's save", [&] { form->ui->N3->trigger(); }, {Box::Warning}},
        {"the close question's \"Да\"",
         [&] {
             dialogs.answer(Answer::Yes);
             EXPECT_TRUE(form->close());
         },
         {Box::Confirm, Box::Warning}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dir.file("luneta.db.bak"));
        putDiary(longNotes());
        save();
        // Damaged by the disk while the program runs.
        const QByteArray damaged =
            garbledWhileOpen(dir.read("luneta.db"), rowPages(dir.read("luneta.db")).last());
        damageInPlace(dir.file("luneta.db"), damaged);
        addQuietly(QDate(2007, 11, 20), "36,7", QStringLiteral("новая"), true);

        c.save();
        const QList<ShownBox> boxes = dialogs.take();
        ASSERT_EQ(boxes.size(), c.boxes.size());
        for (int i = 0; i < boxes.size(); ++i)
            EXPECT_EQ(boxes[i].kind, c.boxes[i]);
        const QString& told = boxes.back().text;
        EXPECT_TRUE(told.contains(QStringLiteral("Данные сохранены"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("повреждён")));
        EXPECT_TRUE(told.contains(dir.file("luneta.db.bak")));
        EXPECT_EQ(dir.read("luneta.db.bak"), damaged);

        // The new notes file holds the shown diary's notes, the new one too.
        QList<QStringList> expected;
        for (const QStringList& row : longNotes())
            expected << QStringList{row[0], row[4], ""};
        expected << QStringList{"20.11.2007", "новая", "нарушено"};
        EXPECT_EQ(restart(), QList<ShownBox>{});
        EXPECT_EQ(shown(), expected);
    }
}
