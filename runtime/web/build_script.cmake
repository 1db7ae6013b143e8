# Writes the browser script to OUTPUT: the modules MODULES (names separated by commas) of the folder SCRIPT_DIR joined
# in their order, each after a line naming it, then the rows of the .def files put in place of their markers, so that
# the script reads the facts the C half and the code generator read from the same rows:
#   COLOURS      colour_names.def: our own colour names, as [name, red, green, blue, alpha] rows;
#   FRAME_FACTS  frame_facts.def: the byte offsets of struct irvam_frame_input and the press states.

# Puts TEXT in place of MARKER in the variable named by SCRIPT_VARIABLE; a marker missing is an error.
function(fill_marker script_variable marker text)
  string(FIND "${${script_variable}}" "${marker}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no module of ${SCRIPT_DIR} has ${marker} to fill")
  endif()
  string(REPLACE "${marker}" "${text}" filled "${${script_variable}}")
  set(${script_variable} "${filled}" PARENT_SCOPE)
endfunction()

# The argument lists of the rows ROW(...) of DEF_TEXT, one list item each.
function(def_rows def_text row out)
  string(REGEX MATCHALL "\n${row}\\([^\n]*\\)" rows "${def_text}")
  set(values)
  foreach(found IN LISTS rows)
    string(REGEX REPLACE "^\n${row}\\(([^)]*)\\).*$" "\\1" inner "${found}")
    list(APPEND values "${inner}")
  endforeach()
  set(${out} "${values}" PARENT_SCOPE)
endfunction()

string(REPLACE "," ";" modules "${MODULES}")
set(script "")
foreach(module IN LISTS modules)
  file(READ ${SCRIPT_DIR}/${module} text)
  if(script)
    string(APPEND script "\n")
  endif()
  string(APPEND script "// ---- runtime/web/script/${module} ----\n${text}")
endforeach()

file(READ ${COLOURS} colours)
string(REGEX MATCHALL "\nIRVAM_OWN_COLOUR\\([^\n]*\\)" rows "${colours}")
set(entries "")
foreach(row IN LISTS rows)
  string(REGEX REPLACE "^\nIRVAM_OWN_COLOUR\\((.*)\\)$" "\\1" values "${row}")
  # C float suffixes have no place in the script.
  string(REGEX REPLACE "([0-9])F" "\\1" values "${values}")
  string(APPEND entries "[${values}], ")
endforeach()
fill_marker(script "/* colour_names.def */" "${entries}")

file(READ ${FRAME_FACTS} facts)
# Every field is 4 bytes and 4-aligned, so a field's offset is 4 times its place.
def_rows("${facts}" IRVAM_FRAME_INPUT fields)
set(members)
foreach(field IN LISTS fields)
  if(NOT field MATCHES "^(float|int32_t), *([A-Za-z_][A-Za-z0-9_]*)$")
    message(FATAL_ERROR "${FRAME_FACTS}: a frame input field must be a float or an int32_t: ${field}")
  endif()
  list(LENGTH members place)
  math(EXPR offset "${place} * 4")
  list(APPEND members "${CMAKE_MATCH_2}: ${offset}")
endforeach()
list(JOIN members ", " entries)
fill_marker(script "/* frame_facts.def: IRVAM_FRAME_INPUT */" "${entries}")

# A press state's row is already the script's member with a comma for its colon.
def_rows("${facts}" IRVAM_PRESS_STATE states)
set(malformed ${states})
list(FILTER malformed EXCLUDE REGEX "^[A-Z_]+, *[0-9]+$")
list(LENGTH malformed malformedCount)
if(malformedCount GREATER 0)
  message(FATAL_ERROR "${FRAME_FACTS}: a press state is a name and a number: ${malformed}")
endif()
list(TRANSFORM states REPLACE "^([A-Z_]+), *([0-9]+)$" "\\1: \\2")
list(JOIN states ", " entries)
fill_marker(script "/* frame_facts.def: IRVAM_PRESS_STATE */" "${entries}")

file(WRITE ${OUTPUT}.new "${script}")
file(RENAME ${OUTPUT}.new ${OUTPUT})
