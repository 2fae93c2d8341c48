/*
 * Tests for the main window's profile panel: creating, loading and deleting profiles, the refused
 * cases, the hundred-profile limit, and saves that fail. The fixture helpers drive the panel
 * through its buttons. Each helper opens the panel if it is closed, acts, and returns the boxes
 * that `dialogs.take()` yields. Results are checked three ways: against the store, against the
 * window's inputs, and against the raw bytes of save.dat and profile.dat. Each test starts from a
 * first start with "default" shown and nothing saved.
 */
#include "platform/Cp1251.h"
#include "platform/Fields.h"
#include "platform/TrayIcon.h"
#include "store/ProfileCommands.h"

#include "FileBytes.h"
#include "FormFixture.h"

#include "ui_GBOptions.h"
#include "ui_Pprofil.h"
#include "ui_Premaind.h"
#include "ui_Unit1.h"

#include <QKeyEvent>

using namespace luneta;
using namespace luneta::test;
namespace L = luneta::test::layout;

namespace {

// Each format string gets the profile name for %1 through `info()`, so the expected box text
// matches exactly.
const QString kCreated = QStringLiteral("Профиль - %1 успешно создан");
const QString kLoaded = QStringLiteral("Профиль - %1 успешно загружен");
const QString kDeleted = QStringLiteral("Профиль - %1 успешно удален");

// The main window after a first start: "default" is shown, nothing is saved yet.
class ProfilesTest : public FormFixture {
protected:
    // The base SetUp must run first, since it creates `form`; FormActivate then brings the window
    // to the first-start state the class comment describes.
    void SetUp() override {
        FormFixture::SetUp();
        form->FormActivate();
    }

    Ui::Pprofil& panel() { return *form->uiProfile; }
    // `isVisibleTo` judges the panel relative to the window, so it works even when the test window
    // itself is never shown on screen.
    bool panelOpen() { return form->Pprofil->isVisibleTo(form.get()); }

    // The menu action is triggered only while the panel is closed, so helpers can call this before
    // every command without acting on an already open panel.
    void openPanel() {
        if (!panelOpen())
            form->ui->N4->trigger();
    }

    // The name is typed first and Button9 clicked after, so the command reads the new name; the
    // result lists the boxes shown by the create.
    QList<ShownBox> create(const QString& name) {
        openPanel();
        panel().LEnew_prof->setText(name);
        panel().Button9->click();
        return dialogs.take();
    }

    // `row` is the 0-based row of the panel list, so 0 is "default"; the refused-command test uses
    // -1 for no selection.
    QList<ShownBox> load(int row) {
        openPanel();
        panel().Prof_List->setCurrentRow(row);
        panel().Button10->click();
        return dialogs.take();
    }

    // The question must match word for word, because `remove` compares the first box with it.
    static QString deleteQuestion(const QString& name) {
        return QStringLiteral("Удалить профиль «%1» вместе с его дневником? Восстановить его "
                              "будет нельзя.")
            .arg(name);
    }

    // Deletes the profile of the row, answering the question with Yes; returns the boxes shown
    // after the question.
    QList<ShownBox> remove(int row) {
        // The panel is opened before the row is selected, since the list belongs to the panel.
        openPanel();
        panel().Prof_List->setCurrentRow(row);
        // The name is read before the click, because a successful delete removes the row.
        const QString name = panel().Prof_List->item(row)->text();
        // The answer is queued before the click, because the confirm box is shown during the click
        // itself.
        dialogs.answer(Answer::Yes);
        panel().Button11->click();
        QList<ShownBox> boxes = dialogs.take();
        // `value(0)` yields a default box when nothing was shown, so a missing question fails the
        // check instead of indexing past the end.
        EXPECT_EQ(boxes.value(0), (ShownBox{Box::Confirm, deleteQuestion(name)}));
        return boxes.mid(1);
    }

