# Shared helpers for the build: warnings, third-party lookup and the per-folder target rules.

function(vorn_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -Wno-deprecated-experimental-coroutine -fexceptions)
    get_target_property(kind ${target} TYPE)
    if(kind STREQUAL "EXECUTABLE")
      target_link_options(${target} PRIVATE -fexceptions -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
    endif()
  endif()
endfunction()

macro(vorn_find_third_party)
  if(EMSCRIPTEN)
    set(VORN_SHIM_INCLUDE ${CMAKE_BINARY_DIR}/shim-include)
    file(MAKE_DIRECTORY ${VORN_SHIM_INCLUDE})
    foreach(dir nlohmann stb)
      if(NOT EXISTS ${VORN_SHIM_INCLUDE}/${dir})
        file(CREATE_LINK /usr/include/${dir} ${VORN_SHIM_INCLUDE}/${dir} SYMBOLIC)
      endif()
    endforeach()
    add_library(vorn_third_party INTERFACE)
    target_include_directories(vorn_third_party SYSTEM INTERFACE ${VORN_SHIM_INCLUDE})
  else()
    find_package(nlohmann_json 3 CONFIG REQUIRED)
    find_package(PkgConfig REQUIRED)
    # Ogg Vorbis (Debian's libvorbis-dev and libogg-dev); the web build decodes Ogg without it.
    pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile vorbis ogg)
    add_library(vorn_third_party INTERFACE)
    target_link_libraries(vorn_third_party INTERFACE nlohmann_json::nlohmann_json)
    target_include_directories(vorn_third_party SYSTEM INTERFACE /usr/include/stb)
  endif()
endmacro()

# One test executable per folder of tests/<layer>/<module>/: a module's folder links only that
# module (and what it declares), any other folder the given libraries.
function(vorn_test_folders layer)
  file(GLOB modules LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*)
  foreach(dir ${modules})
    if(IS_DIRECTORY ${dir})
      get_filename_component(module ${dir} NAME)
      file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
      if(sources)
        set(target test_${layer}_${module})
        add_executable(${target} ${sources})
        if(TARGET vorn_engine_${module} AND "${layer}" STREQUAL "engine")
          set(under_test vorn_engine_${module})
        elseif(TARGET vorn_game_${module} AND "${layer}" STREQUAL "game")
          set(under_test vorn_game_${module})
        else()
          set(under_test ${ARGN})
        endif()
        target_link_libraries(${target} PRIVATE ${under_test} vorn_test_support GTest::gtest GTest::gmock GTest::gtest_main)
        target_precompile_headers(${target} REUSE_FROM vorn_test_pch)
        vorn_warnings(${target})
        vorn_test_unity(${target} "${layer}/${module}" "${sources}")
        add_test(NAME ${layer}.${module} COMMAND ${target} --gtest_brief=1)
        set_tests_properties(${layer}.${module} PROPERTIES TIMEOUT 600)
      endif()
    endif()
  endforeach()
endfunction()

# A test folder named in VORN_TEST_UNITY_FOLDERS compiles its files as one unit (in batches of
# eight), which parses the shared headers and generates their inline code once for the folder.
# Its files then share one scope: a helper of the same name in two files' anonymous namespaces is
# a compile error, and one that a neighbour's helper silently replaced is left unused, which
# -Werror=unused-function turns into an error. A file that defines VORN_COUNT_ALLOCATIONS (the
# counting allocator, tests/support/AllocationCounter.h) compiles on its own, so that the define
# reaches the header's only include. VORN_TEST_UNITY=OFF compiles every file on its own.
option(VORN_TEST_UNITY "Compile the test folders of VORN_TEST_UNITY_FOLDERS as one unit each" ON)
function(vorn_test_unity target folder sources)
  if(NOT VORN_TEST_UNITY OR NOT "${folder}" IN_LIST VORN_TEST_UNITY_FOLDERS)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage -Werror=unused-function)
  foreach(source ${sources})
    file(STRINGS ${source} counting REGEX "^#define VORN_COUNT_ALLOCATIONS")
    if(counting)
      set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# Declares the engine module of the current folder: a static library of its sources, linked to
