// A minimal Qt main window with a table, shown and ended the same way.
#include <QApplication>
#include <QFont>
#include <QMainWindow>
#include <QTableWidget>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 8));
    QMainWindow window;
    auto* table = new QTableWidget(2, 5, &window);
    window.setCentralWidget(table);
    window.resize(637, 480);
    window.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return QApplication::exec();
}
