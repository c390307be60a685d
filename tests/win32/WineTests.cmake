# Windows test programs run under Wine, on a virtual X screen, in a Wine prefix of this build's
# own: set up once before the first of them and removed after the last.
set(limaris_wine_session ${CMAKE_CURRENT_LIST_DIR}/wine-session.sh)
set(LIMARIS_WINE_DIR ${CMAKE_BINARY_DIR}/wine)

add_test(NAME wine.setup COMMAND ${limaris_wine_session} setup ${LIMARIS_WINE_DIR})
add_test(NAME wine.cleanup COMMAND ${limaris_wine_session} cleanup ${LIMARIS_WINE_DIR})
set_tests_properties(wine.setup PROPERTIES FIXTURES_SETUP wine TIMEOUT 120)
set_tests_properties(wine.cleanup PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 60)

# A second session whose screen has 144 dots per inch (150 %).
set(LIMARIS_WINE_DIR_150 ${CMAKE_BINARY_DIR}/wine-150)
add_test(NAME wine150.setup COMMAND ${limaris_wine_session} setup ${LIMARIS_WINE_DIR_150} 144)
add_test(NAME wine150.cleanup COMMAND ${limaris_wine_session} cleanup ${LIMARIS_WINE_DIR_150})
set_tests_properties(wine150.setup PROPERTIES FIXTURES_SETUP wine150 TIMEOUT 120)
set_tests_properties(wine150.cleanup PROPERTIES FIXTURES_CLEANUP wine150 TIMEOUT 60)

# A GoogleTest program run whole under Wine, optionally with arguments; a crash or a missing
# summary, or one of no test run, fails it.
function(limaris_wine_gtest name target)
  add_test(NAME ${name} COMMAND ${limaris_wine_session} gtest ${LIMARIS_WINE_DIR}
    $<TARGET_FILE:${target}> ${ARGN})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine LABELS win64 TIMEOUT 300)
endfunction()

function(limaris_gtest_tests target)
  limaris_wine_gtest(${target} ${target})
endfunction()
