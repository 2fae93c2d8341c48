/*
 * Runs the real file dialogs of QtDialogs with a SaveFolder attached and checks where they open.
 * Before each blocking call a zero-delay timer is set. Inside the dialog's loop it records the
 * folder and the preselected file, then accepts the given path or rejects. The first dialog opens
 * in the documents folder. After an accepted path, later save and open dialogs start in that
 * path's folder, and a cancelled dialog changes nothing.
 */
#include "platform/QtDialogs.h"
#include "platform/SaveFolder.h"

#include "TempFolder.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

using namespace luneta;
using namespace luneta::test;

namespace {

// What a dialog showed on opening: its folder and its first preselected file.
struct Shown {
    QString folder;
    QString file;
};

// Asks for a file through a real save dialog; notes where it opened and answers with `answer`,
// or cancels when that is empty.
QString saveThroughDialog(QtDialogs& dialogs, const QString& suggested, const QString& answer,
                          Shown& shown) {
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // value(0) yields an empty string when nothing is preselected.
        shown = {dialog->directory().absolutePath(), dialog->selectedFiles().value(0)};
        if (answer.isEmpty())
            return dialog->reject();
        dialog->selectFile(answer);
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides it
    });
    return dialogs.saveFileName(QStringLiteral("Сохранить"), suggested,
                                QStringLiteral("CSV (*.csv)"));
}

} // namespace

TEST(SaveDialog, OpensInTheDocumentsThenWhereSheSavedLast) {
    TempFolder data, documents, reports;
    const SaveFolder folder(data.path(), documents.path());
    QtDialogs dialogs;
    dialogs.setSaveFolder(&folder);
    Shown shown;

    EXPECT_EQ(
        saveThroughDialog(dialogs, QStringLiteral("Мария.csv"), reports.file("мой.csv"), shown),
        reports.file("мой.csv"));
    EXPECT_EQ(shown.folder, documents.path()) << "not the hidden data folder";
    EXPECT_EQ(shown.file, documents.file("Мария.csv"));

    // A cancelled dialog leaves the folder as it was.
    EXPECT_EQ(saveThroughDialog(dialogs, QStringLiteral("Мария.pdf"), QString(), shown), QString());
    // The earlier accepted save in reports moved the start there, so the suggested name is joined
    // to that folder.
    EXPECT_EQ(shown.file, reports.file("Мария.pdf"));

    saveThroughDialog(dialogs, QStringLiteral("Мария.pdf"), QString(), shown);
    // A second opening after the cancel still starts in reports.
    EXPECT_EQ(shown.folder, reports.path());
}

TEST(SaveDialog, AnOpenDialogStartsThereTooAndRemembersItsFolder) {
    TempFolder data, documents, reports;
    reports.write("копия.zip", "PK");
    const SaveFolder folder(data.path(), documents.path());
    QtDialogs dialogs;
    dialogs.setSaveFolder(&folder);
    const auto open = [&](const QString& answer) {
        QString opened;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            opened = dialog->directory().absolutePath();
            if (answer.isEmpty())
                return dialog->reject();
            dialog->selectFile(answer);
            static_cast<QDialog*>(dialog)->accept();
        });
        dialogs.openFileName(QStringLiteral("Открыть"), QStringLiteral("ZIP (*.zip)"));
        return opened;
    };
    EXPECT_EQ(open(reports.file("копия.zip")), documents.path()) << "not the hidden data folder";
    // The first open dialog started in the documents, and the file accepted there moved the next
    // start to reports.
    EXPECT_EQ(open(QString()), reports.path());
}
