#pragma once
#include <cstdint>
#include <string>

#include "image/FileErrorCode.h"

// Shows the message of a file error code (1 to 9) in a warning box: the
// headline (the overlay text of headline, a clone file's by default), a blank
// line and the code's own message, whose first %s is filled with the file's
// path and whose second with the system's reason for system_error (as
// strerror words it; nothing for 0). Other codes show nothing.
void ReportFileError(int32_t code, const std::string& path, int system_error,
                     const char* headline = "GI_Mess_FileErr_Headline");
// The same with the reason in words of the program's own.
void ReportFileError(int32_t code, const std::string& path, const std::string& reason,
                     const char* headline = "GI_Mess_FileErr_Headline");
