# Each folder under src/ is reached as "folder/..." through an include root of its own: a folder
# in the build tree that holds nothing but a link named after the source folder. A target links
# the roots of the folders it may include and no others, so an include of any other folder does
# not compile. Where the file system makes no links, the headers are copied, and a change to one
# of them runs CMake again.
function(knuexeln_einbindung ordner)
    set(quelle ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../src/${ordner})
    cmake_path(NORMAL_PATH quelle)
    set(wurzel ${PROJECT_BINARY_DIR}/einbindung/${ordner})
    if(NOT IS_SYMLINK ${wurzel}/${ordner})
        file(REMOVE_RECURSE ${wurzel})
        file(MAKE_DIRECTORY ${wurzel})
        file(CREATE_LINK ${quelle} ${wurzel}/${ordner} RESULT verknuepft SYMBOLIC)
        if(NOT verknuepft EQUAL 0)
            file(GLOB koepfe CONFIGURE_DEPENDS ${quelle}/*.h)
            file(COPY ${koepfe} DESTINATION ${wurzel}/${ordner})
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${koepfe})
        endif()
    endif()
    add_library(knuexeln_${ordner}_koepfe INTERFACE)
    target_include_directories(knuexeln_${ordner}_koepfe INTERFACE ${wurzel})
endfunction()
