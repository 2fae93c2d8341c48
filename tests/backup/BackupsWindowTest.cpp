/*
 * Drives the backup features through the main window: the copy the day's first save keeps,
 * restoring from a listed copy or from a password file, and finishing a restore that was cut
 * short. The fixture's clock reads 28.11.2007 08:00, so copy folders are named 2007-11-28, and a
 * copy made before a restore is named 2007-11-28 08-00-00. Each test queues dialog answers before
 * the click that asks, then compares dialogs.take with the boxes expected, in order. dataBytes
 * takes a snapshot of the data folder's files, so a refused or declined restore can be shown to
 * leave them byte for byte. Notes are checked through readBackLive, which reads a copy of the
 * folder rather than the database the window holds open.
 */
#include "backup/BackupsPanel.h"

#include "BackupData.h"
#include "FormFixture.h"

#include "ui_GBOptions.h"
#include "ui_Unit1.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <sys/stat.h>

using namespace luneta;
using namespace luneta::test;

namespace {

// The box each successful save of the default profile shows; save() expects it and nothing else.
const ShownBox kSaved{Box::Information,
                      QStringLiteral("Данные профиля - default успешно сохранены")};

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    // A missing or unreadable file gives an empty array, so a missing copy fails the comparison
    // instead of throwing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class BackupsWindowTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        form->FormActivate();
        // Activation must show no box at all, so that later takes hold only what each test's own
        // actions showed.
        ASSERT_EQ(dialogs.take(), QList<ShownBox>{});
        form->shownDiary().addStartDate(QStringLiteral("01.11.2007"));
    }

    QString copyFolder(const QString& name) const {
        // Copies live in the folder Резервные копии inside the data folder, one subfolder per
        // copy.
        return dir.file(QStringLiteral("Резервные копии/") + name);
    }
    void save() {
        form->ui->N3->trigger();
        EXPECT_EQ(dialogs.take(), QList<ShownBox>{kSaved});
    }
    BackupsPanel* openPanel() {
        form->ui->Backups->trigger();
        // The panel is looked up as a child of the form; a null result means the Backups action
        // did not create it.
        auto* panel = form->findChild<BackupsPanel*>();
        EXPECT_TRUE(panel && panel->isVisible());
        return panel;
    }
    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    QStringList shownDates() const {
        QStringList dates;
        for (int r = 1; r <= form->shownDiary().count(); ++r)
            dates << cell(0, r);
        return dates;
    }
    // Hidden files count too, so any side file written into the data folder shows up in dataBytes
    // comparisons.
    QStringList dataFiles() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    QMap<QString, QByteArray> dataBytes() const {
        QMap<QString, QByteArray> bytes;
        for (const QString& name : dataFiles())
            bytes.insert(name, dir.read(name));
        return bytes;
    }
};

} // namespace

