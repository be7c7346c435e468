# Extracts one routine's section from its object file as raw bytes.
# The bytes are later placed four times at different addresses, so they
# must not depend on where they lie: a relocation in the section ends the
# build.
#   -DOBJCOPY= -DOBJDUMP= -DOBJECT= -DSECTION= -DOUTPUT= -DROUTINE=
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${OBJDUMP} -r -j ${SECTION} ${OBJECT}
    OUTPUT_VARIABLE relocations ERROR_VARIABLE dump_errors RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ROUTINE}: the object has no section ${SECTION}: ${dump_errors}")
endif()
if(relocations MATCHES "RELOCATION RECORDS")
    message(FATAL_ERROR "${ROUTINE}: its code has relocations, so its four copies "
        "would not be identical position-independent bytes:\n${relocations}")
endif()
execute_process(COMMAND ${OBJCOPY} -O binary --only-section=${SECTION} ${OBJECT} ${OUTPUT}
    RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ROUTINE}: objcopy failed")
endif()
file(SIZE ${OUTPUT} size)
if(size EQUAL 0)
    message(FATAL_ERROR "${ROUTINE}: section ${SECTION} is empty")
endif()
