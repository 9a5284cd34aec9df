#include "platform/pool/PooledObject.h"

// PooledObject is a marker: all of it lives in the header.
