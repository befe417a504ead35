# Copies the packaged assets (tables, layouts, sprites, sound recipes) beside
# the binaries, plus the fonts from the system's Debian packages, subset to
# the characters the game shows (tools/fonts/subset_fonts.py).
set(STOWLARK_TEXT_FONT_FILES
  /usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf
  /usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Bold.ttf)
set(STOWLARK_EMOJI_FONT_FILE /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf)

file(GLOB_RECURSE STOWLARK_ASSET_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set(STOWLARK_ASSET_STAMP ${CMAKE_BINARY_DIR}/assets.stamp)
add_custom_command(
  OUTPUT ${STOWLARK_ASSET_STAMP}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${STOWLARK_ASSETS_OUT}
  COMMAND ${CMAKE_COMMAND} -E touch ${STOWLARK_ASSET_STAMP}
  DEPENDS ${STOWLARK_ASSET_SOURCES}
  COMMENT "Copying packaged assets"
  VERBATIM)

# Every text the game can show lives in the asset JSON files, in string
# literals of the sources or in the catalogues' translations: the subset is made anew when one of them changes.
set(STOWLARK_FONT_PYTHON /usr/bin/python3 CACHE FILEPATH "Python 3 with fontTools, for the font subset")
execute_process(COMMAND ${STOWLARK_FONT_PYTHON} -c "import fontTools.subset" RESULT_VARIABLE _stowlark_fonttools
                OUTPUT_QUIET ERROR_QUIET)
if(NOT _stowlark_fonttools EQUAL 0)
  message(FATAL_ERROR "The font subset needs fontTools for ${STOWLARK_FONT_PYTHON} "
                      "(Debian package python3-fonttools; scripts/setup.sh installs it)")
endif()
file(GLOB_RECURSE STOWLARK_TEXT_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/*.json ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/po/*.po)
set(STOWLARK_FONT_FILES "")
foreach(font IN LISTS STOWLARK_TEXT_FONT_FILES STOWLARK_EMOJI_FONT_FILE)
  get_filename_component(name ${font} NAME)
  list(APPEND STOWLARK_FONT_FILES ${STOWLARK_ASSETS_OUT}/fonts/${name})
endforeach()
set(STOWLARK_FONT_ARGS "")
foreach(font IN LISTS STOWLARK_TEXT_FONT_FILES)
  list(APPEND STOWLARK_FONT_ARGS --text-font ${font})
endforeach()
add_custom_command(
  OUTPUT ${STOWLARK_FONT_FILES}
  COMMAND ${STOWLARK_FONT_PYTHON} ${CMAKE_SOURCE_DIR}/tools/fonts/subset_fonts.py
          --assets ${CMAKE_SOURCE_DIR}/assets --sources ${CMAKE_SOURCE_DIR}/src --catalogues ${CMAKE_SOURCE_DIR}/po
          --out ${STOWLARK_ASSETS_OUT}/fonts
          ${STOWLARK_FONT_ARGS} --emoji-font ${STOWLARK_EMOJI_FONT_FILE}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/fonts/subset_fonts.py ${STOWLARK_TEXT_SOURCES} ${STOWLARK_TEXT_FONT_FILES}
          ${STOWLARK_EMOJI_FONT_FILE}
  COMMENT "Subsetting the fonts to the characters of the game's texts"
  VERBATIM)

# Sounds and music are synthesised at build time by tools/soundsynth.
if(NOT STOWLARK_BUILD_TOOLS)
  add_subdirectory(${CMAKE_SOURCE_DIR}/tools/soundsynth ${CMAKE_BINARY_DIR}/tools/soundsynth)
endif()
set(STOWLARK_SOUND_NAMES
  clickSound itemSelect itemMove GeneratorSound doneSound1 doneSound2 doneSound3
  goodSound coolSound greatSound winSound MeowSound coinSound typingSound generatorFullSound "Ukulele Song")
set(STOWLARK_SOUND_FILES "")
foreach(sound IN LISTS STOWLARK_SOUND_NAMES)
  list(APPEND STOWLARK_SOUND_FILES "${STOWLARK_ASSETS_OUT}/audio/${sound}.ogg")
endforeach()
add_custom_command(
  OUTPUT ${STOWLARK_SOUND_FILES}
  COMMAND soundsynth ${STOWLARK_ASSETS_OUT}/audio
  DEPENDS soundsynth
  COMMENT "Synthesising sounds and music"
  VERBATIM)

add_custom_target(stowlark_assets ALL DEPENDS ${STOWLARK_ASSET_STAMP} ${STOWLARK_FONT_FILES} ${STOWLARK_SOUND_FILES})
