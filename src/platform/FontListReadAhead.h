#pragma once

#include "platform/TaskThread.h"

namespace luneta {

// Has Qt read the system's font list on a thread of its own. The first text a window lays out
// needs that list, and reading it (fontconfig's configuration and an entry for every installed
// font) takes about as long as building the main window; begun first, it goes on while the
// windows are built. The list is Qt's own, shared by every thread under Qt's lock: the windows
// use it, or wait for it, as they would for a list read by themselves. Needs a QGuiApplication.
class FontListReadAhead {
public:
    FontListReadAhead();

private:
    TaskThread m_thread;
};

} // namespace luneta