    // Working-copy edits of the shown profile, not saved: a display name, a start date and one
    // diary row with a note.
    void edit(const QString& displayName, QDate date) {
        // A start date is added before the row, so the row and the options both count as edits to
        // the working copy; none of them are written to save.dat until the next store.
        form->uiOptions->LEname->setText(displayName);
        form->shownDiary().addStartDate(QStringLiteral("01.11.2007"));
        form->ui->DateL->setDate(date);
        form->ui->MaskTempricha->setText(QStringLiteral("36,6"));
        setMemoText(form->ui->DopInfo, QStringLiteral("заметка"));
        form->ui->BitBtn1->click();
        // Adding a row must show no box; a box here would be left over and break the next helper's
        // expected list.
        ASSERT_EQ(dialogs.take(), QList<ShownBox>{});
    }

    QStringList names() const {
        QStringList result;
        // Profile indices in the list are 1-based and run up to Count, while the panel rows in
        // `listed()` are 0-based.
        for (int k = 1; k <= store.ProfileList.Count; ++k)
            result << store.ProfileList.name(k).text();
        return result;
    }

    QStringList listed() {
        QStringList result;
        for (int i = 0; i < panel().Prof_List->count(); ++i)
            result << panel().Prof_List->item(i)->text();
        return result;
    }

    // Both files hold exactly what the store holds, and the window shows the profile to show.
    void expectFilesAgree() {
        // save.dat must be exactly Count raw records and no more. For example, with 2 profiles its
        // size is 2 × sizeof(TProfile), so a stale third record fails this check.
        const int count = store.ProfileList.Count;
        EXPECT_EQ(dir.read("save.dat"),
                  QByteArray(reinterpret_cast<const char*>(store.records()),
                             static_cast<qsizetype>(sizeof(TProfile)) * count));
        // profile.dat is compared with the whole list struct byte for byte, so any field that
        // changes, including the current name and index, must reach the file.
        EXPECT_EQ(dir.read("profile.dat"),
                  QByteArray(reinterpret_cast<const char*>(&store.ProfileList),
                             sizeof store.ProfileList));
        // The shown profile and the saved current index must agree, and SaveMode must be back at 0
        // after every command.
        EXPECT_EQ(store.CurrentProfile, store.ProfileList.CurrentIndex);
        EXPECT_EQ(form->ui->Label48->text(), store.ProfileList.CurrentName.text());
        EXPECT_EQ(store.SaveMode, 0);
    }

    // These are the inputs of a profile with nothing stored: no name, time 09:00, cycle length 28,
    // no start dates, and a grid of 2 rows whose first data cell is empty.
    void expectEmptyInputs() {
        EXPECT_EQ(form->uiOptions->LEname->text(), QString());
        EXPECT_EQ(maskText(form->uiOptions->MaskTime), QStringLiteral("09:00"));
        EXPECT_EQ(form->uiOptions->Elong->text(), QStringLiteral("28"));
        EXPECT_EQ(form->uiOptions->List_mes->count(), 0);
        EXPECT_EQ(gridRows(), 2);
        EXPECT_EQ(cell(0, 1), QString());
    }

    // Builds the single information box that a successful command shows, with `name` filled into
    // the format.
    QList<ShownBox> info(const QString& text, const QString& name) {
        return {{Box::Information, text.arg(name)}};
    }
};

} // namespace

