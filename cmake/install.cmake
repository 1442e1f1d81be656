# Installing the program as a desktop application: the executable, its desktop entry, the icons in the
# hicolor theme and the AppStream metainfo. `cmake --install <build> --prefix ~/.local` (or /usr/local).

include(GNUInstallDirs)

set(MORQUIL_APP_ID com.brelwyn.morquil)
set(_packaging ${CMAKE_CURRENT_SOURCE_DIR}/packaging/linux)

install(TARGETS morquil RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The entry names the executable by its installed path, so it starts from a menu whether or not the
# prefix's bin folder is on the desktop session's PATH. The prefix is the one given at install time.
install(CODE "
  set(MORQUIL_EXEC \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/morquil\")
  set(MORQUIL_WM_CLASS morquil)
  configure_file(\"${_packaging}/${MORQUIL_APP_ID}.desktop.in\"
                 \"${CMAKE_CURRENT_BINARY_DIR}/${MORQUIL_APP_ID}.desktop\" @ONLY)
")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${MORQUIL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_packaging}/${MORQUIL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The packaging icons at their sizes; the 256-pixel one is the 128-pixel icon at scale 2.
set(_icons ${CMAKE_CURRENT_SOURCE_DIR}/icons)
foreach(_icon IN ITEMS "32x32.png;32x32" "128x128.png;128x128" "128x128@2x.png;128x128@2")
  list(GET _icon 0 _file)
  list(GET _icon 1 _folder)
  install(FILES ${_icons}/${_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_folder}/apps
          RENAME ${MORQUIL_APP_ID}.png)
endforeach()
