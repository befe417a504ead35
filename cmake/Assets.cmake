# Copies the packaged assets (tables, layouts, sprites, sound recipes) beside
# the binaries, plus the fonts from the system's Debian packages.
set(STOWLARK_FONT_FILES
  /usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf
  /usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Bold.ttf
  /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf)

file(GLOB_RECURSE STOWLARK_ASSET_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set(STOWLARK_ASSET_STAMP ${CMAKE_BINARY_DIR}/assets.stamp)
add_custom_command(
  OUTPUT ${STOWLARK_ASSET_STAMP}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${STOWLARK_ASSETS_OUT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${STOWLARK_ASSETS_OUT}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${STOWLARK_FONT_FILES} ${STOWLARK_ASSETS_OUT}/fonts
  COMMAND ${CMAKE_COMMAND} -E touch ${STOWLARK_ASSET_STAMP}
  DEPENDS ${STOWLARK_ASSET_SOURCES} ${STOWLARK_FONT_FILES}
  COMMENT "Copying packaged assets"
  VERBATIM)

# Sounds and music are synthesised at build time by tools/soundsynth.
if(NOT STOWLARK_BUILD_TOOLS)
  add_subdirectory(${CMAKE_SOURCE_DIR}/tools/soundsynth ${CMAKE_BINARY_DIR}/tools/soundsynth)
endif()
set(STOWLARK_SOUND_NAMES
  clickSound itemSelect itemMove GeneratorSound doneSound1 doneSound2 doneSound3
  goodSound coolSound greatSound winSound MeowSound coinSound typingSound "Ukulele Song")
set(STOWLARK_SOUND_FILES "")
foreach(sound IN LISTS STOWLARK_SOUND_NAMES)
  list(APPEND STOWLARK_SOUND_FILES "${STOWLARK_ASSETS_OUT}/audio/${sound}.wav")
endforeach()
add_custom_command(
  OUTPUT ${STOWLARK_SOUND_FILES}
  COMMAND soundsynth ${STOWLARK_ASSETS_OUT}/audio
  DEPENDS soundsynth
  COMMENT "Synthesising sounds and music"
  VERBATIM)

add_custom_target(stowlark_assets ALL DEPENDS ${STOWLARK_ASSET_STAMP} ${STOWLARK_SOUND_FILES})
