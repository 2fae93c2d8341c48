#pragma once

#include <QHash>
#include <QMainWindow>
#include <QTimer>

class QFrame;

namespace Ui {
class TForm1;
class GBOptions;
class Pprofil;
class Premaind;
class Psave;
class About;
class Pedit;
} // namespace Ui

namespace luneta {

class Clock;
class DataFiles;
class Dialogs;
class Shell;
class Store;
class TForm2;
class TrayIcon;

// The main window. Its controls are the working copy of the shown profile; the handlers keep
// the names of the components and events they belong to. Handlers are defined in one file per
// panel; this file's part is the shell: start-up, menu, overlay panels, data files, close.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    TForm1(Store& store, DataFiles& files, TForm2& form2, Dialogs& dialogs, const Clock& clock,
           Shell& shell, QWidget* parent = nullptr);
    ~TForm1() override;

    static const QString kWebPage;

    // Start-up: lays out the window and loads the data files. Runs once.
    void FormActivate();
    // The load of the data files (the hidden button Button12).
    void Button12Click();
    // "Сохранить данные".
    void N3Click();
    // The close question; returns whether the window may close. A failed save keeps it open.
    bool FormCloseQuery();
    void ResetInputs();
    // Switches the reminder timer and the tray image by CheckBox1.
    void SwitchReminder();

    void N1Click();
    void N5Click();
    void A1Click();
    void Button8Click();
    void WebPageClick();

    void N4Click();
    void Button13Click();
    void N8Click();
    void Button6Click();
    void N11Click();
    void BitBtn5Click();
    void N2Click();
    void Button5Click();
    void SG1DblClick();
    void Button14Click();

    Ui::TForm1* ui;
    Ui::GBOptions* uiOptions;
    Ui::Pprofil* uiProfile;
    Ui::Premaind* uiReminder;
    Ui::Psave* uiReport;
    Ui::About* uiAbout;
    Ui::Pedit* uiEdit;

    // The overlay panels.
    QFrame* GBOptions;
    QFrame* Pprofil;
    QFrame* Premaind;
    QFrame* Psave;
    QFrame* About;
    QFrame* Pedit;

    TrayIcon* CTI;
    QTimer Timer1;

signals:
    // The window has closed: the program ends.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Handler = void (TForm1::*)();

    void openPanel(QFrame* panel);
    void closePanel(QFrame* panel);
    void setMenusEnabled(bool enabled);
    void fillControls();
    QFrame* addPanel(const std::function<void(QFrame*)>& setup);
    // Runs a handler under the general error handler.
    void run(Handler handler);
    template <typename Signal>
    void on(const typename QtPrivate::FunctionPointer<Signal>::Object* sender, Signal signal,
            Handler handler) {
        connect(sender, signal, this, [this, handler] { run(handler); });
    }
    void onClick(QWidget* widget, Handler handler);

    Store& m_store;
    DataFiles& m_files;
    TForm2& m_form2;
    Dialogs& m_dialogs;
    const Clock& m_clock;
    Shell& m_shell;
    QHash<QObject*, Handler> m_clickHandlers;
    bool m_activated = false;
};

} // namespace luneta
