# Strict warnings for every target of the project: a warning is an error.
# Libraries from outside come in as system headers (-isystem or the compiler's own paths), so only our
# own code answers to these; GoogleTest's and Google Benchmark's macros raise none of them in our tests.
add_compile_options(-Wall -Wextra -Wpedantic -Werror)
# Also refused: a name hiding another, an implicit conversion that can change a value or its sign, a C
# cast, an overload hiding a virtual, and a class with virtuals but no virtual destructor.
add_compile_options(-Wshadow -Wconversion -Wsign-conversion -Wold-style-cast -Woverloaded-virtual
                    -Wnon-virtual-dtor)
