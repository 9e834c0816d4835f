#pragma once

// The application's busy cursor (the wait cursor over every window) while a
// long operation runs. Setting it twice sets it once: it is a state, not a
// count, and clearing it when it is not set does nothing.
class QtBusyCursor {
 public:
  static void Set(bool busy);
  static bool IsSet();
};
