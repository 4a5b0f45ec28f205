// Anchors the CommPort meta-object (signals) in this library.
#include "commport.h"
