# compile_commands.json at the top of the source tree, for editors and clang tools: a symbolic link to
# this build tree's (the test preset turns it on). The link is not committed (.gitignore).
option(SIXDICE_LINK_COMPILE_COMMANDS "Link compile_commands.json at the top of the source tree to this tree's" OFF)
if(SIXDICE_LINK_COMPILE_COMMANDS)
    file(RELATIVE_PATH _sixdice_commands ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/compile_commands.json)
    file(CREATE_LINK ${_sixdice_commands} ${PROJECT_SOURCE_DIR}/compile_commands.json SYMBOLIC)
endif()
