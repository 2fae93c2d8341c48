#include "app/Unit1.h"

#include "app/ObservationControls.h"
#include "backup/DailyCopies.h"
#include "backup/DataSet.h"
#include "extras/DiarySave.h"
#include "extras/ExtrasDatabase.h"
#include "platform/Artwork.h"
#include "platform/Clock.h"
#include "platform/Conversions.h"
#include "platform/Cp1251.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Fields.h"
#include "platform/Guard.h"
#include "platform/Shell.h"
#include "platform/TrayIcon.h"
#include "results/ResultsPreparation.h"
#include "results/Unit2.h"
#include "store/DataFiles.h"
#include "store/Store.h"

#include "ui_About.h"
#include "ui_GBOptions.h"
#include "ui_Pedit.h"
#include "ui_Pprofil.h"
#include "ui_Premaind.h"
#include "ui_Psave.h"
#include "ui_Unit1.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTemporaryDir>
#include <QTextDocument>

namespace luneta {

const QString TForm1::kWebPage = QStringLiteral("https://luneta.example.org/");

namespace {

const QString kCaption =
    QStringLiteral("Luneta - Vestoria: дневник измерения базальной температуры");
const QDate kInitialDate(2007, 9, 26);

// A text field takes Ctrl+Z and Ctrl+Shift+Z for itself, with or without typing of its own to
// take back; without it, the keys go to the window and undo or redo a change of the diary.
class FieldUndoFirst : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool undo = key->matches(QKeySequence::Undo);
        const bool redo = key->matches(QKeySequence::Redo) ||
                          key->keyCombination() == (Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        if (!undo && !redo)
            return false;
        bool own = true;
        if (const auto* text = qobject_cast<QPlainTextEdit*>(watched)) {
            own = undo ? text->document()->isUndoAvailable() : text->document()->isRedoAvailable();
        } else {
            const QLineEdit* field = qobject_cast<QLineEdit*>(watched);
            if (!field && qobject_cast<QAbstractSpinBox*>(watched))
                field = watched->findChild<QLineEdit*>();
            if (!field)
                return false;
            own = undo ? field->isUndoAvailable() : field->isRedoAvailable();
        }
        if (own)
            return false;
        key->ignore();
        return true;
    }
};

// The calendar pop-up names months and days in Russian whatever the system language is.
void setUpDatePicker(QDateEdit* edit, QDate date) {
    edit->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    edit->setMinimumDate(QDate(100, 1, 1));
    edit->setDate(date);
}

// Tab, Delete, the arrows, Home and End carry a text under X11 ("\t", "\x7f") but type nothing;
// they must reach the field untouched by its key handler. Enter and Backspace are typed
// characters of their own (codes 13 and 8).
bool typesACharacter(const QKeyEvent* event) {
    if (event->text().isEmpty())
        return false;
    const int key = event->key();
    return key < Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter ||
           key == Qt::Key_Backspace;
}

} // namespace

