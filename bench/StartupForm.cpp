// The main window's designed form alone, built from its .ui file with none of the program behind
// it (no data files, no notes database, no handlers), shown and painted like the program's: what
// the window itself costs at start-up.
#include "FirstPaint.h"
#include "ui_Unit1.h"

#include <QFont>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 8));
    QMainWindow window;
    Ui::TForm1 form;
    form.setupUi(&window);
    ExitAfterFirstPaint exit(window);
    window.show();
    return QApplication::exec();
}
