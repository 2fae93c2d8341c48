#include "app/Unit1.h"
#include "platform/Clock.h"
#include "platform/QtDialogs.h"
#include "platform/QtShell.h"
#include "results/Unit2.h"
#include "store/DataFiles.h"
#include "store/Store.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>

using namespace luneta;

namespace {

void centre(QWidget& window) {
    const QRect screen = window.screen()->availableGeometry();
    window.move(screen.center() - window.rect().center());
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 8));
    QTranslator qtRussian;
    if (qtRussian.load(QStringLiteral("qtbase_ru"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtRussian);

    // The data files live in the folder the program was started in, for the whole run.
    Store store;
    DataFiles files(QDir::currentPath());
    QtDialogs dialogs;
    SystemClock clock;
    QtShell shell(
        QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("luneta-help.html")));

    TForm2 form2;
    TForm1 form1(store, files, form2, dialogs, clock, shell);
    dialogs.setParentWindow(&form1);
    centre(form2);
    QObject::connect(&form1, &TForm1::closed, &app, &QApplication::quit, Qt::QueuedConnection);
    centre(form1);
    form1.show();
    return app.exec();
}
