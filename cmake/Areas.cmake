# The precompiled header that every target shares.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/prelude.cpp CONTENT "")
add_library(prelude OBJECT ${CMAKE_BINARY_DIR}/prelude.cpp)
target_include_directories(prelude PRIVATE src)
target_precompile_headers(prelude PRIVATE <engine/Core.h>)

# A precompiled header never has the same bytes twice. With this checksum of its text beside it, ccache
# still hits across checkouts.
set(prelude_sum ${CMAKE_BINARY_DIR}/CMakeFiles/prelude.dir/cmake_pch.hxx.gch.sum)
add_custom_command(
    OUTPUT ${prelude_sum}
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -E -P -dD -x c++ -I${PROJECT_SOURCE_DIR}/src -MD -MF ${prelude_sum}.d
            -MT ${prelude_sum} ${PROJECT_SOURCE_DIR}/src/engine/Core.h -w | sha256sum > ${prelude_sum}
    DEPFILE ${prelude_sum}.d)
add_custom_target(prelude_checksum DEPENDS ${prelude_sum})
add_dependencies(prelude prelude_checksum)

# Each layer links everything at and below it.
add_library(engine INTERFACE)
add_library(framework INTERFACE)
add_library(game INTERFACE)
add_library(content INTERFACE)
target_link_libraries(engine INTERFACE $<LINK_ONLY:fmt::fmt> Threads::Threads)
target_link_libraries(framework INTERFACE engine)
target_link_libraries(game INTERFACE framework)
target_link_libraries(content INTERFACE game)

function(kelsa_use_prelude target)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_precompile_headers(${target} REUSE_FROM prelude)
    add_dependencies(${target} prelude_checksum)
endfunction()

# kelsa_area([PACKAGES pkg-config names...] [LIBRARIES names...] [INCLUDES folders...])
# Makes the library LAYER_AREA from every source below the calling folder.
function(kelsa_area)
    cmake_parse_arguments(arg "" "" "PACKAGES;LIBRARIES;INCLUDES" ${ARGN})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" target ${folder})
    string(REGEX REPLACE "/.*" "" layer ${folder})

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    if(NOT sources)
        return()
    endif()
    add_library(${target} STATIC ${sources})
    kelsa_use_prelude(${target})
    target_link_libraries(${layer} INTERFACE ${target})

    # Only include paths are taken from a package: its other flags would not match the precompiled header.
    foreach(package IN LISTS arg_PACKAGES)
        pkg_check_modules(pkg_${package} REQUIRED QUIET ${package})
        target_include_directories(${target} SYSTEM PRIVATE ${pkg_${package}_INCLUDE_DIRS})
        target_link_libraries(${target} INTERFACE ${pkg_${package}_LINK_LIBRARIES})
    endforeach()
    target_include_directories(${target} SYSTEM PRIVATE ${arg_INCLUDES})
    target_link_libraries(${target} INTERFACE ${arg_LIBRARIES})
endfunction()

# kelsa_program(NAME LINKS sources...): an executable that finds the game's data beside it.
function(kelsa_program name links)
    add_executable(${name} ${ARGN})
    kelsa_use_prelude(${name})
    target_link_libraries(${name} PRIVATE ${links})
    add_dependencies(${name} assets)
endfunction()
