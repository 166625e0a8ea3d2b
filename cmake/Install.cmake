# `cmake --install`: the sixdice binary, the game's assets beside it in share/sixdice/assets (where the
# installed game looks for them), a desktop entry and an icon in the usual freedesktop places, the manual page.
include(GNUInstallDirs)
install(TARGETS sixdice RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/sixdice/assets
        PATTERN "generator" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/sixdice.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The icon is the one-pip die face the game draws on its dice.
install(FILES ${PROJECT_SOURCE_DIR}/assets/UI/Dice/dice_1.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME sixdice.png)
# The manual page: games go to section 6.
install(FILES ${PROJECT_SOURCE_DIR}/docs/sixdice.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
