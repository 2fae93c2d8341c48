#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace luneta {

class CheckedData;
class Clock;
class DailyCopies;
class DataFiles;
class Dialogs;
class ExtrasDatabase;

// "Настройки" → "Резервные копии…": the copies the program keeps, and a copy in a file of her
// own. Every restore checks the copy completely, asks, keeps the data as they are as a copy of
// their own, and only then replaces them; the main window then loads them.
class BackupsPanel : public QDialog {
    Q_OBJECT
public:
    struct Services {
        DailyCopies& copies;
        DataFiles& files;
        ExtrasDatabase& extras;
        Dialogs& dialogs;
        const Clock& clock;
        // The name of the profile the main window shows, for the rows column.
        std::function<QString()> shownProfile;
        // Loads the data files into the main window anew.
        std::function<void()> reload;
    };

    BackupsPanel(Services services, QWidget* parent);

    // The list read anew from the copies folder.
    void refresh();

    void RestoreClick();
    void SaveToFileClick();
    void RestoreFromFileClick();

    QTableWidget* List;
    QPushButton* Restore;
    QPushButton* SaveToFile;
    QPushButton* RestoreFromFile;
    QLineEdit* Password;
    QLineEdit* PasswordAgain;
    QPushButton* Close;

private:
    void run(void (BackupsPanel::*handler)());
    // The replacing itself, once she has said yes; `source` names the copy in the message of
    // its end, `what` in that of a restore cut short.
    void replaceWith(const CheckedData& copy, const QString& source, const QString& what);

    Services m_services;
};

} // namespace luneta
