#pragma once

#include "backup/DailyCopies.h"
#include "calendar/CalendarWindow.h"
#include "diary/Diary.h"
#include "diary/DiaryUndo.h"
#include "reminder/ReminderRule.h"
#include "store/FolderChanges.h"

#include <QHash>
#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <optional>

#include "results/Unit2.h"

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
class ExtrasDatabase;
class Dialogs;
class Shell;
class Store;
class TrayIcon;
struct CyclePeriod;
struct ReportCycle;
struct ShownExtras;
struct ObservationControls;

// The main window. The shown profile's diary is its Diary, which the diary grid and the list of
// start dates show; its settings are the controls. The handlers keep the names of the components
// and events they belong to. Handlers are defined in one file per panel; this file's part is the
// shell: start-up, menu, overlay panels, data files, close.
class TForm1 : public QMainWindow, public ResultsSource, public CalendarSource {
    Q_OBJECT
public:
    TForm1(Store& store, DataFiles& files, ExtrasDatabase& extras, TForm2& form2, Dialogs& dialogs,
           const Clock& clock, Shell& shell, QWidget* parent = nullptr);
    ~TForm1() override;

    static const QString kWebPage;

    // Start-up: lays out the window and loads the data files. Runs once.
    void FormActivate();
    // The load of the data files (the hidden button Button12).
    void Button12Click();
    // "Просмотреть результаты": prepares the results and shows them.
    void BitBtn2Click();
    // "Календарь": her month at a glance, open beside the main window and following it.
    void CalendarClick();
    // A past or present day chosen in the calendar: the edit panel of its row, or the entry
    // panel set to it.
    void CalendarDayChosen(QDate date);
    CalendarWindow* calendar() const { return m_calendar; }
    CalendarInput calendarInput() const override;
    // "Сохранить данные".
    void N3Click();
    // Another running copy has this data folder: nothing is saved, and every save says `reason`.
    void setReadOnly(const QString& reason);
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
    void N11Click();
    void BitBtn5Click();
    // "Отмена": closes the reminder panel with the settings it opened with.
    void ReminderCancelClick();
    // "Отчёт для врача (PDF)…": the chosen cycles in a PDF for a consultation.
    void DoctorReportClick();
    // Report panel.
    void N2Click();
    void Button4Click();
    void Button5Click();
    // Exchange files: the shown profile's diary to and from CSV.
    void ExportCsvClick();
    void ImportCsvClick();
    // "Резервные копии…": the list of copies, a restore, a copy in a file.
    void BackupsClick();
    // After a save: the day's copy of the data, if not made yet.
    void keepDailyCopy();
    // "Отменить: …" (Ctrl+Z): the diary as it was before the last clearing, row deletion or
    // import, until the next save or load.
    void UndoLastClick();
    void RedoLastClick();

    // Settings panel. Key handlers take the typed character's Windows-1251 code and set it to
    // 0 to discard the character.
    void N8Click();
    void Button6Click();
    void Button1Click();
    void Button2Click();
    void MaskTimeExit();
    void LEnameKeyPress(int& key);
    void MaskTimeKeyPress(int& key);
    void ElongKeyPress(int& key);
    // The cycle day of the date in DateL by the settings of the moment.
    QString CalcCycleDay();
    // "Пересчитать дни цикла": the diary's cycle days by the start dates of the moment.
    void RecountCycleDaysClick();
    // The cycle length of the settings; a length below 1 is refused with a warning.
    int cycleLength() const override;
    // The shown profile's diary, as the window works on it until the next save.
    Diary& shownDiary() { return m_diary; }
    QString diaryDate(int row) const override;
    QList<DiaryEntry> diary() const override;
    ObservationsByDate observations() const override;
    QList<QDate> startDays() const override;
    QDate today() const override;

    // Entry panel and the missed-day lookup.
    void BitBtn1Click();
    // The add; returns whether a row was added or rewritten.
    bool addMeasurement();
    void clearDayInputs();
    // Asks to recount the rows whose cycle day the rule now counts differently; `asked` when the
    // user asked for it from the menu, so that "nothing to do" and unusable settings are said.
    void offerCycleDayRecount(bool asked);
    // Today's cycle day and the expected next period, in the line under the diary.
    void showNextPeriod();
    // The open calendar reads the diary and the settings again.
    void refreshCalendar();
    void MaskTemprichaExit();
    void DopInfoExit();
    void MaskTemprichaKeyPress(int& key);
    void DopInfoKeyPress(int& key);
    void BitBtn4Click();
    void BitBtn3Click();
    void Button3Click();
    void LEdayKeyPress(int& key);
    // Enter in a control of her observations adds, as in the note.
    void ObservationKeyPress(int& key);

