# The widgets: every window and control of the desktop program.
file(GLOB windows_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/windows/*.cpp)
add_library(knuexeln_gui STATIC
    ${windows_sources}
    settings/eingabefeld.cpp
    settings/optionlisteditor.cpp
    settings/form4.cpp
)
target_include_directories(knuexeln_gui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(knuexeln_gui PUBLIC knuexeln_core Qt6::Widgets Qt6::Network
                      PRIVATE knuexeln_warnings)

add_subdirectory(feedback)
# Where the feedback window finds its browser module: installed, relative to the program; and,
# for a program run from this build folder, where the build puts it.
file(RELATIVE_PATH feedback_installiert ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBDIR}/knuexeln-maker)
set(feedback_datei
    ${CMAKE_SHARED_MODULE_PREFIX}knuexeln_feedback${CMAKE_SHARED_MODULE_SUFFIX})
set_property(SOURCE windows/form6.cpp APPEND PROPERTY COMPILE_DEFINITIONS
    KNUEXELN_FEEDBACK_DATEI="${feedback_datei}"
    KNUEXELN_FEEDBACK_INSTALLIERT="${feedback_installiert}"
    KNUEXELN_FEEDBACK_BAU="${CMAKE_CURRENT_BINARY_DIR}/feedback"
    KNUEXELN_BAUORDNER="${PROJECT_BINARY_DIR}")

add_executable(knuexeln-maker app/main.cpp)
target_link_libraries(knuexeln-maker PRIVATE knuexeln_gui knuexeln_warnings)
# A program built here finds its browser module built too.
add_dependencies(knuexeln-maker knuexeln_feedback)
install(TARGETS knuexeln-maker RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
