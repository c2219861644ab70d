# Helpers that turn each source folder into one library target.

set(QV_SRC ${CMAKE_SOURCE_DIR}/src)

function(qv_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Winvalid-pch)
    if(QV_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# One precompiled header of the Qt modules for every target: a per-target header would be compiled
# (and stored, at over 100 MB each) once per library.
function(qv_shared_pch)
    if(TARGET qv_pch)
        return()
    endif()
    set(source ${CMAKE_BINARY_DIR}/qv_pch.cpp)
    if(NOT EXISTS ${source})
        file(WRITE ${source} "// The shared precompiled header is compiled with this file.\n")
    endif()
    add_library(qv_pch STATIC ${source})
    # Linked to the smallest set of modules so that it defines no module macro (QT_WIDGETS_LIB, ...)
    # that a user of the header lacks: the compiler refuses a header made with other macros.
    target_link_libraries(qv_pch PUBLIC Qt6::Gui)
    target_include_directories(qv_pch PRIVATE
        $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
    target_precompile_headers(qv_pch PRIVATE <QtCore> <QtGui> <QtWidgets>)
    qv_warnings(qv_pch)
endfunction()

# qv_use_shared_pch(target): target compiles with the shared precompiled header. Its include path
# holds every module of the header, so a compiler that refuses the precompiled file still builds.
function(qv_use_shared_pch target)
    qv_shared_pch()
    target_include_directories(${target} PRIVATE
        $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
    target_precompile_headers(${target} REUSE_FROM qv_pch)
endfunction()

# qv_library(name folder deps...): a static library of every .cpp in the folder.
function(qv_library name folder)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    if(NOT sources)
        return()
    endif()
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${QV_SRC})
    target_link_libraries(${name} PUBLIC ${ARGN})
    if(NOT name STREQUAL "common")
        target_link_libraries(${name} PUBLIC Qt6::Widgets)
    endif()
    qv_use_shared_pch(${name})
    qv_warnings(${name})
    set_property(GLOBAL APPEND PROPERTY QV_LIBRARIES ${name})
endfunction()

# qv_subsystems(folders...): one library per subsystem folder under src/, and the interface
# target qv_program that links them all (with the platform) as one link group.
function(qv_subsystems)
    set(platform Qt6::Widgets Qt6::PrintSupport Qt6::Network ZLIB::ZLIB JPEG::JPEG)
    foreach(lib common platform_table platform_widgets platform_dialogs platform_profile
            platform_system platform_report)
        if(TARGET ${lib})
            list(APPEND platform ${lib})
        endif()
    endforeach()
    set(existing)
    foreach(sub ${ARGN})
        file(GLOB sources CONFIGURE_DEPENDS ${QV_SRC}/${sub}/*.cpp)
        if(sources)
            qv_library(${sub} src/${sub} ${platform})
            list(APPEND existing ${sub})
        endif()
    endforeach()
    add_library(qv_program INTERFACE)
    string(JOIN "," group ${existing})
    target_link_libraries(qv_program INTERFACE "$<LINK_GROUP:RESCAN,${group}>" ${platform})
endfunction()