# the modules it names, and part of `vorn_engine`.
function(vorn_engine_module name)
  cmake_parse_arguments(MOD "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  set(target vorn_engine_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC vorn_third_party)
    foreach(dep ${MOD_DEPENDS})
      target_link_libraries(${target} PUBLIC vorn_engine_${dep})
    endforeach()
    vorn_warnings(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    foreach(dep ${MOD_DEPENDS})
      target_link_libraries(${target} INTERFACE vorn_engine_${dep})
    endforeach()
  endif()
  target_link_libraries(vorn_engine INTERFACE ${target})
endfunction()

# Links native trees with lld where it is installed (scripts/setup installs it): the sanitizer
# test programs link in about a third of ld.bfd's time. VORN_LLD=OFF keeps the default linker.
option(VORN_LLD "Link with lld when it is installed" ON)
macro(vorn_use_lld)
  if(VORN_LLD AND NOT EMSCRIPTEN)
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=lld VORN_HAVE_LLD)
    if(VORN_HAVE_LLD)
      add_link_options(-fuse-ld=lld)
    endif()
  endif()
endmacro()

# Precompiles, for the game's modules, the standard and engine headers most game files include:
# one precompiled header (owned by `vorn_game_pch`, compiled with the modules' own flags) that
# every module of `vorn_game` reuses. Not on the web: there every file still compiles with its own
# includes alone, so the web build shows an include that a game file forgot. VORN_PCH=OFF turns it
# off.
#
# No unity build: files define helpers of the same names in anonymous namespaces (batched eight
# to a unit, engine and app files clash outright), and where the signatures differ a batched file
# could silently call its neighbour's helper.
option(VORN_PCH "Precompile the headers the game files share" ON)
function(vorn_game_build_speedups)
  if(NOT TARGET vorn_game OR NOT VORN_PCH OR EMSCRIPTEN)
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/vorn_game_pch.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// Owns the game modules' precompiled header (cmake/Vorn.cmake).\n")
  endif()
  add_library(vorn_game_pch OBJECT ${source})
  target_link_libraries(vorn_game_pch PRIVATE vorn_engine)
  if(VORN_DEBUG_MENU)
    target_compile_definitions(vorn_game_pch PRIVATE VORN_DEBUG_MENU=1)
  endif()
  vorn_warnings(vorn_game_pch)
  target_precompile_headers(vorn_game_pch PRIVATE
    <algorithm> <array> <cmath> <cstdint> <functional> <limits> <memory> <optional> <stdexcept>
    <string> <string_view> <unordered_map> <utility> <vector>
    ${CMAKE_SOURCE_DIR}/engine/assets/Assets.h
    ${CMAKE_SOURCE_DIR}/engine/core/Component.h
    ${CMAKE_SOURCE_DIR}/engine/core/Ref.h
    ${CMAKE_SOURCE_DIR}/engine/core/SceneObject.h
    ${CMAKE_SOURCE_DIR}/engine/core/Statics.h
    ${CMAKE_SOURCE_DIR}/engine/core/Transform.h
    ${CMAKE_SOURCE_DIR}/engine/core/World.h
    ${CMAKE_SOURCE_DIR}/engine/data/TypeRegistry.h
    ${CMAKE_SOURCE_DIR}/engine/event/Event.h
    ${CMAKE_SOURCE_DIR}/engine/log/Log.h
    ${CMAKE_SOURCE_DIR}/engine/loop/Time.h
    ${CMAKE_SOURCE_DIR}/engine/math/Quaternion.h
    ${CMAKE_SOURCE_DIR}/engine/math/Vector.h
    ${CMAKE_SOURCE_DIR}/engine/tween/Tween.h
    ${CMAKE_SOURCE_DIR}/engine/ui/Canvas.h
    ${CMAKE_SOURCE_DIR}/engine/ui/Graphic.h)
  get_target_property(modules vorn_game INTERFACE_LINK_LIBRARIES)
  foreach(module ${modules})
    if(TARGET ${module})
      get_target_property(kind ${module} TYPE)
      if(kind STREQUAL "STATIC_LIBRARY")
        target_precompile_headers(${module} REUSE_FROM vorn_game_pch)
      endif()
    endif()
  endforeach()
endfunction()

# Declares the game module of the current folder, as vorn_engine_module does for the engine: a
# static library `vorn_game_<name>` of its sources, linked to the whole engine and to the game
# modules it names, and part of `vorn_game`. scripts/check_includes.py holds the includes to it.
# A DEVELOPMENT_ONLY module compiles only with VORN_DEBUG_MENU (its headers stay usable).
function(vorn_game_module name)
  cmake_parse_arguments(MOD "DEVELOPMENT_ONLY" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(MOD_DEVELOPMENT_ONLY AND NOT VORN_DEBUG_MENU)
    set(sources "")
  endif()
  set(target vorn_game_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC vorn_engine)
    foreach(dep ${MOD_DEPENDS})
      target_link_libraries(${target} PUBLIC vorn_game_${dep})
    endforeach()
    vorn_warnings(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE vorn_engine)
    foreach(dep ${MOD_DEPENDS})
      target_link_libraries(${target} INTERFACE vorn_game_${dep})
    endforeach()
  endif()
  if(VORN_DEBUG_MENU)
    target_compile_definitions(${target} INTERFACE VORN_DEBUG_MENU=1)
    if(sources)
      target_compile_definitions(${target} PRIVATE VORN_DEBUG_MENU=1)
    endif()
  endif()
  target_link_libraries(vorn_game INTERFACE ${target})
endfunction()
