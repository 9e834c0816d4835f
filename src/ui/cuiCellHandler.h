#pragma once
#include <cstdint>
#include <functional>

class cmcCellCapsule;

// The cell handler a sheet evaluates its cells with: fills the capsule's
// outputs and returns CR_None, CR_Popup or CR_EditText; notify asks for the
// capsule's OnRepaint to be called.
using cuiCellHandler = std::function<uint8_t(cmcCellCapsule& capsule, bool notify)>;
