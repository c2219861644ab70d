# Run at build time (cmake -P): assembles the shipped data files of resources/program/ in the
# build's staging folder and writes the manifest the installer reads (scripts/install.sh).
#   SOURCE    resources/program/
#   STAGING   the staging folder (build/program/)
#   MANIFEST  the manifest file
#   FOLDERS   ";"-separated folders a fresh program folder gets (those the default settings name)
#   PROGRAMS  ";"-separated executables of the staging folder, replaced at every install

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SOURCE} ${SOURCE}/*)
list(SORT files)

# A staging folder the program was started in (its settings file is there) holds a user's files,
# from before the program had a folder of its own: its data files are then only added, never
# replaced, and the user is told where the program folder is now.
set(used_as_program_folder FALSE)
if(EXISTS ${STAGING}/Quorvantide.ini)
    set(used_as_program_folder TRUE)
    message(WARNING "${STAGING} holds files of the program's own (it was used as its folder); "
        "they are kept. The run command now installs into a program folder outside the build "
        "(scripts/install.sh names it): copy the projects and changed files there to go on with "
        "them.")
endif()

set(manifest "")
foreach(program ${PROGRAMS})
    string(APPEND manifest "program ${program}\n")
endforeach()
foreach(folder ${FOLDERS})
    file(MAKE_DIRECTORY ${STAGING}/${folder})
    string(APPEND manifest "folder ${folder}\n")
endforeach()
foreach(name ${files})
    if(NOT used_as_program_folder OR NOT EXISTS ${STAGING}/${name})
        get_filename_component(dir ${STAGING}/${name} DIRECTORY)
        file(MAKE_DIRECTORY ${dir})
        file(COPY_FILE ${SOURCE}/${name} ${STAGING}/${name} ONLY_IF_DIFFERENT)
    endif()
    string(APPEND manifest "file ${name}\n")
endforeach()

set(old "")
if(EXISTS ${MANIFEST})
    file(READ ${MANIFEST} old)
endif()
if(NOT old STREQUAL manifest)
    file(WRITE ${MANIFEST} "${manifest}")
endif()
