# tolvane_add_test(NAME SOURCES a.cpp ... LIBS lib ... [QT] [THREADS])
# One executable per test file. GoogleTest unless QT is given (Qt Test).
# THREADS marks a suite of the threaded parts (the session with its batch
# on a worker and its listing jobs, the batch with its identity reader, the
# undo, the listing, and the window's suites that run them apart): it gets
# the label "threads" and joins the target tolvane_threaded_tests, which
# the ThreadSanitizer build (TOLVANE_TSAN) builds and runs. A suite whose
# outcome hangs on how fast it runs has no place there: the sanitizer
# slows every thread several times over.
set(TOLVANE_TEST_TIMEOUT 300 CACHE STRING
    "Seconds a test may run before CTest ends it (a hang under Wine waits this long)")
function(tolvane_add_test name)
  cmake_parse_arguments(T "QT;THREADS" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE tolvane_options ${T_LIBS})
  if(T_QT)
    target_link_libraries(${name} PRIVATE Qt6::Test)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=${PROJECT_SOURCE_DIR}/tests/tsan-qt.supp"
    TIMEOUT ${TOLVANE_TEST_TIMEOUT})
  if(T_THREADS)
    set_tests_properties(${name} PROPERTIES LABELS threads)
    if(NOT TARGET tolvane_threaded_tests)
      add_custom_target(tolvane_threaded_tests)
    endif()
    add_dependencies(tolvane_threaded_tests ${name})
  endif()
endfunction()
