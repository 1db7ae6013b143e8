# Writes the bitcode file INPUT as a C++ byte array to OUTPUT (see runtime/bitcode.h).
file(READ ${INPUT} bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," array "${bytes}")
file(WRITE ${OUTPUT}
  "// Generated from runtime.bc: the run-time helpers' bitcode.\n"
  "#include \"runtime/bitcode.h\"\n"
  "alignas(8) const unsigned char kRuntimeBitcode[] = {${array}};\n"
  "const std::size_t kRuntimeBitcodeSize = ${size};\n")
