#pragma once

#include <QString>

namespace luneta {

// "luneta.ini" of the data folder: what the program keeps between runs besides the diaries.
QString settingsFile(const QString& dataFolder);

// The folder save dialogs open in: the documents folder the first time, the folder last saved to
// after that. It is kept in "luneta.ini" of the data folder, beside the windows' placement; the
// data folder itself is hidden and no place for her reports.
class SaveFolder {
public:
    // `documents` is where a first save starts; the user's documents folder unless a test says
    // otherwise.
    explicit SaveFolder(const QString& dataFolder, QString documents = {});

    // The suggested name in the folder the dialog opens in. A folder since removed is passed
    // over: the documents folder, or the home folder when there is none.
    QString startPath(const QString& suggestedName) const;
    // The folder of a file the user chose to save to.
    void remember(const QString& savedFile) const;

private:
    QString m_settings;
    QString m_documents;
};

// A text fit to be a file's name on any system: no folder separators, no characters a system
// refuses, no dots or spaces at either end. Empty when nothing of the text is left.
QString safeFileName(const QString& text);

// Whose name a saved file carries: the profile's, except for the profile every program starts
// with ("default"), whose files carry the name the settings give her, where there is one.
QString savedFileOwner(const QString& profileName, const QString& displayName);

} // namespace luneta
