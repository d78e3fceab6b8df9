# The installed game finds its content in ../share/sixkeys, seen from the program.

install(TARGETS sixkeys RUNTIME DESTINATION bin)
install(DIRECTORY content DESTINATION share/sixkeys REGEX "content/(pictures|parts|sounds)$" EXCLUDE)
install(DIRECTORY "${SIXKEYS_ASSETS}" DESTINATION share/sixkeys
        FILES_MATCHING PATTERN "*.webp" PATTERN "*.ogg" PATTERN "index.tsv" REGEX "pictures/test$" EXCLUDE)
install(FILES src/app/sixkeys.desktop DESTINATION share/applications)
install(FILES content/pictures/ui/app_icon.svg DESTINATION share/icons/hicolor/scalable/apps RENAME sixkeys.svg)
