/*
 * Tests how the main window loads and saves the binary data files profile.dat and save.dat, and
 * the notes kept beside them in a database. writeTwoProfiles builds both byte images with
 * FileBytes at the layout offsets. The tests then activate the form and compare controls, file
 * bytes and the dialogs recorded by the fixture. A save runs through menu item N3 or N3Click, and
 * a fresh Store and window then load from the same folder. Other cases cover the close question,
 * refused damaged files, backups found at start, and the backup names used after a refused start.
 */
#include "platform/Cp1251.h"
#include "platform/Fields.h"
#include "platform/Guard.h"
#include "platform/TrayIcon.h"
#include <QMap>

#include "FileBytes.h"
#include "FormFixture.h"

#include "ui_GBOptions.h"
#include "ui_Premaind.h"
#include "ui_Unit1.h"

using namespace luneta;
using namespace luneta::test;
namespace L = luneta::test::layout;

namespace {

// Gives the Windows-1251 bytes in which the data files store a UTF-8 literal.
QByteArray cp(const char* utf8) {
    return toCp1251(QString::fromUtf8(utf8));
}

// Two profiles; the second, "Оля", is shown: three rows, two dates, message reminder on.
void writeTwoProfiles(const TempFolder& dir) {
    // The list image is one TProfileList.
    FileBytes list(L::kListSize);
    list.putString(L::kCurrentName, cp("Оля"));
    list.putInt(L::kCurrentIndex, 2);
    list.putString(L::name(1), "default");
    list.putString(L::name(2), cp("Оля"));
    list.putInt(L::kCount, 2);
    dir.write("profile.dat", list.bytes);

    // The two records lie back to back, so r is where record 2 starts; only record 2 is filled.
    FileBytes save(2 * L::kRecordSize);
    const qsizetype r = L::kRecordSize;
    save.putString(r + L::kName, cp("Ольга"));
    save.putInt(r + L::kCycleLong, 26);
    save.putString(r + L::kMeasTime, "06:45");
    save.putInt(r + L::kDataCount, 3);
    const char* temps[] = {"36,4", "36,5", "36,9"};
    for (int j = 1; j <= 3; ++j) {
        // Rows j = 1 to 3 get dates 01.11.2007 to 03.11.2007 and cycle days 11 to 13.
        save.putString(r + L::slot(j) + L::kDate, "0" + QByteArray::number(j) + ".11.2007");
        save.putString(r + L::slot(j) + L::kTime, "06:45");
        save.putString(r + L::slot(j) + L::kCycleDay, QByteArray::number(j + 10));
        save.putString(r + L::slot(j) + L::kTemp, temps[j - 1]);
    }
    save.putInt(r + L::kMesCount, 2);
    save.putString(r + L::mesDate(1), "22.10.2007");
    save.putString(r + L::mesDate(2), "01.10.2007");
    save.bytes[r + L::kRemindOn] = 1;
    save.putString(r + L::kRemindTime, "06:30");
    // RemindBeep stays empty, so of the two reminder kinds only the message is on.
    save.putString(r + L::kRemindMess, "mess");
    dir.write("save.dat", save.bytes);
}

using DataFilesWindow = FormFixture;

} // namespace