TEST_F(BackupsWindowTest, TheDaysFirstSaveKeepsACopyAndLaterSavesLeaveIt) {
    addQuietly(QDate(2007, 11, 27), "36,6", QStringLiteral("в копии"), false);
    save();
    // The day's copy is compared byte for byte with the files the first save wrote.
    const QByteArray first = dir.read("save.dat");
    EXPECT_EQ(bytesOf(copyFolder("2007-11-28/save.dat")), first);
    EXPECT_EQ(bytesOf(copyFolder("2007-11-28/profile.dat")), dir.read("profile.dat"));

    addQuietly(QDate(2007, 11, 28), "36,9", QString(), false);
    save();
    // The second save changed save.dat, so a copy still equal to the first bytes shows that it was
    // not refreshed.
    ASSERT_NE(dir.read("save.dat"), first);
    EXPECT_EQ(bytesOf(copyFolder("2007-11-28/save.dat")), first);
    EXPECT_EQ(QDir(dir.file("Резервные копии")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{"2007-11-28"});
}

TEST_F(BackupsWindowTest, ACopyThatFailsIsToldOnceAndTheSaveStands) {
    // Where the copies' folder goes, a file stands.
    dir.write("Резервные копии", "мой файл");
    addQuietly(QDate(2007, 11, 27), "36,6", QStringLiteral("заметка"), false);
    // The save goes on even though no copy can be made where that file stands.
    form->ui->N3->trigger();
    const QList<ShownBox> boxes = dialogs.take();
    // Two boxes in order: the warning about the copy first, then the usual saved message.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].kind, Box::Warning);
    EXPECT_TRUE(boxes[0].text.startsWith(
        QStringLiteral("Данные сохранены, но резервную копию за сегодня сделать не удалось: ")))
        << boxes[0].text.toStdString();
    EXPECT_EQ(boxes[1], kSaved);
    EXPECT_EQ(readBackLive(dir.path()).dates, QStringList{"27.11.2007"});
    EXPECT_EQ(readBackLive(dir.path()).firstNote, QStringLiteral("заметка"));

    addQuietly(QDate(2007, 11, 28), "36,7", QString(), false);
    // This second save shows only kSaved, so the failed copy is reported once, and the file
    // standing in the copies' place is never touched.
    save();
    EXPECT_EQ(readBackLive(dir.path()).dates, (QStringList{"27.11.2007", "28.11.2007"}));
    EXPECT_EQ(dir.read("Резервные копии"), "мой файл");
}

TEST_F(BackupsWindowTest, ARestoreAsksNamingTheDateKeepsTheDataFirstAndLoadsTheCopy) {
    addQuietly(QDate(2007, 11, 27), "36,6", QStringLiteral("в копии"), false);
    save();
    // save.dat as it stood when the day's copy was made, at the first save.
    const QByteArray copied = dir.read("save.dat");
    addQuietly(QDate(2007, 11, 28), "36,9", QStringLiteral("позже"), false);
    save();
    const QMap<QString, QByteArray> later = dataBytes();

    BackupsPanel* panel = openPanel();
    ASSERT_TRUE(panel);
    // Only the day's copy is listed. Its row shows the date and 1 in both count columns, the
    // second being the records of profile default, as its header says.
    ASSERT_EQ(panel->List->rowCount(), 1);
    EXPECT_EQ(panel->List->item(0, 0)->text(), QStringLiteral("28.11.2007"));
    EXPECT_EQ(panel->List->item(0, 1)->text(), QStringLiteral("1"));
    EXPECT_EQ(panel->List->item(0, 2)->text(), QStringLiteral("1"));
    EXPECT_EQ(panel->List->horizontalHeaderItem(2)->text(),
              QStringLiteral("Записей профиля «default»"));

    click(panel->Restore);
    // Restore with no row selected warns and does nothing else.
    EXPECT_EQ(dialogs.take(),
              (QList<ShownBox>{{Box::Warning, QStringLiteral("Выберите копию в списке.")}}));

    const QString question = QStringLiteral(
        "Заменить данные копией от 28.11.2007? Нынешние данные сначала будут сохранены "
        "отдельной копией; изменения, не сохранённые в окне, пропадут.");
    panel->List->selectRow(0);
    // Declining the question leaves both the files and the shown rows as they were.
    dialogs.answer(Answer::No);
    click(panel->Restore);
    EXPECT_EQ(dialogs.take(), (QList<ShownBox>{{Box::Confirm, question}}));
    EXPECT_EQ(dialogs.lastButtons, Buttons::YesNo);
    EXPECT_EQ(dataBytes(), later);
    EXPECT_EQ(shownDates(), (QStringList{"27.11.2007", "28.11.2007"}));

    dialogs.answer(Answer::Yes);
    // Answering yes first keeps the present data as a copy of its own, then puts the copied data
    // in place and shows it. The message names the kept copy by date and time.
    click(panel->Restore);
    EXPECT_EQ(dialogs.take(),
              (QList<ShownBox>{
                  {Box::Confirm, question},
                  {Box::Information, QStringLiteral("Данные восстановлены из копии от 28.11.2007. "
                                                    "Прежние данные сохранены в копии «28.11.2007 "
                                                    "08:00:00, перед восстановлением».")}}));
    // save.dat now equals the copied bytes, and the window shows the single restored row with its
    // note.
    EXPECT_EQ(dir.read("save.dat"), copied);
    EXPECT_EQ(shownDates(), QStringList{"27.11.2007"});
    EXPECT_EQ(cell(4, 1), QStringLiteral("в копии"));
    // The data as they were before the restore, in a copy of their own, listed first.
    const QString kept = copyFolder("2007-11-28 08-00-00");
    // luneta.db is left out of the byte comparison; its contents are checked by reading the kept
    // copy through a scratch folder below.
    for (auto it = later.cbegin(); it != later.cend(); ++it)
        if (it.key() != "luneta.db") {
            EXPECT_EQ(bytesOf(kept + "/" + it.key()), it.value()) << it.key().toStdString();
        }
    {
        TempFolder scratch;
        writeDataSet(readDataSet(kept), scratch.path());
        EXPECT_EQ(readBack(scratch.path()).dates, (QStringList{"27.11.2007", "28.11.2007"}));
    }
    // The pre-restore copy is listed above the day's copy and counts the two records it kept.
    ASSERT_EQ(panel->List->rowCount(), 2);
    EXPECT_EQ(panel->List->item(0, 0)->text(),
              QStringLiteral("28.11.2007 08:00:00, перед восстановлением"));
    EXPECT_EQ(panel->List->item(0, 2)->text(), QStringLiteral("2"));

    // The notes database was opened anew: the next save writes the restored notes on.
    addQuietly(QDate(2007, 11, 28), "36,8", QStringLiteral("после"), false);
    // The saved rows show 28.11.2007 again, while the first note read is still the restored one.
    save();
    EXPECT_EQ(readBackLive(dir.path()).firstNote, QStringLiteral("в копии"));
    EXPECT_EQ(readBackLive(dir.path()).dates, (QStringList{"27.11.2007", "28.11.2007"}));
}

TEST_F(BackupsWindowTest, ADamagedCopyIsRefusedBeforeAnyQuestion) {
    addQuietly(QDate(2007, 11, 27), "36,6", QString(), false);
    save();
    // Cut to 1000 bytes, the copy's save.dat is too short for even one profile.
    QFile::resize(copyFolder("2007-11-28/save.dat"), 1000);
    const QMap<QString, QByteArray> before = dataBytes();
    BackupsPanel* panel = openPanel();
    ASSERT_TRUE(panel);
    panel->List->selectRow(0);
    click(panel->Restore);
    const QList<ShownBox> boxes = dialogs.take();
    ASSERT_EQ(boxes.size(), 1);
    // Nothing of what a load would do with such a file (keep it as .bak).
    EXPECT_EQ(boxes[0], (ShownBox{Box::Warning,
                                  QStringLiteral("Копия от 28.11.2007 не восстановлена. Копия не "
                                                 "годится для восстановления: Файл «save.dat» "
                                                 "повреждён: размер 1000 байт меньше, чем нужно "
                                                 "для 1 профилей (148488 байт). Данные не "
                                                 "изменены.")}));
    // A refused copy changes no data file and creates no pre-restore copy folder.
    EXPECT_EQ(dataBytes(), before);
    EXPECT_EQ(QDir(dir.file("Резервные копии")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{"2007-11-28"});
}

TEST_F(BackupsWindowTest, AFileWithAPasswordComesBackOnlyWithIt) {
    addQuietly(QDate(2007, 11, 27), "36,6", QStringLiteral("в файле"), false);
    save();
    BackupsPanel* panel = openPanel();
    ASSERT_TRUE(panel);
    const QString file = dir.file("копия.lunbak");
    const QString shownFile = QDir::toNativeSeparators(file);

    panel->Password->setText(QStringLiteral("секрет"));
    panel->PasswordAgain->setText(QStringLiteral("сикрет"));
    // A password and a repeat that do not match are refused before any file dialog opens.
    click(panel->SaveToFile);
    EXPECT_EQ(dialogs.take(),
              (QList<ShownBox>{{Box::Warning, QStringLiteral("Пароль и его повтор не совпадают. "
                                                             "Файл не записан.")}}));
    panel->PasswordAgain->setText(QStringLiteral("секрет"));
    // Queues the path the save dialog returns. The dialog's suggested name carries the date.
    dialogs.answerFileName(file);
    click(panel->SaveToFile);
    EXPECT_EQ(dialogs.take(),
              (QList<ShownBox>{{Box::SaveDialog, QStringLiteral("luneta-2007-11-28.lunbak")},
                               {Box::Information,
                                QStringLiteral("Копия сохранённых данных записана в файл «%1». "
                                               "Без пароля её не восстановить: запомните его.")
                                    .arg(shownFile)}}));

    addQuietly(QDate(2007, 11, 28), "36,9", QString(), false);
    save();
    // A file that starts like a zip but is none, and a named pipe, for the refusals below.
    dir.write("чужой.zip", "PK\x03\x04 и дальше не архив");
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.file("труба.zip")).constData(), 0600), 0);
    const QMap<QString, QByteArray> later = dataBytes();
    const QStringList copiesBefore =
        QDir(dir.file("Резервные копии")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);

    // The password is asked for once the file is chosen, and only for a file that has one.
    const ShownBox asked{
        Box::Password, QStringLiteral("Файл «%1» защищён паролем. Введите пароль:").arg(shownFile)};
    panel->Password->clear();
    dialogs.answerFileName(file);
    dialogs.answerPassword(QString());
    // With the password field empty, choosing the locked file asks for the password; answering
    // with nothing ends the restore without a change.
    click(panel->RestoreFromFile);
    EXPECT_EQ(dialogs.take(),
              (QList<ShownBox>{{Box::OpenDialog, QStringLiteral("Восстановить из файла")}, asked}));
    EXPECT_EQ(dataBytes(), later);

    const struct {
        const char* what;
        QString file;
        QString password;
        QString warning;
    } refused[] = {
        {"wrong password", file, QStringLiteral("не тот"),
         QStringLiteral("Файл «%1» не восстановлен: неверный пароль или файл повреждён. Данные "
                        "не изменены.")
             .arg(shownFile)},
        {"not a copy",
         dir.file("чужой.zip"),
         {},
         QStringLiteral("Файл «%1» не восстановлен: файл повреждён или записан не полностью. "
                        "Данные не изменены.")
             .arg(QDir::toNativeSeparators(dir.file("чужой.zip")))},
        // Read as a file, a pipe would wait for a writer for ever.
        {"a pipe",
         dir.file("труба.zip"),
         {},
         QStringLiteral("Файл «%1» не восстановлен: это не обычный файл, а канал или устройство. "
                        "Данные не изменены.")
             .arg(QDir::toNativeSeparators(dir.file("труба.zip")))},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        // A password typed in the panel is used without asking, so no password box appears in
        // these cases.
        panel->Password->setText(c.password);
        dialogs.answerFileName(c.file);
        click(panel->RestoreFromFile);
        EXPECT_EQ(dialogs.take(),
                  (QList<ShownBox>{{Box::OpenDialog, QStringLiteral("Восстановить из файла")},
                                   {Box::Warning, c.warning}}));
        EXPECT_EQ(dataBytes(), later);
        EXPECT_EQ(QDir(dir.file("Резервные копии")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                  copiesBefore);
    }

    panel->Password->clear();
    dialogs.answerFileName(file);
    dialogs.answerPassword(QStringLiteral("секрет"));
    dialogs.answer(Answer::Yes);
    // The full path of a restore: file chosen, password asked for and given, question answered
    // yes. It shows four boxes.
    click(panel->RestoreFromFile);
    const QList<ShownBox> boxes = dialogs.take();
    ASSERT_EQ(boxes.size(), 4);
    EXPECT_EQ(boxes[1], asked);
    EXPECT_EQ(boxes[2].kind, Box::Confirm);
    EXPECT_TRUE(boxes[2].text.startsWith(
        QStringLiteral("Заменить данные копией из файла «%1»?").arg(shownFile)));
    EXPECT_EQ(boxes[3].kind, Box::Information);
    EXPECT_EQ(shownDates(), QStringList{"27.11.2007"});
    EXPECT_EQ(cell(4, 1), QStringLiteral("в файле"));
    // The files on disk, read through a copy, hold the restored row too, not only the window.
    EXPECT_EQ(readBackLive(dir.path()).dates, QStringList{"27.11.2007"});
}

