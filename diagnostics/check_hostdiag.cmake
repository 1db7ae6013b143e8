# The hostdiag check room: the delivered object must be what its linkers expect.
# Run as: cmake -DOBJECT=hostdiag.o -DREADELF=readelf -DNM=nm -P check_hostdiag.cmake

if(NOT EXISTS "${OBJECT}")
  message(FATAL_ERROR "${OBJECT} is missing: build the default target first")
endif()

function(expect_match text pattern what)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "hostdiag.o: ${what}\n${text}")
  endif()
endfunction()

# A relocatable x86-64 ELF object.
execute_process(COMMAND ${READELF} -h ${OBJECT} OUTPUT_VARIABLE header COMMAND_ERROR_IS_FATAL ANY)
expect_match("${header}" "Class:[ \t]+ELF64" "is not 64-bit ELF")
expect_match("${header}" "Type:[ \t]+REL " "is not relocatable")
expect_match("${header}" "Machine:[ \t]+Advanced Micro Devices X86-64" "is not x86-64")

# The three members are defined as global code symbols.
execute_process(COMMAND ${NM} -C -g --defined-only ${OBJECT}
  OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
foreach(member "அறிக்கை\\(" "பொன்மொழி_பெறு(\\[abi:cxx11\\])?\\(\\)" "visualWidth\\(")
  expect_match("${symbols}" " T ErrorHandler::${member}" "ErrorHandler member ${member} not global")
endforeach()

# The casual label is in, the ordinary one and the catalogue are not.
function(expect_text text wanted)
  file(STRINGS ${OBJECT} found ENCODING UTF-8 REGEX "${text}")
  if(wanted AND NOT found)
    message(FATAL_ERROR "hostdiag.o lacks \"${text}\"")
  elseif(NOT wanted AND found)
    message(FATAL_ERROR "hostdiag.o must not hold \"${text}\"")
  endif()
endfunction()
expect_text("╰── மச்சி, " TRUE)
expect_text("╰── குறிப்பு: " FALSE)
expect_text("அடையாளம் தெரியாத குறியீடு" FALSE)
