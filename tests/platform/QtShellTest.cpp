/*
 * Checks how QtShell shows its help page. It first hands the page's file URL to the opener it was
 * given. Only when that opener returns false does it show the page in a text browser window of its
 * own, which it keeps and shows again on the next call. A missing page throws InOutError and makes
 * no window.
 */
#include "platform/QtShell.h"
#include "platform/Errors.h"

#include "TempFolder.h"

#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

using namespace luneta;
using namespace luneta::test;

namespace {

const QByteArray kHelp = "<html><head><meta charset=\"utf-8\"><title>Luneta — справка</title>"
                         "</head><body><h1>Первый запуск</h1></body></html>";

} // namespace

TEST(QtShell, HelpTheDesktopOpensShowsNoWindowOfItsOwn) {
    TempFolder dir;
    dir.write("help.html", kHelp);
    QList<QUrl> asked;
    // The opener notes each URL and reports success, as a desktop that opened the page would.
    QtShell shell(dir.file("help.html"), [&](const QUrl& url) {
        asked << url;
        return true;
    });
    shell.openHelp();
    EXPECT_EQ(asked, QList<QUrl>{QUrl::fromLocalFile(dir.file("help.html"))});
    EXPECT_EQ(shell.helpWindow(), nullptr);
}

TEST(QtShell, HelpTheDesktopCannotOpenShowsInAWindowOfTheProgram) {
    TempFolder dir;
    dir.write("help.html", kHelp);
    QtShell shell(dir.file("help.html"), [](const QUrl&) { return false; });
    shell.openHelp();
    QTextBrowser* window = shell.helpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Luneta — справка"));
    EXPECT_TRUE(window->toPlainText().contains(QStringLiteral("Первый запуск")));

    // Asked again after closing it: the same window comes back.
    window->close();
    shell.openHelp();
    // The shell keeps the window it made and shows that same one again.
    EXPECT_EQ(shell.helpWindow(), window);
    EXPECT_TRUE(window->isVisible());
}

TEST(QtShell, AMissingHelpPageIsReported) {
    TempFolder dir;
    QtShell shell(dir.file("help.html"), [](const QUrl&) { return false; });
    try {
        shell.openHelp();
        ADD_FAILURE() << "no error";
    } catch (const InOutError& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Не удалось открыть справку")))
            << error.message().toStdString();
    }
    EXPECT_EQ(shell.helpWindow(), nullptr);
}
