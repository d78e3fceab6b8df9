# The installed game finds its content in ../share/sixkeys, seen from the program.

install(TARGETS sixkeys RUNTIME DESTINATION bin)
install(DIRECTORY content DESTINATION share/sixkeys REGEX "content/(pictures|parts|sounds)$" EXCLUDE)
install(DIRECTORY "${SIXKEYS_ASSETS}" DESTINATION share/sixkeys
        FILES_MATCHING PATTERN "*.webp" PATTERN "*.ogg" PATTERN "index.tsv" REGEX "pictures/test$" EXCLUDE)
install(CODE "set(SIXKEYS_ENTRY_SOURCE \"${PROJECT_SOURCE_DIR}/src/app/sixkeys.desktop.in\")
              set(SIXKEYS_ENTRY_BUILT \"${PROJECT_BINARY_DIR}/sixkeys.desktop\")")
install(SCRIPT cmake/desktop_entry.cmake)
install(FILES content/pictures/ui/app_icon.svg DESTINATION share/icons/hicolor/scalable/apps RENAME sixkeys.svg)
