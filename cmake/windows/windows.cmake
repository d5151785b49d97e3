# Windows: the program's icon and version resource, and everything that ships beside the .exe
# (Qt, its plugins and German translation, the compiler's runtime, curl with OpenSSL and libssh2).
# scripts/windows.sh installs this into a folder and makes the zip and the setup program of it.
set(knuexeln_name "Knüxeln-Maker")

# Who makes it: the version resources, the setup program and "Apps & Features" name them.
set(knuexeln_herausgeber "Lutz Brammeier")
set(knuexeln_copyright "© 2009 Lutz Brammeier")

# The icon: the program draws it (run under Wine), ImageMagick joins the sizes into an .ico; the
# setup program's pictures carry it too.
add_executable(knuexeln-iconexport ${PROJECT_SOURCE_DIR}/resources/iconexport.cpp)
target_link_libraries(knuexeln-iconexport PRIVATE knuexeln_oberflaeche knuexeln_warnings)
set(knuexeln_ico ${CMAKE_CURRENT_BINARY_DIR}/knuexeln-maker.ico)
set(knuexeln_bilder ${CMAKE_CURRENT_BINARY_DIR}/setup-bilder)
find_program(KNUEXELN_CONVERT convert REQUIRED)
set(knuexeln_icon_groessen 16 24 32 48 256)
list(TRANSFORM knuexeln_icon_groessen PREPEND ${CMAKE_CURRENT_BINARY_DIR}/icon- OUTPUT_VARIABLE
     knuexeln_icon_pngs)
list(TRANSFORM knuexeln_icon_pngs APPEND .png)
add_custom_command(OUTPUT ${knuexeln_ico} ${knuexeln_bilder}/willkommen.bmp
                          ${knuexeln_bilder}/kopf.bmp
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${CMAKE_CROSSCOMPILING_EMULATOR}
            $<TARGET_FILE:knuexeln-iconexport> ${CMAKE_CURRENT_BINARY_DIR}
            ${knuexeln_icon_groessen}
    COMMAND ${KNUEXELN_CONVERT} ${knuexeln_icon_pngs} ${knuexeln_ico}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${knuexeln_bilder}
    # The setup program's side picture (164 x 314) and page header (150 x 57), as 24-bit BMPs,
    # which its pages need.
    COMMAND ${KNUEXELN_CONVERT} -size 164x314 "gradient:#2f5f8f-#17324d"
            ${CMAKE_CURRENT_BINARY_DIR}/icon-256.png -geometry 128x128+18+40 -composite
            -type TrueColor BMP3:${knuexeln_bilder}/willkommen.bmp
    COMMAND ${KNUEXELN_CONVERT} -size 150x57 xc:white ${CMAKE_CURRENT_BINARY_DIR}/icon-48.png
            -geometry +98+5 -composite -type TrueColor BMP3:${knuexeln_bilder}/kopf.bmp
    DEPENDS knuexeln-iconexport
    COMMENT "Drawing the program's icon")
add_custom_target(knuexeln-ico ALL DEPENDS ${knuexeln_ico})
install(FILES ${knuexeln_ico} DESTINATION .)

# Every program gets its version and manifest: long paths, the sharpness of per-monitor DPI, the
# common controls of version 6 (the file dialogs). The program gets its icon as well.
configure_file(${CMAKE_CURRENT_LIST_DIR}/knuexeln.manifest.in
               ${CMAKE_CURRENT_BINARY_DIR}/knuexeln.manifest @ONLY)
set(knuexeln_manifest ${CMAKE_CURRENT_BINARY_DIR}/knuexeln.manifest)
function(knuexeln_ressourcen knuexeln_rc_ziel knuexeln_rc_beschreibung)
    set(abhaengig ${knuexeln_manifest})
    set(knuexeln_rc_icon "")
    if(knuexeln_rc_ziel STREQUAL "knuexeln-maker")
        set(knuexeln_rc_icon "1 ICON \"${knuexeln_ico}\"")
        list(APPEND abhaengig ${knuexeln_ico})
        add_dependencies(${knuexeln_rc_ziel} knuexeln-ico)
    endif()
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${knuexeln_rc_ziel}.rc)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/programm.rc.in ${rc} @ONLY)
    target_sources(${knuexeln_rc_ziel} PRIVATE ${rc})
    set_source_files_properties(${rc} TARGET_DIRECTORY ${knuexeln_rc_ziel} PROPERTIES
                                OBJECT_DEPENDS "${abhaengig}")
endfunction()
knuexeln_ressourcen(knuexeln-maker "${knuexeln_name}")
knuexeln_ressourcen(knuexeln-cli "${knuexeln_name} für die Kommandozeile")
knuexeln_ressourcen(knuexeln-download "${knuexeln_name}: Helfer für die Versionsprüfung")
knuexeln_ressourcen(knuexeln-upload "${knuexeln_name}: Helfer fürs Hochladen")

