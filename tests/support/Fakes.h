/*
 * Test doubles for the clock and shell: FixedClock returns whatever `at` currently holds, and
 * RecordingShell does nothing but append one text per request to `calls`.
 */
#pragma once

#include "platform/Clock.h"
#include "platform/Shell.h"

#include <QStringList>

namespace luneta::test {

class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime at) : at(std::move(at)) {}
    QDateTime now() const override { return at; }
    QDateTime at;
};

class RecordingShell final : public Shell {
public:
    // Entries read as "web <url>", "help", "open <path>" or "beep", in call order.
    void openWebPage(const QString& url) override { calls << QStringLiteral("web ") + url; }
    void openHelp() override { calls << QStringLiteral("help"); }
    void openFile(const QString& path) override { calls << QStringLiteral("open ") + path; }
    void beep() override { calls << QStringLiteral("beep"); }
    QStringList calls;
};

} // namespace luneta::test
