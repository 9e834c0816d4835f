#pragma once
#include <cstdint>

#include "image/FileErrorCode.h"

// Shows the message of a file error code (1 to 9) in a warning box: the
// headline (the overlay text of headline, a clone file's by default), a blank
// line and the code's own message. Other codes show nothing.
void ReportFileError(int32_t code, const char* headline = "GI_Mess_FileErr_Headline");
