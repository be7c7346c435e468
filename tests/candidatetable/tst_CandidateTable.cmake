# Reads one fixture table with the build's own reader, against a folder of
# empty stand-in sources, and prints what it derived; with -DEXPECTED=<file>
# the printout must equal that file.
#   -DREADER=<CandidateTable.cmake> -DTABLE=<fixture> -DSCRATCH=<folder>
cmake_minimum_required(VERSION 3.25)
include(${READER})

# Tarvesk_P, Tarvesk_Q: portable; Tarvesk_A: IA-32; Tarvesk_Both: both, a fault.
file(REMOVE_RECURSE ${SCRATCH})
foreach(source IN ITEMS portable/Tarvesk_P.cpp portable/Tarvesk_Q.cpp ia32/Tarvesk_A.S
        portable/Tarvesk_Both.cpp ia32/Tarvesk_Both.S)
    file(WRITE ${SCRATCH}/${source} "")
endforeach()

tarvesk_read_candidate_table(TABLE ${TABLE} SOURCE_DIR ${SCRATCH})

list(JOIN TARVESK_CATALOGUE ", " catalogue)
list(JOIN TARVESK_ADDRESS_ORDER ", " address_order)
set(routines)
foreach(routine IN LISTS TARVESK_ROUTINES)
    list(APPEND routines "${routine} ${TARVESK_${routine}_KIND}")
endforeach()
list(JOIN routines ", " routines)
set(printout "catalogue: ${catalogue}\naddress order: ${address_order}\nroutines: ${routines}\n")
foreach(name IN LISTS TARVESK_CATALOGUE)
    list(JOIN TARVESK_${name}_LINES " " lines)
    list(JOIN TARVESK_${name}_FILLERS " " fillers)
    string(APPEND printout "${name}: lines ${lines}, fillers ${fillers}, "
        "code ${TARVESK_${name}_CODE}, stops early ${TARVESK_${name}_STOPS_EARLY}\n")
endforeach()
message("${printout}")

if(EXPECTED)
    file(READ ${EXPECTED} expected)
    if(NOT printout STREQUAL expected)
        message(FATAL_ERROR "expected:\n${expected}")
    endif()
endif()
