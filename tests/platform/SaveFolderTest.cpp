/*
 * Checks SaveFolder, which gives a file dialog its starting path. It joins the suggested name to
 * the last remembered folder, or else to the documents folder, or to the home folder when neither
 * exists. remember stores that folder in the settings file in the data folder, where a new
 * instance reads it back. Also checks safeFileName and savedFileOwner.
 */
#include "platform/SaveFolder.h"

#include "TempFolder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace luneta;
using namespace luneta::test;

TEST(SaveFolder, OpensInTheDocumentsFirstAndWhereSheLastSavedAfterThat) {
    TempFolder data, documents, reports;
    const SaveFolder folder(data.path(), documents.path());
    EXPECT_EQ(folder.startPath(QStringLiteral("Мария.csv")), documents.file("Мария.csv"));

    // Only the folder of the remembered path counts; the next suggested name takes the place of
    // its file name.
    folder.remember(reports.file("отчёт.html"));
    EXPECT_EQ(folder.startPath(QStringLiteral("Мария.pdf")), reports.file("Мария.pdf"));
    // The next run finds it in the settings file, beside the windows' placement.
    const SaveFolder nextRun(data.path(), documents.path());
    EXPECT_EQ(nextRun.startPath(QStringLiteral("Мария.pdf")), reports.file("Мария.pdf"));
    EXPECT_TRUE(data.exists("luneta.ini"));
    EXPECT_EQ(data.file("luneta.ini"), settingsFile(data.path()));
}

TEST(SaveFolder, AFolderSinceRemovedIsPassedOver) {
    TempFolder data, documents;
    QDir(data.path()).mkdir(QStringLiteral("gone"));
    const SaveFolder folder(data.path(), documents.path());
    folder.remember(data.file("gone/report.html"));
    ASSERT_EQ(folder.startPath(QStringLiteral("a.csv")), data.file("gone/a.csv"));
    QDir(data.path()).rmdir(QStringLiteral("gone"));
    EXPECT_EQ(folder.startPath(QStringLiteral("a.csv")), documents.file("a.csv"));

    // No documents folder: the home folder.
    const SaveFolder withoutDocuments(data.path(), data.file("no documents"));
    EXPECT_EQ(withoutDocuments.startPath(QStringLiteral("a.csv")),
              QDir(QDir::homePath()).filePath(QStringLiteral("a.csv")));
}

TEST(SaveFolder, NamesAreMadeFitForFiles) {
    const struct {
        const char* text;
        const char* name;
    } cases[] = {
        {"Мария Ивановна", "Мария Ивановна"},
        {"Мама/Папа", "Мама_Папа"},
        {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
        {"строка\tс\nпереводом", "строка_с_переводом"},
        {"  .скрытый. ", "скрытый"},
        {"v1.2", "v1.2"},
        {" ... ", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(safeFileName(QString::fromUtf8(c.text)), QString::fromUtf8(c.name)) << c.text;
}

// For the profile "default" the owner is the display name made fit for files, or "default" when
// that comes out empty. Any other profile gives its own name.
TEST(SaveFolder, FilesOfTheDefaultProfileCarryHerName) {
    const struct {
        const char* profile;
        const char* display;
        const char* owner;
    } cases[] = {
        {"default", "Мария", "Мария"}, {"default", "Маша/Мария", "Маша_Мария"},
        {"default", "", "default"},    {"default", " .. ", "default"},
        {"Катя", "Екатерина", "Катя"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(savedFileOwner(QString::fromUtf8(c.profile), QString::fromUtf8(c.display)),
                  QString::fromUtf8(c.owner))
            << c.profile << " / " << c.display;
}
