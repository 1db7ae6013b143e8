# Writes the file INPUT as a C++ byte array named NAME (and NAME + "Size") to OUTPUT (see runtime/bitcode.h).
file(READ ${INPUT} bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," array "${bytes}")
get_filename_component(input_name ${INPUT} NAME)
file(WRITE ${OUTPUT}
  "// Generated from ${input_name}: the run-time helpers, embedded in the tool.\n"
  "#include \"runtime/bitcode.h\"\n"
  "alignas(8) const unsigned char ${NAME}[] = {${array}};\n"
  "const std::size_t ${NAME}Size = ${size};\n")
