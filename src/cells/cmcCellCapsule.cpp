/*
 * Resets a capsule and records user input; without text, InputKind and InputText keep their
 * values.
 */
#include "cells/cmcCellCapsule.h"

void cmcCellCapsule::Clear() { *this = cmcCellCapsule(); }

void cmcCellCapsule::SetInput(int32_t action, int32_t pick, const std::string* text) {
  Action = text ? 0 : action;
  PopupPick = pick;
  if (!text) return;
  InputKind = IK_Typed;
  InputText = *text;
}
