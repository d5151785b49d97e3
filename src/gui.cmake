# The widgets: every window and control of the desktop program.
file(GLOB windows_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/windows/*.cpp)
add_library(knuexeln_gui STATIC
    ${windows_sources}
    settings/eingabefeld.cpp
    settings/optionlisteditor.cpp
    settings/form4.cpp
)
target_include_directories(knuexeln_gui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(knuexeln_gui PUBLIC knuexeln_core Qt6::Widgets PRIVATE knuexeln_warnings)
target_compile_definitions(knuexeln_gui PRIVATE KNUEXELN_BAUORDNER="${PROJECT_BINARY_DIR}")

# The download of the version file runs in a helper process of its own: the program never loads
# the network stack or TLS, and their memory goes when the check is done.
add_library(knuexeln_netz STATIC download/download.cpp)
target_include_directories(knuexeln_netz PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(knuexeln_netz PUBLIC knuexeln_core Qt6::Network PRIVATE knuexeln_warnings)
add_executable(knuexeln-download download/main.cpp)
target_link_libraries(knuexeln-download PRIVATE knuexeln_netz knuexeln_warnings)
# Beside the program in the build folder, in the program's own libexec folder when installed.
set_target_properties(knuexeln-download PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                      ${CMAKE_CURRENT_BINARY_DIR})
install(TARGETS knuexeln-download RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/knuexeln-maker)

add_subdirectory(feedback)
# Where the program finds the files that ship beside it (the browser module, the download
# helper): installed, relative to the program; and, for a program run from this build folder,
# where the build puts them.
file(RELATIVE_PATH begleit_installiert ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBDIR}/knuexeln-maker)
set(feedback_datei
    ${CMAKE_SHARED_MODULE_PREFIX}knuexeln_feedback${CMAKE_SHARED_MODULE_SUFFIX})
set_property(SOURCE windows/form6.cpp APPEND PROPERTY COMPILE_DEFINITIONS
    KNUEXELN_FEEDBACK_DATEI="${feedback_datei}"
    KNUEXELN_FEEDBACK_INSTALLIERT="${begleit_installiert}"
    KNUEXELN_FEEDBACK_BAU="${CMAKE_CURRENT_BINARY_DIR}/feedback")
file(RELATIVE_PATH download_installiert ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBEXECDIR}/knuexeln-maker/knuexeln-download)
set_property(SOURCE windows/plattform.cpp APPEND PROPERTY COMPILE_DEFINITIONS
    KNUEXELN_DOWNLOAD_INSTALLIERT="${download_installiert}"
    KNUEXELN_DOWNLOAD_BAU="$<TARGET_FILE:knuexeln-download>")

add_executable(knuexeln-maker app/main.cpp app/aufruf.cpp)
target_link_libraries(knuexeln-maker PRIVATE knuexeln_gui knuexeln_warnings)
# A program built here finds its browser module and its download helper built too.
add_dependencies(knuexeln-maker knuexeln_feedback knuexeln-download)
install(TARGETS knuexeln-maker RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
