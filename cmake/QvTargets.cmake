# Helpers that turn each source folder into one library target.

set(QV_SRC ${CMAKE_SOURCE_DIR}/src)

# Debug information is most of every object and linked file: kept compressed (the debuggers and
# binutils read it so), the build folder is a fraction of its size.
add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-gz>)
add_link_options($<$<CONFIG:Debug,RelWithDebInfo>:-gz>)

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
# With QV_PCH off nothing is precompiled: every object then depends only on its sources and flags,
# so ccache serves the objects of one build folder to another (a precompiled header is a new file
# in each folder, and every object compiled with it misses the cache).
option(QV_PCH "Compile with the shared precompiled header of the Qt modules" ON)
function(qv_use_shared_pch target)
    target_include_directories(${target} PRIVATE
        $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
    if(NOT QV_PCH)
        return()
    endif()
    qv_shared_pch()
    target_precompile_headers(${target} REUSE_FROM qv_pch)
endfunction()

# qv_library(name folder deps...): the objects of every .cpp in the folder. They are built once,
# position independent, for the program's shared library (tests and benchmarks) and the program.
function(qv_library name folder)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    if(NOT sources)
        return()
    endif()
    add_library(${name} OBJECT ${sources} ${headers})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    # Calls inside the library may be inlined and bound locally: nothing interposes its symbols.
    target_compile_options(${name} PRIVATE -fno-semantic-interposition)
    target_include_directories(${name} PUBLIC ${QV_SRC})
    target_link_libraries(${name} PUBLIC ${ARGN})
    if(NOT name STREQUAL "common")
        target_link_libraries(${name} PUBLIC Qt6::Widgets)
    endif()
    qv_use_shared_pch(${name})
    qv_warnings(${name})
    set_property(GLOBAL APPEND PROPERTY QV_LIBRARIES ${name})
endfunction()

# qv_subsystems(folders...): the objects of each subsystem folder under src/, and the program's
# shared library qv_program of them all with the platform's. Tests and benchmarks link it, so the
# program's code (and its debug information) is linked once, not into every test executable.
function(qv_subsystems)
    set(external Qt6::Widgets Qt6::PrintSupport Qt6::Network ZLIB::ZLIB JPEG::JPEG)
    set(platform)
    foreach(lib common platform_table platform_widgets platform_dialogs platform_profile
            platform_system platform_report model services)
        if(TARGET ${lib})
            list(APPEND platform ${lib})
        endif()
    endforeach()
    foreach(sub ${ARGN})
        qv_library(${sub} src/${sub} ${platform} ${external})
    endforeach()
    get_property(objects GLOBAL PROPERTY QV_LIBRARIES)
    add_library(qv_program SHARED)
    set_target_properties(qv_program PROPERTIES LINKER_LANGUAGE CXX)
    # Linked directly, each object library puts its objects into the shared library; users of
    # qv_program get their include paths and Qt modules, not a second copy of the objects.
    target_link_libraries(qv_program PUBLIC ${objects} ${external})
endfunction()

# qv_link_program_objects(target): links the program's objects into target itself, for the
# program, whose folder then holds one executable that needs no library of the build beside it.
function(qv_link_program_objects target)
    get_property(objects GLOBAL PROPERTY QV_LIBRARIES)
    target_link_libraries(${target} PRIVATE ${objects})
endfunction()
