// The program's start-up, ending once the main window has been shown and painted.
#include "FirstPaint.h"
#include "app/Program.h"
#include "platform/HeapPages.h"

#include <QFont>

int main(int argc, char* argv[]) {
    luneta::useLargeHeapPages();
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 8));
    luneta::Program program;
    ExitAfterFirstPaint exit(program.mainWindow());
    program.show();
    return QApplication::exec();
}