// Whatever stands where the notes belong, a restore moves it aside as it is and goes on.
TEST_F(BackupsWindowTest, ARestoreReplacesNotesItCannotRead) {
    const struct {
        const char* what;
        std::function<void(const TempFolder&)> spoil;
    } cases[] = {
        {"header zeroed",
         [](const TempFolder& data) {
             QByteArray notes = data.read("luneta.db");
             // Zeroing the first 100 bytes spoils the notes file's header.
             notes.replace(0, 100, QByteArray(100, '\0'));
             data.write("luneta.db", notes);
         }},
        {"a folder in its place",
         [](const TempFolder& data) {
             QFile::remove(data.file("luneta.db"));
             // A folder named luneta.db stands where the notes file was.
             ASSERT_TRUE(QDir(data.path()).mkdir("luneta.db"));
         }},
    };
    addQuietly(QDate(2007, 11, 27), "36,6", QStringLiteral("в копии"), false);
    save();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil(dir);
        BackupsPanel* panel = openPanel();
        ASSERT_TRUE(panel);
        // The last row is the day's copy; copies kept before earlier restores are listed above it.
        panel->List->selectRow(panel->List->rowCount() - 1);
        dialogs.answer(Answer::Yes);
        click(panel->Restore);
        const QList<ShownBox> boxes = dialogs.take();
        ASSERT_EQ(boxes.size(), 2);
        EXPECT_EQ(boxes[1].kind, Box::Information);
        EXPECT_TRUE(boxes[1].text.startsWith(
            QStringLiteral("Данные восстановлены из копии от 28.11.2007. Прежние данные "
                           "сохранены в копии «28.11.2007 08:00:00")))
            << boxes[1].text.toStdString();
        EXPECT_EQ(shownDates(), QStringList{"27.11.2007"});
        EXPECT_EQ(cell(4, 1), QStringLiteral("в копии"));
        // The restored note is readable from disk, so a working notes database now stands where
        // the spoiled one was.
        EXPECT_EQ(readBackLive(dir.path()).firstNote, QStringLiteral("в копии"));
    }
}

