#pragma once
#include <cstdint>
#include <string>

struct dst_CDrv_Result;

// The message of a failed clone transfer: the head line of its code, then
// the lines of advice its code calls for; for a port that cannot be opened
// or was lost, also which device stands for it and why it failed. Empty for success and
// for a cancelled read. port_number is the "COM n" the transfer used, 0 when
// a device was named directly.
std::string CloneErrorText(const dst_CDrv_Result& result, int32_t port_number);
