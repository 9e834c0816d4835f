#pragma once
#include <cstdint>
#include <functional>

#include "cells/ImageLists.h"
#include "memmap/CellCall.h"

class indEditedRadio;

// The steps that the row operations of the list pages are made of.

// Notes the bytes that the call's record was loaded from as read by the cell.
void NoteRecordRead(const CellCall& call);
// Whether the call only draws its cell: no action, pick or input.
bool OnlyDraws(const cmcCellCapsule& capsule);
// The entry of the call's row (a row of the list). A call that only draws
// notes as read just the length bytes from at that its text depends on; any
// other may use the whole entry, and notes it all.
uint8_t* EntryDrawing(CellCall& call, const ListTable& list, int32_t at, int32_t length);

// Asks with the whole named overlay text and, on OK, runs remove; true when
// it ran. A removal that changed the image repaints the whole sheet.
bool ConfirmedDeletion(CellCall& call, const char* question, const std::function<void()>& remove);
// Copies the row's bytes back from the reference image.
void RestoreRow(indEditedRadio& radio, const ListTable& list, int32_t row);
// Moves the entries after the row up by one and restores the last row.
void RemoveRow(indEditedRadio& radio, const ListTable& list, int32_t row);
// RemoveRow, and the count goes down when the row was below it.
void CloseGap(indEditedRadio& radio, const CountedList& list, int32_t row);
bool IsCarry(int32_t action);
// Swaps the row's entry with its neighbour's within the rows low to high; the
// cursor follows.
void CarryRow(CellCall& call, const ListTable& list, int32_t low, int32_t high);
