# Writes the text file INPUT as a C++ function NAME returning its bytes to OUTPUT.
file(READ ${INPUT} bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," array "${bytes}")
file(WRITE ${OUTPUT}
  "// Generated from ${INPUT}.\n"
  "#include <string_view>\n"
  "namespace { const char kBytes[] = {${array} 0}; }\n"
  "std::string_view ${NAME}() { return std::string_view(kBytes, ${size}); }\n")
