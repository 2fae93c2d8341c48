#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;

namespace luneta {

// A masked edit reads with a blank in every position not typed: "  :  ", "  , ".
QString maskText(const QLineEdit* edit);

// A memo's text with its line breaks as CR LF, the form the diary stores and measures.
QString memoText(const QPlainTextEdit* memo);
void setMemoText(QPlainTextEdit* memo, const QString& text);

} // namespace luneta
