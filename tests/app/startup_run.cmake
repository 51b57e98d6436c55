# Start-up through the executable: each CASE runs the game with options and an environment, and fails
# unless it ends with the exit status and says what it must (and nothing it must not).
# -DGAME=<mirvaldex> -DRESOURCES=<resource root> -DOUT=<scratch folder> -DCASE=<name>
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

# expect_run(STATUS n [ENV VAR=value|--unset=VAR ...] ARGS ... [SAYS regex ...] [NEVER regex ...])
function(expect_run)
  cmake_parse_arguments(RUN "" "STATUS" "ENV;ARGS;SAYS;NEVER" ${ARGN})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${RUN_ENV} ${GAME} ${RUN_ARGS} WORKING_DIRECTORY ${OUT}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(said "${out}${err}")
  set(run "mirvaldex ${RUN_ARGS} (${RUN_ENV})")
  if(NOT status EQUAL RUN_STATUS)
    message(FATAL_ERROR "${run} ended with status ${status}, not ${RUN_STATUS}; it said:\n${said}")
  endif()
  foreach(pattern IN LISTS RUN_SAYS)
    if(NOT said MATCHES "${pattern}")
      message(FATAL_ERROR "${run} did not say '${pattern}'; it said:\n${said}")
    endif()
  endforeach()
  foreach(pattern IN LISTS RUN_NEVER)
    if(said MATCHES "${pattern}")
      message(FATAL_ERROR "${run} said '${pattern}'; it said:\n${said}")
    endif()
  endforeach()
endfunction()

set(play --frames 3 --frame-time 0.0166667 --lang en)
# A save already there: with resources missing, nothing must look like a fresh start that plays on.
file(MAKE_DIRECTORY ${OUT}/data)
file(COPY_FILE ${RESOURCES}/res/mirvaldex.ini ${OUT}/data/mirvaldex.dat)

if(CASE STREQUAL "no_display")
  # What SDL falls back to with no screen: a window asked for there would play unseen, for ever.
  foreach(driver offscreen dummy)
    expect_run(STATUS 1 ENV SDL_VIDEODRIVER=${driver} ARGS ${play} --data ${OUT}/data
               SAYS "no display found \\(use --headless for a run without a window\\)")
  endforeach()
  expect_run(STATUS 0 ENV SDL_VIDEODRIVER=offscreen ARGS --headless ${play} --data ${OUT}/data)

elseif(CASE STREQUAL "missing_resources")
  expect_run(STATUS 1 ARGS --headless ${play} --data ${OUT}/data --resources ${OUT}/nowhere
             SAYS "there is no resource folder ${OUT}/nowhere/" NEVER "lacks")
  file(MAKE_DIRECTORY ${OUT}/empty)
  expect_run(STATUS 1 ARGS --headless ${play} --data ${OUT}/data --resources ${OUT}/empty
             SAYS "resource folder ${OUT}/empty/ lacks res/mirvaldex.ini, fonts/foo_regular.ttf, img/cloud.png")
  # One image the main menu shows is missing: named alone.
  file(COPY ${RESOURCES}/ DESTINATION ${OUT}/no_lock)
  file(REMOVE ${OUT}/no_lock/img/lock.png)
  expect_run(STATUS 1 ARGS --headless ${play} --data ${OUT}/data --resources ${OUT}/no_lock
             SAYS "resource folder ${OUT}/no_lock/ lacks img/lock.png \\("
             NEVER "cloud.png")
  # An image only a lesson shows falls back to the placeholder there, later: the game starts.
  file(COPY ${RESOURCES}/ DESTINATION ${OUT}/no_ok)
  file(REMOVE ${OUT}/no_ok/img/ok.png)
  expect_run(STATUS 0 ARGS --headless ${play} --data ${OUT}/data --resources ${OUT}/no_ok NEVER "error")

