// A minimal Qt main window with a table, shown, painted and ended the same way.
#include "FirstPaint.h"

#include <QFont>
#include <QMainWindow>
#include <QTableWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 8));
    QMainWindow window;
    auto* table = new QTableWidget(2, 5, &window);
    window.setCentralWidget(table);
    window.resize(637, 480);
    ExitAfterFirstPaint exit(window);
    window.show();
    return QApplication::exec();
}
