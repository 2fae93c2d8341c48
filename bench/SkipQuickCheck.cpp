// Loaded into the program by bench/startup.sh (LD_PRELOAD). With
// LUNETA_SKIP_QUICK_CHECK set, the notes database's opening runs a statement that answers "ok"
// in place of SQLite's quick check, so that the start-up can be timed without the check; without
// the variable it changes nothing, so that both sides of the comparison load it alike.
#include <cstdlib>
#include <dlfcn.h>
#include <sqlite3.h>
#include <string_view>

extern "C" int sqlite3_prepare16_v2(sqlite3* db, const void* sql, int bytes,
                                    sqlite3_stmt** statement, const void** tail) {
    using Prepare = int (*)(sqlite3*, const void*, int, sqlite3_stmt**, const void**);
    static const auto prepare = reinterpret_cast<Prepare>(dlsym(RTLD_NEXT, "sqlite3_prepare16_v2"));
    static const bool skip = std::getenv("LUNETA_SKIP_QUICK_CHECK") != nullptr;
    static constexpr char16_t answer[] = u"SELECT 'ok'";
    if (skip && bytes > 0) {
        std::u16string_view text(static_cast<const char16_t*>(sql), std::size_t(bytes) / 2);
        text = text.substr(0, text.find(u'\0'));
        if (text == u"PRAGMA quick_check(1)")
            return prepare(db, answer, sizeof answer, statement, tail);
    }
    return prepare(db, sql, bytes, statement, tail);
}
