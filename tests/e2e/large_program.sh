#!/usr/bin/env bash
# Sourced by the end-to-end scripts that need a program whose machine code is large and takes a while to make.

# Writes to FILE a program of COUNT functions with loops (400 give objects of a few hundred kilobytes).
write_large_program() {
    local file=$1 count=$2 i
    for ((i = 0; i < count; i++)); do
        printf 'செயல் f%d(x):\n    ம = x கூட்டு %d\n    சுற்று ம சிறிது %d:\n        ம கூட்டிசேர் 3\n    திரும்பு ம\n' $i $i $((i * 7))
    done >"$file"
    printf 'அச்சிடு f1(2)\n' >>"$file"
}
