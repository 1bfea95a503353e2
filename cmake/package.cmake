# `make deb`: the Debian package of the installed layout (packaging/CMakeLists.txt), under /usr.
# Its dependencies are those of the shared libraries the programs actually link, as
# dpkg-shlibdeps finds them, so a library added to the build shows up here without a list to keep.
# The desktop's menu and icon caches are refreshed by the triggers of the packages that own them
# (desktop-file-utils, hicolor-icon-theme), on install and on removal; the package brings no
# scripts of its own (its private libraries lie where CPack adds no ldconfig call for them).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Corvane project")
set(CPACK_PACKAGE_CONTACT "The Corvane project <maintainers@corvane.example>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://corvane.example/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "batch file renamer for the desktop")
# Debian shows the description in 80 columns: no line is longer than that, with its leading blank.
set(CPACK_PACKAGE_DESCRIPTION
    "Corvane renames every file of a folder at once: a master name with a\n"
    "zero-padded counter and an extension rule, picture dates from EXIF, song\n"
    "data from ID3 tags, text replacement and smart casing. It shows the old\n"
    "and new names side by side, asks before it acts, backs the folder up,\n"
    "renames, and undoes the last renaming from the backup.")
if(TARGET KestrelOCX)
  string(APPEND CPACK_PACKAGE_DESCRIPTION
         "\nIt comes with KestrelOCX, its control library, and regsvr, which\n"
         "registers it.")
endif()
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The forms are laid out for Liberation Sans's widths: with another sans serif, captions run into
# the boxes beside them. Nothing links the font, so the libraries' dependencies cannot name it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
# The help button opens the help through the desktop's opener, xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
include(CPack)
