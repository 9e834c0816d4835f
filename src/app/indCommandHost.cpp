/*
 * Holds the process-wide host pointer, null until SetGlobal sets it.
 */
#include "app/indCommandHost.h"

namespace {
indCommandHost* global_host = nullptr;
}

indCommandHost* indCommandHost::Global() { return global_host; }

void indCommandHost::SetGlobal(indCommandHost* host) { global_host = host; }