TForm1::TForm1(Store& store, DataFiles& files, ExtrasDatabase& extras, TForm2& form2,
               Dialogs& dialogs, const Clock& clock, Shell& shell, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                              Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      ui(new Ui::TForm1), uiOptions(new Ui::GBOptions), uiReminder(new Ui::Premaind),
      m_store(store), m_files(files), m_extras(extras), m_form2(form2), m_dialogs(dialogs),
      m_clock(clock), m_shell(shell), m_dailyCopies(files.folder()),
      m_folderChanges(files.folder(), DataSet::fileNames()) {
    ui->setupUi(this);
    m_designedWork = ui->centralwidget->size();
    for (QWidget* grown : {static_cast<QWidget*>(ui->Panel3), static_cast<QWidget*>(ui->Panel1),
                           static_cast<QWidget*>(ui->Panel2), static_cast<QWidget*>(ui->SG1),
                           static_cast<QWidget*>(ui->GroupBox2)})
        m_designed.insert(grown, grown->geometry());
    // The designed width is the least. A screen too short for the designed height (a small one,
    // or one scaled up) takes the height from the diary grid, down to its header and one row,
    // and then from the banner; everything she works with stays in view.
    ui->SG1->setMinimumHeight(ui->SG1->horizontalHeader()->height() +
                              ui->SG1->verticalHeader()->defaultSectionSize() +
                              2 * ui->SG1->frameWidth());
    setMinimumSize(width(), height() - (ui->SG1->height() - ui->SG1->minimumHeight()) -
                                ui->Panel3->height());
    ui->centralwidget->installEventFilter(this);
    setWindowIcon(programIcon());
    m_form2.setWindowIcon(windowIcon());
    ui->Image1->setPixmap(crossImage(48));
    ui->Button12->hide();

    GBOptions = addPanel([this](QFrame* f) { uiOptions->setupUi(f); });
    Premaind = addPanel([this](QFrame* f) { uiReminder->setupUi(f); });
    // Empty frames until first used.
    const auto later = [](QFrame*) {};
    Pprofil = addPanel(later);
    Psave = addPanel(later);
    About = addPanel(later);
    Pedit = addPanel(later);
    m_buildBeforeOpening = {{Pprofil, [this] { uiProfile.build(); }},
                            {Psave, [this] { uiReport.build(); }},
                            {About, [this] { uiAbout.build(); }},
                            {Pedit, [this] { uiEdit.build(); }}};

    ui->SG1->showDiary(m_diary);
    listStartDates();
    // The grid greys the rows the recount would change, by the cycle length as she types it.
    const auto checkCycleDays = [this] { ui->SG1->setCycleLength(countableCycleLength()); };
    connect(uiOptions->Elong, &QLineEdit::textChanged, this, checkCycleDays);
    checkCycleDays();
    entryObservations().setUp();
    connect(ui->DateL, &QDateEdit::dateChanged, this, &TForm1::showEntryObservations);
    connect(&m_diary, &Diary::rowsChanged, this, &TForm1::showEntryObservations);
    connect(&m_diary, &Diary::otherDaysChanged, this, &TForm1::showEntryObservations);
    const int widths[] = {70, 57, 79, 81, 314};
    for (int c = 0; c < 5; ++c)
        ui->SG1->setColumnWidth(c, widths[c]);
    // A date must show whole in the program's font; the designed width is the least.
    ui->SG1->setColumnWidth(
        0, std::max(widths[0],
                    ui->SG1->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 12));
    // A wider window gives its width to the notes; her observations stay beside them.
    ui->SG1->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    setUpDatePicker(ui->DateL, kInitialDate);
    setUpDatePicker(uiOptions->DateMes, kInitialDate);

    CTI = new TrayIcon(this, {crossImage(16), crossBellImage(16)}, kCaption);
    CTI->follow(&m_form2);
    Timer1.setInterval(1000);

    m_form2.setSource(this);
    on(ui->Button12, &QPushButton::clicked, &TForm1::Button12Click);
    on(ui->BitBtn2, &QPushButton::clicked, &TForm1::BitBtn2Click);
    on(ui->CalendarButton, &QPushButton::clicked, &TForm1::CalendarClick);
    on(ui->Calendar, &QAction::triggered, &TForm1::CalendarClick);
    // Today's line and the open calendar follow every change of the diary and its start dates;
    // the calendar follows the cycle length as it is typed too.
    const auto followDiary = [this] { showNextPeriod(); };
    connect(&m_diary, &Diary::rowsChanged, this, followDiary);
    connect(&m_diary, &Diary::startDateAdded, this, followDiary);
    connect(&m_diary, &Diary::startDateRemoved, this, followDiary);
    connect(&m_diary, &Diary::startDatesReset, this, followDiary);
    connect(&m_diary, &Diary::otherDaysChanged, this, followDiary);
    connect(uiOptions->Elong, &QLineEdit::textChanged, this, &TForm1::refreshCalendar);
    on(ui->N3, &QAction::triggered, &TForm1::N3Click);
    on(ui->N1, &QAction::triggered, &TForm1::N1Click);
    on(ui->N5, &QAction::triggered, &TForm1::N5Click);
    on(ui->A1, &QAction::triggered, &TForm1::A1Click);
    on(ui->N4, &QAction::triggered, &TForm1::N4Click);
    on(ui->N8, &QAction::triggered, &TForm1::N8Click);
    on(ui->RecountCycleDays, &QAction::triggered, &TForm1::RecountCycleDaysClick);
    on(uiOptions->Button6, &QPushButton::clicked, &TForm1::Button6Click);
    on(uiOptions->Button1, &QPushButton::clicked, &TForm1::Button1Click);
    on(uiOptions->Button2, &QPushButton::clicked, &TForm1::Button2Click);
    on(ui->BitBtn1, &QPushButton::clicked, &TForm1::BitBtn1Click);
    on(ui->BitBtn4, &QPushButton::clicked, &TForm1::BitBtn4Click);
    on(ui->BitBtn3, &QPushButton::clicked, &TForm1::BitBtn3Click);
    on(ui->Button3, &QPushButton::clicked, &TForm1::Button3Click);
    on(ui->N11, &QAction::triggered, &TForm1::N11Click);
    on(uiReminder->BitBtn5, &QPushButton::clicked, &TForm1::BitBtn5Click);
    on(uiReminder->ReminderCancel, &QPushButton::clicked, &TForm1::ReminderCancelClick);
    on(ui->N2, &QAction::triggered, &TForm1::N2Click);
    on(ui->DoctorReport, &QAction::triggered, &TForm1::DoctorReportClick);
    on(ui->ExportCsv, &QAction::triggered, &TForm1::ExportCsvClick);
    on(ui->ImportCsv, &QAction::triggered, &TForm1::ImportCsvClick);
    on(ui->Backups, &QAction::triggered, &TForm1::BackupsClick);
    UndoLast = new QAction(this);
    UndoLast->setShortcut(QKeySequence::Undo);
    RedoLast = new QAction(this);
    // Ctrl+Shift+Z on every system, beside the system's own keys; a key twice would be ambiguous.
    QList<QKeySequence> redoKeys{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Redo))
        if (!redoKeys.contains(key))
            redoKeys << key;
    RedoLast->setShortcuts(redoKeys);
    // Also while the menu is not open; a text field with typing of its own to undo takes the
    // keys first.
    for (QAction* action : {UndoLast, RedoLast}) {
        ui->N7->addAction(action);
        addAction(action);
    }
    qApp->installEventFilter(new FieldUndoFirst(this));
    dropUndo();
    on(UndoLast, &QAction::triggered, &TForm1::UndoLastClick);
    on(RedoLast, &QAction::triggered, &TForm1::RedoLastClick);
    on(ui->SG1, &QAbstractItemView::doubleClicked, &TForm1::SG1DblClick);
    on(&Timer1, &QTimer::timeout, &TForm1::Timer1Timer);
    on(CTI, &TrayIcon::clicked, &TForm1::CTIDblClick);
    for (QWidget* link : {static_cast<QWidget*>(ui->Panel3), static_cast<QWidget*>(ui->Image1),
                          static_cast<QWidget*>(ui->Label47)})
        onClick(link, &TForm1::WebPageClick);
    connectFields();
}

