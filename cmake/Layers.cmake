# One target per source folder, all built the same way.

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Network Svg Test)

set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

add_library(kelo_settings INTERFACE)
target_include_directories(kelo_settings INTERFACE
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}> $<INSTALL_INTERFACE:include/kelo>)
target_compile_definitions(kelo_settings INTERFACE QT_NO_KEYWORDS)
target_link_libraries(kelo_settings INTERFACE Qt6::Core)

# kelo_precompiled(<name> HEADERS <headers>... LINKS <targets>...)
# A precompiled header that several targets share. It holds no header of ours, so it is built once.
function(kelo_precompiled name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;LINKS")
    file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE kelo_settings ${arg_LINKS})
    target_precompile_headers(${name} PRIVATE ${arg_HEADERS})
endfunction()

set(KELO_CORE_HEADERS
    <algorithm> <array> <functional> <map> <memory> <optional> <span> <unordered_map> <variant> <vector>
    <QDateTime> <QDir> <QFile> <QHash> <QObject> <QPointer> <QString> <QStringList> <QVariant>)
set(KELO_WIDGET_HEADERS ${KELO_CORE_HEADERS}
    <QApplication> <QBoxLayout> <QKeyEvent> <QLabel> <QLineEdit> <QPainter> <QPushButton> <QTableView>)
kelo_precompiled(kelo_core_headers HEADERS ${KELO_CORE_HEADERS})
kelo_precompiled(kelo_widget_headers HEADERS ${KELO_WIDGET_HEADERS} LINKS Qt6::Widgets Qt6::Network)

# kelo_layer(<name> [WIDGETS] [USES <targets>...] [EXCLUDE <regex>])
# Makes the current folder and its sub-folders the target kelo_<name>.
# Procedures and classes register themselves, so nothing refers to their object files by name: a layer is
# an object library, and a program links every layer (the global property KELO_LAYERS) directly.
function(kelo_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "WIDGETS" "EXCLUDE" "USES")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h *.qrc)
    if(arg_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX ${arg_EXCLUDE})
    endif()
    set(target kelo_${name})
    if(NOT sources MATCHES "\\.cpp")
        file(CONFIGURE OUTPUT empty.cpp CONTENT "")
        list(APPEND sources ${CMAKE_CURRENT_BINARY_DIR}/empty.cpp)
    endif()
    add_library(${target} OBJECT ${sources})
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
    # The meta-object step does not notice a file that comes or goes, so it is made to look again then.
    set(source_list ${CMAKE_CURRENT_BINARY_DIR}/sources.txt)
    set(known_sources "")
    if(EXISTS ${source_list})
        file(READ ${source_list} known_sources)
    endif()
    if(NOT known_sources STREQUAL "${sources}")
        file(WRITE ${source_list} "${sources}")
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    endif()
    target_link_libraries(${target} PUBLIC kelo_settings ${arg_USES})
    if(arg_WIDGETS)
        target_link_libraries(${target} PUBLIC Qt6::Widgets)
        target_precompile_headers(${target} REUSE_FROM kelo_widget_headers)
    else()
        target_precompile_headers(${target} REUSE_FROM kelo_core_headers)
    endif()
    set_property(GLOBAL APPEND PROPERTY KELO_LAYERS ${target})
endfunction()

add_custom_target(check_includes ALL
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/CheckIncludes.cmake)

# kelo_program(<name> <sources>...)
# A program links every layer, the ones defined after it too: they are known once the whole tree is read.
function(kelo_program name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE kelo_settings)
    # The arguments of a deferred call are read when it runs, so the name goes in as it is now.
    cmake_language(EVAL CODE
        "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL kelo_link_layers [[${name}]])")
endfunction()

function(kelo_link_layers target)
    get_property(layers GLOBAL PROPERTY KELO_LAYERS)
    target_link_libraries(${target} PRIVATE ${layers})
endfunction()
