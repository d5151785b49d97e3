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
                      Qt6::WebEngineWidgets PRIVATE knuexeln_warnings)

add_executable(knuexeln-maker app/main.cpp)
target_link_libraries(knuexeln-maker PRIVATE knuexeln_gui knuexeln_warnings)
install(TARGETS knuexeln-maker RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