TForm1::~TForm1() {
    delete uiReminder;
    delete uiOptions;
    delete ui;
}

QFrame* TForm1::addPanel(const std::function<void(QFrame*)>& setup) {
    auto* panel = new QFrame(ui->centralwidget);
    setup(panel);
    centre(panel);
    panel->hide();
    m_panels << panel;
    return panel;
}

void TForm1::buildProfilePanel(Ui::Pprofil& form) {
    form.setupUi(Pprofil);
    centre(Pprofil);
    on(form.Button13, &QPushButton::clicked, &TForm1::Button13Click);
    on(form.Button9, &QPushButton::clicked, &TForm1::Button9Click);
    on(form.Button10, &QPushButton::clicked, &TForm1::Button10Click);
    on(form.Button11, &QPushButton::clicked, &TForm1::Button11Click);
    onField(form.LEnew_prof, nullptr, &TForm1::LEnew_profKeyPress);
}

void TForm1::buildReportPanel(Ui::Psave& form) {
    form.setupUi(Psave);
    centre(Psave);
    on(form.Button4, &QPushButton::clicked, &TForm1::Button4Click);
    on(form.Button5, &QPushButton::clicked, &TForm1::Button5Click);
}

void TForm1::buildAboutPanel(Ui::About& form) {
    form.setupUi(About);
    centre(About);
    form.Label46->setText(kWebPage);
    on(form.Button8, &QPushButton::clicked, &TForm1::Button8Click);
    onClick(form.Label46, &TForm1::WebPageClick);
}

