# Turns one file into a C array: cmake -DIN=picture.png -DOUT_C=x.c -DOUT_H=x.h -DNAME=floor_picture -P this
file(READ ${IN} bytes HEX)
string(LENGTH "${bytes}" hexLength)
math(EXPR size "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${bytes}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n    " body "${body}")
file(WRITE ${OUT_H} "/* Generated from ${IN}: do not edit. */\n#pragma once\nextern const unsigned char ${NAME}[];\nextern const unsigned ${NAME}_size;\n")
file(WRITE ${OUT_C} "/* Generated from ${IN}: do not edit. */\n#include \"${NAME}.h\"\nconst unsigned char ${NAME}[] = {\n    ${body}\n};\nconst unsigned ${NAME}_size = ${size};\n")
