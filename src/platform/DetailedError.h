#pragma once

#include "platform/Errors.h"

#include <QString>
#include <exception>

namespace luneta {

// An input/output error named in Russian, with a library's own words for it (SQLite's, in
// English) shown only on asking, under "Подробнее".
class DetailedError : public InOutError {
public:
    DetailedError(const QString& message, const QString& details)
        : InOutError(message), m_details(details) {}
    const QString& details() const { return m_details; }

private:
    QString m_details;
};

// The details of a failure: empty but for a DetailedError.
inline QString detailsOf(const std::exception& error) {
    const auto* detailed = dynamic_cast<const DetailedError*>(&error);
    return detailed ? detailed->details() : QString();
}

} // namespace luneta
