# Install layout: the programs in bin/, their data folder in share/qx48dn, and
# the desktop integration (launcher, icon, clone file type, software centre
# entry) beside the window program.
include(GNUInstallDirs)

set(QX_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/qx48dn)
set(QX_APP_ID com.velk.qx48dn)
set(QX_DIST_DIR ${CMAKE_SOURCE_DIR}/dist)
set(QX_DIST_BINARY_DIR ${CMAKE_BINARY_DIR}/dist)

# The programs look for their data folder at ../share/qx48dn beside the
# executable (indCommandLine::DefaultDataDir); a layout that moves one of the
# two apart would install programs that cannot start.
file(RELATIVE_PATH qx_data_from_bin ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/qx48dn)
if(NOT qx_data_from_bin STREQUAL "../share/qx48dn")
  message(FATAL_ERROR "The data folder must be ../share/qx48dn beside the programs, "
                      "not ${qx_data_from_bin}: keep CMAKE_INSTALL_BINDIR and "
                      "CMAKE_INSTALL_DATADIR side by side under one prefix.")
endif()

# A program or module stripped on installing (cpack, `cmake --install
# --strip`) loses the compilers' .comment as well, as Debian strips its
# programs.
function(qx_install_binary target destination)
  install(TARGETS ${target} RUNTIME DESTINATION ${destination} LIBRARY DESTINATION ${destination})
  set(installed "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>")
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment \"${installed}\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")
endfunction()

qx_install_binary(qx48dn-cli ${CMAKE_INSTALL_BINDIR})
# The tool's printing module, where the tool looks for it (src/CMakeLists.txt).
qx_install_binary(qx48dn_print ${QX_MODULE_DESTINATION})

# The data the programs read at run time: the overlay, the initial files and
# the help. The display font source is compiled in and stays out.
file(GLOB qx_runtime_data CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/data/*.OVL ${CMAKE_SOURCE_DIR}/data/*.ZCF ${CMAKE_SOURCE_DIR}/data/*.html)
install(FILES ${qx_runtime_data} DESTINATION ${QX_DATA_DESTINATION})

include(${CMAKE_CURRENT_LIST_DIR}/ManPage.cmake)

configure_file(${QX_DIST_DIR}/${QX_APP_ID}.metainfo.xml.in
               ${QX_DIST_BINARY_DIR}/${QX_APP_ID}.metainfo.xml @ONLY)

if(TARGET qx48dn)
  qx_install_binary(qx48dn ${CMAKE_INSTALL_BINDIR})
  install(FILES ${QX_DIST_DIR}/${QX_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${QX_DIST_BINARY_DIR}/${QX_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${QX_DIST_DIR}/${QX_APP_ID}.mime.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${QX_APP_ID}.xml)

  # The window's own pixel drawing of the application icon at its fixed
  # sizes, when it has one; the scalable drawing for every other size.
  set(qx_icon_root ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  foreach(scale 1 2 4)
    set(suffix "")
    if(NOT scale EQUAL 1)
      set(suffix "@${scale}x")
    endif()
    set(picture ${CMAKE_SOURCE_DIR}/data/icons/app${suffix}.png)
    if(EXISTS ${picture})
      math(EXPR size "16 * ${scale}")
      install(FILES ${picture} DESTINATION ${qx_icon_root}/${size}x${size}/apps
              RENAME ${QX_APP_ID}.png)
    endif()
  endforeach()
  install(FILES ${QX_DIST_DIR}/${QX_APP_ID}.svg DESTINATION ${qx_icon_root}/scalable/apps)
endif()
