# The phone-browser build (emcmake; see scripts/build-web): the game as splodge-pop.js + .wasm
# on WebGL 2 through SDL2, with the page's JavaScript linked in. SDL2 and Box2D come from
# scripts/web-deps (found through SDL2_DIR / box2d_DIR); the site itself is put together by
# scripts/web-site.
set(WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)

# The desktop links libstb's implementations; here they are compiled from the same headers.
# Only the stb folder of the host's headers is seen, through a link: the rest of /usr/include is the
# host's C library, not the browser's.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/stb-include)
file(CREATE_LINK /usr/include/stb ${CMAKE_BINARY_DIR}/stb-include/stb SYMBOLIC)
add_library(stb STATIC ${WEB_DIR}/stb_implementations.c)
target_include_directories(stb PUBLIC ${CMAKE_BINARY_DIR}/stb-include)
target_compile_options(stb PRIVATE -Wno-unused-function)

# The link optimises too (wasm-opt, a smaller .js); the compiler's own flags are the build type's.
set(SPLODGE_WEB_LINK_OPT -O2 CACHE STRING "Optimisation of the web build's link step")
add_compile_options(-Wno-deprecated-experimental-coroutine)

file(GLOB WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS ${WEB_DIR}/*.cpp)
file(GLOB WEB_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/web/*.cpp)
add_executable(splodge-pop-web ${WEB_APP_SOURCES} ${WEB_PLATFORM_SOURCES})
target_link_libraries(splodge-pop-web PRIVATE splodge_app)
set_target_properties(splodge-pop-web PROPERTIES OUTPUT_NAME splodge-pop SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/out
  LINK_DEPENDS "${WEB_DIR}/splodge_web.js;${WEB_DIR}/web_prelude.js")
# SHELL: keeps each "-s X" pair together. SDL's JS helpers and ours live in splodge_web.js rather
# than in link flags, where CMake would mangle their "$".
target_link_options(splodge-pop-web PRIVATE $<$<CONFIG:Release>:${SPLODGE_WEB_LINK_OPT}>
  "SHELL:-s MIN_WEBGL_VERSION=2" "SHELL:-s MAX_WEBGL_VERSION=2"
  # The renderer is plain WebGL 2: switching on every extension the browser offers (the default)
  # costs the context's creation tens of ms at start-up and gives the game nothing.
  "SHELL:-s GL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s INITIAL_MEMORY=33554432"
  "SHELL:-s ENVIRONMENT=web,node" "SHELL:-s EXIT_RUNTIME=0"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS']"
  -lidbfs.js
  "SHELL:--js-library ${WEB_DIR}/splodge_web.js"
  "SHELL:--pre-js ${WEB_DIR}/web_prelude.js"
  "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/config@/config")
if(SPLODGE_SIZE_SPLIT)
  target_compile_options(splodge-pop-web PRIVATE ${SPLODGE_COLD_OPT})
endif()
