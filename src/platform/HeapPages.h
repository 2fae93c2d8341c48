#pragma once

namespace luneta {

// Backs the heap the program grows at start-up with large (2 MB) pages where the system offers
// them (Linux with glibc); elsewhere it does nothing. Every first touch of a small page is a
// fault, and on virtual machines that shadow the page tables a fault costs some microseconds:
// the windows' first few megabytes would fault a thousand times. Call it first in main, before
// anything allocates much.
//
// It changes glibc's malloc settings for the whole process, for every library in it (Qt,
// SQLite, fontconfig) and for the rest of the run, over any MALLOC_* environment variables: the
// heap grows by 16 MB more than asked (M_TOP_PAD); blocks up to 32 MB come from the heap instead
// of a mapping of their own (M_MMAP_THRESHOLD, which also stops glibc adjusting that limit by
// itself); free memory at the heap's top goes back to the system only from 64 MB on
// (M_TRIM_THRESHOLD). Memory once used is kept for the next use: the program holds about 1 MB
// more at start-up and some more after large PDFs.
void useLargeHeapPages();

} // namespace luneta