TEST_F(DataFilesWindow, LoadFillsTheControlsOfTheShownProfile) {
    writeTwoProfiles(dir);
    form->FormActivate();
    const Ui::TForm1& ui = *form->ui;
    // The label shows the list's current name, "Оля", and the options show the record's own name,
    // "Ольга", so each is read from its own field.
    EXPECT_EQ(ui.Label48->text(), QStringLiteral("Оля"));
    EXPECT_EQ(form->uiOptions->LEname->text(), QStringLiteral("Ольга"));
    EXPECT_EQ(maskText(form->uiOptions->MaskTime), QStringLiteral("06:45"));
    EXPECT_EQ(form->uiOptions->Elong->text(), QStringLiteral("26"));
    ASSERT_EQ(form->uiOptions->List_mes->count(), 2);
    // The start dates keep their stored order in the list.
    EXPECT_EQ(form->uiOptions->List_mes->item(1)->text(), QStringLiteral("01.10.2007"));
    ASSERT_EQ(gridRows(), 4);
    // Data row j sits in grid row j, so row 3 holds the third slot, column by column: date, time,
    // cycle day, temperature.
    EXPECT_EQ(cell(0, 3), QStringLiteral("03.11.2007"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("06:45"));
    EXPECT_EQ(cell(2, 3), QStringLiteral("13"));
    EXPECT_EQ(cell(3, 3), QStringLiteral("36,9"));
    EXPECT_EQ(maskText(form->uiReminder->Tremaind), QStringLiteral("06:30"));
    EXPECT_TRUE(form->uiReminder->CheckBox1->isChecked());
    EXPECT_TRUE(form->uiReminder->CheckBox2->isChecked());
    EXPECT_FALSE(form->uiReminder->CheckBox3->isChecked());
    // The reminder being on keeps Timer1 running.
    EXPECT_TRUE(form->Timer1.isActive());
    EXPECT_EQ(form->CTI->imageIndex(), 1);
    EXPECT_EQ(ui.DateL->date(), today());
    EXPECT_EQ(store.Profiles(2).DataCount, 3);
}

TEST_F(DataFilesWindow, SaveStoresTheControlsAndTheNotesBesideTheFiles) {
    writeTwoProfiles(dir);
    form->FormActivate();
    Ui::TForm1& ui = *form->ui;
    // 35 one-byte letters do not fit the 30-byte Name field; the save keeps the first 30, as the
    // stored bytes and the reloaded text both show.
    form->uiOptions->LEname->setText(QString(35, QChar(u'ю')));
    form->uiOptions->Elong->setText(QStringLiteral("30"));
    form->shownDiary().addStartDate(QStringLiteral("19.11.2007"));
    putNote(2, QStringLiteral("температура после праздника"));
    form->uiReminder->CheckBox1->setChecked(false);
    form->uiReminder->CheckBox3->setChecked(true);

    ui.N3->trigger();
    EXPECT_EQ(dialogs.take(),
              (QList<ShownBox>{{Box::Information, "Данные профиля - Оля успешно сохранены"}}));

    const FileBytes save(dir.read("save.dat"));
    ASSERT_EQ(save.bytes.size(), 2 * L::kRecordSize);
    const qsizetype r = L::kRecordSize;
    EXPECT_EQ(save.getString(r + L::kName), QByteArray(30, '\xFE'));
    EXPECT_EQ(save.getInt(r + L::kCycleLong), 30);
    // The new start date is added after the two loaded ones.
    EXPECT_EQ(save.getInt(r + L::kMesCount), 3);
    EXPECT_EQ(save.getString(r + L::mesDate(3)), QByteArray("19.11.2007"));
    EXPECT_EQ(save.getInt(r + L::kDataCount), 3);
    // RemindOn follows CheckBox1, now off, and the beep field is filled because CheckBox3 is on;
    // the message field keeps its value.
    EXPECT_EQ(save.bytes[r + L::kRemindOn], 0);
    EXPECT_EQ(save.getString(r + L::kRemindMess), QByteArray("mess"));
    EXPECT_EQ(save.getString(r + L::kRemindBeep), QByteArray("beep"));
    EXPECT_EQ(dir.read("profile.dat").size(), L::kListSize);
    EXPECT_EQ(cell(4, 2), QStringLiteral("температура после праздника"))
        << "the note stays visible while the program runs";

    // Started again: everything comes back, the note from the day extras.
    Store fresh;
    DataFiles freshFiles(dir.path());
    TForm1 again(fresh, freshFiles, extras, form2, dialogs, clock, shell);
    again.FormActivate();
    EXPECT_EQ(again.shownDiary().row(2).temperature, QStringLiteral("36,5"));
    EXPECT_EQ(again.shownDiary().row(2).note, QStringLiteral("температура после праздника"));
    EXPECT_EQ(again.uiOptions->LEname->text(), QString(30, QChar(u'ю')));
    EXPECT_FALSE(again.uiReminder->CheckBox1->isChecked());
    EXPECT_EQ(again.CTI->imageIndex(), 0);
}

TEST_F(DataFilesWindow, EmptyDiarySavesNoRows) {
    form->FormActivate();
    // SaveMode 3 makes this save quiet.
    store.SaveMode = 3;
    form->N3Click();
    EXPECT_TRUE(dialogs.take().isEmpty()) << "a quiet save shows nothing";
    const FileBytes save(dir.read("save.dat"));
    // One profile writes just one record; the file holds as many records as the list counts.
    ASSERT_EQ(save.bytes.size(), L::kRecordSize);
    EXPECT_EQ(save.getInt(L::kDataCount), 0);
    // A fresh profile saves measurement time 09:00 and cycle length 28.
    EXPECT_EQ(save.getString(L::kMeasTime), QByteArray("09:00"));
    EXPECT_EQ(save.getInt(L::kCycleLong), 28);
}

TEST_F(DataFilesWindow, CloseQuestion) {
    struct Case {
        const char* name;
        Answer answer;
        QString cycleLength;
        bool closes;
        bool saved;
        Box box;
        // A folder where the notes database's journal must go.
        bool notesBlocked = false;
    };
    // Each case sets the answer to the save question and a cycle length, then states whether the
    // window closes, whether save.dat appears and which dialog comes last.
    const Case cases[] = {
        // Cancel (and Escape, which answers Cancel) keeps the unsaved diary on screen.
        {"cancel", Answer::Cancel, QStringLiteral("28"), false, false, Box::Confirm},
        {"no", Answer::No, QStringLiteral("28"), true, false, Box::Confirm},
        {"yes", Answer::Yes, QStringLiteral("28"), true, true, Box::Information},
        {"yes, but the save fails", Answer::Yes, QStringLiteral("2 8"), false, false, Box::Error},
        // The notes never keep the data files from being saved, nor the window from closing.
        {"yes, but the notes cannot be written", Answer::Yes, QStringLiteral("28"), true, true,
         Box::Warning, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, store and files, so no case sees another's data; the
        // shared dialog recorder is emptied by take().
        TempFolder folder;
        Store s;
        DataFiles f(folder.path());
        ExtrasDatabase x(folder.path());
        TForm1 window(s, f, x, form2, dialogs, clock, shell);
        window.FormActivate();
        // Kept so a declined or failed save can be shown to leave profile.dat byte for byte as it
        // was.
        const QByteArray listBefore = folder.read("profile.dat");
        if (c.notesBlocked) {
            // A folder at the journal's path, with a child inside it, stops the notes database
            // from being written.
            ASSERT_TRUE(QDir(folder.path()).mkpath("luneta.db-journal/x"));
        }
        window.uiOptions->Elong->setText(c.cycleLength);
        dialogs.answer(c.answer);
        EXPECT_EQ(window.close(), c.closes);
        const QList<ShownBox> boxes = dialogs.take();
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_EQ(boxes.back().kind, c.box);
        if (c.notesBlocked) {
            EXPECT_TRUE(
                boxes.back().text.contains(QStringLiteral("на месте файла «%1» находится папка")
                                               .arg(folder.file("luneta.db-journal"))))
                << boxes.back().text.toStdString();
        }
        // save.dat appears only when the save went through.
        EXPECT_EQ(folder.exists("save.dat"), c.saved);
        if (!c.saved) {
            EXPECT_EQ(folder.read("profile.dat"), listBefore);
        }
    }
}

TEST_F(DataFilesWindow, DamagedFilesAreRefusedAtStart) {
    writeTwoProfiles(dir);
    FileBytes list(dir.read("profile.dat"));
    // A list counting 0 profiles is refused at load.
    list.putInt(L::kCount, 0);
    dir.write("profile.dat", list.bytes);
    const QByteArray saveBefore = dir.read("save.dat");
    // A stale grid row that must not survive the refused load: the grid is empty afterwards.
    putDiary(QList<QStringList>{{"stale"}});

    guarded(dialogs, [&] { form->FormActivate(); });

    const QList<ShownBox> boxes = dialogs.take();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].kind, Box::Error);
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("profile.dat")));
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("число профилей 0")));
    EXPECT_EQ(form->ui->Label48->text(), QStringLiteral("default"));
    EXPECT_EQ(cell(0, 1), QString());
    // The refused files are left on disk untouched.
    EXPECT_EQ(dir.read("profile.dat"), list.bytes);
    EXPECT_EQ(dir.read("save.dat"), saveBefore);
}

