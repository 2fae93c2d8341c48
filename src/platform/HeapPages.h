#pragma once

namespace luneta {

// Backs the heap the program grows at start-up with large (2 MB) pages where the system offers
// them (Linux with glibc); elsewhere it does nothing. Every first touch of a small page is a
// fault, and on virtual machines that shadow the page tables a fault costs some microseconds:
// the windows' first few megabytes would fault a thousand times. Call it first in main, before
// anything allocates much. The heap then keeps a reserve of address space, and keeps memory it
// has used for the next use instead of giving it back at once.
void useLargeHeapPages();

} // namespace luneta
