#pragma once
#include "memmap/CellCall.h"

// The lines that show the identification block of the last clone read.
void ShowCloneModel(CellCall& call);
void ShowCloneRevision(CellCall& call);
void ShowCloneComment(CellCall& call);
void ShowClonePllRef(CellCall& call);
void ShowCloneOption(CellCall& call);
void ShowCloneOverVolt(CellCall& call);
void ShowCloneEsn(CellCall& call);
