#pragma once

// The status bar's texts of the project's overlay, for the tests' own
// overlays of a controller with a view.
inline constexpr char kStatusSection[] =
    "#GI_AppMess_Status\n"
    "Read from COM%d (%s) in %s s\n"
    "Read from %s in %s s\n"
    "Written to the radio and verified\n"
    "Written to the radio\n"
    "Saved %s\n"
    "Opened %s\n"
    "%d pages have conflicting settings\n"
    "1 page has conflicting settings\n"
    "No page has conflicting settings\n"
    "\"%s\" was not taken; the cell shows \"%s\"\n"
    "\"%s\" was not taken\n";
