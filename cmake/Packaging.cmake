# The Debian package, built by `cpack` in the build folder from the install
# rules (cmake/Install.cmake). Its dependencies are read off the installed
# programs by dpkg-shlibdeps, so they name Debian's own Qt 6 library packages.
set(QX48DN_DEFAULT_CONTACT "QX-48DN developers <qx48dn@velk.com>")
set(QX48DN_PACKAGE_CONTACT "${QX48DN_DEFAULT_CONTACT}" CACHE STRING
    "The maintainer named in the Debian package: \"Name <address>\", an address that reaches them")
# Build folders configured before kept the earlier default, an address on localhost.
if(QX48DN_PACKAGE_CONTACT STREQUAL "QX-48DN developers <qx48dn@localhost>")
  set_property(CACHE QX48DN_PACKAGE_CONTACT PROPERTY VALUE "${QX48DN_DEFAULT_CONTACT}")
endif()
if(QX48DN_PACKAGE_CONTACT STREQUAL QX48DN_DEFAULT_CONTACT)
  message(STATUS "The Debian package names the maintainer ${QX48DN_PACKAGE_CONTACT}; whoever "
                 "builds it for others names themselves: -DQX48DN_PACKAGE_CONTACT=\"Name <address>\"")
endif()
# Debian's checker refuses an address on a host that mail cannot reach.
if(NOT QX48DN_PACKAGE_CONTACT MATCHES "^[^<>]+ <[^<>@ ]+@([^<>@ ]+\\.[^<>@ .]+)>$" OR
   CMAKE_MATCH_1 MATCHES "(^|\\.)(localhost|localdomain|invalid|example|test)(\\.|$)")
  message(FATAL_ERROR "QX48DN_PACKAGE_CONTACT is \"${QX48DN_PACKAGE_CONTACT}\": the package "
                      "needs \"Name <address>\" with an address on a real mail host")
endif()

# The package revision: the programs are packaged apart from their sources, so
# the package has a Debian revision and a changelog.Debian.
set(QX48DN_DEBIAN_RELEASE 1)
set(QX48DN_DEBIAN_VERSION ${PROJECT_VERSION}-${QX48DN_DEBIAN_RELEASE})

# The package's own documents: the copyright in Debian's machine-readable
# form, the changelog (compressed as Debian compresses it: the most, without
# name or time) and the checker's overrides with their reasons.
set(qx_doc_dir ${CMAKE_BINARY_DIR}/dist/doc)
configure_file(${CMAKE_SOURCE_DIR}/dist/copyright.in ${qx_doc_dir}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/changelog.Debian.in ${qx_doc_dir}/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${qx_doc_dir}/changelog.Debian.gz
  COMMAND gzip -9nkf changelog.Debian
  WORKING_DIRECTORY ${qx_doc_dir}
  DEPENDS ${qx_doc_dir}/changelog.Debian)
add_custom_target(qx48dn_package_changelog ALL DEPENDS ${qx_doc_dir}/changelog.Debian.gz)
install(FILES ${qx_doc_dir}/copyright ${qx_doc_dir}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/dist/qx48dn.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME qx48dn)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qx48dn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${QX48DN_DEBIAN_RELEASE})
set(CPACK_PACKAGE_VENDOR "Velk Inc.")
set(CPACK_PACKAGE_CONTACT ${QX48DN_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programming software for QX-48DN trunked radios")
# CPack puts the summary in front as the description's first line.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Reads the whole configuration memory of a QX-48DN MPT1327 trunked radio"
    "over a serial cloning cable, shows every setting in a tree of pages, writes"
    "the settings back into the radio and keeps them in clone files (*.zcf)."
    "The command-line tool qx48dn-cli checks, creates and edits clone files from"
    "scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The help command opens the user's guide in the desktop's browser through
# xdg-open where the desktop has no portal of its own.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")

include(CPack)
