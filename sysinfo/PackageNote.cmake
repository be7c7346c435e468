# tarvesk_add_package_note(<target> [VERSION <version>])
#
# Gives an executable the packaging-metadata note (".note.package", owner
# "FDO") that ReadFileVersion reads: a JSON object whose "version" is
# <version>, by default the project's version (1.3.1.55).  The linker writes
# it (--package-metadata, GNU ld 2.39 or later); `readelf -n <file>` shows it.
function(tarvesk_add_package_note target)
    cmake_parse_arguments(NOTE "" "VERSION" "" ${ARGN})
    if(NOT NOTE_VERSION)
        set(NOTE_VERSION "${PROJECT_VERSION}")
    endif()
    if(NOT NOTE_VERSION MATCHES "^[0-9]+(\\.[0-9]+)*$")
        message(FATAL_ERROR "tarvesk_add_package_note: version '${NOTE_VERSION}' is not dot-separated numbers")
    endif()
    # One -Xlinker argument holding the whole object: -Wl, and LINKER: would
    # split it at the commas between the members.
    set(metadata "{\"name\":\"${target}\",\"version\":\"${NOTE_VERSION}\"}")
    target_link_options(${target} PRIVATE "SHELL:-Xlinker '--package-metadata=${metadata}'")
endfunction()
