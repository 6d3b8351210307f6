# The browser build (Emscripten): header-only libraries come from a folder that holds only them,
# so the system's other headers never reach the cross-compiler.
set(AXE_WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${AXE_WEB_HEADERS})
foreach(lib glm nlohmann stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "the web build needs /usr/include/${lib} (scripts/install-deps installs it)")
  endif()
  if(NOT EXISTS ${AXE_WEB_HEADERS}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${AXE_WEB_HEADERS}/${lib} SYMBOLIC)
  endif()
endforeach()

add_library(axe_web_headers INTERFACE)
target_include_directories(axe_web_headers SYSTEM INTERFACE ${AXE_WEB_HEADERS})
add_library(glm::glm ALIAS axe_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS axe_web_headers)
add_library(Threads::Threads INTERFACE IMPORTED)

# Its libc++ lacks <coroutine> and floating-point to_chars/from_chars; the compatibility headers
# fill both in. Tail calls let an awaiter resume another coroutine without growing the stack.
set(AXE_WEB_COMPAT ${CMAKE_SOURCE_DIR}/platform/host/web_compat)
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine -isystem ${AXE_WEB_COMPAT}
                    "SHELL:-include ${AXE_WEB_COMPAT}/float_charconv.h")
add_link_options(-fexceptions -mtail-call)

# The assets are packed into the page's data file under this path.
set(AXE_ASSETS_DIR /assets)
