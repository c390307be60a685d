# Windows test programs run under Wine, on a virtual X screen, in a Wine prefix of this build's
# own: set up once before the first of them and removed after the last. A 32-bit build runs in a
# 32-bit prefix, as on 32-bit Windows; a 64-bit one in a 64-bit prefix with 32-bit support.
set(limaris_wine_session ${CMAKE_CURRENT_LIST_DIR}/wine-session.sh)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(LIMARIS_WINE_ARCH win64)
else()
  set(LIMARIS_WINE_ARCH win32)
endif()

# limaris_wine_fixture(NAME DIR ARCH [DPI]): a session in DIR for the tests that require NAME.
function(limaris_wine_fixture name dir arch)
  add_test(NAME ${name}.setup
    COMMAND ${CMAKE_COMMAND} -E env WINEARCH=${arch} ${limaris_wine_session} setup ${dir} ${ARGN})
  add_test(NAME ${name}.cleanup COMMAND ${limaris_wine_session} cleanup ${dir})
  set_tests_properties(${name}.setup PROPERTIES FIXTURES_SETUP ${name} TIMEOUT 120)
  set_tests_properties(${name}.cleanup PROPERTIES FIXTURES_CLEANUP ${name} TIMEOUT 60)
endfunction()

set(LIMARIS_WINE_DIR ${CMAKE_BINARY_DIR}/wine)
limaris_wine_fixture(wine ${LIMARIS_WINE_DIR} ${LIMARIS_WINE_ARCH})
# A second session whose screen has 144 dots per inch (150 %).
set(LIMARIS_WINE_DIR_150 ${CMAKE_BINARY_DIR}/wine-150)
limaris_wine_fixture(wine150 ${LIMARIS_WINE_DIR_150} ${LIMARIS_WINE_ARCH} 144)

# A GoogleTest program run whole under Wine, optionally with arguments; a crash or a missing
# summary, or one of no test run, fails it.
function(limaris_wine_gtest name target)
  add_test(NAME ${name} COMMAND ${limaris_wine_session} gtest ${LIMARIS_WINE_DIR}
    $<TARGET_FILE:${target}> ${ARGN})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine LABELS ${LIMARIS_WINE_ARCH}
    TIMEOUT 300)
endfunction()

function(limaris_gtest_tests target)
  limaris_wine_gtest(${target} ${target})
endfunction()