TEST_F(DataFilesWindow, DataFilesStayInTheStartFolder) {
    form->FormActivate();
    TempFolder elsewhere;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    store.SaveMode = 3;
    form->N3Click();
    QDir::setCurrent(before);
    EXPECT_TRUE(dir.exists("save.dat"));
    EXPECT_FALSE(elsewhere.exists("save.dat"));
}

TEST_F(DataFilesWindow, AStartWithBackupsButNoDataFilesNamesThem) {
    struct Case {
        const char* name;
        QMap<QString, QByteArray> files;
        QStringList named;
    };
    // Each case lists the files present at start and the names the warning must mention.
    const Case cases[] = {
        {"only backups",
         {{"profile.dat.bak", "older list"}, {"save.dat.bak", "older diaries"}},
         {"profile.dat.bak", "save.dat.bak"}},
        {"diaries without a list",
         {{"save.dat", "diaries"}, {"save.dat.bak", "older diaries"}},
         {"save.dat.bak", "save.dat.1.bak"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        for (auto it = c.files.begin(); it != c.files.end(); ++it)
            folder.write(it.key(), it.value());
        Store s;
        DataFiles f(folder.path());
        ExtrasDatabase x(folder.path());
        TForm1 window(s, f, x, form2, dialogs, clock, shell);
        guarded(dialogs, [&] { window.FormActivate(); });

        const QList<ShownBox> boxes = dialogs.take();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].kind, Box::Warning);
        for (const QString& name : c.named)
            EXPECT_TRUE(boxes[0].text.contains(name)) << boxes[0].text.toStdString();
        EXPECT_EQ(window.ui->Label48->text(), QStringLiteral("default"));
        // In both cases the older backup keeps its content.
        EXPECT_EQ(folder.read("save.dat.bak"), QByteArray("older diaries"));
    }
}

