#pragma once
#include <QIcon>

#include "platform/qt/QtImageList.h"

// The main window's pictures, from the application's resources: the tree's
// and the tool bar's image lists in the order the overlay's ImageIndex
// values count, and the application's icon.
namespace indWindowImages {
// Rig, folder, note, model note, and the warning marks at the left top and
// the right bottom.
QtImageList TreeImages();
// New, Open, Save, the ports COM1 to COM4, clone read, write and
// information, and the character editor's pen, box and shift tools.
QtImageList ToolBarImages();
QIcon ApplicationIcon();
}  // namespace indWindowImages
