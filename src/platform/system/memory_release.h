// Handing memory the program has freed back to the system: the heap otherwise keeps it for later
// allocations, and the program goes on holding it in the system's eyes.
#pragma once

// Returns the free memory the heap holds to the system, as far as the heap allows.
void returnFreedMemory();
