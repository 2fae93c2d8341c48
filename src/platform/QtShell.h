#pragma once

#include "platform/Shell.h"

namespace luneta {

class QtShell final : public Shell {
public:
    explicit QtShell(QString helpPath) : m_helpPath(std::move(helpPath)) {}
    void openWebPage(const QString& url) override;
    void openHelp() override;
    void openFile(const QString& path) override;
    void beep() override;

private:
    QString m_helpPath;
};

} // namespace luneta
