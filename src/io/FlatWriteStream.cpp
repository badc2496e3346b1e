#include "io/FlatWriteStream.h"

// Everything is inline; this unit keeps the header compiled with the library.