TEST_F(BackupsWindowTest, TheCopyOfAnEmptyFolderSaysSo) {
    {
        TempFolder other;
        // A copy is built from another folder's saved data; this window's own folder has never
        // been saved.
        saveData(other.path(), {"20.11.2007"}, QStringLiteral("из копии"));
        ASSERT_TRUE(QDir().mkpath(copyFolder("2007-11-20")));
        writeDataSet(readCurrentData(other.path()), copyFolder("2007-11-20"));
    }
    BackupsPanel* panel = openPanel();
    ASSERT_TRUE(panel);
    panel->List->selectRow(0);
    dialogs.answer(Answer::Yes);
    click(panel->Restore);
    // The confirm question and the restored message.
    ASSERT_EQ(dialogs.take().size(), 2);
    EXPECT_EQ(shownDates(), QStringList{"20.11.2007"});
    ASSERT_EQ(panel->List->rowCount(), 2);
    EXPECT_EQ(panel->List->item(0, 0)->text(),
              QStringLiteral("28.11.2007 08:00:00, перед восстановлением"));
    EXPECT_EQ(panel->List->item(0, 1)->text(), QStringLiteral("1"));
    // The data folder was empty, so the pre-restore copy shows 1 in the first count column but
    // пустая папка in the records column.
    EXPECT_EQ(panel->List->item(0, 2)->text(), QStringLiteral("пустая папка"));
}