TEST_F(DataFilesWindow, TheSaveAfterARefusedStartKeepsTheRefusedFiles) {
    // A folder named like the first backup is in the way.
    writeTwoProfiles(dir);
    FileBytes list(dir.read("profile.dat"));
    list.putInt(L::kCount, 0);
    dir.write("profile.dat", list.bytes);
    const QByteArray diaries = dir.read("save.dat");
    // A folder at profile.dat.bak blocks the first backup name, so the save has to use the
    // numbered one.
    ASSERT_TRUE(QDir(dir.path()).mkdir("profile.dat.bak"));
    guarded(dialogs, [&] { form->FormActivate(); });
    ASSERT_EQ(dialogs.take().size(), 1);

    // After the refused start the window shows the default profile, which the save writes.
    guarded(dialogs, [&] { form->N3Click(); });
    EXPECT_EQ(dialogs.take(),
              (QList<ShownBox>{{Box::Information, "Данные профиля - default успешно сохранены"}}));
    // The refused files are kept byte for byte under the next free backup names.
    EXPECT_EQ(dir.read("profile.dat.1.bak"), list.bytes);
    EXPECT_EQ(dir.read("save.dat.1.bak"), diaries);

    // Started again: the new pair loads.
    Store fresh;
    DataFiles freshFiles(dir.path());
    TForm1 again(fresh, freshFiles, extras, form2, dialogs, clock, shell);
    guarded(dialogs, [&] { again.FormActivate(); });
    EXPECT_TRUE(dialogs.take().isEmpty());
    EXPECT_EQ(again.ui->Label48->text(), QStringLiteral("default"));
    // The saved pair holds only the default profile.
    EXPECT_EQ(fresh.ProfileList.Count, 1);
}
