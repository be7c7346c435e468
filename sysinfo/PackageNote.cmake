# tarvesk_add_package_note(<target> [VERSION <version>] [BY_ASSEMBLER])
#
# Gives an executable the packaging-metadata note (".note.package", owner
# "FDO") that ReadFileVersion reads: a JSON object whose "version" is
# <version>, by default the project's version (1.3.1.55).  The linker writes
# it (--package-metadata, GNU ld 2.39 or later); an older linker gets the same
# note from a generated assembler file, as does BY_ASSEMBLER.  `readelf -n
# <file>` shows it.
include_guard(GLOBAL)
include(CheckLinkerFlag)

function(tarvesk_add_package_note target)
    cmake_parse_arguments(NOTE "BY_ASSEMBLER" "VERSION" "" ${ARGN})
    if(NOT NOTE_VERSION)
        set(NOTE_VERSION "${PROJECT_VERSION}")
    endif()
    if(NOT NOTE_VERSION MATCHES "^[0-9]+(\\.[0-9]+)*$")
        message(FATAL_ERROR "tarvesk_add_package_note: version '${NOTE_VERSION}' is not dot-separated numbers")
    endif()
    set(metadata "{\"name\":\"${target}\",\"version\":\"${NOTE_VERSION}\"}")

    check_linker_flag(CXX "LINKER:--package-metadata={}" TARVESK_LINKER_WRITES_PACKAGE_NOTE)
    if(TARVESK_LINKER_WRITES_PACKAGE_NOTE AND NOT NOTE_BY_ASSEMBLER)
        # One -Xlinker argument holding the whole object: -Wl, and LINKER:
        # would split it at the commas between the members.
        target_link_options(${target} PRIVATE "SHELL:-Xlinker '--package-metadata=${metadata}'")
    else()
        string(REPLACE "\"" "\\\"" escaped "${metadata}")
        set(source "${CMAKE_CURRENT_BINARY_DIR}/${target}_package_note.s")
        file(CONFIGURE OUTPUT "${source}" CONTENT [[
	.section .note.package,"a",@note
	.p2align 2
	.long 4                 # owner size, "FDO" and its NUL
	.long 2f - 1f           # descriptor size, the JSON text and its NUL
	.long 0xcafe1a7e        # packaging metadata
	.asciz "FDO"
1:	.asciz "@escaped@"
2:	.p2align 2
	.section .note.GNU-stack,"",@progbits
]] @ONLY)
        target_sources(${target} PRIVATE "${source}")
    endif()
endfunction()