# The DLLs the programs load, found where the compiler and Qt's targets say they are.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE pfad OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${pfad}")
        message(FATAL_ERROR "The compiler does not know ${dll}")
    endif()
    install(FILES ${pfad} DESTINATION .)
endforeach()
foreach(modul Core Gui Widgets Network)
    install(FILES $<TARGET_FILE:Qt6::${modul}> DESTINATION .)
endforeach()
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
# No style plugin: the program draws with Fusion, which Qt Widgets has built in.
# The update check's HTTPS in Qt goes through Windows' own TLS.
install(FILES $<TARGET_FILE:Qt6::QSchannelBackendPlugin> DESTINATION tls)
# The imported targets name the import libraries; the DLLs stand in the prefix's bin.
file(GLOB knuexeln_netz_dlls ${KNUEXELN_MINGW_PREFIX}/bin/libcurl*.dll
     ${KNUEXELN_MINGW_PREFIX}/bin/libssh2*.dll ${KNUEXELN_MINGW_PREFIX}/bin/libssl-*.dll
     ${KNUEXELN_MINGW_PREFIX}/bin/libcrypto-*.dll)
list(LENGTH knuexeln_netz_dlls anzahl)
if(NOT anzahl EQUAL 4)
    message(FATAL_ERROR "Expected curl, libssh2, libssl and libcrypto in "
                        "${KNUEXELN_MINGW_PREFIX}/bin, found: ${knuexeln_netz_dlls}")
endif()
install(FILES ${knuexeln_netz_dlls} DESTINATION .)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/qt.conf DESTINATION .)
# Qt's German texts (its dialogs' buttons) come from Debian's translations: the same files serve
# every system.
find_file(KNUEXELN_QTBASE_DE qtbase_de.qm
          PATHS /usr/share/qt6/translations ${KNUEXELN_MINGW_PREFIX}/share/qt6/translations
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES ${KNUEXELN_QTBASE_DE} DESTINATION translations)

# The licence texts of everything that ships beside the program, in lizenzen: Debian's copyright
# files of the packages it was built from, with the full texts they point to. Qt's names where
# its source lies, as its licence asks. The texts are written with CR LF, for Notepad.
set(knuexeln_lizenzen ${CMAKE_CURRENT_BINARY_DIR}/lizenzen)
file(REMOVE_RECURSE ${knuexeln_lizenzen})
get_filename_component(knuexeln_bibliotheken ${KNUEXELN_MINGW_PREFIX} NAME)
if(knuexeln_bibliotheken MATCHES
   "^mingw-qtbase-([^_]+)_libssh2-([^_]+)_curl-([^_]+)_openssl-([^_]+)_r[0-9]+$")
    set(knuexeln_debian_qtbase ${CMAKE_MATCH_1})
    set(knuexeln_debian_libssh2 ${CMAKE_MATCH_2})
    set(knuexeln_debian_curl ${CMAKE_MATCH_3})
    set(knuexeln_debian_openssl ${CMAKE_MATCH_4})
elseif(CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "${KNUEXELN_MINGW_PREFIX} is no folder of "
                        "scripts/windows-abhaengigkeiten.sh: which sources went into it is unknown")
endif()
execute_process(COMMAND dpkg-query -W -f=\${source:Version} qt6-translations-l10n
                OUTPUT_VARIABLE knuexeln_debian_qttranslations ERROR_QUIET)
# The address of a Debian source package's version, kept there for good.
function(knuexeln_debian_quelle ergebnis paket version)
    string(REPLACE "+" "%2B" version_url "${version}")
    string(REPLACE "~" "%7E" version_url "${version_url}")
    string(CONCAT text "Debians Quellpaket ${paket} ${version}:\n"
           "  https://snapshot.debian.org/package/${paket}/${version_url}/\n"
           "  (apt-get source ${paket}=${version})\n")
    set(${ergebnis} "${text}" PARENT_SCOPE)
