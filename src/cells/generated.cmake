# The display font table, generated from its text source.
set(DISPLAY_FONT_SOURCE ${CMAKE_SOURCE_DIR}/data/DisplayFont.txt)
set(DISPLAY_FONT_SCRIPT ${CMAKE_SOURCE_DIR}/tools/gen_display_font.py)
set(DISPLAY_FONT_TABLE ${GENERATED_DIR}/DisplayFontTable.cpp)
add_custom_command(OUTPUT ${DISPLAY_FONT_TABLE}
  COMMAND Python3::Interpreter ${DISPLAY_FONT_SCRIPT} ${DISPLAY_FONT_SOURCE} ${DISPLAY_FONT_TABLE}
  DEPENDS ${DISPLAY_FONT_SOURCE} ${DISPLAY_FONT_SCRIPT}
  COMMENT "Generating the display font table"
  VERBATIM)
list(APPEND GENERATED_SOURCES ${DISPLAY_FONT_TABLE})
