#include "platform/Guard.h"

#include "platform/DetailedError.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

namespace luneta {

void guarded(Dialogs& dialogs, const std::function<void()>& handler) {
    try {
        // Cancelled is caught before std::exception, from which it derives, so a cancel shows no
        // box; anything unexpected is shown with its what() text.
        handler();
    } catch (const Cancelled&) {
    } catch (const Refused& e) {
        dialogs.warning(e.message());
    } catch (const PlatformError& e) {
        dialogs.error(e.message(), detailsOf(e));
    } catch (const std::exception& e) {
        dialogs.error(QStringLiteral("Внутренняя ошибка программы: %1")
                          .arg(QString::fromLocal8Bit(e.what())));
    }
}

} // namespace luneta
