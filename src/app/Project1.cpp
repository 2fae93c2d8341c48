#include "app/Program.h"
#include "platform/DirectPicturesStyle.h"
#include "platform/HeapPages.h"

#include <QApplication>
#include <QFont>

int main(int argc, char* argv[]) {
    luneta::useLargeHeapPages();
    QApplication app(argc, argv);
    QApplication::setStyle(new luneta::DirectPicturesStyle);
    // Ties the windows to the menu entry, for their icon and name in the desktop's task list.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.luneta"));
    QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 8));
    // The data files live in the folder the program was started in, for the whole run.
    luneta::Program program;
    program.show();
    return QApplication::exec();
}
