# Unity batches: a target's files compile a few at a time as one translation
# unit, so headers they share (JSON, GoogleTest, the engine's) are parsed
# once per batch. The files of one target must then not define the same name
# twice (two helpers in two anonymous namespaces would clash once a batch
# holds both); tools/unity/check_local_names.py holds that for the whole
# target before it compiles, so that a new file never breaks a batch it
# happens to join. The check runs whether or not the batches are on.
function(stowlark_unity target enabled batch)
  get_target_property(srcs ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  list(FILTER srcs INCLUDE REGEX "\\.cpp$")
  list(TRANSFORM srcs PREPEND ${dir}/ REGEX "^[^/]")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.local_names.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${STOWLARK_FONT_PYTHON} ${CMAKE_SOURCE_DIR}/tools/unity/check_local_names.py ${target} ${stamp} ${srcs}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/unity/check_local_names.py ${srcs}
    COMMENT "Checking that the files of ${target} define no name twice"
    VERBATIM)
  target_sources(${target} PRIVATE ${stamp})
  if(enabled)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    # GCC takes each file of a batch for a header and warns on its types in
    # an anonymous namespace (test fixtures); they are the file's own.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()
