# Builds for Wine, the COM run time off Windows: native code that calls, and is called by, Windows code.

find_program(WIDL widl REQUIRED)
find_program(WRC wrc REQUIRED)
find_program(WINEGXX wineg++ REQUIRED)
find_path(WINE_INCLUDE_DIR oaidl.idl PATH_SUFFIXES wine/wine/windows wine/windows REQUIRED)
find_path(WINE_TYPELIB_DIR stdole2.tlb
    PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE} /usr/lib PATH_SUFFIXES wine/x86_64-windows REQUIRED)

set(idl ${CMAKE_CURRENT_SOURCE_DIR}/com/sorvin.idl)
set(rc ${CMAKE_CURRENT_SOURCE_DIR}/com/sorvin.rc)
set(sorvin_generated ${CMAKE_CURRENT_BINARY_DIR}/generated)
set(sorvin_resources ${sorvin_generated}/sorvin.res)
file(MAKE_DIRECTORY ${sorvin_generated})

set(widl ${WIDL} -m64 -I${WINE_INCLUDE_DIR} -L${WINE_TYPELIB_DIR})
add_custom_command(
    OUTPUT ${sorvin_generated}/sorvin_interfaces.h ${sorvin_generated}/sorvin_identifiers.c ${sorvin_resources}
    COMMAND ${widl} -h -o sorvin_interfaces.h ${idl}
    COMMAND ${widl} -u -o sorvin_identifiers.c ${idl}
    COMMAND ${widl} -t -o sorvin.tlb ${idl}
    COMMAND ${WRC} -I. -o sorvin.res ${rc}
    WORKING_DIRECTORY ${sorvin_generated}
    DEPENDS ${idl} ${rc}
    VERBATIM)

# What wineg++ would add. The ordinary compiler runs instead, so that ccache and clang-tidy see these files.
add_library(sorvin_interfaces STATIC ${sorvin_generated}/sorvin_identifiers.c)
target_include_directories(sorvin_interfaces PUBLIC ${PROJECT_SOURCE_DIR})
target_include_directories(sorvin_interfaces SYSTEM PUBLIC ${WINE_INCLUDE_DIR} ${sorvin_generated})
target_compile_definitions(sorvin_interfaces PUBLIC WINE_UNICODE_NATIVE WIN32_LEAN_AND_MEAN NOMINMAX)
target_compile_options(sorvin_interfaces PUBLIC -fshort-wchar)

# sorvin_wine_binary(<file name> SOURCES <files>... [INPUTS <files to link>...] [OPTIONS <linker options>...])
# Makes bin/<file name>, and a target of the same name.
function(sorvin_wine_binary name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;INPUTS;OPTIONS")
    add_library(${name}_objects OBJECT ${arg_SOURCES})
    target_link_libraries(${name}_objects PRIVATE sorvin_interfaces)
    set(inputs $<TARGET_OBJECTS:${name}_objects> $<TARGET_FILE:sorvin_interfaces> ${arg_INPUTS})
    set(output ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name})
    file(MAKE_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
    add_custom_command(OUTPUT ${output}
        COMMAND ${WINEGXX} -m64 ${arg_OPTIONS} -o ${name}.so ${inputs} -lole32 -loleaut32 -luuid -luser32 -lgdi32
                -ladvapi32
        COMMAND ${CMAKE_COMMAND} -E rename ${name}.so ${output}
        DEPENDS ${name}_objects ${inputs}
        COMMAND_EXPAND_LISTS VERBATIM)
    add_custom_target(${name} ALL DEPENDS ${output})
endfunction()
