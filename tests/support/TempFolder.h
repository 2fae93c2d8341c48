#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace luneta::test {

// A fresh folder for the data files of one test.
class TempFolder {
public:
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

    void write(const QString& name, const QByteArray& bytes) const {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QByteArray read(const QString& name) const {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool exists(const QString& name) const { return QFile::exists(file(name)); }
    // Every name in the folder, or in its subfolder `sub`, with the bytes of its file ("<folder>"
    // for a folder): what a failed write must leave as it was.
    QMap<QString, QByteArray> content(const QString& sub = {}) const {
        QMap<QString, QByteArray> names;
        const QDir folder(sub.isEmpty() ? path() : file(sub));
        for (const QFileInfo& entry :
             folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            QFile f(entry.filePath());
            names[entry.fileName()] = entry.isDir()                 ? QByteArray("<folder>")
                                      : f.open(QIODevice::ReadOnly) ? f.readAll()
                                                                    : QByteArray("<unreadable>");
        }
        return names;
    }

private:
    QTemporaryDir m_dir;
};

} // namespace luneta::test
