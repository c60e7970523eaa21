# Fails the build when a file includes a header of a folder that stands above its own, and when the customs
# client and the rest share a header.

# From the bottom up. A file belongs to the longest folder of the list that holds it, so `procs` stands for
# the launcher and the set-up that sit beside the two procedure libraries, and `kelo_class` for the file that
# lists the class libraries.
set(order
    platform/core platform/expr platform/tables platform/cursors platform/sql platform/remote
    platform/script platform/host platform/ui procs/kelofunc procs/q5PublicFunc procs
    kelo_class/zeb_base kelo_class/acursoradapter kelo_class/mymsgbox kelo_class/agrid kelo_class/jgrid
    kelo_class/trazi kelo_class/ingrid kelo_class/crecordset kelo_class/aptool_v2 kelo_class/kelo_class
    kelo_class/matform kelo_class forms)

# The two doors that lead back: the data cursor for the procedures, and the launcher's main.
set(doors "^procs/.* kelo_class/acursoradapter/datacursor.h$|^procs/downloader/main.cpp ")

# rank_of(<path> <variable>): the place in `order` of the folder that holds the path; -1 for none.
function(rank_of path variable)
    set(rank -1)
    set(longest 0)
    set(index 0)
    foreach(folder IN LISTS order)
        string(LENGTH "${folder}" length)
        if(path MATCHES "^${folder}/" AND length GREATER longest)
            set(rank ${index})
            set(longest ${length})
        endif()
        math(EXPR index "${index} + 1")
    endforeach()
    set(${variable} ${rank} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/platform/*.cpp ${ROOT}/platform/*.h ${ROOT}/procs/*.cpp
     ${ROOT}/procs/*.h ${ROOT}/kelo_class/*.cpp ${ROOT}/kelo_class/*.h ${ROOT}/forms/*.cpp ${ROOT}/forms/*.h)
foreach(file IN LISTS files)
    rank_of(${file} rank)
    file(STRINGS ${ROOT}/${file} lines REGEX "^#include \"[a-z_0-9]+/")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" header "${line}")
        rank_of(${header} header_rank)
        if(header MATCHES "^(sorvin|tests)/" OR header_rank GREATER rank)
            if(NOT "${file} ${header}" MATCHES "${doors}")
                message(SEND_ERROR "${file} must not include ${header}")
            endif()
        endif()
    endforeach()
endforeach()

file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/sorvin/*.cpp ${ROOT}/sorvin/*.h)
foreach(file IN LISTS files)
    file(STRINGS ${ROOT}/${file} lines REGEX "^#include \"[a-z_0-9]+/")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" header "${line}")
        if(NOT header MATCHES "^sorvin/")
            message(SEND_ERROR "${file} must not include ${header}: the customs client shares no code")
        endif()
    endforeach()
endforeach()
