#pragma once

#include "platform/Shell.h"

#include <functional>
#include <memory>

class QTextBrowser;
class QUrl;

namespace luneta {

class QtShell final : public Shell {
public:
    // Asks the desktop to open a page or file; false when it cannot (no browser, say).
    using Opener = std::function<bool(const QUrl&)>;

    explicit QtShell(QString helpPath, Opener open = {});
    ~QtShell() override;
    void openWebPage(const QString& url) override;
    // In the desktop's browser, or in a window of the program's own when the desktop cannot
    // open it. A help page that cannot be read throws InOutError.
    void openHelp() override;
    void openFile(const QString& path) override;
    void beep() override;

    // The program's own help window; null until the desktop first failed to open the help.
    QTextBrowser* helpWindow() const { return m_helpWindow.get(); }

private:
    QString m_helpPath;
    Opener m_open;
    std::unique_ptr<QTextBrowser> m_helpWindow;
};

} // namespace luneta