void TForm1::buildEditPanel(Ui::Pedit& form) {
    form.setupUi(Pedit);
    centre(Pedit);
    setUpDatePicker(form.DateTimePicker1, kInitialDate);
    on(form.Button7, &QPushButton::clicked, &TForm1::Button7Click);
    on(form.Button14, &QPushButton::clicked, &TForm1::Button14Click);
    onField(form.MaskEdit2, &TForm1::MaskEdit2Exit, &TForm1::MaskEdit2KeyPress);
    onField(form.Edit1, &TForm1::Edit1Exit, &TForm1::Edit1KeyPress);
    onField(form.MaskEdit1, &TForm1::MaskEdit1Exit, &TForm1::MaskEdit1KeyPress);
    onField(form.Edit2, &TForm1::Edit2Exit, &TForm1::Edit2KeyPress);
    const ObservationControls observations{form.EditBleedingBox, form.EditMucusBox,
                                           form.EditOvulationTestBox, form.EditIntimacyBox};
    observations.setUp();
    for (QWidget* control :
         {static_cast<QWidget*>(form.EditBleedingBox), static_cast<QWidget*>(form.EditMucusBox),
          static_cast<QWidget*>(form.EditOvulationTestBox),
          static_cast<QWidget*>(form.EditIntimacyBox)})
        onField(control, nullptr, &TForm1::EditObservationKeyPress);
}

void TForm1::centre(QFrame* panel) {
    const QRect area = ui->Panel1->geometry();
    panel->move(area.x() + (area.width() - panel->width()) / 2,
                area.y() + (area.height() - panel->height()) / 2);
}

void TForm1::layOutWork() {
    const QSize change = ui->centralwidget->size() - m_designedWork;
    const int dx = std::max(change.width(), 0);
    const int lacking = std::max(-change.height(), 0);
    const int gridGives =
        std::min(lacking, m_designed.value(ui->SG1).height() - ui->SG1->minimumHeight());
    const int bannerGives = std::min(lacking - gridGives, m_designed.value(ui->Panel3).height());
    const int dy = std::max(change.height(), 0) - gridGives;
    for (auto it = m_designed.cbegin(); it != m_designed.cend(); ++it) {
        QRect r = *it;
        r.setWidth(r.width() + dx);
        if (it.key() == ui->Panel3) {
            r.setHeight(r.height() - bannerGives);
        } else if (it.key() == ui->Panel1) {
            r.translate(0, -bannerGives);
            r.setHeight(r.height() + dy);
        } else if (it.key() == ui->SG1) {
            r.setHeight(r.height() + dy);
        } else if (it.key() == ui->GroupBox2) {
            r.translate(0, dy);
        }
        it.key()->setGeometry(r);
    }
    for (QFrame* panel : m_panels)
        centre(panel);
}

void TForm1::run(Handler handler) {
    // Each command she gives is one step of the diary's history, however many changes it makes
    // and handlers it calls.
    const bool outermost = m_commandDepth++ == 0;
    WorkingDiary before;
    if (outermost) {
        before = m_diary.snapshot();
        m_makesStep = true;
        m_stepName.clear();
    }
    guarded(m_dialogs, [this, handler] { (this->*handler)(); });
    --m_commandDepth;
    if (!outermost || !m_makesStep)
        return;
    const WorkingDiary after = m_diary.snapshot();
    if (after == before)
        return;
    m_undo.record(m_stepName.isEmpty() ? changeName(before, after) : m_stepName, before, after);
    showUndoState();
}

