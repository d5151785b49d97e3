# The Windows build's own tests, beside the cross-built Qt tests that run under Wine.
set(KNUEXELN_LINUX_CLI ${PROJECT_SOURCE_DIR}/build/test/src/knuexeln-cli
    CACHE FILEPATH "The Linux build's knuexeln-cli, whose bytes the Windows cli must equal")
add_test(NAME windowsbau/gleiche_bytes
         COMMAND ${PROJECT_SOURCE_DIR}/tests/windowsbau/gleiche_bytes.sh ${KNUEXELN_LINUX_CLI}
                 ${PROJECT_SOURCE_DIR}/tests/generator/data ${CMAKE_CROSSCOMPILING_EMULATOR}
                 $<TARGET_FILE:knuexeln-cli>)
set_tests_properties(windowsbau/gleiche_bytes PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
# What scripts/windows.sh ships: the same bytes from its stripped cli, and the folder's contents.
set(knuexeln_ablage ${CMAKE_BINARY_DIR}/ablage/knuexeln-maker-${PROJECT_VERSION})
add_test(NAME windowsbau/gleiche_bytes_ausgeliefert
         COMMAND sh -c "test -f \"$1\" || exit 77; shift; exec \"$@\"" sh
                 ${knuexeln_ablage}/knuexeln-cli.exe
                 ${PROJECT_SOURCE_DIR}/tests/windowsbau/gleiche_bytes.sh ${KNUEXELN_LINUX_CLI}
                 ${PROJECT_SOURCE_DIR}/tests/generator/data /usr/bin/env
                 KNUEXELN_WINEPREFIX=${PROJECT_BINARY_DIR}/wine
                 ${PROJECT_SOURCE_DIR}/scripts/unter-wine.sh ${knuexeln_ablage}
                 ${knuexeln_ablage}/knuexeln-cli.exe)
set_tests_properties(windowsbau/gleiche_bytes_ausgeliefert PROPERTIES SKIP_RETURN_CODE 77
                     TIMEOUT 120)
add_test(NAME windowsbau/ablage
         COMMAND ${PROJECT_SOURCE_DIR}/tests/windowsbau/ablage.sh ${knuexeln_ablage}
                 ${CMAKE_BINARY_DIR}/knuexeln-maker-${PROJECT_VERSION}-windows-x64.zip)
set_tests_properties(windowsbau/ablage PROPERTIES SKIP_RETURN_CODE 77)
# A password typed into the cli's own console, sent to a server of the test's own.
target_link_libraries(cli_tst_konsolenpasswort PRIVATE Qt6::Network)
add_dependencies(cli_tst_konsolenpasswort knuexeln-cli knuexeln-upload)

# The setup program that scripts/windows.sh makes into the build folder, and entries of the
# Credential Manager for its uninstaller; linked statically, that tool needs no DLLs beside it.
add_executable(knuexeln-anmeldedaten ${PROJECT_SOURCE_DIR}/tests/windowsbau/anmeldedaten.cpp)
target_link_libraries(knuexeln-anmeldedaten PRIVATE knuexeln_warnings advapi32)
target_compile_options(knuexeln-anmeldedaten PRIVATE -municode)
target_link_options(knuexeln-anmeldedaten PRIVATE -municode -static)
add_test(NAME windowsbau/installieren
         COMMAND ${PROJECT_SOURCE_DIR}/tests/windowsbau/installieren.sh
                 ${CMAKE_BINARY_DIR}/knuexeln-maker-${PROJECT_VERSION}-setup.exe
                 ${PROJECT_SOURCE_DIR}/scripts/unter-wine.sh
                 $<TARGET_FILE:knuexeln-anmeldedaten>)
# Under load the installer's registry entries came late once (1 of 4 runs): it runs alone.
set_tests_properties(windowsbau/installieren PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300
                     RUN_SERIAL TRUE)
# Wine starts each program slower, and many at once slow each other: the window tests get more
# time than on Linux.
get_property(knuexeln_windows_tests DIRECTORY PROPERTY TESTS)
foreach(test IN LISTS knuexeln_windows_tests)
    get_test_property(${test} TIMEOUT frist)
    if(frist AND frist LESS 300)
        set_tests_properties(${test} PROPERTIES TIMEOUT 300)
    endif()
endforeach()
# All Wine programs of one prefix share one desktop: a window another test shows can take the
# activation a test waits for (tst_form1 failed so once in CI). The tests that wait for an
# active window run alone.
set_tests_properties(oberflaeche/tst_form1 oberflaeche/tst_hilfe oberflaeche/tst_optionsliste
                     oberflaeche/tst_tastatur oberflaeche/tst_updatepruefung PROPERTIES RUN_SERIAL TRUE)
