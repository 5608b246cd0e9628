# Copies the counter font under the file name the game loads and writes its
# licence next to it. Arguments: FONT, LICENCE, OUT.
file(MAKE_DIRECTORY ${OUT})
file(COPY_FILE ${FONT} "${OUT}/Hyperspace Bold.ttf")
file(READ ${LICENCE} licence_text)
get_filename_component(font_name ${FONT} NAME)
file(WRITE "${OUT}/Hyperspace Bold.LICENSE.txt"
     "\"Hyperspace Bold.ttf\" is ${font_name} from the Debian package fonts-dseg, unchanged.\n"
     "Its copyright and licence (SIL Open Font License 1.1) follow.\n\n${licence_text}")