// The edits of "default" are made first, so creating B must store them into record 1 before B is
// shown.
TEST_F(ProfilesTest, CreateStoresTheShownProfileAndShowsTheNewOneEmpty) {
    edit(QStringLiteral("Мария"), today());

    EXPECT_EQ(create(QStringLiteral("B")), info(kCreated, "B"));

    EXPECT_FALSE(panelOpen());
    EXPECT_TRUE(form->ui->Panel1->isEnabled());
    EXPECT_EQ(form->ui->Label48->text(), QStringLiteral("B"));
    EXPECT_EQ(names(), (QStringList{"default", "B"}));
    EXPECT_EQ(store.CurrentProfile, 2);
    expectEmptyInputs();
    // A place never used: the reminder is off, with no kind and no time.
    EXPECT_FALSE(form->uiReminder->CheckBox1->isChecked());
    EXPECT_FALSE(form->uiReminder->CheckBox2->isChecked());
    EXPECT_FALSE(form->uiReminder->CheckBox3->isChecked());
    EXPECT_EQ(maskText(form->uiReminder->Tremaind), QStringLiteral("  :  "));
    EXPECT_EQ(form->CTI->imageIndex(), 0);

    const FileBytes save(dir.read("save.dat"));
    // Two profiles give two records: default's carries the edits, B's is still zero.
    ASSERT_EQ(save.bytes.size(), 2 * L::kRecordSize);
    EXPECT_EQ(save.getString(L::kName), toCp1251(QStringLiteral("Мария")));
    EXPECT_EQ(save.getInt(L::kDataCount), 1);
    // `edit` was called with `today()`, and the row was stored with the date 28.11.2007.
    EXPECT_EQ(save.getString(L::slot(1) + L::kDate), QByteArray("28.11.2007"));
    // The new profile's inputs reach its record with the next save.
    EXPECT_EQ(save.getInt(L::kRecordSize + L::kDataCount), 0);
    EXPECT_EQ(save.getString(L::kRecordSize + L::kMeasTime), QByteArray());
    const FileBytes list(dir.read("profile.dat"));
    EXPECT_EQ(list.getString(L::kCurrentName), QByteArray("B"));
    EXPECT_EQ(list.getInt(L::kCurrentIndex), 2);
    EXPECT_EQ(list.getInt(L::kCount), 2);
    expectFilesAgree();

    // Names differ by case or blanks, and a name may have 30 characters.
    const QString thirty(30, QChar(u'Ё'));
    // "b" and "B " are accepted next to "B", so the duplicate check is exact; 30 characters is the
    // longest accepted name, and the next test refuses 31.
    for (const QString& name : {QStringLiteral("b"), QStringLiteral("B "), thirty}) {
        EXPECT_EQ(create(name), info(kCreated, name));
        expectFilesAgree();
    }
    EXPECT_EQ(names(), (QStringList{"default", "B", "b", "B ", thirty}));
}

