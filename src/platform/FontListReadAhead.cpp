#include "platform/FontListReadAhead.h"

#include <QFontDatabase>
#include <QStringList>

namespace luneta {

FontListReadAhead::FontListReadAhead() {
    // The list itself is not needed here: asking for it is what makes Qt read it.
    m_thread.post([] { QFontDatabase::families(); });
}

} // namespace luneta
