#include "backup/DailyCopies.h"
#include "platform/SingleCopy.h"
#include "store/ProfileCommands.h"

#include "FormFixture.h"

#include "ui_GBOptions.h"
#include "ui_Unit1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace luneta;
using namespace luneta::test;

namespace {

const QString kQuestion =
    QStringLiteral("Файлы данных изменены другой программой после загрузки (например, "
                   "синхронизацией с другим компьютером). Сохранить ваши изменения поверх них?");
const QString kMidSync =
    QStringLiteral("Файлы данных ещё синхронизируются: save.dat и profile.dat от разных версий. "
                   "Подождите окончания синхронизации.");
const QStringList kDataFiles{"profile.dat", "save.dat", "luneta.db"};
const QStringList kPair{"profile.dat", "save.dat"};

// The main window after a first start. "The other version" is the data folder as it was after
// the first row was saved; the window then saves a second row, and a sync tool brings the other
// version back, file by file, by rename.
class OutsideChangesTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        form->FormActivate();
        dialogs.take();
        form->shownDiary().addStartDate(QStringLiteral("29.10.2007"));
        addQuietly(QDate(2007, 11, 1), "36,4", QStringLiteral("первая"), false);
        save();
        dialogs.take();
        for (const QString& name : kDataFiles)
            other[name] = dir.read(name);
        addQuietly(QDate(2007, 11, 2), "36,5", QStringLiteral("вторая"), false);
        save();
        dialogs.take();
    }

    // "Сохранить данные" from the menu, under the general error handler as a click is.
    void save() { form->ui->N3->trigger(); }
    void syncBringsTheOtherVersion() {
        for (const QString& name : kDataFiles)
            bring(name, other[name]);
    }
    // A sync tool puts one file in place, by rename.
    void bring(const QString& name, const QByteArray& bytes) {
        dir.write(name + ".sync", bytes);
        ASSERT_TRUE(QFile::remove(dir.file(name)));
        ASSERT_TRUE(QFile::rename(dir.file(name + ".sync"), dir.file(name)));
    }
    // Another computer's pair: the folder's as it is now, with a second profile added there.
    QHash<QString, QByteArray> pairWithSecondProfile() const {
        const TempFolder there;
        for (const QString& name : kPair)
            there.write(name, dir.read(name));
        Store theirs;
        DataFiles files(there.path());
        files.load(theirs);
        appendProfile(theirs.ProfileList, QStringLiteral("Вторая"));
        theirs.ProfileList.CurrentIndex = 1;
        theirs.ProfileList.CurrentName.assign(QStringLiteral("default"));
        files.save(theirs);
        return {{kPair[0], there.read(kPair[0])}, {kPair[1], there.read(kPair[1])}};
    }
    QHash<QString, QByteArray> lyingPair() const {
        return {{kPair[0], dir.read(kPair[0])}, {kPair[1], dir.read(kPair[1])}};
    }
    QHash<QString, QByteArray> pairIn(const QString& folder) const {
        QHash<QString, QByteArray> pair;
        for (const QString& name : kPair) {
            QFile file(QDir(folder).filePath(name));
            pair[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }
        return pair;
    }
    // The copies of the other version, the latest first.
    QStringList otherVersionCopies() const {
        QStringList names;
        for (const BackupCopy& copy : DailyCopies(dir.path()).copies())
            if (copy.label == QStringLiteral("другая версия"))
                names << QDir(dir.file(DailyCopies::kFolderName)).filePath(copy.name);
        return names;
    }
    // The folders of kept versions, by the end of their names.
    QString keptFolder(const QString& label) const {
        const QDir backups(dir.file(QStringLiteral("Резервные копии")));
        for (const QString& name : backups.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (name.endsWith(label))
                return backups.filePath(name);
        return {};
    }
    int rows() const { return form->shownDiary().count(); }

    QHash<QString, QByteArray> other;
};

} // namespace

