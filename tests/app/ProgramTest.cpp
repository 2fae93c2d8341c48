#include "app/Program.h"

#include "platform/TrayIcon.h"

#include "TempFolder.h"

#include <QApplication>

using namespace luneta;
using namespace luneta::test;

// An installed program finds the help page in its data folder; a program built in a folder
// finds the copy beside it first.
TEST(ProgramTest, HelpPageOfAnInstalledProgramAndOfABuild) {
    TempFolder prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("share/luneta")));
    prefix.write(QStringLiteral("share/luneta/luneta-help.html"), "<html></html>");
    EXPECT_EQ(helpPagePath(prefix.file(QStringLiteral("bin"))),
              prefix.file(QStringLiteral("share/luneta/luneta-help.html")));

    prefix.write(QStringLiteral("bin/luneta-help.html"), "<html></html>");
    EXPECT_EQ(helpPagePath(prefix.file(QStringLiteral("bin"))),
              prefix.file(QStringLiteral("bin/luneta-help.html")));
}

// A second start on the folder brings the window back the way the tray icon does, with the
// results window that went to the tray with it.
TEST(ProgramTest, ASecondStartBringsTheWindowsBackFromTheTray) {
    TempFolder folder;
    struct Back {
        QString folder = QDir::currentPath();
        ~Back() { QDir::setCurrent(folder); }
    } back;
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    Program program;
    TForm1& form = program.mainWindow();
    TForm2* results = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<TForm2*>(window))
            results = found;
    ASSERT_NE(results, nullptr);
    form.show();
    results->show();
    form.setWindowState(Qt::WindowMinimized);
    form.CTI->toTray();
    ASSERT_FALSE(form.isVisible());
    ASSERT_FALSE(results->isVisible());

    program.bringForward();

    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.isMinimized());
    EXPECT_TRUE(results->isVisible());
}
