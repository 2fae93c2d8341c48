#pragma once

#include "app/Unit1.h"
#include "extras/ExtrasDatabase.h"
#include "platform/Clock.h"
#include "platform/QtDialogs.h"
#include "platform/QtShell.h"
#include "platform/SaveFolder.h"
#include "platform/WindowPlacement.h"
#include "results/Unit2.h"
#include "store/DataFiles.h"
#include "store/Store.h"

#include <QTranslator>

namespace luneta {

// The help page: beside the program in a build folder, in the program's data folder once
// installed.
QString helpPagePath(const QString& programFolder);

// Everything the running program is made of, in the order it is created: the Russian
// translation of Qt's own buttons, the store over the data files and the day extras of the
// start folder, the two windows. Needs a QApplication.
class Program {
public:
    Program();
    // Shows the main window; its start-up steps follow from the event loop.
    void show();
    // Another copy started on the same folder: the main window comes forward, from the tray too.
    void bringForward();
    // Another copy has the data folder and cannot be reached, or the folder cannot be locked:
    // this one shows, saves nothing and tells `reason` when asked to save.
    void openReadOnly(const QString& reason);
    TForm1& mainWindow() { return m_form1; }

private:
    QTranslator m_qtRussian;
    Store m_store;
    DataFiles m_files;
    ExtrasDatabase m_extras;
    QtDialogs m_dialogs;
    SystemClock m_clock;
    QtShell m_shell;
    TForm2 m_form2;
    TForm1 m_form1;
    WindowPlacement m_placement;
    SaveFolder m_saveFolder;
};

} // namespace luneta