void TForm1::onClick(QWidget* widget, Handler handler) {
    m_clickHandlers.insert(widget, handler);
    widget->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->centralwidget && event->type() == QEvent::Resize)
        layOutWork();
    if (fieldEvent(watched, event))
        return true;
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const auto it = m_clickHandlers.constFind(watched);
        if (it != m_clickHandlers.constEnd()) {
            run(*it);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::onField(QWidget* field, Handler exit, KeyHandler keyPress) {
    m_fields.insert(field, {exit, keyPress});
    field->installEventFilter(this);
}

void TForm1::connectFields() {
    onField(uiOptions->LEname, nullptr, &TForm1::LEnameKeyPress);
    onField(uiOptions->MaskTime, &TForm1::MaskTimeExit, &TForm1::MaskTimeKeyPress);
    onField(uiOptions->Elong, nullptr, &TForm1::ElongKeyPress);
    onField(ui->MaskTempricha, &TForm1::MaskTemprichaExit, &TForm1::MaskTemprichaKeyPress);
    onField(ui->DopInfo, &TForm1::DopInfoExit, &TForm1::DopInfoKeyPress);
    onField(ui->LEday, nullptr, &TForm1::LEdayKeyPress);
    for (QWidget* control :
         {static_cast<QWidget*>(ui->BleedingBox), static_cast<QWidget*>(ui->MucusBox),
          static_cast<QWidget*>(ui->OvulationTestBox), static_cast<QWidget*>(ui->IntimacyBox)})
        onField(control, nullptr, &TForm1::ObservationKeyPress);
    onField(uiReminder->Tremaind, &TForm1::TremaindExit, &TForm1::TremaindKeyPress);
}

bool TForm1::fieldEvent(QObject* field, QEvent* event) {
    const auto it = m_fields.constFind(field);
    if (it == m_fields.constEnd())
        return false;
    if (event->type() == QEvent::FocusOut && it->exit) {
        // The focus also leaves while a message box or a popup is up; that is not leaving the
        // field. Nor is the focus a warning takes back into its own field: checking the field
        // it leaves would warn in turn and take the focus back, without end.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            !m_checkingField) {
            const QScopedValueRollback checking(m_checkingField, true);
            run(it->exit);
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress && it->keyPress) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (!typesACharacter(keyEvent))
            return false;
        int key = cp1251Code(keyEvent->text().front());
        const KeyHandler handler = it->keyPress;
        guarded(m_dialogs, [&] { (this->*handler)(key); });
        return key == 0;
    }
    return false;
}

void TForm1::stepTo(QWidget* next) {
    // As Tab does: what is typed next replaces the field's text instead of adding to it.
    next->setFocus(Qt::TabFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(next))
        line->selectAll();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(next))
        memo->selectAll();
}

bool TForm1::refuse(QWidget* field, const QString& fault) {
    if (fault.isEmpty())
        return false;
    m_dialogs.warning(fault);
    field->setFocus();
    return true;
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The start-up steps run once, after the window is on screen. Running them on every
    // activation would reload the files and silently drop unsaved edits.
    if (!m_activated)
        QTimer::singleShot(0, this, [this] {
            if (!m_activated)
                run(&TForm1::FormActivate);
        });
}

void TForm1::FormActivate() {
    m_activated = true;
    for (QFrame* panel : {Pprofil, Psave, About, Premaind})
        panel->setLineWidth(2);
    for (QFrame* panel : {Pedit, GBOptions})
        panel->setLineWidth(3);
    ui->Panel3->setStyleSheet(QStringLiteral("#Panel3 { background-color: rgb(5, 189, 65); }"));
    CTI->setImageIndex(0);
    uiOptions->DateMes->setDate(m_clock.today());
    // A first measurement must not be dated with the form's design-time date unnoticed.
    ui->DateL->setDate(m_clock.today());
    // A restore cut short is settled before anything reads or creates the files.
    if (m_readOnly.isEmpty()) {
        try {
            if (const QString told = finishInterruptedRestore(m_files.folder()); !told.isEmpty())
                m_dialogs.information(told);
        } catch (const InOutError& error) {
            m_dialogs.warning(
                QStringLiteral("Не удалось завершить прерванное восстановление: %1. Программа "
                               "попробует снова при следующем запуске.")
                    .arg(error.message()));
        }
    }
    // A database that cannot be used is reported once; the notes then stay empty.
    const QString extrasWarning = m_extras.open();
    if (!extrasWarning.isEmpty())
        m_dialogs.warning(extrasWarning);
    Button12Click();
    ui->DateL->setFocus();
}

