# The Debian package, built by `cpack` in the build folder from the install
# rules (cmake/Install.cmake). Its dependencies are read off the installed
# programs by dpkg-shlibdeps, so they name Debian's own Qt 6 library packages.
set(QX48DN_PACKAGE_CONTACT "QX-48DN developers <qx48dn@localhost>" CACHE STRING
    "The maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qx48dn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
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
