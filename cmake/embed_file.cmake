# Writes INPUT as a C++ byte array: splodge_embedded_font / splodge_embedded_font_size.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hex_len)
math(EXPR size "${hex_len} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUTPUT} "#include <cstddef>\nextern const unsigned char splodge_embedded_font[] = {${bytes}};\nextern const std::size_t splodge_embedded_font_size = ${size};\n")
