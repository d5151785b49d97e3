# Windows: the program's icon and version resource, and everything that ships beside the .exe
# (Qt, its plugins and German translation, the compiler's runtime, curl with OpenSSL and libssh2).
# scripts/windows.sh installs this into a folder and makes the zip and the setup program of it.
set(knuexeln_name "Knüxeln-Maker")

# The icon: the program draws it (run under Wine), ImageMagick joins the sizes into an .ico.
add_executable(knuexeln-iconexport ${PROJECT_SOURCE_DIR}/resources/iconexport.cpp)
target_link_libraries(knuexeln-iconexport PRIVATE knuexeln_oberflaeche knuexeln_warnings)
set(knuexeln_ico ${CMAKE_CURRENT_BINARY_DIR}/knuexeln-maker.ico)
find_program(KNUEXELN_CONVERT convert REQUIRED)
add_custom_command(OUTPUT ${knuexeln_ico}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${CMAKE_CROSSCOMPILING_EMULATOR}
            $<TARGET_FILE:knuexeln-iconexport> ${CMAKE_CURRENT_BINARY_DIR}
    COMMAND ${KNUEXELN_CONVERT} ${CMAKE_CURRENT_BINARY_DIR}/icon-16.png
            ${CMAKE_CURRENT_BINARY_DIR}/icon-32.png ${CMAKE_CURRENT_BINARY_DIR}/icon-48.png
            ${knuexeln_ico}
    DEPENDS knuexeln-iconexport
    COMMENT "Drawing the program's icon")
add_custom_target(knuexeln-ico DEPENDS ${knuexeln_ico})
add_dependencies(knuexeln-maker knuexeln-ico)
configure_file(${CMAKE_CURRENT_LIST_DIR}/knuexeln-maker.rc.in
               ${CMAKE_CURRENT_BINARY_DIR}/knuexeln-maker.rc @ONLY)
target_sources(knuexeln-maker PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/knuexeln-maker.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/knuexeln-maker.rc PROPERTIES
                            OBJECT_DEPENDS ${knuexeln_ico})
install(FILES ${knuexeln_ico} DESTINATION .)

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
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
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