void TForm1::Button12Click() {
    dropUndo();
    bool recordsRead = false;
    try {
        recordsRead = m_files.load(m_store);
    } catch (const InOutError&) {
        // Refused files are this program's too: the next save keeps them aside.
        rememberOwnFiles();
        // The store is back in the first-start state; the window follows it.
        m_extras.keepAsideAtNextSave();
        ResetInputs();
        ui->Label48->setText(m_store.ProfileList.CurrentName.text());
        SwitchReminder();
        throw;
    }
    ui->Label48->setText(m_store.ProfileList.CurrentName.text());
    if (recordsRead) {
        // Today's line follows the diary's announcements of what it loaded.
        fillControls();
    } else {
        m_extras.keepAsideAtNextSave();
        showNextPeriod();
    }
    SwitchReminder();
    rememberOwnFiles();
    if (!m_files.notice().isEmpty())
        m_dialogs.warning(m_files.notice());
}

void TForm1::fillControls() {
    const TProfile& p = m_store.Profiles(m_store.CurrentProfile);
    uiOptions->LEname->setText(p.Name.text());
    uiOptions->MaskTime->setText(p.MeasTime.text());
    ui->DateL->setDate(m_clock.today());
    uiOptions->DateMes->setDate(m_clock.today());
    uiOptions->Elong->setText(QString::number(p.CycleLong));
    // Notes and marks come from the day extras, by date; an entry of a date not in the diary
    // is ignored.
    DayExtras extras;
    try {
        extras = m_extras.read(m_store.ProfileList.name(m_store.CurrentProfile).text());
    } catch (const InOutError& error) {
        // The diary itself was read: it is shown, with the notes empty.
        m_dialogs.warning(error.message());
    }
    m_diary.load(p, extras);
    // Today's end of the diary is what she comes for.
    ui->SG1->scrollToBottom();
    uiReminder->Tremaind->setText(p.RemindTime.text());
    uiReminder->CheckBox1->setChecked(p.RemindOn != 0);
    uiReminder->CheckBox2->setChecked(p.RemindMess == QStringLiteral("mess"));
    uiReminder->CheckBox3->setChecked(p.RemindBeep == QStringLiteral("beep"));
}

void TForm1::BitBtn2Click() {
    const int length = cycleLength();
    const auto statistics =
        prepareResults(diary(), length, m_store.CycleTables, m_store.CycleCount);
    if (!statistics) {
        m_dialogs.confirm(QStringLiteral("Слишком мало данных для просотра результатов"),
                          Buttons::Ok);
        return;
    }
    m_form2.showResults(*statistics);
}

QList<DiaryEntry> TForm1::diary() const {
    return m_diary.entries();
}

ObservationsByDate TForm1::observations() const {
    return m_diary.observationsByDate();
}

QList<QDate> TForm1::startDays() const {
    return m_diary.startDays();
}

QDate TForm1::today() const {
    return m_clock.today();
}

QString TForm1::diaryDate(int row) const {
    return m_diary.row(row).date;
}

void TForm1::N3Click() {
    checkDataFilesAreOurs();
    storeWorkingCopy();
    // A save whose notes failed says so instead of reporting success.
    if (const QString notice = saveFiles(); !notice.isEmpty())
        m_dialogs.warning(notice);
    else if (m_store.SaveMode != 3)
        m_dialogs.information(QStringLiteral("Данные профиля - ") +
                              m_store.ProfileList.CurrentName.text() +
                              QStringLiteral(" успешно сохранены"));
}

void TForm1::storeWorkingCopy() {
    // The one conversion comes before the record changes, so a failure leaves the record and
    // the files as they were.
    const int cycleLong = parseInt(uiOptions->Elong->text());
    TProfile& p = m_store.Profiles(m_store.CurrentProfile);
    p.Name.assign(uiOptions->LEname->text());
    p.MeasTime.assign(maskText(uiOptions->MaskTime));
    p.CycleLong = cycleLong;
    p.RemindTime.assign(maskText(uiReminder->Tremaind));
    p.RemindMess.assign(uiReminder->CheckBox2->isChecked() ? QStringLiteral("mess") : QString());
    p.RemindBeep.assign(uiReminder->CheckBox3->isChecked() ? QStringLiteral("beep") : QString());
    p.RemindOn = uiReminder->CheckBox1->isChecked() ? 1 : 0;
    m_diary.store(p);
}

