# The game's languages: the gettext catalogues po/LANG.po compiled with
# Debian's gettext tools to assets/locale/LANG.mo (the game reads .mo files
# on every target), the desktop entry with its translations, the template
# po/stowlark.pot made by `cmake --build ... --target pot` from every source
# of player-visible text, and the catalogue check.
find_program(STOWLARK_MSGFMT msgfmt)
find_program(STOWLARK_MSGMERGE msgmerge)
find_program(STOWLARK_XGETTEXT xgettext)
if(NOT STOWLARK_MSGFMT OR NOT STOWLARK_MSGMERGE OR NOT STOWLARK_XGETTEXT)
  message(FATAL_ERROR "The catalogues need gettext's msgfmt, msgmerge and xgettext "
                      "(Debian package gettext; scripts/setup.sh installs it)")
endif()

set(STOWLARK_PO_DIR ${CMAKE_SOURCE_DIR}/po)
file(STRINGS ${STOWLARK_PO_DIR}/LINGUAS STOWLARK_LANGUAGES REGEX "^[a-z_]+$")
set(STOWLARK_CATALOGUE_FILES "")
foreach(lang IN LISTS STOWLARK_LANGUAGES)
  set(mo ${STOWLARK_ASSETS_OUT}/locale/${lang}.mo)
  add_custom_command(
    OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${STOWLARK_ASSETS_OUT}/locale
    COMMAND ${STOWLARK_MSGFMT} --check --output-file=${mo} ${STOWLARK_PO_DIR}/${lang}.po
    DEPENDS ${STOWLARK_PO_DIR}/${lang}.po
    COMMENT "Compiling the ${lang} catalogue"
    VERBATIM)
  list(APPEND STOWLARK_CATALOGUE_FILES ${mo})
endforeach()

# The desktop entry: msgfmt adds Name[LANG]/Comment[LANG]; the plain keys are
# then the English ones (desktops without a match show those), the source
# texts go to the zh keys.
set(STOWLARK_DESKTOP_ENTRY ${CMAKE_BINARY_DIR}/stowlark.desktop)
add_custom_command(
  OUTPUT ${STOWLARK_DESKTOP_ENTRY}
  COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8
          ${STOWLARK_MSGFMT} --desktop --template=${CMAKE_SOURCE_DIR}/cmake/packaging/stowlark.desktop.in
          -d ${STOWLARK_PO_DIR} -o ${STOWLARK_DESKTOP_ENTRY}.tmp
  COMMAND ${STOWLARK_FONT_PYTHON} ${CMAKE_SOURCE_DIR}/tools/i18n/desktop_entry.py ${STOWLARK_DESKTOP_ENTRY}.tmp
          ${STOWLARK_DESKTOP_ENTRY}
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/packaging/stowlark.desktop.in ${CMAKE_SOURCE_DIR}/tools/i18n/desktop_entry.py
          ${STOWLARK_PO_DIR}/LINGUAS ${STOWLARK_PO_DIR}/en.po
  COMMENT "Translating the desktop entry"
  VERBATIM)

add_custom_target(stowlark_catalogues ALL DEPENDS ${STOWLARK_CATALOGUE_FILES} ${STOWLARK_DESKTOP_ENTRY})
add_dependencies(stowlark_assets stowlark_catalogues)

# Remakes po/stowlark.pot and brings the catalogues up to it (new texts
# arrive untranslated, for the translator; the check fails until then).
set(STOWLARK_MERGE_COMMANDS "")
foreach(lang IN LISTS STOWLARK_LANGUAGES)
  list(APPEND STOWLARK_MERGE_COMMANDS COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${STOWLARK_MSGMERGE} --quiet
       --update --backup=none --no-wrap --no-fuzzy-matching ${STOWLARK_PO_DIR}/${lang}.po ${STOWLARK_PO_DIR}/stowlark.pot)
endforeach()
add_custom_target(pot
  COMMAND ${STOWLARK_FONT_PYTHON} ${CMAKE_SOURCE_DIR}/tools/i18n/extract_texts.py --require-wrapped
          --root ${CMAKE_SOURCE_DIR} --out ${STOWLARK_PO_DIR}/stowlark.pot
  ${STOWLARK_MERGE_COMMANDS}
  COMMENT "Extracting the player-visible texts to po/stowlark.pot"
  VERBATIM)

# The browser page's own texts (title, loading text) in every language.
if(EMSCRIPTEN)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/bin/page-texts.js
    COMMAND ${STOWLARK_FONT_PYTHON} ${CMAKE_SOURCE_DIR}/tools/i18n/page_texts.py --web ${CMAKE_SOURCE_DIR}/web
            --catalogues ${STOWLARK_ASSETS_OUT}/locale --out ${CMAKE_BINARY_DIR}/bin/page-texts.js
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/i18n/page_texts.py ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/page.js
            ${STOWLARK_CATALOGUE_FILES}
    COMMENT "Translating the browser page"
    VERBATIM)
  add_custom_target(stowlark_page_texts ALL DEPENDS ${CMAKE_BINARY_DIR}/bin/page-texts.js)
endif()
