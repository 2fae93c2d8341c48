#include "app/Program.h"

#include "TempFolder.h"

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
