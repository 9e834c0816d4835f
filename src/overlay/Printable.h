#pragma once

// A character code of printable ASCII, the space included.
inline bool IsPrintable(int code) { return code >= 32 && code <= 126; }