elseif(CASE STREQUAL "damaged_resources")
  # A file the launch needs that is there but cannot be drawn stops it as a missing one does, while an
  # image only a lesson shows falls back to the placeholder there; skeleton data and an atlas beyond
  # their caps (the bird's own with whitespace after it, still good JSON) are refused unread, and the
  # game plays without the bird.
  function(damaged_copy name file)
    file(COPY ${RESOURCES}/ DESTINATION ${OUT}/${name})
    set(target ${OUT}/${name}/${file})
    if(file MATCHES "\\.json$")
      file(READ ${target} json)
      string(REPEAT " " 300000 padding)
      file(WRITE ${target} "${json}${padding}")
    elseif(file MATCHES "\\.png$")
      execute_process(COMMAND head -c 5000 ${RESOURCES}/${file} OUTPUT_FILE ${target})
    else()
      file(WRITE ${target} "not a font")
    endif()
  endfunction()
  foreach(row "big_skeleton;anim/BIRD_ske.json;0;cannot read ${OUT}/big_skeleton/anim/BIRD_ske.json: it holds more than the 262144 bytes"
              "big_atlas;anim/BIRD_tex.json;0;cannot read ${OUT}/big_atlas/anim/BIRD_tex.json: it holds more than the 65536 bytes"
              "cut_lock;img/lock.png;1;cannot load image ${OUT}/cut_lock/img/lock.png"
              "cut_bird_image;anim/BIRD_tex.png;1;cannot load image ${OUT}/cut_bird_image/anim/BIRD_tex.png"
              "bad_font;fonts/foo_regular.ttf;1;cannot open font ${OUT}/bad_font/fonts/foo_regular.ttf"
              "cut_ok;img/ok.png;0;cannot load image ${OUT}/cut_ok/img/ok.png")
    list(GET row 0 name)
    list(GET row 1 file)
    list(GET row 2 status)
    list(GET row 3 said)
    damaged_copy(${name} ${file})
    expect_run(STATUS ${status} ARGS --headless ${play} --data ${OUT}/data --resources ${OUT}/${name}
               SAYS "${said}" NEVER "lacks")
  endforeach()

elseif(CASE STREQUAL "data_folder")
  file(WRITE ${OUT}/a_file "")
  expect_run(STATUS 2 ARGS --headless ${play} --data ${OUT}/a_file/progress
             SAYS "cannot keep progress in the data folder ${OUT}/a_file/progress")
  expect_run(STATUS 2 ENV MIRVALDEX_DATA=${OUT}/a_file ARGS --headless ${play}
             SAYS "cannot keep progress in the data folder ${OUT}/a_file")
  # Said before any window: with no display either, the folder is what it names.
  expect_run(STATUS 2 ENV SDL_VIDEODRIVER=dummy ARGS ${play} --data ${OUT}/a_file/progress
             SAYS "data folder" NEVER "no display")
  # A folder given is made; the per-user one is left alone, and made only when none is given.
  expect_run(STATUS 0 ENV XDG_DATA_HOME=${OUT}/given_home ARGS --headless ${play} --data ${OUT}/new/progress)
  if(NOT EXISTS ${OUT}/new/progress/mirvaldex.dat OR EXISTS ${OUT}/given_home)
    message(FATAL_ERROR "with --data the game must save there and make no per-user folder")
  endif()
  # An empty MIRVALDEX_DATA counts as unset, as an empty variable usually does.
  foreach(unset --unset=MIRVALDEX_DATA MIRVALDEX_DATA=)
    file(REMOVE_RECURSE ${OUT}/default_home)
    expect_run(STATUS 0 ENV XDG_DATA_HOME=${OUT}/default_home ${unset} ARGS --headless ${play})
    if(NOT EXISTS ${OUT}/default_home/Mirvaldex/mirvaldex.dat)
      message(FATAL_ERROR "without --data (${unset}) the game must save in the per-user folder")
    endif()
  endforeach()
  # No per-user folder to be had: the game plays, says once that it keeps nothing, and leaves no
  # progress in whatever folder it was started from.
  expect_run(STATUS 0 ENV XDG_DATA_HOME=${OUT}/a_file/home --unset=MIRVALDEX_DATA ARGS --headless ${play}
             SAYS "no per-user data folder" "this run's progress will not be kept")
  if(EXISTS ${OUT}/mirvaldex.dat)
    message(FATAL_ERROR "with no per-user folder the game must not save in the current folder")
  endif()

elseif(CASE STREQUAL "sound")
  # Headless, the dummy device unless the user names one; no device at all is a calm fallback.
  expect_run(STATUS 0 ENV --unset=SDL_AUDIODRIVER ARGS --headless ${play} --data ${OUT}/data
             NEVER "ALSA" "sound device" "error")
  expect_run(STATUS 0 ENV SDL_AUDIODRIVER=no_such_driver ARGS --headless ${play} --data ${OUT}/data
             SAYS "^mirvaldex info: no sound device \\([^\n]*\\): running silently\n$")

