/*
 * Puts a concrete clock behind TickClock, read through Milliseconds.
 */
#pragma once
#include "platform/TickClock.h"

class SystemTickClock : public TickClock {
 public:
  uint32_t Milliseconds() const override;
};
