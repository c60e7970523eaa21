# What `cmake --install` gives: the two deliverables, the headers, and a package that an application finds
# with find_package(Kelo). The framework is one archive of every layer; its procedures and classes register
# themselves, so the package links it whole (the target Kelo::framework).

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(KELO_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Kelo)
set(KELO_HEADER_DIR ${CMAKE_INSTALL_INCLUDEDIR}/kelo)
set(exported "")

if(KELO_FRAMEWORK)
    install(TARGETS downloader RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

    # The layers find these in their own folders, where the targets stay; the archive needs them here.
    find_package(SQLite3 REQUIRED)
    find_package(ODBC REQUIRED)
    find_package(ZLIB REQUIRED)
    find_package(OpenSSL 3 REQUIRED)
    get_property(layers GLOBAL PROPERTY KELO_LAYERS)
    add_library(kelo_framework_archive STATIC)
    set_target_properties(kelo_framework_archive PROPERTIES EXPORT_NAME framework_archive OUTPUT_NAME kelo)
    target_link_libraries(kelo_framework_archive PUBLIC kelo_settings)
    # The layers' objects go in, and what the layers use from outside goes with them.
    foreach(layer IN LISTS layers)
        target_sources(kelo_framework_archive PRIVATE $<TARGET_OBJECTS:${layer}>)
        get_target_property(uses ${layer} INTERFACE_LINK_LIBRARIES)
        list(FILTER uses EXCLUDE REGEX "^kelo_")
        target_link_libraries(kelo_framework_archive PUBLIC ${uses})
    endforeach()
    set_target_properties(kelo_settings PROPERTIES EXPORT_NAME settings)
    list(APPEND exported kelo_settings kelo_framework_archive)

    install(DIRECTORY platform procs kelo_class forms DESTINATION ${KELO_HEADER_DIR}
        FILES_MATCHING PATTERN "*.h")
endif()

if(KELO_SORVIN)
    set_target_properties(sorvin_core PROPERTIES EXPORT_NAME sorvin_core)
    list(APPEND exported sorvin_core)
    install(DIRECTORY sorvin/core DESTINATION ${KELO_HEADER_DIR}/sorvin FILES_MATCHING PATTERN "*.h")
    if(TARGET Sorvin.dll)
        install(PROGRAMS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Sorvin.dll DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endif()

install(TARGETS ${exported} EXPORT KeloTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    INCLUDES DESTINATION ${KELO_HEADER_DIR})
install(EXPORT KeloTargets NAMESPACE Kelo:: DESTINATION ${KELO_PACKAGE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/KeloConfig.cmake.in KeloConfig.cmake
    INSTALL_DESTINATION ${KELO_PACKAGE_DIR})
write_basic_package_version_file(KeloConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KeloConfig.cmake ${PROJECT_BINARY_DIR}/KeloConfigVersion.cmake
    DESTINATION ${KELO_PACKAGE_DIR})

# The sanitizers' run time is not part of the package, so an application would not link against that build.
if(BUILD_TESTING AND KELO_FRAMEWORK AND NOT KELO_SANITIZE)
    add_test(NAME installed_package
        COMMAND ${PROJECT_SOURCE_DIR}/tests/package/installed_package ${PROJECT_BINARY_DIR} ${CMAKE_BUILD_TYPE}
                ${PROJECT_SOURCE_DIR}/examples/embedding)
    if(TARGET Sorvin.dll)
        set_tests_properties(installed_package PROPERTIES ENVIRONMENT KELO_SORVIN_DLL=1)
    endif()
endif()
