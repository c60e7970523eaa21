# Keeps the sources fit for Windows by compiling them with MinGW. Debian has no OpenSSL for it to link against.

find_program(MINGW_CXX x86_64-w64-mingw32-g++-posix REQUIRED)
find_path(OPENSSL_CONFIGURATION_DIR openssl/configuration.h REQUIRED)

# sorvin_compile_for_windows(SOURCES <files>... DEFINITIONS <definitions>...)
function(sorvin_compile_for_windows)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "SOURCES;DEFINITIONS")
    list(TRANSFORM arg_DEFINITIONS PREPEND -D)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/windows)

    # Links to the portable headers alone, so that MinGW never sees this system's C library.
    file(MAKE_DIRECTORY ${folder}/include ${folder}/configuration)
    file(CREATE_LINK ${Boost_INCLUDE_DIRS}/boost ${folder}/include/boost SYMBOLIC)
    file(CREATE_LINK ${OPENSSL_INCLUDE_DIR}/openssl ${folder}/include/openssl SYMBOLIC)
    file(CREATE_LINK ${OPENSSL_CONFIGURATION_DIR}/openssl ${folder}/configuration/openssl SYMBOLIC)

    foreach(source IN LISTS arg_SOURCES)
        cmake_path(GET source STEM stem)
        set(object ${folder}/${stem}.obj)
        add_custom_command(OUTPUT ${object}
            COMMAND ${CMAKE_CXX_COMPILER_LAUNCHER} ${MINGW_CXX} -std=c++20
                    $<TARGET_PROPERTY:sorvin_core,COMPILE_OPTIONS> ${arg_DEFINITIONS}
                    -D_WIN32_WINNT=0x0601 -DWIN32_LEAN_AND_MEAN -I${PROJECT_SOURCE_DIR}
                    -isystem ${folder}/include -isystem ${folder}/configuration
                    -isystem ${PKCS11_INCLUDE_DIR} -isystem ${sorvin_generated}
                    -MMD -MF ${object}.d -c ${source} -o ${object}
            DEPENDS ${source} ${sorvin_generated}/sorvin_interfaces.h
            DEPFILE ${object}.d
            WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
            COMMENT "Compiling ${stem} for Windows"
            COMMAND_EXPAND_LISTS VERBATIM)
        list(APPEND objects ${object})
    endforeach()
    add_custom_target(sorvin_windows_objects ALL DEPENDS ${objects})
    add_dependencies(sorvin_windows_objects sorvin_interfaces)
endfunction()