TEST_F(OutsideChangesTest, OwnSavesAskNothingAndCancelWritesNothing) {
    addQuietly(QDate(2007, 11, 3), "36,6", {}, false);
    save();
    EXPECT_EQ(dialogs.take().size(), 1) << "the usual notice, no question";

    syncBringsTheOtherVersion();
    dialogs.answerChoice(2);
    save();
    EXPECT_EQ(dialogs.take(), (QList<ShownBox>{{Box::Choice, kQuestion}}));
    EXPECT_EQ(dialogs.lastChoices, (QStringList{"Загрузить новые", "Сохранить поверх", "Отмена"}));
    for (const QString& name : kDataFiles)
        EXPECT_EQ(dir.read(name), other[name]) << name.toStdString();
    EXPECT_EQ(rows(), 3) << "her rows stay in the window";

    // The close question's "Да" asks the same, and "Отмена" keeps the window open.
    dialogs.answer(Answer::Yes);
    dialogs.answerChoice(2);
    EXPECT_FALSE(form->close());
    EXPECT_EQ(dialogs.take().size(), 2);
}

TEST_F(OutsideChangesTest, SaveOverKeepsTheOtherVersionAsACopy) {
    syncBringsTheOtherVersion();
    dialogs.answerChoice(1);
    save();
    const QList<ShownBox> shown = dialogs.take();
    ASSERT_EQ(shown.size(), 3) << "the question, where the other version went, the save";
    const QString kept = keptFolder(QStringLiteral(" другая версия"));
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_EQ(shown[1].text, "Файлы, изменённые другой программой, сохранены в резервную копию «" +
                                 QDir::toNativeSeparators(kept) + "».");
    for (const QString& name : {QStringLiteral("profile.dat"), QStringLiteral("save.dat")}) {
        QFile copy(QDir(kept).filePath(name));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), other[name]) << name.toStdString();
    }
    {
        // The database is copied through SQLite, which counts the copy as a change of its own.
        ExtrasDatabase keptNotes(kept);
        ASSERT_EQ(keptNotes.open(), QString());
        const DayExtras notes = keptNotes.read(QStringLiteral("default"));
        EXPECT_EQ(notes.size(), 1);
        EXPECT_EQ(notes.value(QDate(2007, 11, 1)).note, QStringLiteral("первая"));
    }

    // Her version is in the data folder, notes included, and the database replaced by rename
    // took them.
    Store reread;
    DataFiles files2(dir.path());
    files2.load(reread);
    EXPECT_EQ(reread.Profiles(1).DataCount, 2);
    EXPECT_EQ(extras.read(QStringLiteral("default")).value(QDate(2007, 11, 2)).note,
              QStringLiteral("вторая"));
}

TEST_F(OutsideChangesTest, LoadNewKeepsHerUnsavedChangesAsACopy) {
    addQuietly(QDate(2007, 11, 3), "36,6", QStringLiteral("третья"), false);
    syncBringsTheOtherVersion();
    dialogs.answerChoice(0);
    save();
    const QList<ShownBox> shown = dialogs.take();
    ASSERT_EQ(shown.size(), 2) << "the question and what became of her changes";
    const QString kept = keptFolder(QStringLiteral(" несохранённые изменения"));
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_TRUE(shown[1].text.contains(QDir::toNativeSeparators(kept)));
    // She finds it among the copies to go back to, and it is a copy like the others.
    const QList<BackupCopy> copies = DailyCopies(dir.path()).copies();
    EXPECT_TRUE(std::any_of(copies.begin(), copies.end(), [&](const BackupCopy& copy) {
        return copy.name == QFileInfo(kept).fileName();
    }));
    // The version loaded was kept too, before it was loaded.
    ASSERT_EQ(otherVersionCopies().size(), 1);
    EXPECT_EQ(pairIn(otherVersionCopies()[0]), pairIn(dir.path()));
    EXPECT_EQ(QDir(kept).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"luneta.db", "profile.dat", "save.dat"}));

    EXPECT_EQ(rows(), 1) << "the window shows the other version";
    EXPECT_EQ(cell(4, 1), QStringLiteral("первая"));
    for (const QString& name : {QStringLiteral("profile.dat"), QStringLiteral("save.dat")})
        EXPECT_EQ(dir.read(name), other[name]) << "loaded, not overwritten";

    Store unsaved;
    DataFiles keptFiles(kept);
    keptFiles.load(unsaved);
    EXPECT_EQ(unsaved.Profiles(1).DataCount, 3);
    ExtrasDatabase keptExtras(kept);
    ASSERT_EQ(keptExtras.open(), QString());
    EXPECT_EQ(keptExtras.read(QStringLiteral("default")).value(QDate(2007, 11, 3)).note,
              QStringLiteral("третья"));

    // Now the files are the window's own again.
    save();
    EXPECT_EQ(dialogs.take().size(), 1);
}

