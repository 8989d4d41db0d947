# Read by ctest in the build folder: the reports keep the whole output of every test, so that
# tools/check-skips.sh finds each skipped case in a JUnit report (ctest --output-junit).
set(CTEST_CUSTOM_MAXIMUM_PASSED_TEST_OUTPUT_SIZE 10000000)
set(CTEST_CUSTOM_MAXIMUM_FAILED_TEST_OUTPUT_SIZE 10000000)
