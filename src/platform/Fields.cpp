/*
 * Moves text into and out of edit fields, keeping the mask's blanks and converting memo line
 * breaks between LF and CR LF both ways.
 */
#include "platform/Fields.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace luneta {

QString maskText(const QLineEdit* edit) {
    return edit->displayText();
}

QString memoText(const QPlainTextEdit* memo) {
    return memo->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void setMemoText(QPlainTextEdit* memo, const QString& text) {
    memo->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

} // namespace luneta
