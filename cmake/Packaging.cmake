# The Debian package: "cpack -G DEB" in the build folder makes volnaris_<version>_amd64.deb from
# everything the install rules put under /usr: both programs, the desktop entry, the icons, the
# scene file type, the metainfo, the experiments and the help; with VOLNARIS_WEB_PAGE set (as
# scripts/package.sh sets it), the page for browsers as well.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME volnaris)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Volnaris developers")
set(VOLNARIS_PACKAGE_CONTACT "Volnaris developers <volnaris@example.org>"
    CACHE STRING "Maintainer of the Debian package: Name <address>")
set(CPACK_PACKAGE_CONTACT ${VOLNARIS_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interference of circular waves for physics lessons")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Volnaris shows how circular waves from up to five point sources interfere: the summed
displacement of the medium as a grayscale picture, stepped frame by frame or animated, with a
probe under the pointer. Scenes are saved in small files, and ready experiments for a lesson
come with it. volnaris-render draws the same pictures and animations from the command line.
The user interface is in Russian.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The libraries the programs link come from dpkg-shlibdeps (Qt Multimedia among them, which holds
# its own media plugins and talks to the sound server itself). Qt loads its platform plugin at run
# time, so that one is named here. The Russian texts of Qt's own dialogs, the desktop's opener and
# the viewer it hands the help to are recommended: apt installs them by default, and without a
# CHM viewer F1 can only say that the help cannot be opened; a sound server serves
# "Слушать точку".
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-translations-l10n, xdg-utils, xchm, pulseaudio | pipewire-pulse")
# The page is built by emscripten outside this build (scripts/web.sh); its one file goes beside the
# help, where a teacher finds it to copy to a stick or a school server.
set(VOLNARIS_WEB_PAGE "" CACHE FILEPATH "build-web/volnaris.html, installed as share/volnaris/web/volnaris.html")
if(VOLNARIS_WEB_PAGE)
  install(FILES ${VOLNARIS_WEB_PAGE} DESTINATION ${CMAKE_INSTALL_DATADIR}/volnaris/web)
endif()
include(CPack)
