#pragma once

#include <functional>

namespace luneta {

class Dialogs;

// The application's general error handler: a conversion or input/output error (or anything
// unexpected) inside a handler is shown in one error box and the rest of the handler is
// skipped; a refused command shows its warning the same way. No exception crosses the event
// loop.
void guarded(Dialogs& dialogs, const std::function<void()>& handler);

} // namespace luneta
