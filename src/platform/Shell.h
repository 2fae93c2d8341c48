#pragma once

#include <QString>

namespace luneta {

// What the program asks of the desktop: a web page, the help page, a file the program wrote, the
// system beep.
class Shell {
public:
    virtual ~Shell() = default;
    virtual void openWebPage(const QString& url) = 0;
    virtual void openHelp() = 0;
    // In the program the desktop opens such files with.
    virtual void openFile(const QString& path) = 0;
    virtual void beep() = 0;
};

} // namespace luneta