TEST_F(OutsideChangesTest, AReadOnlyWindowSavesNothing) {
    form->setReadOnly(SingleCopy::alreadyOpenText());
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("[только просмотр]")));
    const QByteArray before = dir.read(QStringLiteral("save.dat"));
    addQuietly(QDate(2007, 11, 3), "36,6", {}, false);
    form->ui->N3->trigger();
    EXPECT_EQ(dialogs.take(), (QList<ShownBox>{{Box::Warning, SingleCopy::alreadyOpenText()}}));
    // A restore would replace the files under the other copy.
    form->ui->Backups->trigger();
    EXPECT_EQ(dialogs.take(), (QList<ShownBox>{{Box::Warning, SingleCopy::alreadyOpenText()}}));
    EXPECT_EQ(dir.read(QStringLiteral("save.dat")), before);
}

TEST_F(OutsideChangesTest, CancelKeepsTheOtherVersionOnce) {
    syncBringsTheOtherVersion();
    dialogs.answerChoice(2);
    save();
    EXPECT_EQ(dialogs.take(), (QList<ShownBox>{{Box::Choice, kQuestion}}));
    ASSERT_EQ(otherVersionCopies().size(), 1);
    EXPECT_EQ(pairIn(otherVersionCopies()[0]), pairIn(dir.path()));
    for (const QString& name : kDataFiles)
        EXPECT_EQ(dir.read(name), other[name]) << name.toStdString();

    // Asked again on closing: the same version is not kept twice.
    dialogs.answer(Answer::Yes);
    dialogs.answerChoice(2);
    EXPECT_FALSE(form->close());
    EXPECT_EQ(dialogs.take().size(), 2);
    EXPECT_EQ(otherVersionCopies().size(), 1);
}

// A sync tool has brought one file of another computer's save, in which a second profile was
// added, and not yet the other one.
class HalfSyncedTest : public OutsideChangesTest,
                       public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        OutsideChangesTest::SetUp();
        addQuietly(QDate(2007, 11, 3), "36,6", QStringLiteral("третья"), false);
        theirs = pairWithSecondProfile();
        bring(arrived(), theirs[arrived()]);
        halfSynced = lyingPair();
    }
    QString arrived() const { return QString::fromLatin1(GetParam()); }
    QString notYet() const { return arrived() == kPair[0] ? kPair[1] : kPair[0]; }

    QHash<QString, QByteArray> theirs;
    QHash<QString, QByteArray> halfSynced;
};

TEST_P(HalfSyncedTest, NothingLoadsOrIsWrittenOverWhileSheWaits) {
    dialogs.answerChoice(0);
    dialogs.answerChoice(2);
    save();
    EXPECT_EQ(dialogs.take(), (QList<ShownBox>{{Box::Choice, kMidSync}, {Box::Choice, kMidSync}}));
    EXPECT_EQ(dialogs.lastChoices, (QStringList{"Повторить", "Сохранить поверх", "Отмена"}));
    EXPECT_EQ(lyingPair(), halfSynced);
    EXPECT_EQ(rows(), 3) << "her window stays as it was";
    EXPECT_EQ(cell(4, 3), QStringLiteral("третья"));
    ASSERT_EQ(otherVersionCopies().size(), 1) << "kept once, before the question";
    EXPECT_EQ(pairIn(otherVersionCopies()[0]), halfSynced);

    // Closing asks the same, and «Отмена» keeps the window open.
    dialogs.answer(Answer::Yes);
    dialogs.answerChoice(2);
    EXPECT_FALSE(form->close());
    EXPECT_EQ(dialogs.take().size(), 2);
    EXPECT_EQ(lyingPair(), halfSynced);
}

TEST_P(HalfSyncedTest, SaveOverKeepsTheirFilesFirst) {
    dialogs.answerChoice(1);
    save();
    const QList<ShownBox> shown = dialogs.take();
    ASSERT_EQ(otherVersionCopies().size(), 1);
    const QString kept = otherVersionCopies()[0];
    EXPECT_EQ(shown, (QList<ShownBox>{
                         {Box::Choice, kMidSync},
                         {Box::Information,
                          "Файлы, изменённые другой программой, сохранены в резервную копию «" +
                              QDir::toNativeSeparators(kept) + "»."},
                         {Box::Information, "Данные профиля - default успешно сохранены"}}));
    EXPECT_EQ(pairIn(kept), halfSynced);
    Store reread;
    DataFiles files2(dir.path());
    files2.load(reread);
    EXPECT_EQ(reread.ProfileList.Count, 1);
    EXPECT_EQ(reread.Profiles(1).DataCount, 3);
}

