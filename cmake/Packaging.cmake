# The Debian package: `cpack -G DEB` in a build folder packs what `cmake --install` puts in
# place (docs/build.md). CI packs its Debug build, installs the package with apt-get and
# starts the server tool, so packing never costs a second build.

set(CPACK_PACKAGE_NAME torveka)
set(CPACK_PACKAGE_VENDOR "TORVEKA Solutions")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Warehouse management system: desktop programs and embedded database server")
set(CPACK_PACKAGE_DESCRIPTION
    "The four TORVEKA programs (warehouse management, 3PL services billing, warranty\n\
services, asset management), the torveka-server tool that creates installations of the\n\
embedded database server and runs the site service (torveka-server.service), the\n\
tool-bar pictures and the report definitions.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY torveka)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "TORVEKA Solutions <packages@torveka.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_LICENSE GPL-3.0-or-later)
# The libraries the programs link come from dpkg-shlibdeps; the Qt plug-ins they load
# are named here: the window system's (no window without it) and the ODBC driver's.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6sql6-odbc")
# The site service's unit and its system user (packaging/): adduser makes the user.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, adduser")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${CMAKE_SOURCE_DIR}/packaging/postinst ${CMAKE_SOURCE_DIR}/packaging/prerm ${CMAKE_SOURCE_DIR}/packaging/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# zstd packs and unpacks several times faster than xz at a similar size; dpkg in Debian
# 12 reads it.
set(CPACK_DEBIAN_COMPRESSION_TYPE zstd)

include(CPack)
