# The hardening Debian builds its programs with: checked string and memory
# functions (they need optimisation), stack protection, and relocations made
# read-only at start. The sanitizer build leaves them out: its run-time replaces
# the checked functions and reports the faults itself.
option(QX48DN_HARDENING "Build with Debian's hardening flags" ON)
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize" OR QX48DN_FUZZ)
  set(QX48DN_HARDENING OFF)
endif()
if(QX48DN_HARDENING)
  add_compile_options(-fstack-protector-strong
                      "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  add_link_options(-Wl,-z,relro,-z,now)
endif()