TEST_P(HalfSyncedTest, RetryOnceTheSyncHasEndedLoadsTheWholeOtherVersion) {
    dialogs.answerChoice(0, [&] { bring(notYet(), theirs[notYet()]); });
    dialogs.answerChoice(0);
    save();
    const QList<ShownBox> shown = dialogs.take();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], (ShownBox{Box::Choice, kMidSync}));
    EXPECT_EQ(shown[1], (ShownBox{Box::Choice, kQuestion}));
    EXPECT_TRUE(shown[2].text.startsWith(QStringLiteral("Загружены файлы")));
    EXPECT_EQ(store.ProfileList.Count, 2);
    EXPECT_EQ(rows(), 2);
    // The half pair and the whole one, each kept before anything else happened.
    const QStringList kept = otherVersionCopies();
    ASSERT_EQ(kept.size(), 2);
    EXPECT_TRUE(pairIn(kept[0]) == theirs || pairIn(kept[1]) == theirs);
    EXPECT_TRUE(pairIn(kept[0]) == halfSynced || pairIn(kept[1]) == halfSynced);

    // Her next save keeps the other computer's profile.
    save();
    EXPECT_EQ(dialogs.take().size(), 1);
    Store reread;
    DataFiles files2(dir.path());
    files2.load(reread);
    EXPECT_EQ(reread.ProfileList.Count, 2);
    EXPECT_EQ(dir.read(kPair[1]).size(), 2 * qsizetype(sizeof(TProfile)));
}

INSTANTIATE_TEST_SUITE_P(OneFileArrived, HalfSyncedTest,
                         ::testing::Values("save.dat", "profile.dat"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "save.dat" ? "SaveDat"
                                                                          : "ProfileDat";
                         });

TEST_F(OutsideChangesTest, NewFilesThatCannotBeLoadedStillSayWhereHerChangesAre) {
    addQuietly(QDate(2007, 11, 3), "36,6", QStringLiteral("третья"), false);
    bring(kPair[0], QByteArray(100, '\0'));
    dialogs.answerChoice(0);
    save();
    const QList<ShownBox> shown = dialogs.take();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], (ShownBox{Box::Choice, kQuestion}));
    EXPECT_EQ(shown[1].kind, Box::Error);
    const QString kept = keptFolder(QStringLiteral(" несохранённые изменения"));
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_TRUE(shown[1].text.endsWith(QStringLiteral("Ваши несохранённые изменения сохранены в "
                                                      "резервную копию «") +
                                       QDir::toNativeSeparators(kept) + QStringLiteral("».")))
        << shown[1].text.toStdString();
}

TEST_F(OutsideChangesTest, ANotesFileReplacedWhileTheFilesLoadIsAskedAbout) {
    // As at a start: the notes file is opened, and a sync tool replaces it while the data files
    // are read.
    ASSERT_EQ(extras.open(), QString());
    bring(QStringLiteral("luneta.db"), other[QStringLiteral("luneta.db")]);
    form->Button12Click();
    addQuietly(QDate(2007, 11, 3), "36,6", QStringLiteral("третья"), false);
    dialogs.answerChoice(1);
    save();
    const QList<ShownBox> shown = dialogs.take();
    ASSERT_EQ(shown.size(), 3) << "the question, where the other version went, the save";
    EXPECT_EQ(shown[0], (ShownBox{Box::Choice, kQuestion}));
    EXPECT_EQ(shown[2], (ShownBox{Box::Information, "Данные профиля - default успешно сохранены"}));
    // The database held open is the one now at its name, and it took the notes.
    const DayExtras saved = extras.read(QStringLiteral("default"));
    EXPECT_EQ(saved.value(QDate(2007, 11, 2)).note, QStringLiteral("вторая"));
    EXPECT_EQ(saved.value(QDate(2007, 11, 3)).note, QStringLiteral("третья"));
}
