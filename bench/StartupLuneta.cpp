// The program's start-up, ending once the main window is shown and its start-up steps
// (the load of the data files) have run.
#include "app/Program.h"

#include <QApplication>
#include <QFont>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 8));
    luneta::Program program;
    program.show();
    // Queued behind the start-up steps, which the first show posts.
    QTimer::singleShot(0, &app, &QApplication::quit);
    return QApplication::exec();
}
