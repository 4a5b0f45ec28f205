# SPDX-License-Identifier: MIT
# Fails when a lock file of a running copy (".NAME.lock") is part of the source tree: tracked in
# git where the tree is a checkout, else lying anywhere in it.
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" ls-files -- "*.lock" ".*.lock"
        OUTPUT_VARIABLE locks OUTPUT_STRIP_TRAILING_WHITESPACE)
else()
    file(GLOB_RECURSE locks RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/samples/.*.lock"
        "${SOURCE_DIR}/resources/.*.lock")
endif()
if(locks)
    message(FATAL_ERROR "Lock files are part of the tree:\n${locks}")
endif()
