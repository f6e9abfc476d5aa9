# The game's sounds, rendered at build time: every synthesiser recipe in content/audio/recipes
# becomes content/audio/rendered/<name>.wav (vorn-synth), and every voice-over line text in
# content/audio/voice/<key>.json becomes content/audio/rendered/voice/<key>_<language>.wav
# (scripts/speak_line.py: Festival's HTS voice or espeak-ng, then sox for tone and the room; one
# file per language the game records: "en" and "de"). The WAVs land in the source
# tree's content folder, beside catalog.json, so the assets module finds them under its one content
# root; that folder is generated and not committed.
#
# Including this file adds the target `vorn_content_audio` (part of `all`); the wiring waits until
# the whole project has been read, so where the include sits does not matter.

set(VORN_CONTENT_AUDIO_LANGUAGES en de)

function(vorn_content_audio_voice_commands json_file out_dir python outputs_var)
  file(READ ${json_file} text)
  string(JSON key ERROR_VARIABLE problem GET "${text}" key)
  if(problem OR NOT key MATCHES "^[A-Za-z0-9_]+$")
    message(WARNING "ContentAudio: ${json_file}: needs a \"key\" of letters, digits and '_' (${problem})")
    return()
  endif()
  set(spoken)
  foreach(language ${VORN_CONTENT_AUDIO_LANGUAGES})
    string(JSON line ERROR_VARIABLE problem GET "${text}" lines ${language})
    string(LENGTH "${line}" length)
    if(problem OR length EQUAL 0 OR length GREATER 2000)
      message(WARNING "ContentAudio: ${json_file}: needs a \"${language}\" line of 1 to 2000 characters")
      continue()
    endif()
    # The speaker reads the line from the JSON itself, so no character of it reaches a command line.
    set(speaker ${CMAKE_SOURCE_DIR}/scripts/speak_line.py)
    set(out ${out_dir}/${key}_${language}.wav)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND ${python} ${speaker} ${json_file} ${language} ${out}
      DEPENDS ${json_file} ${speaker}
      COMMENT "Speaking ${key} (${language})"
      VERBATIM)
    list(APPEND spoken ${out})
  endforeach()
  set(${outputs_var} ${${outputs_var}} ${spoken} PARENT_SCOPE)
endfunction()

function(vorn_content_audio_setup)
  set(content ${CMAKE_SOURCE_DIR}/content/audio)
  set(rendered ${content}/rendered)
  set(outputs)

  if(TARGET vorn-synth)
    file(GLOB recipes CONFIGURE_DEPENDS ${content}/recipes/*.json)
    set(stamp ${CMAKE_BINARY_DIR}/content_audio_recipes.stamp)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${rendered}
      COMMAND $<TARGET_FILE:vorn-synth> --all ${content}/recipes ${rendered}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS vorn-synth ${recipes}
      COMMENT "Rendering sound recipes into content/audio/rendered"
      VERBATIM)
    list(APPEND outputs ${stamp})
  else()
    message(STATUS "ContentAudio: no vorn-synth in this build; recipes are not rendered")
  endif()

  find_program(VORN_ESPEAK espeak-ng)
  find_program(VORN_SOX sox)
  find_program(VORN_PYTHON python3)
  find_program(VORN_TEXT2WAVE text2wave)
  if(VORN_ESPEAK AND VORN_SOX AND VORN_PYTHON)
    if(NOT VORN_TEXT2WAVE)
      message(STATUS "ContentAudio: no Festival; the English voice-over falls back to espeak-ng")
    endif()
    file(GLOB voices CONFIGURE_DEPENDS ${content}/voice/*.json)
    foreach(voice ${voices})
      vorn_content_audio_voice_commands(${voice} ${rendered}/voice ${VORN_PYTHON} outputs)
    endforeach()
  else()
    message(WARNING "ContentAudio: espeak-ng, sox or python3 not found; voice-over clips are not rendered")
  endif()

  add_custom_target(vorn_content_audio ALL DEPENDS ${outputs})

  # The audio game tests render a recipe through the synthesiser themselves.
  if(TARGET test_game_audio AND TARGET vorn_synth)
    target_link_libraries(test_game_audio PRIVATE vorn_synth)
    target_compile_definitions(test_game_audio PRIVATE VORN_HAVE_SYNTH=1)
  endif()
endfunction()

if(NOT EMSCRIPTEN)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL vorn_content_audio_setup)
endif()
