# cpack -G DEB: the program in knuexeln-maker; the feedback window's browser module, when it is
# built, in knuexeln-maker-feedback, so the program installs without the browser engine.
set(deb_release 1)
set(deb_version ${PROJECT_VERSION}-${deb_release})
set(deb_doc ${CMAKE_INSTALL_DATADIR}/doc)

# Debian's changelog and copyright files in each package's documentation folder, and the
# package's lintian overrides.
configure_file(cmake/debian/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.Debian @ONLY)
configure_file(cmake/debian/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/debian/copyright @ONLY)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.Debian.gz
    COMMAND gzip -9n -c changelog.Debian > changelog.Debian.gz
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.Debian
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/debian)
add_custom_target(knuexeln-debian-docs ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.Debian.gz)

set(deb_packages knuexeln-maker)
if(KNUEXELN_BUILD_GUI)
    list(APPEND deb_packages knuexeln-maker-feedback)
endif()
foreach(package IN LISTS deb_packages)
    if(package STREQUAL knuexeln-maker)
        set(component main)
        set(extra_overrides)
    else()
        set(component feedback)
        # CPack's maintainer scripts run ldconfig for any library below /usr/lib, even for a
        # module in the program's own folder there, where ldconfig finds nothing to do.
        set(extra_overrides "${package}: maintscript-calls-ldconfig")
    endif()
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.Debian.gz
                  ${CMAKE_CURRENT_BINARY_DIR}/debian/copyright
            DESTINATION ${deb_doc}/${package} COMPONENT ${component})
    configure_file(cmake/debian/lintian-overrides.in
                   ${CMAKE_CURRENT_BINARY_DIR}/debian/${package}.lintian-overrides @ONLY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/debian/${package}.lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${package}
            COMPONENT ${component})
endforeach()

set(CPACK_PACKAGE_NAME knuexeln-maker)
set(CPACK_PACKAGE_VENDOR "Lutz Brammeier")
set(CPACK_PACKAGE_CONTACT "${KNUEXELN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KNUEXELN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${deb_release})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KNUEXELN_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL main)

set(CPACK_DEBIAN_MAIN_PACKAGE_NAME knuexeln-maker)
# German dialog buttons, and fonts with the widths the layout was drawn for: Liberation for
# Arial, Times New Roman and Courier New, Wine's Tahoma for Tahoma and MS Sans Serif; DejaVu for
# what those lack: the replacement character the hints show and a bold face for the chat picture.
set(CPACK_DEBIAN_MAIN_PACKAGE_DEPENDS
    "qt6-translations-l10n, fonts-liberation2, fonts-wine, fonts-dejavu-core")
set(CPACK_DEBIAN_MAIN_DESCRIPTION
    "dice game script maker for Counter-Strike: Source servers
Knüxeln-Maker writes es_knuexeln.txt, an EventScripts script that gives a
Counter-Strike: Source server a dice game in the chat. The chat command, an
advert text, the display mode and the dice options, each bound to one of 27
actions, are set in one window (up to 20 options there, up to 32 768 from a
backup); the settings can be kept as a backup file and loaded again.
knuexeln-cli writes the same script without the window.
.
The user interface is German.")

if(KNUEXELN_BUILD_GUI)
    list(APPEND CPACK_COMPONENTS_ALL feedback)
    # The desktop's opener for the links, and Qt's plugin for a Wayland session.
    set(CPACK_DEBIAN_MAIN_PACKAGE_RECOMMENDS "knuexeln-maker-feedback, xdg-utils, qt6-wayland")
    set(CPACK_DEBIAN_FEEDBACK_PACKAGE_NAME knuexeln-maker-feedback)
    set(CPACK_DEBIAN_FEEDBACK_PACKAGE_DEPENDS "knuexeln-maker (= ${deb_version})")
    set(CPACK_DEBIAN_FEEDBACK_DESCRIPTION
        "feedback window browser for Knüxeln-Maker
The module that shows the feedback page inside Knüxeln-Maker's feedback
window, built on Qt WebEngine. Without it, Knüxeln-Maker opens the page in
the desktop's web browser.")
endif()

include(CPack)