// B exists and is current before every case, so each refusal must leave the list, the current
// index 2 and both files as they were.
TEST_F(ProfilesTest, BadNamesAreRefusedAndChangeNothing) {
    create(QStringLiteral("B"));
    openPanel();
    const QByteArray saveBefore = dir.read("save.dat");
    const QByteArray listBefore = dir.read("profile.dat");
    const struct {
        QString name;
        QString warning;
    } cases[] = {
        {QString(), "Невведено имя профиля"},
        {QString(31, QChar(u'Ё')), "Слишком длинное имя профиля"},
        {QStringLiteral("B"), "Такой профиль уже существует"},
        {QStringLiteral("default"), "Такой профиль уже существует"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        panel().LEnew_prof->setText(c.name);
        // Focus is put elsewhere first, so the check below proves that the warning moves focus
        // back to the name field.
        panel().Button13->setFocus();
        panel().Button9->click();
        EXPECT_EQ(dialogs.take(), (QList<ShownBox>{{Box::Warning, c.warning}}));
        EXPECT_EQ(form->focusWidget(), panel().LEnew_prof);
        EXPECT_TRUE(panelOpen());
        EXPECT_EQ(names(), (QStringList{"default", "B"}));
        EXPECT_EQ(listed(), (QStringList{"default", "B"}));
        EXPECT_EQ(store.ProfileList.CurrentIndex, 2);
        EXPECT_EQ(panel().Lprof->text(), QStringLiteral("B"));
        EXPECT_EQ(dir.read("save.dat"), saveBefore);
        EXPECT_EQ(dir.read("profile.dat"), listBefore);
    }
}

TEST_F(ProfilesTest, EnterInTheNameFieldCreates) {
    openPanel();
    // Each character is sent as a key press carrying its text; only '\r' gets Key_Return, and it
    // must create the profile just as Button9 does.
    for (const QChar c : QStringLiteral("Аня\r")) {
        QKeyEvent press(QEvent::KeyPress, c == u'\r' ? Qt::Key_Return : 0, Qt::NoModifier,
                        QString(c));
        QCoreApplication::sendEvent(panel().LEnew_prof, &press);
    }
    EXPECT_EQ(dialogs.take(), info(kCreated, QStringLiteral("Аня")));
    EXPECT_EQ(names(), (QStringList{"default", "Аня"}));
    EXPECT_FALSE(panelOpen());
}

TEST_F(ProfilesTest, HundredProfilesAreTheMost) {
    // 98 profiles are added to "default", which makes 99 saved directly through the files.
    for (int k = 2; k <= 99; ++k)
        appendProfile(store.ProfileList, QStringLiteral("профиль %1").arg(k));
    store.ProfileList.CurrentIndex = 1;
    store.ProfileList.CurrentName = store.ProfileList.name(1);
    files.save(store);
    // The window takes the files as its own by loading them.
    form->Button12Click();

    // The 100th profile is still accepted; the 101st below is refused, and the files stay as they
    // were.
    EXPECT_EQ(create(QStringLiteral("сотый")), info(kCreated, QStringLiteral("сотый")));
    EXPECT_EQ(store.ProfileList.Count, 100);
    const QByteArray saveBefore = dir.read("save.dat");
    const QByteArray listBefore = dir.read("profile.dat");

    EXPECT_EQ(create(QStringLiteral("лишний")),
              (QList<ShownBox>{{Box::Warning, "Создано уже 100 профилей, больше создать нельзя. "
                                              "Удалите ненужный профиль, чтобы создать новый."}}));
    EXPECT_TRUE(panelOpen());
    EXPECT_EQ(store.ProfileList.Count, 100);
    EXPECT_EQ(store.ProfileList.CurrentName.text(), QStringLiteral("сотый"));
    EXPECT_EQ(dir.read("save.dat"), saveBefore);
    EXPECT_EQ(dir.read("profile.dat"), listBefore);
}

// B is shown with unsaved edits. Loading "default" must first store those edits into record 2,
// which loading B then shows again.
TEST_F(ProfilesTest, LoadStoresTheShownProfileAndShowsTheSelectedOne) {
    create(QStringLiteral("B"));
    edit(QStringLiteral("Вера"), today());

    EXPECT_EQ(load(0), info(kLoaded, "default"));
    EXPECT_FALSE(panelOpen());
    EXPECT_EQ(form->ui->Label48->text(), QStringLiteral("default"));
    EXPECT_EQ(store.CurrentProfile, 1);
    EXPECT_EQ(store.Profiles(2).Name.text(), QStringLiteral("Вера"));
    EXPECT_EQ(store.Profiles(2).DataCount, 1);
    expectFilesAgree();

    EXPECT_EQ(load(1), info(kLoaded, "B"));
    EXPECT_EQ(form->uiOptions->LEname->text(), QStringLiteral("Вера"));
    // Column 3 of the first row holds the temperature entered by `edit`.
    EXPECT_EQ(cell(3, 1), QStringLiteral("36,6"));
    expectFilesAgree();
}

// The row is dated 20.11.2007 and the diary date is moved to 2.11, then the shown profile is
// reloaded.
TEST_F(ProfilesTest, LoadingTheShownProfileStoresAndReloadsIt) {
    edit(QStringLiteral("Мария"), QDate(2007, 11, 20));
    form->ui->DateL->setDate(QDate(2007, 11, 2));

    EXPECT_EQ(load(0), info(kLoaded, "default"));

    EXPECT_EQ(form->uiOptions->LEname->text(), QStringLiteral("Мария"));
    EXPECT_EQ(form->uiOptions->List_mes->count(), 1);
    ASSERT_EQ(gridRows(), 2);
    EXPECT_EQ(cell(0, 1), QStringLiteral("20.11.2007"));
    EXPECT_EQ(cell(4, 1), QStringLiteral("заметка")) << "notes are kept";
    // The reload resets the diary date to today and does not keep the 2.11 set before it.
    EXPECT_EQ(form->ui->DateL->date(), today());
    expectFilesAgree();
}

// C is shown with unsaved edits when B, which sits before it, is deleted. C must move into place 2
// with those edits.
TEST_F(ProfilesTest, DeletingTheSecondOfThreeKeepsTheThirdShownWithItsEdits) {
    create(QStringLiteral("B"));
    edit(QStringLiteral("Вера"), today());
    create(QStringLiteral("C"));
    edit(QStringLiteral("Света"), QDate(2007, 11, 20));

    EXPECT_EQ(remove(1), info(kDeleted, "B"));

    EXPECT_TRUE(panelOpen()) << "the panel stays open";
    EXPECT_EQ(listed(), (QStringList{"default", "C"}));
    EXPECT_EQ(panel().Lprof->text(), QStringLiteral("C"));
    EXPECT_EQ(names(), (QStringList{"default", "C"}));
    EXPECT_EQ(store.ProfileList.CurrentIndex, 2);
    EXPECT_EQ(store.CurrentProfile, 2);
    EXPECT_EQ(form->ui->Label48->text(), QStringLiteral("C"));
    EXPECT_EQ(form->uiOptions->LEname->text(), QStringLiteral("Света"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("20.11.2007"));
    EXPECT_EQ(store.Profiles(2).Name.text(), QStringLiteral("Света"));
    EXPECT_EQ(store.Profiles(2).DataCount, 1);
    // The freed place holds nothing of B or C.
    EXPECT_TRUE(store.ProfileList.name(3).isEmpty());
    EXPECT_TRUE(store.Profiles(3).Name.isEmpty());
    EXPECT_EQ(store.Profiles(3).DataCount, 0);
    EXPECT_EQ(store.Profiles(3).MesCount, 0);
    EXPECT_EQ(dir.read("save.dat").size(), 2 * L::kRecordSize);
    expectFilesAgree();
}

// `defaultRecord` is default's record as it was stored when B was created; B's later edits must
// not reach any record.
TEST_F(ProfilesTest, DeletingTheShownProfileDropsItsEditsAndShowsDefault) {
    edit(QStringLiteral("Мария"), today());
    create(QStringLiteral("B"));
    const QByteArray defaultRecord = dir.read("save.dat").left(L::kRecordSize);
    edit(QStringLiteral("Вера"), today());

    EXPECT_EQ(remove(1), info(kDeleted, "B"));

    EXPECT_EQ(panel().Lprof->text(), QStringLiteral("default"));
    EXPECT_EQ(listed(), QStringList{"default"});
    EXPECT_EQ(form->ui->Label48->text(), QStringLiteral("default"));
    EXPECT_EQ(form->uiOptions->LEname->text(), QStringLiteral("Мария"));
    EXPECT_EQ(dir.read("save.dat"), defaultRecord) << "no record receives B's working copy";
    expectFilesAgree();
}

// Reminder settings are set on B, stored by loading "default", and B is then deleted. D takes
// place 2 with empty diary fields.
TEST_F(ProfilesTest, ProfileCreatedAfterADeletionStartsEmpty) {
    create(QStringLiteral("B"));
    edit(QStringLiteral("Вера"), today());
    form->uiReminder->Tremaind->setText(QStringLiteral("07:30"));
    form->uiReminder->CheckBox1->setChecked(true);
    form->uiReminder->CheckBox3->setChecked(false);
    load(0);
    remove(1);

    EXPECT_EQ(create(QStringLiteral("D")), info(kCreated, "D"));

    expectEmptyInputs();
    EXPECT_EQ(store.Profiles(2).DataCount, 0);
    EXPECT_EQ(store.Profiles(2).MesCount, 0);
    EXPECT_TRUE(store.Profiles(2).Name.isEmpty());
    // The place keeps the reminder of the profile that last held it.
    EXPECT_EQ(maskText(form->uiReminder->Tremaind), QStringLiteral("07:30"));
    EXPECT_TRUE(form->uiReminder->CheckBox1->isChecked());
    // The icon index is 1 here, where CheckBox1 is on, against 0 for a never-used place in the
    // create test.
    EXPECT_EQ(form->CTI->imageIndex(), 1);
    expectFilesAgree();
}

TEST_F(ProfilesTest, DeletionAsksFirstAndOnlyYesDeletes) {
    create(QStringLiteral("B"));
    edit(QStringLiteral("Вера"), today());
    load(0);
    const QByteArray saveBefore = dir.read("save.dat");
    const QByteArray listBefore = dir.read("profile.dat");
    openPanel();
    panel().Prof_List->setCurrentRow(1);
    // With No, the question is shown but nothing changes in the list, the store or either file;
    // the same delete then succeeds with Yes.
    dialogs.answer(Answer::No);
    panel().Button11->click();
    EXPECT_EQ(dialogs.take(), (QList<ShownBox>{{Box::Confirm, deleteQuestion("B")}}));
    EXPECT_EQ(dialogs.lastButtons, Buttons::YesNo) << "No is the default and the Escape answer";
    EXPECT_EQ(listed(), (QStringList{"default", "B"}));
    EXPECT_EQ(names(), (QStringList{"default", "B"}));
    EXPECT_EQ(store.Profiles(2).DataCount, 1);
    EXPECT_EQ(dir.read("save.dat"), saveBefore);
    EXPECT_EQ(dir.read("profile.dat"), listBefore);

    EXPECT_EQ(remove(1), info(kDeleted, "B"));
    EXPECT_EQ(names(), QStringList{"default"});
}

TEST_F(ProfilesTest, CommandsWithoutAUsableSelectionAreRefused) {
    create(QStringLiteral("B"));
    openPanel();
    const QByteArray saveBefore = dir.read("save.dat");
    const struct {
        const char* name;
        int row;
        QPushButton* button;
        QString warning;
    } cases[] = {
        {"load, nothing selected", -1, panel().Button10,
         "Выберите пожалуйста профиль для загрузки."},
        {"delete, nothing selected", -1, panel().Button11,
         "Выберите пожалуйста профиль для удаления."},
        {"delete default", 0, panel().Button11, "Данный профиль нельзя удалить."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Row -1 clears the selection; row 0 is "default", which can never be deleted.
        panel().Prof_List->setCurrentRow(c.row);
        c.button->click();
        EXPECT_EQ(dialogs.take(), (QList<ShownBox>{{Box::Warning, c.warning}}));
        EXPECT_TRUE(panelOpen());
        EXPECT_EQ(listed(), (QStringList{"default", "B"}));
        EXPECT_EQ(names(), (QStringList{"default", "B"}));
        EXPECT_EQ(store.ProfileList.CurrentIndex, 2);
        EXPECT_EQ(dir.read("save.dat"), saveBefore);
    }
}

TEST_F(ProfilesTest, AFailedSaveLeavesTheProfilesAsTheyWere) {
    create(QStringLiteral("B"));
    edit(QStringLiteral("Вера"), today());
    create(QStringLiteral("C"));
    edit(QStringLiteral("Света"), QDate(2007, 11, 20));
    const QByteArray saveBefore = dir.read("save.dat");
    const QByteArray listBefore = dir.read("profile.dat");
    // The list and the first two records are copied as raw bytes, so each failing case can be
    // checked to leave the store exactly as it was.
    const TProfileList storeListBefore = store.ProfileList;
    const QByteArray recordsBefore(reinterpret_cast<const char*>(store.records()),
                                   2 * static_cast<qsizetype>(sizeof(TProfile)));

    // A folder in the place of "save.dat" makes writing it fail. The file itself comes back as
    // it was, so that the window still takes it for its own.
    const auto blockSave = [&] {
        // save.dat is moved aside and a folder with a subfolder is made at its name, so writing
        // save.dat fails.
        QFile::rename(dir.file("save.dat"), dir.file("save.dat.aside"));
        QDir(dir.path()).mkpath(QStringLiteral("save.dat/x"));
    };
    const auto unblockSave = [&] {
        QDir(dir.file("save.dat")).removeRecursively();
        QFile::rename(dir.file("save.dat.aside"), dir.file("save.dat"));
    };
    // An empty cycle length makes storing the shown profile fail before any file is written.
    const auto badCycleLength = [&] { form->uiOptions->Elong->clear(); };
    const auto goodCycleLength = [&] { form->uiOptions->Elong->setText(QStringLiteral("28")); };
    const struct {
        const char* name;
        std::function<void()> fault;
        std::function<void()> mend;
        std::function<QList<ShownBox>()> command;
    } cases[] = {
        {"create, file", blockSave, unblockSave, [&] { return create(QStringLiteral("D")); }},
        {"create, cycle length", badCycleLength, goodCycleLength,
         [&] { return create(QStringLiteral("D")); }},
        {"load, file", blockSave, unblockSave, [&] { return load(1); }},
        {"delete before the shown one, file", blockSave, unblockSave, [&] { return remove(1); }},
        {"delete before the shown one, cycle length", badCycleLength, goodCycleLength,
         [&] { return remove(1); }},
        {"delete the shown one, file", blockSave, unblockSave, [&] { return remove(2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.fault();
        openPanel();
        const QStringList listedBefore = listed();
        const QList<ShownBox> boxes = c.command();
        // The mend runs before the first ASSERT, because a failing ASSERT returns from the test.
        // This way save.dat is back at its name before any bytes are read and before the next
        // case.
        c.mend();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].kind, Box::Error);
        EXPECT_TRUE(panelOpen());
        EXPECT_EQ(listed(), listedBefore);
        EXPECT_EQ(panel().Lprof->text(), QStringLiteral("C"));
        EXPECT_EQ(
            QByteArray(reinterpret_cast<const char*>(&store.ProfileList), sizeof store.ProfileList),
            QByteArray(reinterpret_cast<const char*>(&storeListBefore), sizeof storeListBefore));
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(store.records()), recordsBefore.size()),
                  recordsBefore);
        // C stays the shown profile in every case: CurrentProfile 3, its label and its unsaved
        // name.
        EXPECT_EQ(store.CurrentProfile, 3);
        EXPECT_EQ(store.SaveMode, 0);
        EXPECT_EQ(form->ui->Label48->text(), QStringLiteral("C"));
        EXPECT_EQ(form->uiOptions->LEname->text(), QStringLiteral("Света"));
        EXPECT_EQ(dir.read("save.dat"), saveBefore);
        EXPECT_EQ(dir.read("profile.dat"), listBefore);
    }

    // Mended, the same command works, and C keeps its edits.
    EXPECT_EQ(remove(1), info(kDeleted, "B"));
    EXPECT_EQ(names(), (QStringList{"default", "C"}));
    EXPECT_EQ(store.Profiles(2).Name.text(), QStringLiteral("Света"));
    expectFilesAgree();
    panel().Button13->click();
    // The menu save after closing the panel shows only the usual notice, so the files are still
    // the window's own.
    form->ui->N3->trigger();
    EXPECT_EQ(dialogs.take(),
              (QList<ShownBox>{{Box::Information, "Данные профиля - C успешно сохранены"}}));
}
