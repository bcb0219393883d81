# The window front end: everything under a gl/ or sdl/ folder of src/, on SDL2 and OpenGL ES 3.
find_package(SDL2 QUIET)
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(GLES QUIET glesv2 egl)
endif()
file(GLOB_RECURSE FRONTEND_SOURCES CONFIGURE_DEPENDS src/*/gl/*.cpp src/*/sdl/*.cpp src/platform/*/gl/*.cpp src/platform/*/sdl/*.cpp)
list(REMOVE_DUPLICATES FRONTEND_SOURCES)
if(SDL2_FOUND AND GLES_FOUND AND FRONTEND_SOURCES)
  add_library(splodge_frontend STATIC ${FRONTEND_SOURCES})
  target_include_directories(splodge_frontend PUBLIC src ${SDL2_INCLUDE_DIRS} ${GLES_INCLUDE_DIRS} /usr/include/stb)
  # libstb ships the stb implementations (truetype, image, image_write): link it, define none here.
  target_link_libraries(splodge_frontend PUBLIC splodge_platform ${SDL2_LIBRARIES} ${GLES_LIBRARIES} stb)
  target_compile_definitions(splodge_frontend PUBLIC SPLODGE_HAVE_FRONTEND=1)
  # The UI font is embedded in the binary at build time from the Debian font package.
  set(SPLODGE_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  if(EXISTS ${SPLODGE_FONT})
    set(FONT_CPP ${CMAKE_BINARY_DIR}/generated/embedded_font.cpp)
    add_custom_command(OUTPUT ${FONT_CPP}
      COMMAND ${CMAKE_COMMAND} -DINPUT=${SPLODGE_FONT} -DOUTPUT=${FONT_CPP} -P ${CMAKE_SOURCE_DIR}/cmake/embed_file.cmake
      DEPENDS ${SPLODGE_FONT} ${CMAKE_SOURCE_DIR}/cmake/embed_file.cmake)
    target_sources(splodge_frontend PRIVATE ${FONT_CPP})
  endif()
  target_link_libraries(splodge_app PUBLIC splodge_frontend)
endif()
