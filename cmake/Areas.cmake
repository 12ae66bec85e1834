# kelsa_prelude(NAME HEADERS first others... [LINKS targets...]): a precompiled header that other targets share by
# kelsa_use_prelude(TARGET NAME); the first header is the game's own. LINKS give it the definitions of what its headers
# come from.
function(kelsa_prelude name)
    cmake_parse_arguments(arg "" "" "HEADERS;LINKS" ${ARGN})
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/${name}.cpp)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PRIVATE ${arg_LINKS})
    list(TRANSFORM arg_HEADERS REPLACE "(.+)" "<\\1>" OUTPUT_VARIABLE headers)
    target_precompile_headers(${name} PRIVATE ${headers})

    # A precompiled header never has the same bytes twice. With this checksum of its text beside it, ccache
    # still hits across checkouts.
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}.dir)
    set(sum ${folder}/cmake_pch.hxx.gch.sum)
    list(POP_FRONT arg_HEADERS first)
    list(TRANSFORM arg_HEADERS PREPEND "-include;")
    add_custom_command(
        OUTPUT ${sum}
        COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -E -P -dD -x c++ -I${PROJECT_SOURCE_DIR}/src -MD -MF ${sum}.d
                -MT ${sum} ${arg_HEADERS} ${PROJECT_SOURCE_DIR}/src/${first} -w | sha256sum > ${sum}
        DEPFILE ${sum}.d)
    add_custom_target(${name}_checksum DEPENDS ${sum})
    add_dependencies(${name} ${name}_checksum)
endfunction()

# The precompiled header that every target shares, but the tests, which add their framework to it.
kelsa_prelude(prelude HEADERS engine/Core.h)

# Each layer links everything at and below it.
add_library(engine INTERFACE)
add_library(framework INTERFACE)
add_library(game INTERFACE)
add_library(content INTERFACE)
target_link_libraries(engine INTERFACE $<LINK_ONLY:fmt::fmt> Threads::Threads)
target_link_libraries(framework INTERFACE engine)
target_link_libraries(game INTERFACE framework)
target_link_libraries(content INTERFACE game)

# kelsa_use_prelude(TARGET [PRELUDE]): the target's files start from that precompiled header (prelude).
function(kelsa_use_prelude target)
    set(prelude prelude)
    if(ARGC GREATER 1)
        set(prelude ${ARGV1})
    endif()
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${prelude})
    add_dependencies(${target} ${prelude} ${prelude}_checksum)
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