endfunction()
# lizenzen/NAME.txt: the lines of KOPF, then the files of DATEIEN, each under a rule.
function(knuexeln_lizenz name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "KOPF;DATEIEN")
    list(JOIN arg_KOPF "" text)
    foreach(datei IN LISTS arg_DATEIEN)
        if(NOT EXISTS ${datei})
            if(CMAKE_CROSSCOMPILING)
                message(FATAL_ERROR "The licence text ${datei} is missing: it comes with the "
                                    "Debian package that ${name} was built from")
            endif()
            message(WARNING "${datei} is missing: lizenzen/${name}.txt lacks it")
            continue()
        endif()
        file(READ ${datei} inhalt)
        string(APPEND text "\n==========================================================="
                           "===================\n${datei}:\n\n${inhalt}")
    endforeach()
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${knuexeln_lizenzen}/${name}.txt "${text}")
endfunction()
set(lizenztexte /usr/share/common-licenses)
knuexeln_debian_quelle(quelle_qt qt6-base "${knuexeln_debian_qtbase}")
knuexeln_debian_quelle(quelle_qttranslations qt6-translations "${knuexeln_debian_qttranslations}")
knuexeln_lizenz(Qt KOPF
    "Qt ${Qt6_VERSION}: Qt6Core.dll, Qt6Gui.dll, Qt6Network.dll, Qt6Widgets.dll, "
    "platforms\\qwindows.dll, tls\\qschannelbackend.dll, translations\\qtbase_de.qm\n\n"
    "Qt steht unter der GNU Lesser General Public License, Version 3 (unten, nach Debians "
    "Angaben zu den Urhebern), die die GNU General Public License, Version 3 (ganz unten), "
    "ergänzt. Die Qt-DLLs dürfen gegen selbst gebaute ausgetauscht werden.\n\n"
    "Der Quelltext: gebaut mit mingw-w64 aus ${quelle_qt}"
    "mit Debians Patches und ohne eigene Änderungen; wie gebaut wurde, steht in "
    "scripts/windows-abhaengigkeiten.sh in den Quellen des Knüxeln-Makers. Die deutschen Texte "
    "(qtbase_de.qm) stammen aus ${quelle_qttranslations}"
    DATEIEN /usr/share/doc/libqt6core6/copyright /usr/share/doc/qt6-translations-l10n/copyright
            ${lizenztexte}/LGPL-3 ${lizenztexte}/GPL-3)
knuexeln_debian_quelle(quelle_openssl openssl "${knuexeln_debian_openssl}")
knuexeln_lizenz(OpenSSL KOPF
    "OpenSSL: libcrypto-3-x64.dll, libssl-3-x64.dll\n\n"
    "OpenSSL steht unter der Apache License, Version 2.0 (unten). Gebaut aus ${quelle_openssl}"
    DATEIEN /usr/share/doc/libssl3/copyright ${lizenztexte}/Apache-2.0)
knuexeln_debian_quelle(quelle_curl curl "${knuexeln_debian_curl}")
knuexeln_lizenz(curl KOPF
    "curl: libcurl.dll\n\nlibcurl steht unter der curl-Lizenz (unten, \"License: curl\"). "
    "Gebaut aus ${quelle_curl}"
    DATEIEN /usr/share/doc/libcurl4/copyright)
knuexeln_debian_quelle(quelle_libssh2 libssh2 "${knuexeln_debian_libssh2}")
knuexeln_lizenz(libssh2 KOPF
    "libssh2: libssh2.dll\n\nlibssh2 steht unter der BSD-Lizenz mit drei Klauseln (unten). "
    "Gebaut aus ${quelle_libssh2}"
    DATEIEN /usr/share/doc/libssh2-1/copyright)
knuexeln_lizenz(GCC-Laufzeit KOPF
    "Die Laufzeitbibliotheken von GCC ${CMAKE_CXX_COMPILER_VERSION} (mingw-w64): "
    "libstdc++-6.dll, libgcc_s_seh-1.dll\n\n"
    "Sie stehen unter der GNU General Public License, Version 3 (ganz unten), mit der GCC "
    "Runtime Library Exception (unten, in Debians Angaben), die erlaubt, sie mit Programmen "
    "jeder Lizenz weiterzugeben.\n"
    DATEIEN /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright ${lizenztexte}/GPL-3)
knuexeln_lizenz(winpthreads KOPF
    "winpthreads (mingw-w64): libwinpthread-1.dll\n\n"
    "winpthreads steht unter der MIT-Lizenz: Debians Angaben zu mingw-w64 unten, unter "
    "\"Files: mingw-w64-libraries/winpthreads/*\".\n"
    DATEIEN /usr/share/doc/mingw-w64-x86-64-dev/copyright)
# The template begins with UTF-8's byte order mark: without it the setup program's licence page
# would read the text in the ANSI code page.
configure_file(${CMAKE_CURRENT_LIST_DIR}/lizenzen.txt.in ${CMAKE_CURRENT_BINARY_DIR}/LIESMICH.txt
               @ONLY)
file(READ ${CMAKE_CURRENT_BINARY_DIR}/LIESMICH.txt text)
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${knuexeln_lizenzen}/LIESMICH.txt "${text}")
install(DIRECTORY ${knuexeln_lizenzen}/ DESTINATION lizenzen)

# What the setup program takes from the build: scripts/windows.sh hands it to makensis.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/setup-angaben.nsh
     "!define HERAUSGEBER \"${knuexeln_herausgeber}\"\n"
     "!define COPYRIGHT \"${knuexeln_copyright}\"\n"
     "!define BILDER \"${knuexeln_bilder}\"\n")
