# Helpers that keep the module CMake files short. Sources are globbed per
# folder, so adding a file to a module needs no CMake edit.

# velkoran_include_root(<module> <target>)
# Gives <target> the include root of src/<module>: a folder in the build tree
# that holds nothing but a link named <module> to the module's source folder.
# "#include "<module>/x.h"" therefore works exactly for the targets that link
# the module, and a header of a module that a target does not link is not
# found, so the dependency graph cannot be bypassed by an include.
function(velkoran_include_root module target)
  set(root ${CMAKE_BINARY_DIR}/include/${module})
  if(NOT EXISTS ${root}/${module})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${module} ${root}/${module} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# velkoran_library(<module> [PUBLIC_LIBS <libs...>] [PRIVATE_LIBS <libs...>])
# The static library velkoran_<module> from the *.cpp files of src/<module>,
# with the module's own include root. PUBLIC_LIBS are the libraries whose
# headers the module's headers include; PRIVATE_LIBS those only its sources
# use.
function(velkoran_library module)
  cmake_parse_arguments(ARG "" "" "PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  set(target velkoran_${module})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  # What a module asks of the operating system sits in <name>_posix.cpp and
  # <name>_windows.cpp beside one interface header; each build takes its own.
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "_posix\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "_windows\\.cpp$")
  endif()
  add_library(${target} STATIC ${sources} ${headers})
  velkoran_include_root(${module} ${target})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# velkoran_gtest(<target> [DRAWS_TEXT] LIBS <libs...>)
# One GoogleTest executable from the *_test.cpp files of the calling folder,
# registered with CTest test by test (program by program when cross-built).
# Tests of one system's behaviour sit in
# *_posix_test.cpp and *_windows_test.cpp files, and each build takes its
# own system's, as velkoran_library does with the sources.
# The Qt platform the tests run on: offscreen, which needs no display. Qt's
# offscreen platform on Windows knows no fonts, so Windows tests that draw
# text (the window tests, and test programs marked DRAWS_TEXT) run on the
# Windows platform itself (under Wine, on a virtual display).
if(WIN32)
  set(VELKORAN_TEST_PLATFORM windows)
else()
  set(VELKORAN_TEST_PLATFORM offscreen)
endif()

# Test programs that draw text draw it in a font of their own, whatever fonts
# the machine has (support/testfont.h): DejaVu Sans from Debian's
# fonts-dejavu-core, which scripts/setup.sh installs, embedded into each such
# program under :/testfonts/.
set(VELKORAN_TEST_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH
    "The folder of DejaVuSans.ttf and DejaVuSans-Bold.ttf (Debian package fonts-dejavu-core)")
set(VELKORAN_TEST_FONTS ${VELKORAN_TEST_FONT_DIR}/DejaVuSans.ttf ${VELKORAN_TEST_FONT_DIR}/DejaVuSans-Bold.ttf)

function(velkoran_gtest target)
  cmake_parse_arguments(ARG "DRAWS_TEXT" "" "LIBS" ${ARGN})
  set(platform offscreen)
  if(ARG_DRAWS_TEXT)
    set(platform ${VELKORAN_TEST_PLATFORM})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp
                                      ${CMAKE_CURRENT_SOURCE_DIR}/*_fixture.cpp)
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "_posix_(test|fixture)\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "_windows_(test|fixture)\\.cpp$")
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE
    VELKORAN_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
    VELKORAN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(${target} velkoran_data)
  if(ARG_DRAWS_TEXT)
    foreach(font IN LISTS VELKORAN_TEST_FONTS)
      if(NOT EXISTS ${font})
        message(FATAL_ERROR "${target} draws text in the tests' own font, and ${font} is missing: "
                            "install fonts-dejavu-core (scripts/setup.sh test) or set VELKORAN_TEST_FONT_DIR")
      endif()
    endforeach()
    qt_add_resources(${target} testfonts PREFIX /testfonts BASE ${VELKORAN_TEST_FONT_DIR}
                     FILES ${VELKORAN_TEST_FONTS})
  endif()
  if(CMAKE_CROSSCOMPILING)
    # Cross-built test programs run under an emulator (Wine for the Windows
    # build), where every start is slow: one test per program, and no run
    # at build time to list its cases.
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${platform}")
  else()
    include(GoogleTest)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()
