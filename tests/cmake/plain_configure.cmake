# Configures the project without any QOMVAR_ option, as a user would, with the test and
# benchmark libraries hidden from find_package, and checks that the program is configured to be
# built and no test or benchmark is. Run with cmake -P; see CMakeLists.txt for the variables.
file(REMOVE_RECURSE "${BINARY_DIR}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${BINARY_DIR}" -G "${GENERATOR}"
        "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "A plain configure failed:\n${output}")
endif()
if(NOT EXISTS "${BINARY_DIR}/src/app/CMakeFiles/qomvar.dir")
    message(FATAL_ERROR "A plain configure has no qomvar target:\n${output}")
endif()
foreach(part tests bench fuzz)
    if(EXISTS "${BINARY_DIR}/${part}")
        message(FATAL_ERROR "A plain configure builds ${part} too")
    endif()
endforeach()
file(REMOVE_RECURSE "${BINARY_DIR}")
