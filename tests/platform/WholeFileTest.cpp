/*
 * Checks writeFileWhole, which replaces a file's content in one step. Written through a symbolic
 * link, it replaces the link's target and keeps that target's mode. The link stays a link, and
 * another writer's temporary file is left untouched. Empty bytes still make an empty file. A
 * failed write throws InOutError, whose message is the given prefix, the native path in guillemets
 * and a cause in Russian, and it leaves the folder as it was.
 */
#include "platform/WholeFile.h"

#include "platform/Errors.h"

#include "FileSizeLimit.h"
#include "TempFolder.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace luneta;
using namespace luneta::test;

TEST(WholeFile, ReplacesTheFileThatWasThereKeepingItsPermissionsAndLinks) {
    TempFolder dir;
    dir.write("report.csv", "the report of last month");
    // The check below reads this mode back, so whether it was kept is visible.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.file("report.csv")), 0640), 0);
    // Another copy of the program is writing the same file under the first temporary name.
    dir.write("report.csv.0.tmp", "half a report");
    ASSERT_TRUE(QFile::link(dir.file("report.csv"), dir.file("link.csv")));

    writeFileWhole(dir.file("link.csv"), "this month");
    EXPECT_EQ(dir.content(), (QMap<QString, QByteArray>{{"report.csv", "this month"},
                                                        {"report.csv.0.tmp", "half a report"},
                                                        {"link.csv", "this month"}}));
    EXPECT_TRUE(QFileInfo(dir.file("link.csv")).isSymLink()) << "the link stays a link";
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.file("report.csv")), &st), 0);
    // 07777 keeps the permission bits of st_mode and drops its file type bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    writeFileWhole(dir.file("new.csv"), QByteArray());
    EXPECT_TRUE(dir.exists("new.csv"));
    EXPECT_EQ(dir.read("new.csv"), QByteArray());
}

TEST(WholeFile, AFailedWriteChangesNothingAndNamesTheCauseInRussian) {
    // 20000 bytes, well above the 4096-byte limit of the full-disk case.
    const QByteArray bytes(20000, 'x');
    struct Case {
        const char* name;
        const char* file;
        std::function<void(const TempFolder&)> obstacle;
        bool fullDisk;
        const char* cause;
    };
    std::vector<Case> cases = {
        {"a full disk", "out.csv", nullptr, true, "файл больше допустимого размера"},
        {"a missing folder", "no such folder/out.csv", nullptr, false, "файл или папка не найдены"},
        {"a folder where the file goes", "folder.csv",
         [](const TempFolder& dir) { ASSERT_TRUE(QDir(dir.path()).mkdir("folder.csv")); }, false,
         "на месте файла находится папка"},
    };
    if (geteuid() != 0) { // the super-user writes anywhere
        cases.push_back({"a read-only folder", "out.csv",
                         [](const TempFolder& dir) {
                             // The folder stays readable, but no file can be made in it.
                             QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
                         },
                         false, "нет прав доступа"});
        cases.push_back({"a read-only file", "out.csv",
                         [](const TempFolder& dir) {
                             // Here the folder is writable and only the old file is read-only, and
                             // the write still has to fail.
                             QFile::setPermissions(dir.file("out.csv"), QFile::ReadOwner);
                         },
                         false, "нет прав доступа"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        dir.write("out.csv", "the file that was there");
        if (c.obstacle)
            c.obstacle(dir);
        // Taken after the obstacle is set up, so the comparison sees only what the write changed.
        const QMap<QString, QByteArray> before = dir.content();
        const QString path = dir.file(c.file);
        try {
            std::optional<FileSizeLimit> full;
            if (c.fullDisk) {
                // The limit holds only while the optional lives, which ends with the try block.
                // The case stops if the limit cannot be set.
                ASSERT_TRUE(full.emplace(4096).active());
            }
            writeFileWhole(path, bytes, QStringLiteral("Не удалось записать отчёт в файл"));
            ADD_FAILURE() << "the write did not fail";
        } catch (const InOutError& e) {
            EXPECT_EQ(e.message(), "Не удалось записать отчёт в файл «" +
                                       QDir::toNativeSeparators(path) + "»: " + c.cause);
        }
        // Permissions are restored so that content() can read the folder again.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(dir.content(), before) << "no temporary file is left";
    }
}
