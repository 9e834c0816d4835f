# The manual pages. The command-line tool's page is written from its own help
# text at build time, so every command it gains appears there.
set(QX_MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(QX_MAN_GENERATOR ${CMAKE_SOURCE_DIR}/tools/gen_manpage.py)
file(MAKE_DIRECTORY ${QX_MAN_DIR})

add_custom_command(OUTPUT ${QX_MAN_DIR}/qx48dn-cli.1.gz
  COMMAND Python3::Interpreter ${QX_MAN_GENERATOR} cli $<TARGET_FILE:qx48dn-cli>
          ${PROJECT_VERSION} ${QX_MAN_DIR}/qx48dn-cli.1.gz
  DEPENDS qx48dn-cli ${QX_MAN_GENERATOR}
  COMMENT "Writing the manual page of qx48dn-cli from its help")
add_custom_command(OUTPUT ${QX_MAN_DIR}/qx48dn.1.gz
  COMMAND Python3::Interpreter ${QX_MAN_GENERATOR} copy ${CMAKE_SOURCE_DIR}/dist/qx48dn.1
          ${QX_MAN_DIR}/qx48dn.1.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/dist/qx48dn.1 ${QX_MAN_GENERATOR})
add_custom_target(qx48dn_manpages ALL
  DEPENDS ${QX_MAN_DIR}/qx48dn-cli.1.gz ${QX_MAN_DIR}/qx48dn.1.gz)

install(FILES ${QX_MAN_DIR}/qx48dn-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(TARGET qx48dn)
  install(FILES ${QX_MAN_DIR}/qx48dn.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