ShownExtras TForm1::workingExtras() const {
    return {m_store.ProfileList.name(m_store.CurrentProfile).text(), m_diary.extras()};
}

QString TForm1::saveFiles() {
    const QString notice = saveDiary(m_files, m_extras, m_store, workingExtras());
    keepDailyCopy();
    rememberOwnFiles();
    return notice;
}

void TForm1::setReadOnly(const QString& reason) {
    m_readOnly = reason;
    setWindowTitle(windowTitle() + QStringLiteral(" [только просмотр]"));
}

void TForm1::rememberOwnFiles() {
    for (auto it = m_files.versions().cbegin(); it != m_files.versions().cend(); ++it)
        m_folderChanges.remember(it.key(), it.value());
    m_folderChanges.remember(ExtrasDatabase::kFileName, m_extras.version());
}

void TForm1::checkDataFilesAreOurs() {
    if (!m_readOnly.isEmpty())
        throw Refused(m_readOnly);
    while (!m_folderChanges.changed().isEmpty()) {
        // Whatever she answers, nothing loads or overwrites before the other version is kept.
        const QString kept = keepOtherVersion();
        // Half of another save is neither damage nor a version to load or to write over unasked.
        if (m_files.fromDifferentSaves()) {
            switch (
                m_dialogs.choose(QStringLiteral("Файлы данных ещё синхронизируются: save.dat "
                                                "и profile.dat от разных версий. Подождите "
                                                "окончания синхронизации."),
                                 {QStringLiteral("Повторить"), QStringLiteral("Сохранить поверх"),
                                  QStringLiteral("Отмена")})) {
            case 0:
                continue;
            case 1:
                saveOver(kept);
                return;
            default:
                throw Cancelled();
            }
        }
        switch (m_dialogs.choose(
            QStringLiteral("Файлы данных изменены другой программой после загрузки (например, "
                           "синхронизацией с другим компьютером). Сохранить ваши изменения "
                           "поверх них?"),
            {QStringLiteral("Загрузить новые"), QStringLiteral("Сохранить поверх"),
             QStringLiteral("Отмена")})) {
        case 0:
            keepUnsavedAndLoad();
            throw Cancelled();
        case 1:
            saveOver(kept);
            return;
        default:
            throw Cancelled();
        }
    }
}

QString TForm1::keepOtherVersion() {
    // Seen before the files are read: a version that arrives meanwhile is kept the next time.
    const FolderChanges lying(m_files.folder(), DataSet::fileNames());
    if (m_otherVersion != lying) {
        m_otherVersionCopy =
            m_dailyCopies.keepCopy(readCurrentData(m_files.folder(), Missing::Allowed),
                                   m_clock.now(), true, QStringLiteral("другая версия"));
        m_otherVersion = lying;
    }
    return m_otherVersionCopy;
}

void TForm1::saveOver(const QString& kept) {
    // A database replaced by rename is another file than the one held open.
    if (const QString warning = m_extras.reopen(); !warning.isEmpty())
        m_dialogs.warning(warning);
    // The versions kept in the copy are the ones to write over, and nothing that came later.
    m_folderChanges = *m_otherVersion;
    m_folderChanges.remember(ExtrasDatabase::kFileName, m_extras.version());
    m_dialogs.information(QStringLiteral("Файлы, изменённые другой программой, сохранены в "
                                         "резервную копию «%1».")
                              .arg(shownCopy(kept)));
}

