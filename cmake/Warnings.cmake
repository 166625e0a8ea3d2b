# Strict warnings for every target of the project: a warning is an error.
add_compile_options(-Wall -Wextra -Wpedantic -Werror)
