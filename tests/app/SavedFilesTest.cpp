/*
 * Checks the names suggested for saved files and what a failed export leaves behind. Each test
 * activates the form and puts a diary of two 28-day cycles starting 01.01.2007, so every export
 * covers 01.01.2007 to 25.02.2007 (56 days counted inclusively). The answers for the save dialog
 * and for the replace question are queued in dialogs, and the recorded boxes are then compared.
 */
#include "Diaries.h"
#include "FileSizeLimit.h"
#include "FormFixture.h"

#include "ui_GBOptions.h"
#include "ui_Psave.h"
#include "ui_Unit1.h"

#include <QDir>
#include <functional>
#include <optional>
#include <unistd.h>

using namespace luneta;
using namespace luneta::test;

namespace {

using SavedFilesTest = FormFixture;

} // namespace

// "default" means nothing outside the program: the default profile's files carry the name the
// settings give her, made fit for a file.
TEST_F(SavedFilesTest, FilesAreNamedForHer) {
    form->FormActivate();
    putDiary(diaryOfCycles({28, 28}), 28);
    form->shownDiary().addStartDate(QStringLiteral("01.01.2007"));
    const struct {
        const char* profile;
        const char* display;
        const char* name;
    } cases[] = {
        {"default", "Мария/Ивановна", "Мария_Ивановна"},
        {"default", "", "default"},
        {"Катя", "Екатерина", "Катя"},
    };
    // A slash in the display name becomes an underscore; an empty display name on the default
    // profile falls back to "default"; any other profile uses its own name whatever the display
    // name is.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        store.ProfileList.CurrentName.assign(QString::fromUtf8(c.profile));
        form->uiOptions->LEname->setText(QString::fromUtf8(c.display));
        const QString name = QString::fromUtf8(c.name);
        // An empty answer to each save dialog means the only box recorded is the dialog with its
        // suggested name.
        dialogs.answerFileName(QString());
        form->ui->ExportCsv->trigger();
        dialogs.answerFileName(QString());
        form->ui->DoctorReport->trigger();
        // The suggested name is the name, a space, the diary's date range and the extension.
        EXPECT_EQ(dialogs.take(),
                  (QList<ShownBox>{{Box::SaveDialog, name + " 01.01.2007-25.02.2007.csv"},
                                   {Box::SaveDialog, name + " 01.01.2007-25.02.2007.pdf"}}));
    }
}

// A full disk once left a cut file reported as saved. A failed export leaves the file that was
// there as it was, leaves no temporary file, says why in Russian and tells of no success.
TEST_F(SavedFilesTest, AFailedExportKeepsTheFileThatWasThereAndSaysWhy) {
    form->FormActivate();
    putDiary(diaryOfCycles({28, 28}), 28);
    form->shownDiary().addStartDate(QStringLiteral("01.01.2007"));
    const struct {
        const char* name;
        const char* file;
        std::function<void()> start;
        // The chart's picture the HTML report writes beside itself before the report.
        const char* picture;
    } exports[] = {
        {"CSV", "diary.csv", [&] { form->ui->ExportCsv->trigger(); }, nullptr},
        {"the doctor's PDF", "report.pdf", [&] { form->ui->DoctorReport->trigger(); }, nullptr},
        {"the HTML report", "report.html",
         [&] {
             // The HTML report is reached through N2, the first row of the report list, and
             // Button4 followed by Button5.
             form->ui->N2->trigger();
             form->uiReport->ListBox1->setCurrentRow(0);
             form->uiReport->Button4->click();
             form->uiReport->Button5->click();
         },
         "01.01.2007-25.02.2007.bmp"},
    };
    struct Obstacle {
        const char* name;
        bool fullDisk;
        // Whether the other files of the export can be written.
        bool folderWritable;
        // Prepares the output folder before the export runs.
        std::function<void(const QString& folder, const QString& file)> put;
        const char* cause;
    };
    const auto folderAtTheFile = [](const QString& folder, const QString& file) {
        // A folder with the file's name means the file itself cannot be written.
        ASSERT_TRUE(QDir(folder).mkdir(file));
    };
    const auto oldFile = [](const QString& folder, const QString& file) {
        QFile old(QDir(folder).filePath(file));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The 22 bytes are exactly the length of the string, so the old file exists in full before
        // the export tries to replace it.
        ASSERT_EQ(old.write("the file of last month"), 22);
    };
    std::vector<Obstacle> obstacles = {
        {"a full disk", true, false, oldFile, "файл больше допустимого размера"},
        {"a folder where the file goes", false, true, folderAtTheFile,
         "на месте файла находится папка"},
    };
    if (geteuid() != 0) // the super-user writes anywhere
        obstacles.push_back({"a read-only folder", false, false,
                             [&](const QString& folder, const QString& file) {
                                 oldFile(folder, file);
                                 // Keeping the old file while dropping write permission leaves no
                                 // room for a temporary file or a replacement.
                                 QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
                             },
                             "нет прав доступа"});
    int n = 0;
    for (const auto& e : exports)
        for (const Obstacle& o : obstacles) {
            SCOPED_TRACE(std::string(e.name) + ", " + o.name);
            // Each pair of export and obstacle gets its own empty folder, out1, out2 and so on.
            const QString sub = QStringLiteral("out%1").arg(++n);
            ASSERT_TRUE(QDir(dir.path()).mkdir(sub));
            const QString path = QDir(dir.file(sub)).filePath(QString::fromLatin1(e.file));
            o.put(dir.file(sub), QString::fromLatin1(e.file));
            // Snapshot of every file in the folder, to compare after the failure.
            const QMap<QString, QByteArray> before = dir.content(sub);
            dialogs.answerFileName(path);
            // Yes answers the question whether to replace the file.
            dialogs.answer(Answer::Yes);
            {
                std::optional<FileSizeLimit> full;
                if (o.fullDisk) {
                    ASSERT_TRUE(full.emplace(1024).active());
                }
                // The size limit lasts only inside these braces, so the checks below read the
                // folder without it.
                e.start();
            }
            const QList<ShownBox> boxes = dialogs.take();
            // The first box is not examined; the second must be the replace question and the third
            // the error.
            ASSERT_EQ(boxes.size(), 3);
            EXPECT_EQ(boxes[1].kind, Box::Confirm) << "to replace the file";
            EXPECT_EQ(boxes[2].kind, Box::Error) << "and no success";
            EXPECT_TRUE(boxes[2].text.startsWith(QStringLiteral("Не удалось записать")))
                << boxes[2].text.toStdString();
            // The error names the obstacle's cause after the closing quote and colon.
            EXPECT_TRUE(boxes[2].text.endsWith(QStringLiteral("»: ") + QString::fromUtf8(o.cause)))
                << boxes[2].text.toStdString();
            // Nothing is opened through the shell after a failure.
            EXPECT_TRUE(shell.calls.isEmpty());
            // Write access is given back so the folder can be read and removed even after the
            // read-only case.
            QFile::setPermissions(dir.file(sub),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QMap<QString, QByteArray> after = dir.content(sub);
            // When the folder is writable, the HTML report's picture is written even though the
            // report itself is not, so it is left out of the comparison.
            if (e.picture && o.folderWritable)
                after.remove(QString::fromLatin1(e.picture)); // it was written, the report not
            EXPECT_EQ(after, before);
        }
}
