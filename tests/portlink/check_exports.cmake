# Checks what libportlink.so offers and needs:
#   cmake -DLIBRARY=<file> -DNM=<nm> [-DREADELF=<readelf> -DCHECK_NEEDED=ON] -P check_exports.cmake
# The only symbols it defines for others are its eight functions; with CHECK_NEEDED it needs
# no shared library but the C library.
set(expected Allread SetReadTimeout SetTimeout ShowMsg comClose comOpen returnLoop sendData)

execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()
set(exported)
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
foreach(line IN LISTS lines)
  # "<address> <type> <name>": every global kind counts (functions, data, weak symbols).
  if(line MATCHES "^[0-9a-fA-F]* *([A-Z]) ([^ ]+)$")
    list(APPEND exported ${CMAKE_MATCH_2})
  endif()
endforeach()
list(SORT exported)
if(NOT exported STREQUAL expected)
  message(FATAL_ERROR "exported: ${exported}\nexpected: ${expected}")
endif()

if(CHECK_NEEDED)
  execute_process(COMMAND ${READELF} -d ${LIBRARY} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${READELF} could not read ${LIBRARY}")
  endif()
  string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" needed "${dynamic}")
  if(NOT needed STREQUAL "Shared library: [libc.so.6]")
    message(FATAL_ERROR "needs: ${needed}\nexpected only the C library")
  endif()
endif()
message(STATUS "exports: ${exported}")
