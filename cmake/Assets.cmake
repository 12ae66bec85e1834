# Lays out build/assets: data/ and shaders/ as they are, art/ rasterised from SVG, fonts/ from the system.
set(assets ${CMAKE_BINARY_DIR}/assets)
file(MAKE_DIRECTORY ${assets}/art ${assets}/fonts)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets/data ${assets}/data SYMBOLIC)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets/shaders ${assets}/shaders SYMBOLIC)

foreach(font IN ITEMS
        BebasNeue-Regular.otf BebasNeue-Bold.otf
        Roboto-Regular.ttf Roboto-Medium.ttf Roboto-Bold.ttf Roboto-Black.ttf
        RobotoCondensed-Medium.ttf RobotoCondensed-Bold.ttf
        LiberationSans-Regular.ttf LiberationSans-Bold.ttf
        DejaVuSans.ttf DejaVuSans-Bold.ttf)
    find_file(font_${font} ${font} REQUIRED NO_DEFAULT_PATH PATHS /usr/share/fonts PATH_SUFFIXES
              opentype/bebas-neue truetype/roboto/unhinted/RobotoTTF truetype/roboto/unhinted
              truetype/liberation truetype/dejavu)
    file(CREATE_LINK ${font_${font}} ${assets}/fonts/${font} SYMBOLIC)
endforeach()

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
file(GLOB_RECURSE drawings CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/assets/art assets/art/*.svg)
set(pictures)
foreach(drawing IN LISTS drawings)
    cmake_path(REPLACE_EXTENSION drawing LAST_ONLY .png OUTPUT_VARIABLE picture)
    cmake_path(GET picture PARENT_PATH folder)
    file(MAKE_DIRECTORY ${assets}/art/${folder})
    add_custom_command(
        OUTPUT ${assets}/art/${picture}
        COMMAND ${RSVG_CONVERT} -o ${assets}/art/${picture} ${PROJECT_SOURCE_DIR}/assets/art/${drawing}
        DEPENDS ${PROJECT_SOURCE_DIR}/assets/art/${drawing}
        VERBATIM)
    list(APPEND pictures ${assets}/art/${picture})
endforeach()
add_custom_target(assets DEPENDS ${pictures})
