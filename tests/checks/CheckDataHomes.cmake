# Fails naming each test program that made the game's data folder (SixDice) in its data home DATA_HOMES/
# <program>, except those in the list KNOWN. Run by ctest after the tests (cmake -P).
file(GLOB made LIST_DIRECTORIES true RELATIVE ${DATA_HOMES} ${DATA_HOMES}/*/SixDice)
list(TRANSFORM made REPLACE "/SixDice$" "")
if(KNOWN)
    list(REMOVE_ITEM made ${KNOWN})
endif()
if(made)
    list(JOIN made ", " programs)
    message(FATAL_ERROR "These test programs made the per-user data folder (XDG_DATA_HOME/SixDice): ${programs}. "
                        "Give their runners a scratch data folder (tests/support/ScratchRunner.h) or --data-dir.")
endif()
