# Compiles one-line files against each layer's include folder: an include of the layer's own or a lower
# layer's header must compile, an include of a higher layer's header must fail as not found.
# Run by ctest with -DCOMPILER=... -DSOURCE_ROOT=<sources> -DINCLUDE_ROOT=<build>/include -DWORK=<scratch>.
set(allowed
  "engine|engine/platform/Xxtea.h"
  "sdk|engine/platform/Xxtea.h"
  "battle|engine/platform/Xxtea.h"
  "server|engine/platform/Xxtea.h")
set(forbidden
  "engine|framework/timer/STimer.h"
  "engine|sdk/prefs/PlayerPrefsMgr.h"
  "framework|sdk/prefs/PlayerPrefsMgr.h"
  "sdk|account/api/MainTea.h"
  "account|meta/PrefKeys.h"
  "meta|battle/BattleOutcome.h"
  "meta|app/Options.h"
  "battle|app/Options.h"
  "server|account/api/MainTea.h")

file(MAKE_DIRECTORY ${WORK})
function(try_include layer header expect_ok)
  if(NOT EXISTS ${SOURCE_ROOT}/${header})
    message(SEND_ERROR "${header} is not in the sources; pick a header that exists")
    return()
  endif()
  string(MAKE_C_IDENTIFIER "${layer}_${header}" stem)
  set(source ${WORK}/${stem}.cpp)
  file(WRITE ${source} "#include \"${header}\"\n")
  execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only -I${INCLUDE_ROOT}/${layer} ${source}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expect_ok AND NOT status EQUAL 0)
    message(SEND_ERROR "${layer} cannot include ${header}, which it may:\n${out}")
  elseif(NOT expect_ok AND status EQUAL 0)
    message(SEND_ERROR "${layer} includes ${header}, a header of a layer above it, and it compiles")
  elseif(NOT expect_ok AND NOT out MATCHES "No such file")
    message(SEND_ERROR "${layer} including ${header} failed for another reason than the layering:\n${out}")
  endif()
endfunction()

foreach(entry IN LISTS allowed)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 layer)
  list(GET entry 1 header)
  try_include(${layer} ${header} TRUE)
endforeach()
foreach(entry IN LISTS forbidden)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 layer)
  list(GET entry 1 header)
  try_include(${layer} ${header} FALSE)
endforeach()

# An include that climbs out of its file's folder is looked for beside the including file before any include
# folder, so from engine/core/ "../../meta/PrefKeys.h" reaches the meta layer whatever the include folders
# hold. scripts/check-includes (run by ./test) refuses every such include; it must refuse this one.
set(climbing ${WORK}/climbing/engine/core/Climbing.cpp)
file(WRITE ${climbing} "#include \"../../meta/PrefKeys.h\"\n")
execute_process(COMMAND ${SOURCE_ROOT}/scripts/check-includes ${climbing}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(status EQUAL 0 OR NOT out MATCHES "Climbing.cpp:1:")
  message(SEND_ERROR "scripts/check-includes let a relative upward include through:\n${out}")
endif()
execute_process(COMMAND ${SOURCE_ROOT}/scripts/check-includes
  WORKING_DIRECTORY ${SOURCE_ROOT} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(SEND_ERROR "the sources hold an include that climbs out of its folder:\n${out}")
endif()