    // Edit panel.
    void SG1DblClick();
    void Button7Click();
    void Button14Click();
    void MaskEdit2Exit();
    void Edit1Exit();
    void MaskEdit1Exit();
    void Edit2Exit();
    void Edit1KeyPress(int& key);
    void MaskEdit2KeyPress(int& key);
    void MaskEdit1KeyPress(int& key);
    void Edit2KeyPress(int& key);
    void EditObservationKeyPress(int& key);

    // Profile panel.
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void LEnew_profKeyPress(int& key);

    // Reminder panel, timer and tray icon.
    void TremaindExit();
    void TremaindKeyPress(int& key);
    void Timer1Timer();
    void CTIDblClick();

    // The form of a panel most runs never open: built, wired and centred in its frame the
    // first time the panel opens or one of its controls is reached, not at start-up.
    template <typename Form> class PanelForm {
    public:
        explicit PanelForm(std::function<void(Form&)> build) : m_build(std::move(build)) {}
        ~PanelForm() { delete m_form; }
        PanelForm(const PanelForm&) = delete;
        PanelForm& operator=(const PanelForm&) = delete;
        Form* operator->() { return &built(); }
        Form& operator*() { return built(); }
        void build() { built(); }
        bool isBuilt() const { return m_form != nullptr; }

    private:
        Form& built() {
            if (!m_form) {
                m_form = new Form;
                m_build(*m_form);
            }
            return *m_form;
        }

        std::function<void(Form&)> m_build;
        Form* m_form = nullptr;
    };

    Ui::TForm1* ui;
    Ui::GBOptions* uiOptions;
    PanelForm<Ui::Pprofil> uiProfile{[this](Ui::Pprofil& form) { buildProfilePanel(form); }};
    Ui::Premaind* uiReminder;
    PanelForm<Ui::Psave> uiReport{[this](Ui::Psave& form) { buildReportPanel(form); }};
    PanelForm<Ui::About> uiAbout{[this](Ui::About& form) { buildAboutPanel(form); }};
    PanelForm<Ui::Pedit> uiEdit{[this](Ui::Pedit& form) { buildEditPanel(form); }};

    // The overlay panels.
    QFrame* GBOptions;
    QFrame* Pprofil;
    QFrame* Premaind;
    QFrame* Psave;
    QFrame* About;
    QFrame* Pedit;

    TrayIcon* CTI;
    QTimer Timer1;
    QAction* UndoLast;
    QAction* RedoLast;

signals:
    // The window has closed: the program ends.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Handler = void (TForm1::*)();
    using KeyHandler = void (TForm1::*)(int& key);
    struct FieldEvents {
        Handler exit = nullptr;
        KeyHandler keyPress = nullptr;
    };

