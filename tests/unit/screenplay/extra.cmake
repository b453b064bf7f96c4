# The reference page is read by its test from the source tree.
target_compile_definitions(test_screenplay PRIVATE TINDRAL_DOCS_DIR="${CMAKE_SOURCE_DIR}/docs")