// A restore the program did not live to finish is completed at the next start, and she is told.
TEST_F(BackupsWindowTest, TheNextStartCompletesARestoreCutShort) {
    addQuietly(QDate(2007, 11, 27), "36,6", QStringLiteral("в копии"), false);
    save();
    addQuietly(QDate(2007, 11, 28), "36,9", QStringLiteral("позже"), false);
    save();
    // A type of its own, thrown from the step callback to stop the restore as if the program died.
    // EXPECT_THROW confirms that it passed out through restoreData.
    struct Killed {};
    const CheckedData copy = checkDataSet(readDataSet(copyFolder("2007-11-28")), dir.path());
    int step = 0;
    EXPECT_THROW(restoreData(copy, dir.path(), QStringLiteral("копии от 28.11.2007"), clock.now(),
                             [&] {
                                 // The callback runs between restore steps; throwing on the fourth
                                 // call leaves the restore partly done on disk.
                                 if (++step == 4)
                                     throw Killed{};
                             }),
                 Killed);

    // A new form on the same folder stands for the next start. Its activation finds the unfinished
    // restore, completes it, and says where the earlier data were kept.
    form = makeForm();
    form->FormActivate();
    EXPECT_EQ(
        dialogs.take(),
        (QList<ShownBox>{{Box::Information,
                          QStringLiteral("Восстановление копии от 28.11.2007 было прервано и "
                                         "завершено. Прежние данные сохранены в копии «%1».")
                              .arg(QDir::toNativeSeparators(copyFolder("2007-11-28 08-00-00")))}}));
    EXPECT_EQ(shownDates(), QStringList{"27.11.2007"});
    EXPECT_EQ(cell(4, 1), QStringLiteral("в копии"));
}
