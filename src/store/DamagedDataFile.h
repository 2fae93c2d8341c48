#pragma once

#include "platform/Errors.h"

#include <QString>

namespace luneta {

// A data file with content the program does not write. The message says what the load does
// about it; `fault()` only which file and what is wrong, for other readers of such a file.
class DamagedDataFile : public InOutError {
public:
    DamagedDataFile(const QString& message, const QString& fault)
        : InOutError(message), m_fault(fault) {}
    const QString& fault() const { return m_fault; }

private:
    QString m_fault;
};

} // namespace luneta
