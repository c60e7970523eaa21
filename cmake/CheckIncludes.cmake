# Fails the build when a file includes a header of a folder that stands above its own.

set(order
    platform/core platform/expr platform/tables platform/cursors platform/sql platform/remote
    platform/script platform/host platform/ui procs kelo_class forms)

# The two doors that lead back: the data cursor for the procedures, and the launcher's main.
set(doors "^procs/.* kelo_class/acursoradapter/datacursor.h$|^procs/downloader/main.cpp ")

set(above ${order})
foreach(folder IN LISTS order)
    list(POP_FRONT above)
    list(JOIN above "|" forbidden)
    file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.h)
    foreach(file IN LISTS files)
        file(STRINGS ${ROOT}/${file} lines REGEX "^#include \"(sorvin|tests|${forbidden})/")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" header "${line}")
            if(NOT "${file} ${header}" MATCHES "${doors}")
                message(SEND_ERROR "${file} must not include ${header}")
            endif()
        endforeach()
    endforeach()
endforeach()
