#pragma once

#include <QString>

namespace luneta {

// The cause of SQLite's failure `code` (a result code, primary or extended) on `file` in
// Russian: a folder or the system's reason (`systemCode`, the errno SQLite keeps for a failed
// file operation) where the file system is in the way, else SQLite's reason, never its English
// text.
QString sqliteCause(int code, int systemCode, const QString& file);

} // namespace luneta
