/*
 * A dialog for backups. It lists the daily copies with their profile and record counts, restores a
 * chosen copy, writes the saved data to a file (encrypted when a password is typed), and restores
 * from a file. Each button handler goes through run(), which hands it to guarded() with the
 * dialogs service. Both restore paths read and check the data while catching InOutError, ask for
 * confirmation only after the check has passed, then call replaceWith. replaceWith restores the
 * data, reopens the extras, calls the reload callback and refreshes the list. TForm1::BackupsClick
 * creates the panel once as its child and reuses it afterwards.
 */
#include "backup/BackupsPanel.h"

#include "app/Unit1.h"
#include "backup/BackupArchive.h"
#include "backup/DailyCopies.h"
#include "backup/DataSet.h"
#include "extras/ExtrasDatabase.h"
#include "platform/Clock.h"
#include "platform/DetailedError.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Guard.h"
#include "platform/WholeFile.h"
#include "store/DataFiles.h"
#include "store/Store.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace luneta {

namespace {

// Both extensions appear in one filter. Reading never depends on the extension, because BackupFile
// tells an encrypted file from a zip by its magic.
const QString kFilter = QStringLiteral(
    "Резервные копии (*.zip *.lunbak);;Без пароля, ZIP (*.zip);;С паролем (*.lunbak)");

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Copies without a valid time show only their date; timed ones add the time and the label, or a
// fixed phrase when the label is empty.
QString describe(const BackupCopy& copy) {
    const QString day = copy.date.toString(QStringLiteral("dd.MM.yyyy"));
    if (!copy.time.isValid())
        return day;
    return QStringLiteral("%1 %2, %3")
        .arg(day, copy.time.toString(QStringLiteral("hh:mm:ss")),
             copy.label.isEmpty() ? QStringLiteral("перед восстановлением") : copy.label);
}

// The key of a password takes about a second to compute.
class BusyCursor {
public:
    // The cursor is overridden only when `busy`, so the destructor restores it exactly as often as
    // it was set, even when packing or unpacking throws.
    explicit BusyCursor(bool busy) : m_busy(busy) {
        if (m_busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCursor() {
        if (m_busy)
            QApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool m_busy;
};

// Selectable and enabled but without the editable flag, so the list's cells cannot be edited.
QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

} // namespace

// A three-column grid: the text spans all three columns, the buttons take one each, and the
// password fields span the last two.
BackupsPanel::BackupsPanel(Services services, QWidget* parent)
    : QDialog(parent), m_services(std::move(services)) {
    setWindowTitle(QStringLiteral("Резервные копии"));
    auto* layout = new QGridLayout(this);
    auto* about = new QLabel(
        QStringLiteral("Копия данных делается сама при первом сохранении за день. Хранятся "
                       "копии последних 14 дней и по одной за каждый месяц последнего года, в "
                       "папке «%1».")
            .arg(shown(m_services.copies.folder())),
        this);
    about->setWordWrap(true);
    layout->addWidget(about, 0, 0, 1, 3);

    List = new QTableWidget(0, 3, this);
    List->setObjectName(QStringLiteral("List"));
    // One whole row is selected at a time, so RestoreClick can take the first selected item's row.
    List->setSelectionBehavior(QAbstractItemView::SelectRows);
    List->setSelectionMode(QAbstractItemView::SingleSelection);
    List->verticalHeader()->hide();
    List->horizontalHeader()->setStretchLastSection(true);
    List->setMinimumSize(520, 240);
    layout->addWidget(List, 1, 0, 1, 3);

    Restore = new QPushButton(QStringLiteral("Восстановить"), this);
    SaveToFile = new QPushButton(QStringLiteral("Сохранить копию в файл…"), this);
    RestoreFromFile = new QPushButton(QStringLiteral("Восстановить из файла…"), this);
    layout->addWidget(Restore, 2, 0);
    layout->addWidget(SaveToFile, 2, 1);
    layout->addWidget(RestoreFromFile, 2, 2);

    Password = new QLineEdit(this);
    PasswordAgain = new QLineEdit(this);
    for (QLineEdit* field : {Password, PasswordAgain})
        field->setEchoMode(QLineEdit::Password);
    layout->addWidget(new QLabel(QStringLiteral("Пароль файла (можно не вводить):"), this), 3, 0);
    layout->addWidget(Password, 3, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Повтор пароля (при сохранении):"), this), 4, 0);
    layout->addWidget(PasswordAgain, 4, 1, 1, 2);

    Close = new QPushButton(QStringLiteral("Закрыть"), this);
    layout->addWidget(Close, 5, 2);

    // Every handler goes through run(), so errors it lets through reach guarded() instead of the
    // event loop.
    connect(Restore, &QPushButton::clicked, this, [this] { run(&BackupsPanel::RestoreClick); });
    connect(SaveToFile, &QPushButton::clicked, this,
            [this] { run(&BackupsPanel::SaveToFileClick); });
    connect(RestoreFromFile, &QPushButton::clicked, this,
            [this] { run(&BackupsPanel::RestoreFromFileClick); });
    connect(Close, &QPushButton::clicked, this, &QDialog::close);
}

void BackupsPanel::run(void (BackupsPanel::*handler)()) {
    guarded(m_services.dialogs, [&] { (this->*handler)(); });
}

// Rebuilds the whole table from the copies service, naming the profile shown now in the third
// column's header.
void BackupsPanel::refresh() {
    const QString profile = m_services.shownProfile();
    List->setHorizontalHeaderLabels({QStringLiteral("Копия"), QStringLiteral("Профилей"),
                                     QStringLiteral("Записей профиля «%1»").arg(profile)});
    const QList<BackupCopy> copies = m_services.copies.copies();
    List->setRowCount(static_cast<int>(copies.size()));
    for (int row = 0; row < copies.size(); ++row) {
        const BackupCopy& copy = copies[row];
        const CopyOverview overview = m_services.copies.overview(copy.name, profile);
        QTableWidgetItem* name = cell(describe(copy));
        // The copy's name is kept on column 0, where RestoreClick reads it back whatever cell was
        // clicked.
        name->setData(Qt::UserRole, copy.name);
        List->setItem(row, 0, name);
        const QString empty = QStringLiteral("пустая папка");
        // The count is shown whenever the copy is readable or reports profiles; otherwise the cell
        // shows an empty folder or an unreadable copy.
        List->setItem(row, 1,
                      cell(overview.readable || overview.profiles > 0
                               ? QString::number(overview.profiles)
                           : overview.empty ? empty
                                            : QStringLiteral("не читается")));
        // A negative row count means the shown profile is absent from that copy.
        List->setItem(row, 2,
                      cell(overview.empty       ? empty
                           : !overview.readable ? QStringLiteral("не читается")
                           : overview.rows < 0  ? QStringLiteral("нет профиля")
                                                : QString::number(overview.rows)));
    }
    List->resizeColumnsToContents();
}

void BackupsPanel::RestoreClick() {
    const QList<QTableWidgetItem*> selected = List->selectedItems();
    if (selected.isEmpty()) {
        m_services.dialogs.warning(QStringLiteral("Выберите копию в списке."));
        return;
    }
    // Reads column 0 of the selected row, since the name is stored only there.
    const QTableWidgetItem* item = List->item(selected.first()->row(), 0);
    const QString name = item->data(Qt::UserRole).toString();
    const QString date = describe(copyNamed(name));
    std::optional<CheckedData> copy;
    // Reading and checking happen before anything is asked, so a bad copy is reported with the
    // data untouched.
    try {
        copy = checkDataSet(m_services.copies.read(name), m_services.files.folder());
    } catch (const InOutError& error) {
        m_services.dialogs.warning(QStringLiteral("Копия от %1 не восстановлена. %2. Данные не "
                                                  "изменены.")
                                       .arg(date, error.message()),
                                   detailsOf(error));
        return;
    }
    if (m_services.dialogs.confirm(
            QStringLiteral("Заменить данные копией от %1? Нынешние данные сначала будут "
                           "сохранены отдельной копией; изменения, не сохранённые в окне, "
                           "пропадут.")
                .arg(date),
            Buttons::YesNo) != Answer::Yes)
        return;
    // The same text serves as the source in the final message and as the description for
    // restoreData.
    replaceWith(*copy, QStringLiteral("копии от %1").arg(date),
                QStringLiteral("копии от %1").arg(date));
}

void BackupsPanel::SaveToFileClick() {
    const QString password = Password->text();
    // The two fields are compared before any dialog opens, so a mismatch writes nothing.
    if (password != PasswordAgain->text()) {
        m_services.dialogs.warning(
            QStringLiteral("Пароль и его повтор не совпадают. Файл не записан."));
        return;
    }
    // One clock reading dates both the suggested file name and the archive's entries.
    const QDateTime now = m_services.clock.now();
    const QString suggested =
        QStringLiteral("luneta-%1.%2")
            .arg(now.date().toString(QStringLiteral("yyyy-MM-dd")),
                 password.isEmpty() ? QStringLiteral("zip") : QStringLiteral("lunbak"));
    const QString path = m_services.dialogs.saveFileName(QStringLiteral("Сохранить копию в файл"),
                                                         suggested, kFilter);
    if (path.isEmpty())
        return;
    if (QFileInfo::exists(path) &&
        m_services.dialogs.confirm(
            QStringLiteral("Файл «%1» уже существует. Заменить его?").arg(shown(path)),
            Buttons::YesNo) != Answer::Yes)
        return;
    // Reads the saved files from the data folder, so edits not yet saved in the window are not in
    // the backup.
    const DataSet data = readCurrentData(m_services.files.folder());
    QByteArray bytes;
    {
        // The cursor changes only with a password, since only then is a key derived.
        const BusyCursor busy(!password.isEmpty());
        bytes = packBackup(data, password, now);
    }
    writeFileWhole(path, bytes);
    m_services.dialogs.information(
        QStringLiteral("Копия сохранённых данных записана в файл «%1».").arg(shown(path)) +
        (password.isEmpty() ? QString()
                            : QStringLiteral(" Без пароля её не восстановить: запомните его.")));
}

void BackupsPanel::RestoreFromFileClick() {
    const QString path =
        m_services.dialogs.openFileName(QStringLiteral("Восстановить из файла"), kFilter);
    if (path.isEmpty())
        return;
    std::optional<CheckedData> copy;
    try {
        // Opened inside the try, so a folder, a device or an oversized file is reported by the
        // same warning as a damaged one.
        const BackupFile file(path);
        QString password = Password->text();
        // Asked only once she has chosen a file that has one.
        if (file.needsPassword() && password.isEmpty()) {
            password = m_services.dialogs.password(
                QStringLiteral("Файл «%1» защищён паролем. Введите пароль:").arg(shown(path)));
            // An empty answer ends quietly, with no warning.
            if (password.isEmpty())
                return;
        }
        DataSet data;
        {
            const BusyCursor busy(file.needsPassword());
            data = file.unpack(password);
        }
        copy = checkDataSet(data, m_services.files.folder());
    } catch (const InOutError& error) {
        m_services.dialogs.warning(
            QStringLiteral("Файл «%1» не восстановлен: %2. Данные не изменены.")
                .arg(shown(path), error.message()),
            detailsOf(error));
        return;
    }
    if (m_services.dialogs.confirm(
            QStringLiteral("Заменить данные копией из файла «%1»? Нынешние данные сначала будут "
                           "сохранены отдельной копией; изменения, не сохранённые в окне, "
                           "пропадут.")
                .arg(shown(path)),
            Buttons::YesNo) != Answer::Yes)
        return;
    replaceWith(*copy, QStringLiteral("файла «%1»").arg(shown(path)),
                QStringLiteral("из файла «%1»").arg(shown(path)));
}

// restoreData returns the name of the copy that keeps the previous data, or an empty string when
// there is none; the final message mentions that copy only when there is one.
void BackupsPanel::replaceWith(const CheckedData& copy, const QString& source,
                               const QString& what) {
    const QString kept = restoreData(copy, m_services.files.folder(), what, m_services.clock.now());
    // A non-empty text from reopening the extras is shown as a warning, and the restore still
    // finishes.
    const QString warning = m_services.extras.open();
    if (!warning.isEmpty())
        m_services.dialogs.warning(warning);
    m_services.reload();
    // Refreshed after the reload so the list includes the copy made of the previous data.
    refresh();
    m_services.dialogs.information(QStringLiteral("Данные восстановлены из %1.").arg(source) +
                                   (kept.isEmpty()
                                        ? QString()
                                        : QStringLiteral(" Прежние данные сохранены в копии «%1».")
                                              .arg(describe(copyNamed(kept)))));
}

void TForm1::BackupsClick() {
    // A non-empty m_readOnly refuses the panel and becomes the reason given.
    if (!m_readOnly.isEmpty())
        throw Refused(m_readOnly);
    // findChild finds a panel made earlier, so later clicks reuse it instead of creating another.
    auto* panel = findChild<BackupsPanel*>();
    if (!panel) {
        // The panel reads the profile name through the first lambda each time it refreshes; after
        // a restore, the second calls ResetInputs and then Button12Click.
        panel = new BackupsPanel({m_dailyCopies, m_files, m_extras, m_dialogs, m_clock,
                                  [this] { return m_store.ProfileList.CurrentName.text(); },
                                  [this] {
                                      ResetInputs();
                                      Button12Click();
                                  }},
                                 this);
    }
    // Refreshed on every opening, since copies may have been added since the last time.
    panel->refresh();
    panel->show();
    panel->raise();
}

void TForm1::keepDailyCopy() {
    // afterSave gets today's date; an empty optional means there is nothing to report, and a
    // failure is shown with its details.
    if (const std::optional<DetailedError> failure = m_dailyCopies.afterSave(m_clock.today()))
        m_dialogs.warning(failure->message(), failure->details());
}

} // namespace luneta
