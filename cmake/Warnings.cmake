# Strict warnings for every target of the project: a warning is an error.
add_compile_options(-Wall -Wextra -Wpedantic -Werror)
# Stricter ones, off until the code is clean of them; on, they are errors like the rest.
option(SIXDICE_STRICT_WARNINGS "Also -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast -Woverloaded-virtual -Wnon-virtual-dtor" OFF)
if(SIXDICE_STRICT_WARNINGS)
    add_compile_options(-Wshadow -Wconversion -Wsign-conversion -Wold-style-cast -Woverloaded-virtual -Wnon-virtual-dtor)
endif()
