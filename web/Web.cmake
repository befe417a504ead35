# The browser build (emscripten): what the page needs of the game's script,
# and a static link of the libraries' own dependencies.
# By full path: emcc reads "-lSDL2_mixer" as a request for its own
# downloadable port of the library.
set(web_static_libs)
foreach(name IN LISTS SDL2_STATIC_LIBRARIES)
  foreach(dir IN LISTS SDL2_STATIC_LIBRARY_DIRS)
    if(EXISTS "${dir}/lib${name}.a")
      list(APPEND web_static_libs "${dir}/lib${name}.a")
      break()
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES web_static_libs)
target_link_libraries(stowlark PRIVATE ${web_static_libs})
target_link_options(stowlark PRIVATE
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  # The page mounts the data folder on IndexedDB before the game starts.
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  # SDL's own script calls these emscripten helpers (sound, callbacks).
  # (From a file: the names start with "$", which a shell would expand.)
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json"
  "-sEXPORTED_FUNCTIONS=_main,_stowlark_command,_stowlark_ready,_stowlark_page_visible,_stowlark_page_closing,_stowlark_save_outcome,_stowlark_text,_stowlark_canvas_to_pixels"
  "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,UTF8ToString,addRunDependency,removeRunDependency")

# The build runs the sound synthesiser under Node.js: it writes real files.
if(TARGET soundsynth)
  target_link_options(soundsynth PRIVATE -sNODERAWFS=1)
endif()

# The page in headless Chromium, label browser: `scripts/web.sh test`, or
# `ctest --test-dir build/web/cmake -L browser` once `scripts/web.sh` has
# assembled the page in build/web.
enable_testing()
add_test(NAME Browser.ThePagePlaysAndKeepsItsSaves
         COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/web/test/browser_test.py ${CMAKE_BINARY_DIR}/..
                 ${CMAKE_BINARY_DIR}/../test-run)
set_tests_properties(Browser.ThePagePlaysAndKeepsItsSaves PROPERTIES LABELS browser TIMEOUT 1200)
