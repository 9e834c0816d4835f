/*
 * Keeps one shared service pointer, null until SetGlobal and never deleted here.
 */
#include "cells/cmcPopupService.h"

namespace {
cmcPopupService* installed = nullptr;
}

cmcPopupService* cmcPopupService::Global() { return installed; }
void cmcPopupService::SetGlobal(cmcPopupService* service) { installed = service; }
