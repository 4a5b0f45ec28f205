# SPDX-License-Identifier: MIT
# Configures the project for Release without any QOMVAR_ option, as a user would, with the test
# and benchmark libraries hidden from find_package, and checks that the program is configured to
# be built, without warnings as errors, and no test or benchmark is. Run with cmake -P; see
# CMakeLists.txt for the variables.
file(REMOVE_RECURSE "${BINARY_DIR}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${BINARY_DIR}" -G "${GENERATOR}"
        "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "A plain configure failed:\n${output}")
endif()
if(NOT EXISTS "${BINARY_DIR}/src/app/CMakeFiles/qomvar.dir")
    message(FATAL_ERROR "A plain configure has no qomvar target:\n${output}")
endif()
# A user's newer compiler may warn where ours does not; that must not stop the build.
file(STRINGS "${BINARY_DIR}/CMakeCache.txt" werror REGEX "^QOMVAR_WERROR:")
if(NOT werror STREQUAL "QOMVAR_WERROR:BOOL=OFF")
    message(FATAL_ERROR "A plain configure treats warnings as errors: ${werror}")
endif()
foreach(part tests bench fuzz)
    if(EXISTS "${BINARY_DIR}/${part}")
        message(FATAL_ERROR "A plain configure builds ${part} too")
    endif()
endforeach()
file(REMOVE_RECURSE "${BINARY_DIR}")