    void openPanel(QFrame* panel);
    void closePanel(QFrame* panel);
    void setMenusEnabled(bool enabled);
    void fillControls();
    // The first step of the save: the settings and the diary into the shown profile's record.
    void storeWorkingCopy();
    // The diary's notes and marks, for the profile whose record the working copy is stored in.
    ShownExtras workingExtras() const;
    // The data files and the day extras, with the shown profile's working copy of extras.
    // Returns what the save has to tell although the data files were saved; empty otherwise.
    QString saveFiles();
    // Before a command that saves and before it changes anything: refuses in a read-only window,
    // and asks what to do when another program has replaced the data files since this one read
    // or wrote them. Throws Cancelled when the command is not to go on.
    void checkDataFilesAreOurs();
    // Keeps the files another program has brought as a copy, once for each version of them;
    // returns the copy's name.
    QString keepOtherVersion();
    // "Сохранить поверх": the save goes on over the other version kept as the copy `kept`.
    void saveOver(const QString& kept);
    // Keeps the working copy as a copy of its own, then loads the files as they are now.
    void keepUnsavedAndLoad();
    // The files as the last load or save read or wrote them are this program's.
    void rememberOwnFiles();
    // Where the copy `name` lies, for a message.
    QString shownCopy(const QString& name) const;
    // Names the step of the diary's history the running command makes, where the change itself
    // would not say it as well.
    void nameUndoStep(const QString& what);
    // A load: the history starts anew, and the running command makes no step of it.
    void dropUndo();
    void showUndoState();
    // Undoes or redoes a step of the history, unless a panel is open.
    void goThroughHistory(void (DiaryUndo::*step)(Diary&));
    // The timer and the tray image as the reminder's state calls for.
    void showReminderState();
    QFrame* addPanel(const std::function<void(QFrame*)>& setup);
    // The rarely used panels' forms into their frames, with their handlers.
    void buildProfilePanel(Ui::Pprofil& form);
    void buildReportPanel(Ui::Psave& form);
    void buildAboutPanel(Ui::About& form);
    void buildEditPanel(Ui::Pedit& form);
    // An overlay panel in the middle of the work area.
    void centre(QFrame* panel);
    // The designed layout, with what the window grows by given to the diary grid, and what it
    // lacks taken from the grid and then from the banner.
    void layOutWork();
    // Runs a handler under the general error handler.
    void run(Handler handler);
    template <typename Signal>
    void on(const typename QtPrivate::FunctionPointer<Signal>::Object* sender, Signal signal,
            Handler handler) {
        connect(sender, signal, this, [this, handler] { run(handler); });
    }
    void onClick(QWidget* widget, Handler handler);
    // Connects a field's "on leaving" and "on each typed character" handlers.
    void onField(QWidget* field, Handler exit, KeyHandler keyPress);
    bool fieldEvent(QObject* field, QEvent* event);
    void connectFields();
    // Shows the fault, if any, as a warning and puts the focus back into the field.
    bool refuse(QWidget* field, const QString& fault);
    // The Enter step: the focus to the next field, its whole text selected.
    static void stepTo(QWidget* next);
    // The first and last date of a prepared cycle.
    CyclePeriod cyclePeriod(int cycle) const;
    // A prepared cycle's days with the texts of the diary.
    ReportCycle reportCycle(int cycle) const;
    // The cycle length of the settings; 0 when they hold none it can count with.
    int countableCycleLength() const;
    // Keeps the settings panel's list of start dates showing the diary's.
    void listStartDates();
    // Adds `date` to the start dates as the settings panel does, or says why it cannot.
    void addStartDate(const QString& date);
    // Her observations in the entry panel and the edit panel.
    ObservationControls entryObservations() const;
    ObservationControls editObservations();
    // The entry panel shows what she has recorded for its date, to amend it.
    void showEntryObservations();
    // Warns of a date the entry panel cannot take, the future or before the earliest one.
    bool refuseEntryDate(QDate date);
    // The add of the entry panel with no temperature: her observations of the day alone.
    bool addObservations(QDate date, const DayObservations& observations);
    // Offers `date` as a start date when she has just recorded bleeding there (not spotting)
    // after days without.
    void offerStartDate(QDate date, const DayObservations& before, const DayObservations& after);

    Store& m_store;
    DataFiles& m_files;
    ExtrasDatabase& m_extras;
    TForm2& m_form2;
    Dialogs& m_dialogs;
    const Clock& m_clock;
    Shell& m_shell;
    Diary m_diary;
    QHash<QObject*, Handler> m_clickHandlers;
    QHash<QObject*, FieldEvents> m_fields;
    bool m_activated = false;
    QSize m_designedWork;
    QHash<QWidget*, QRect> m_designed;
    QList<QFrame*> m_panels;
    // Builds the form of a panel that is not built yet, before it opens.
    QHash<QFrame*, std::function<void()>> m_buildBeforeOpening;
    // A field's "on leaving" check is running.
    bool m_checkingField = false;
    Reminder m_reminder;
    // The reminder panel's controls as it opened, for its Cancel.
    struct ReminderControls {
        QString time;
        bool on = false;
        bool message = false;
        bool beep = false;
    } m_reminderBeforePanel;
    DailyCopies m_dailyCopies;
    DiaryUndo m_undo;
    // Of the command running: how deep its handlers call one another, whether it is to make a
    // step of the history, and the step's name when it gives one.
    int m_commandDepth = 0;
    bool m_makesStep = false;
    QString m_stepName;
    FolderChanges m_folderChanges;
    // The last version of the files another program brought that was kept, and its copy.
    std::optional<FolderChanges> m_otherVersion;
    QString m_otherVersionCopy;
    QString m_readOnly;
    CalendarWindow* m_calendar = nullptr; // built when first opened
};

} // namespace luneta
