# Configures the project of tests/layers/widget_link in WORK with the helpers of HELPERS (the
# project's cmake/ folder) and prints what the configure run said.
# Run as: cmake -DFIXTURE=<dir> -DHELPERS=<dir> -DWORK=<dir> -P RefuseWidgetLink.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/project)
file(COPY ${FIXTURE}/CMakeLists.txt DESTINATION ${WORK}/project)
file(CREATE_LINK ${HELPERS} ${WORK}/project/cmake SYMBOLIC)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK}/project -B ${WORK}/build
  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
message("${out}")
if(rc EQUAL 0)
  message(FATAL_ERROR "The configure run went through")
endif()