void TForm1::keepUnsavedAndLoad() {
    storeWorkingCopy();
    // Written as a save would write them, then kept whole like any other copy.
    const QTemporaryDir scratch = unfinishedFolder(m_files.folder());
    {
        DataFiles files(scratch.path());
        ExtrasDatabase notes(scratch.path());
        if (const QString notice = saveDiary(files, notes, m_store, workingExtras());
            !notice.isEmpty())
            throw InOutError(notice);
    }
    const QString kept = m_dailyCopies.keepCopy(readDataSet(scratch.path()), m_clock.now(), true,
                                                QStringLiteral("несохранённые изменения"));
    if (const QString warning = m_extras.reopen(); !warning.isEmpty())
        m_dialogs.warning(warning);
    try {
        Button12Click();
    } catch (const InOutError& error) {
        // Where her changes went matters most when the new files cannot be loaded.
        throw InOutError(error.message() +
                         QStringLiteral(" Ваши несохранённые изменения сохранены в резервную "
                                        "копию «%1».")
                             .arg(shownCopy(kept)));
    }
    m_dialogs.information(QStringLiteral("Загружены файлы, изменённые другой программой. Ваши "
                                         "несохранённые изменения сохранены в резервную копию "
                                         "«%1».")
                              .arg(shownCopy(kept)));
}

QString TForm1::shownCopy(const QString& name) const {
    return QDir::toNativeSeparators(QDir(m_dailyCopies.folder()).filePath(name));
}

void TForm1::nameUndoStep(const QString& what) {
    m_stepName = what;
}

void TForm1::dropUndo() {
    m_undo.clear();
    m_makesStep = false;
    showUndoState();
}

void TForm1::showUndoState() {
    UndoLast->setText(m_undo.undoText());
    UndoLast->setEnabled(m_undo.canUndo());
    RedoLast->setText(m_undo.redoText());
    RedoLast->setEnabled(m_undo.canRedo());
}

void TForm1::UndoLastClick() {
    goThroughHistory(&DiaryUndo::undo);
}

void TForm1::RedoLastClick() {
    goThroughHistory(&DiaryUndo::redo);
}

void TForm1::goThroughHistory(void (DiaryUndo::*step)(Diary&)) {
    // An open panel owns the window until it closes.
    if (!ui->Panel1->isEnabled())
        return;
    (m_undo.*step)(m_diary);
    // Going back or forth is no new step.
    m_makesStep = false;
    showUndoState();
}

bool TForm1::FormCloseQuery() {
    // "Нет" closes without saving; "Отмена" (and Escape) keeps the window open, so unsaved
    // measurements are not lost by a mistaken answer.
    const Answer answer = m_dialogs.confirm(
        QStringLiteral("Хотите ли сохранить последние изменение в вашем профиле?"),
        Buttons::YesNoCancel);
    if (answer == Answer::Yes)
        N3Click();
    return answer != Answer::Cancel;
}

void TForm1::closeEvent(QCloseEvent* event) {
    bool canClose = false;
    guarded(m_dialogs, [&] { canClose = FormCloseQuery(); });
    if (!canClose) {
        event->ignore();
        return;
    }
    event->accept();
    m_form2.close();
    emit closed();
}

void TForm1::ResetInputs() {
    dropUndo();
    uiOptions->LEname->clear();
    uiOptions->MaskTime->setText(QStringLiteral("09:00"));
    uiOptions->Elong->setText(QStringLiteral("28"));
    ui->MaskTempricha->clear();
    ui->DopInfo->clear();
    ui->DisturbedBox->setChecked(false);
    m_diary.replace({});
}

void TForm1::setMenusEnabled(bool enabled) {
    for (QMenu* menu : {ui->N7, ui->N6, ui->N9})
        menu->menuAction()->setEnabled(enabled);
    ui->N1->setEnabled(enabled);
    ui->Calendar->setEnabled(enabled);
    ui->Panel1->setEnabled(enabled);
}

void TForm1::openPanel(QFrame* panel) {
    // Built before it shows: controls added to a shown frame would stay hidden.
    if (const std::function<void()> build = m_buildBeforeOpening.take(panel))
        build();
    panel->show();
    panel->raise();
    setMenusEnabled(false);
}

void TForm1::closePanel(QFrame* panel) {
    panel->hide();
    setMenusEnabled(true);
}

void TForm1::N1Click() {
    close();
}

void TForm1::N5Click() {
    m_shell.openHelp();
}

void TForm1::WebPageClick() {
    m_shell.openWebPage(kWebPage);
}

void TForm1::A1Click() {
    openPanel(About);
}

void TForm1::Button8Click() {
    closePanel(About);
}

} // namespace luneta
