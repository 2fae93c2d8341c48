#include "app/Program.h"
#include "platform/HeapPages.h"
#include "platform/SingleCopy.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QMessageBox>

int main(int argc, char* argv[]) {
    // Before anything allocates much. It sets malloc's reserve, mapping and give-back limits for
    // the whole process, Qt's and SQLite's allocations included (see HeapPages.h).
    luneta::useLargeHeapPages();
    QApplication app(argc, argv);
    // Ties the windows to the menu entry, for their icon and name in the desktop's task list.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.luneta"));
    QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 8));
    // The data files live in the folder the program was started in, for the whole run; one
    // running copy edits them.
    luneta::SingleCopy single(QDir::currentPath());
    const luneta::SingleCopy::Claim claim = single.claim();
    if (claim == luneta::SingleCopy::Claim::CameForward) {
        QMessageBox::information(nullptr, QStringLiteral("Luneta"),
                                 luneta::SingleCopy::alreadyOpenText());
        return 0;
    }
    luneta::Program program;
    if (claim == luneta::SingleCopy::Claim::ReadOnly)
        program.openReadOnly(single.readOnlyReason());
    QObject::connect(&single, &luneta::SingleCopy::comeForwardAsked, &app,
                     [&program] { program.bringForward(); });
    program.show();
    return QApplication::exec();
}