elseif(CASE STREQUAL "second_copy")
  # The lock the game takes on its data folder, held here as a first copy would hold it: however the
  # folder is named, a second copy says so, ends with a status of its own and never touches the
  # progress; with a display asked for but none there, the line alone.
  set(said "another Mirvaldex is already playing with the data folder")
  file(MAKE_DIRECTORY ${OUT}/home/Mirvaldex)
  file(COPY_FILE ${OUT}/data/mirvaldex.dat ${OUT}/home/Mirvaldex/mirvaldex.dat)
  file(SHA256 ${OUT}/data/mirvaldex.dat progress)
  file(LOCK ${OUT}/data/mirvaldex.lock GUARD PROCESS)
  file(LOCK ${OUT}/home/Mirvaldex/mirvaldex.lock GUARD PROCESS)
  expect_run(STATUS 3 ARGS --headless ${play} --data ${OUT}/data SAYS "${said} ${OUT}/data/\n")
  expect_run(STATUS 3 ENV MIRVALDEX_DATA=${OUT}/data ARGS --headless ${play} SAYS "${said} ${OUT}/data/")
  expect_run(STATUS 3 ENV XDG_DATA_HOME=${OUT}/home --unset=MIRVALDEX_DATA ARGS --headless ${play}
             SAYS "${said} ${OUT}/home/Mirvaldex/")
  expect_run(STATUS 3 ENV SDL_VIDEODRIVER=dummy ARGS ${play} --data ${OUT}/data SAYS "${said}" NEVER "display")
  foreach(folder ${OUT}/data ${OUT}/home/Mirvaldex)
    file(SHA256 ${folder}/mirvaldex.dat after)
    if(NOT after STREQUAL progress OR EXISTS ${folder}/mirvaldex.dat.tmp)
      message(FATAL_ERROR "a second copy must leave the progress in ${folder} as it was")
    endif()
  endforeach()
  # Once the first copy has ended the next plays, and so does one after it: the lock file that a copy
  # leaves behind holds nothing.
  file(LOCK ${OUT}/data/mirvaldex.lock RELEASE)
  expect_run(STATUS 0 ARGS --headless ${play} --data ${OUT}/data NEVER "another")
  expect_run(STATUS 0 ARGS --headless ${play} --data ${OUT}/data NEVER "another")
  # A lock file that is a folder or a link (to nothing or to a file) cannot be locked: the copy says so
  # once and plays on, saving as always, and leaves whatever the link leads to alone.
  file(WRITE ${OUT}/elsewhere "not a lock")
  foreach(kind folder dangling_link file_link)
    set(folder ${OUT}/unlockable_${kind})
    file(MAKE_DIRECTORY ${folder})
    if(kind STREQUAL "folder")
      file(MAKE_DIRECTORY ${folder}/mirvaldex.lock)
    elseif(kind STREQUAL "dangling_link")
      file(CREATE_LINK ${OUT}/nothing ${folder}/mirvaldex.lock SYMBOLIC)
    else()
      file(CREATE_LINK ${OUT}/elsewhere ${folder}/mirvaldex.lock SYMBOLIC)
    endif()
    expect_run(STATUS 0 ARGS --headless ${play} --data ${folder}
               SAYS "^mirvaldex error: cannot lock ${folder}/mirvaldex.lock \\([^\n]+\\): [^\n]+\n$")
    if(NOT EXISTS ${folder}/mirvaldex.dat)
      message(FATAL_ERROR "a copy that cannot lock ${kind} must still save its progress")
    endif()
  endforeach()
  file(READ ${OUT}/elsewhere target)
  if(EXISTS ${OUT}/nothing OR NOT target STREQUAL "not a lock")
    message(FATAL_ERROR "the lock must not be made or written through a link")
  endif()

elseif(CASE STREQUAL "usage")
  expect_run(STATUS 2 ARGS --colour blue SAYS "unknown option --colour" "--help")
  expect_run(STATUS 0 ARGS --help
             SAYS "--frames N +stop after N frames \\(default 0: no limit\\)" "3 when another Mirvaldex"
                  "MIRVALDEX_DATA" "MIRVALDEX_RESOURCES" "MIRVALDEX_LANG" "LC_ALL, LC_MESSAGES, LANG"
                  "SDL_VIDEODRIVER" "SDL_AUDIODRIVER")

else()
  message(FATAL_ERROR "no start-up case ${CASE}")
endif()
