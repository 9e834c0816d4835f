#pragma once

class QWidget;
class cmcCellCapsule;

// Moves a window that a cell opened beside that cell (its rectangle in its
// Owner's coordinates), inside the work area of the Owner's screen.
void PlacePopupBeside(QWidget& popup, const cmcCellCapsule& opener);
