#include "backup/DailyCopies.h"
#include "platform/SingleCopy.h"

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
const QStringList kDataFiles{"profile.dat", "save.dat", "luneta.db"};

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
        for (const QString& name : kDataFiles) {
            dir.write(name + ".sync", other[name]);
            ASSERT_TRUE(QFile::remove(dir.file(name)));
            ASSERT_TRUE(QFile::rename(dir.file(name + ".sync"), dir.file(name)));
        }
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
    EXPECT_EQ(DailyCopies(dir.path()).copies().first().name, QFileInfo(kept).fileName());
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
