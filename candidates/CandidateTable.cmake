# Reads CandidateTable.txt, the one list of the candidates, for the build
# (candidates/, the contract tests) and for GenerateLayout.cmake.
#
# tarvesk_read_candidate_table([TABLE <file>] [SOURCE_DIR <folder>]) reads
# the table (by default this folder's) and looks for the sources in
# SOURCE_DIR/portable and SOURCE_DIR/ia32 (by default this folder).  It sets
# in the caller's scope:
#   TARVESK_CATALOGUE          the implementations in catalogue order
#   TARVESK_ADDRESS_ORDER      the implementations in address order
#   TARVESK_ROUTINES           the implementations with code of their own,
#                              in address order: what is compiled
# and per implementation <name>:
#   TARVESK_<name>_LINES       the line offsets of copies a..d
#   TARVESK_<name>_FILLERS     the copy letters a filler routine follows
#   TARVESK_<name>_CODE        the routine whose bytes it uses (itself, or its twin)
#   TARVESK_<name>_STOPS_EARLY TRUE or FALSE
# and per routine: TARVESK_<routine>_KIND (portable or ia32) and
# TARVESK_<routine>_SOURCE.
#
# A row the build could not follow ends the configuration here and names
# itself, rather than turning up later as a wrong layout in the tests.
set(TARVESK_CANDIDATE_DIR ${CMAKE_CURRENT_LIST_DIR})

function(tarvesk_read_candidate_table)
    cmake_parse_arguments(ARG "" "TABLE;SOURCE_DIR" "" ${ARGN})
    set(table ${TARVESK_CANDIDATE_DIR}/CandidateTable.txt)
    set(source_dir ${TARVESK_CANDIDATE_DIR})
    if(ARG_TABLE)
        set(table ${ARG_TABLE})
    endif()
    if(ARG_SOURCE_DIR)
        set(source_dir ${ARG_SOURCE_DIR})
    endif()
    if(NOT CMAKE_SCRIPT_MODE_FILE)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
    endif()
    file(STRINGS ${table} lines)
    set(catalogue)
    set(places)
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "#.*" "" line "${line}")
        string(STRIP "${line}" line)
        if(line STREQUAL "")
            continue()
        endif()
        string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
        list(LENGTH fields count)
        if(NOT count EQUAL 9)
            message(FATAL_ERROR "${table}: a row has 9 columns, not ${count}: ${line}")
        endif()
        list(GET fields 0 name)
        list(GET fields 1 place)
        list(SUBLIST fields 2 4 offsets)
        list(GET fields 6 fillers)
        list(GET fields 7 code)
        list(GET fields 8 stops_early)
        if(name IN_LIST catalogue)
            message(FATAL_ERROR "${table}: ${name} has two rows")
        endif()
        if(NOT place MATCHES "^[1-9][0-9]*$")
            message(FATAL_ERROR "${table}: ${name}: the place is a number from 1, not ${place}")
        endif()
        foreach(offset IN LISTS offsets)
            # every routine starts on a 4-byte boundary, so the digit is 0, 4, 8 or C
            set(rest 1)
            if(offset MATCHES "^[0-9]+$" AND offset LESS 64)
                math(EXPR rest "${offset} % 4")
            endif()
            if(NOT rest EQUAL 0)
                message(FATAL_ERROR "${table}: ${name}: a line offset is one of 0, 4, .., 60, not ${offset}")
            endif()
        endforeach()
        if(fillers STREQUAL "-")
            set(fillers)
        else()
            string(REPLACE "," ";" fillers "${fillers}")
            foreach(letter IN LISTS fillers)
                if(NOT letter MATCHES "^[abcd]$")
                    message(FATAL_ERROR "${table}: ${name}: a filler follows copy a, b, c or d, not ${letter}")
                endif()
            endforeach()
        endif()
        if(code STREQUAL "-")
            set(code ${name})
        endif()
        if(stops_early STREQUAL "yes")
            set(stops_early TRUE)
        elseif(stops_early STREQUAL "no")
            set(stops_early FALSE)
        else()
            message(FATAL_ERROR "${table}: ${name}: stops early is yes or no, not ${stops_early}")
        endif()
        list(APPEND catalogue ${name})
        list(APPEND places ${place})
        set(TARVESK_${name}_LINES ${offsets} PARENT_SCOPE)
        set(TARVESK_${name}_FILLERS ${fillers} PARENT_SCOPE)
        set(TARVESK_${name}_CODE ${code} PARENT_SCOPE)
        set(TARVESK_${name}_STOPS_EARLY ${stops_early} PARENT_SCOPE)
        set(place_${name} ${place})
        set(code_${name} ${code})
        set(stops_early_${name} ${stops_early})
    endforeach()

    # The places are 1 .. n, each once: n rows that hold all of them can
    # hold no place twice.
    list(LENGTH catalogue size)
    set(address_order)
    foreach(place RANGE 1 ${size})
        list(FIND places ${place} row)
        if(row EQUAL -1)
            message(FATAL_ERROR "${table}: no row has place ${place}; the places are 1 .. ${size}, each once")
        endif()
        list(GET catalogue ${row} name)
        list(APPEND address_order ${name})
    endforeach()

    # Code of its own comes from exactly one source file; a twin names such
    # an implementation, and shares its early stop since it runs its bytes.
    set(routines)
    foreach(name IN LISTS address_order)
        set(code ${code_${name}})
        if(code STREQUAL name)
            set(portable ${source_dir}/portable/${name}.cpp)
            set(ia32 ${source_dir}/ia32/${name}.S)
            if(EXISTS ${portable} AND EXISTS ${ia32})
                message(FATAL_ERROR "${table}: ${name} has two sources, ${portable} and ${ia32}")
            elseif(EXISTS ${portable})
                set(TARVESK_${name}_KIND portable PARENT_SCOPE)
                set(TARVESK_${name}_SOURCE ${portable} PARENT_SCOPE)
            elseif(EXISTS ${ia32})
                set(TARVESK_${name}_KIND ia32 PARENT_SCOPE)
                set(TARVESK_${name}_SOURCE ${ia32} PARENT_SCOPE)
            else()
                message(FATAL_ERROR "${table}: ${name} has no source: neither ${portable} nor ${ia32}")
            endif()
            list(APPEND routines ${name})
        elseif(NOT code IN_LIST catalogue OR NOT code_${code} STREQUAL code)
            message(FATAL_ERROR "${table}: ${name} uses the code of ${code}, "
                "which is no implementation with code of its own")
        elseif(NOT stops_early_${name} STREQUAL stops_early_${code})
            message(FATAL_ERROR "${table}: ${name} runs the code of ${code}, so it stops early exactly when ${code} does")
        endif()
    endforeach()

    set(TARVESK_CATALOGUE ${catalogue} PARENT_SCOPE)
    set(TARVESK_ADDRESS_ORDER ${address_order} PARENT_SCOPE)
    set(TARVESK_ROUTINES ${routines} PARENT_SCOPE)
endfunction()
