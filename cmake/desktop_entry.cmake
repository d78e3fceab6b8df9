# Run by `cmake --install`: writes the desktop entry with the full path of the program in the prefix being installed
# to, so that the entry starts the game whether or not that prefix's bin is on PATH.

set(program "${CMAKE_INSTALL_PREFIX}/bin/sixkeys")
# A relative prefix is taken from the folder that the install runs in, as the other files are.
cmake_path(ABSOLUTE_PATH program NORMALIZE)
# An entry's Exec is quoted, with " ` $ and \ escaped inside the quotes, and then escaped again as a value, where \
# doubles and % is written %%.
string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" program "${program}")
string(REPLACE "\\" "\\\\" program "${program}")
string(REPLACE "%" "%%" program "${program}")
set(SIXKEYS_EXEC "\"${program}\"")

configure_file("${SIXKEYS_ENTRY_SOURCE}" "${SIXKEYS_ENTRY_BUILT}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE FILES "${SIXKEYS_ENTRY_BUILT}")
