# What the build makes so that start-up does not: the UI art (painted by bake_ui_art) and the UI
# font's distance-field atlas (bake_font_atlas), written as C++ sources into build/generated.
# The tools run on the build machine, so a cross-compiled (web) build builds them for the host.
set(SPLODGE_GENERATED ${CMAKE_BINARY_DIR}/generated)
if(CMAKE_CROSSCOMPILING)
  include(ExternalProject)
  set(SPLODGE_HOST_CXX "c++" CACHE STRING "The host's C++ compiler, for the build-time tools")
  set(HOST_TOOLS ${CMAKE_BINARY_DIR}/host-tools)
  ExternalProject_Add(splodge_host_tools
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/tools
    BINARY_DIR ${HOST_TOOLS}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${SPLODGE_HOST_CXX}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${HOST_TOOLS}/bake_ui_art ${HOST_TOOLS}/bake_font_atlas ${HOST_TOOLS}/draw_icons)
  set(BAKE_UI_ART ${HOST_TOOLS}/bake_ui_art)
  set(BAKE_FONT_ATLAS ${HOST_TOOLS}/bake_font_atlas)
  # The files as well as the target: a rebuilt tool bakes again.
  set(BAKE_DEPENDS splodge_host_tools ${BAKE_UI_ART} ${BAKE_FONT_ATLAS})
else()
  add_subdirectory(tools)
  set(BAKE_UI_ART $<TARGET_FILE:bake_ui_art>)
  set(BAKE_FONT_ATLAS $<TARGET_FILE:bake_font_atlas>)
  set(BAKE_DEPENDS bake_ui_art bake_font_atlas)
endif()

# A setting with one default for the web build and another for the desktop; either can be set
# on the command line.
function(splodge_build_default name web native doc)
  if(EMSCRIPTEN)
    set(${name} ${web} CACHE STRING "${doc}")
  else()
    set(${name} ${native} CACHE STRING "${doc}")
  endif()
endfunction()

# The bakers' encoder deflates with fixed codes only: their PNGs are deflated again at zlib's
# strongest level (tools/repack_png.py), the same pixels in a fifth fewer bytes.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(REPACK_PNG ${CMAKE_SOURCE_DIR}/tools/repack_png.py)

# A phone browser's canvas (at most 2 device pixels per CSS pixel) shows the UI at about three
# quarters of the 1080 x 1920 reference: the web build paints the art at 0.8 of its designed size,
# which keeps every button a whole number of pixels and no smaller than a phone draws it.
splodge_build_default(SPLODGE_UI_ART_SCALE 0.8 1 "The UI art's stored size against its designed size")
# A download's art is stored lossy: each picture in as few palette colours as keep it looking the
# same (bake_ui_art prints what each lost). The game on a disk keeps the exact pixels; set this
# to palette in a native build to see the web's art in its frames.
splodge_build_default(SPLODGE_UI_ART_PACKING palette exact "How the UI art is stored: exact or palette")
set(SPLODGE_UI_ART_CPP ${SPLODGE_GENERATED}/ui_art_pictures.cpp)
add_custom_command(OUTPUT ${SPLODGE_UI_ART_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SPLODGE_GENERATED}
  COMMAND ${BAKE_UI_ART} ${SPLODGE_UI_ART_CPP}.baked ${SPLODGE_UI_ART_SCALE} ${SPLODGE_UI_ART_PACKING}
  COMMAND Python3::Interpreter ${REPACK_PNG} ${SPLODGE_UI_ART_CPP}.baked ${SPLODGE_UI_ART_CPP}
  DEPENDS ${BAKE_DEPENDS} ${REPACK_PNG}
  COMMENT "Painting the UI art")

# The UI font from the Debian font package, cut to what the game writes: printable ASCII, the
# multiplication sign and middle dot, dashes, curly quotes, the ellipsis, minus, star and infinity.
set(SPLODGE_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(SPLODGE_UI_GLYPHS "32-126,183,215,8211-8212,8216-8217,8220-8221,8230,8722,9733,8734")
# A phone browser's canvas shows the UI at about three quarters of the 1080 x 1920 reference, and
# a distance field keeps a bold face's edges crisp magnified three times: the web build's distances
# are baked at half the em, a quarter of the pixels (the titles read the same on a phone's canvas).
splodge_build_default(SPLODGE_FONT_EM 28 56 "The em size, in pixels, the UI font's distances are baked at")
# The web's distances are stored in steps of 4 of 255 (an edge moves a sixteenth of a texel at
# most): the atlas packs a quarter smaller. The desktop keeps every level.
splodge_build_default(SPLODGE_FONT_STEP 4 1 "The UI font atlas's distances are stored as multiples of this")
set(SPLODGE_FONT_ATLAS_CPP ${SPLODGE_GENERATED}/ui_font_atlas.cpp)
add_custom_command(OUTPUT ${SPLODGE_FONT_ATLAS_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SPLODGE_GENERATED}
  COMMAND ${BAKE_FONT_ATLAS} ${SPLODGE_FONT} ${SPLODGE_FONT_ATLAS_CPP}.baked ${SPLODGE_UI_GLYPHS} ${SPLODGE_FONT_EM} ${SPLODGE_FONT_STEP}
  COMMAND Python3::Interpreter ${REPACK_PNG} ${SPLODGE_FONT_ATLAS_CPP}.baked ${SPLODGE_FONT_ATLAS_CPP}
  DEPENDS ${BAKE_DEPENDS} ${SPLODGE_FONT} ${REPACK_PNG}
  COMMENT "Baking the UI font atlas")

# Generated picture data stays out of the unity batches: it is large, changes on its own and is
# no code for clang-tidy to read.
set_source_files_properties(${SPLODGE_UI_ART_CPP} ${SPLODGE_FONT_ATLAS_CPP} PROPERTIES
  SKIP_UNITY_BUILD_INCLUSION ON)
