#pragma once

#include <QString>
#include <stdexcept>

namespace luneta {

// A failure that carries a message for the user.
class UserError : public std::runtime_error {
public:
    explicit UserError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The two kinds of failure a handler does not guard itself: they travel up to the
// application's general error handler, which shows the message in an error box.
class PlatformError : public UserError {
public:
    using UserError::UserError;
};

// Text that cannot be read as a number, date or time.
class ConversionError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

// A file that cannot be opened, read, written, renamed or removed, or whose content is damaged.
class InOutError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

// The system's reason for a failed file operation (an errno value), in Russian where the
// reason is a common one, else in the system's own words.
QString systemErrorText(int code);

// A folder found where the program keeps the file `path`, named as the system's reasons are:
// "на месте файла «path» находится папка".
QString folderInPlaceOf(const QString& path);

// The user chose to stop a command in a question of its own; nothing more is said.
class Cancelled : public std::exception {};

// A command refused because of a setting it cannot work with; the general error handler shows
// the message as a warning, and the rest of the command is skipped.
class Refused : public UserError {
public:
    using UserError::UserError;
};

} // namespace luneta
