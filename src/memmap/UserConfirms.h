#pragma once
#include <string>

class QWidget;

// Asks the user to confirm with the whole overlay text of key: a modal box of
// the owner's window (null: the application window) with OK and Cancel, the
// warning icon and the application's title. True only for OK.
bool UserConfirms(const std::string& key, QWidget* owner = nullptr);
