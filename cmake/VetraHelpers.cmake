# Warnings, Qt strictness and precompiled headers set in one place.

add_library(vetra_options INTERFACE)
target_compile_options(vetra_options INTERFACE -Wall -Wextra -Wshadow -Wsuggest-override -Wno-missing-field-initializers)
if(VETRA_WERROR)
  target_compile_options(vetra_options INTERFACE -Werror)
endif()
target_compile_definitions(vetra_options INTERFACE
  QT_NO_FOREACH)

# Two sets of Qt modules, each with its precompiled header, so that a library compiles with exactly
# the Qt it may use. vetra_qt_core, without widgets: the records libraries and what they build on
# (vetra_add_library NO_WIDGETS); there <QWidget> is not found, so "no widgets in records" is
# proven by the build. vetra_qt, with widgets: the screens and everything else.
add_library(vetra_qt_core INTERFACE)
target_link_libraries(vetra_qt_core INTERFACE vetra_options
  Qt6::Core Qt6::Gui Qt6::Sql)

add_library(vetra_qt INTERFACE)
target_link_libraries(vetra_qt INTERFACE vetra_qt_core
  Qt6::Widgets Qt6::PrintSupport Qt6::Charts)

add_library(vetra_pch_core STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_anchor.cpp)
target_link_libraries(vetra_pch_core PUBLIC vetra_qt_core)
target_precompile_headers(vetra_pch_core PRIVATE ${PROJECT_SOURCE_DIR}/cmake/vetra_pch_core.h)

add_library(vetra_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch_anchor.cpp)
target_link_libraries(vetra_pch PUBLIC vetra_qt)
target_precompile_headers(vetra_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/vetra_pch.h)

# vetra_moc_where_needed(<target>)
# Runs Qt's moc on each header of the target that declares a meta-object (a listed header or the
# one beside a source), a build step per header, and compiles what it writes in one unit. moc gets
# no include paths: it needs only the header itself, and with the target's paths it searched Qt's
# headers for every include, ten times slower. CMake's AUTOMOC would pass them all.
function(vetra_moc_where_needed target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(headers)
  foreach(src ${sources})
    get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${dir})
    string(REGEX REPLACE "\\.(cpp|cc|cxx)$" ".h" header ${abs})
    if(header MATCHES "\\.h$" AND EXISTS ${header})
      list(APPEND headers ${header})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES headers)
  set(outdir ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
  set(mocs)
  set(includes "// Generated: the meta-objects of ${target}.\n")
  foreach(header ${headers})
    file(STRINGS ${header} found REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
    if(NOT found)
      continue()
    endif()
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${header})
    string(MAKE_C_IDENTIFIER ${rel} id)
    set(out ${outdir}/moc_${id}.cpp)
    add_custom_command(OUTPUT ${out}
      COMMAND Qt6::moc ${header} -o ${out}
      DEPENDS ${header} Qt6::moc
      COMMENT "moc ${rel}" VERBATIM)
    list(APPEND mocs ${out})
    string(APPEND includes "#include \"moc_${id}.cpp\"\n")
  endforeach()
  if(NOT mocs)
    return()
  endif()
  # Rewritten only when the list changes, so that a configure run does not recompile it.
  file(CONFIGURE OUTPUT ${outdir}/mocs.cpp CONTENT "${includes}")
  set_source_files_properties(${mocs} PROPERTIES HEADER_FILE_ONLY ON)
  set_source_files_properties(${outdir}/mocs.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON
                              OBJECT_DEPENDS "${mocs}")
  target_sources(${target} PRIVATE ${mocs} ${outdir}/mocs.cpp)
endfunction()

file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/unity-exclude.txt VETRA_UNITY_EXCLUDE REGEX "^[^#]")

# vetra_unity_exclusions(<target>)
# Keeps the target's sources listed in cmake/unity-exclude.txt out of its grouped units. Called in
# the target's own folder, where source properties apply.
function(vetra_unity_exclusions target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  foreach(src ${sources})
    get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${dir})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${abs})
    if(rel IN_LIST VETRA_UNITY_EXCLUDE)
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# vetra_add_library(<name> FOLDERS <folder>... SOURCES ... [DEPS ...] [NO_WIDGETS])
# vetra_add_library(<name> PART_OF <folder> SOURCES ... [DEPS ...] [NO_WIDGETS])   (called in <folder>)
# A static library over one or more folders of src/, included as <folder>/<Header>.h. Each library
# sees only the headers of itself and of what it links: its folders are exposed through an include
# root of its own in the build tree (links to the source folders), never through src/ as a whole.
# PART_OF: the library takes only some files of the folder (its SOURCES, relative to the folder) and
# its include root shows only its own headers; the rest of the folder is another library that
# links this one. NO_WIDGETS: compiled and linked without Qt Widgets (vetra_qt_core and its
# precompiled header); it may link only libraries without widgets (vetra_check_widget_free).
function(vetra_add_library name)
  cmake_parse_arguments(ARG "NO_WIDGETS" "PART_OF" "FOLDERS;SOURCES;DEPS" ${ARGN})
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  foreach(folder ${ARG_FOLDERS})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  if(ARG_PART_OF)
    # A fresh root each configure run, so that a header that left the part leaves its root too.
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root}/${ARG_PART_OF})
    foreach(src ${ARG_SOURCES})
      get_filename_component(abs ${src} ABSOLUTE)
      if(abs MATCHES "\\.h$")
        get_filename_component(header ${abs} NAME)
        file(CREATE_LINK ${abs} ${root}/${ARG_PART_OF}/${header} SYMBOLIC)
      endif()
    endforeach()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${root})
  if(ARG_NO_WIDGETS)
    target_link_libraries(${name} PUBLIC vetra_qt_core ${ARG_DEPS})
    target_precompile_headers(${name} REUSE_FROM vetra_pch_core)
    set_property(GLOBAL APPEND PROPERTY VETRA_WIDGET_FREE ${name})
  else()
    target_link_libraries(${name} PUBLIC vetra_qt ${ARG_DEPS})
    target_precompile_headers(${name} REUSE_FROM vetra_pch)
  endif()
  vetra_moc_where_needed(${name})
  vetra_unity_exclusions(${name})
endfunction()

# vetra_check_widget_free()
# Fails the configure run when a library made NO_WIDGETS links Qt Widgets through what it links
# (called once every library exists). The compiler would only notice at the first widget include.
function(vetra_check_widget_free)
  get_property(libs GLOBAL PROPERTY VETRA_WIDGET_FREE)
  foreach(lib ${libs})
    set(queue ${lib})
    set(seen "")
    set(via_${lib} ${lib})
    while(queue)
      list(POP_FRONT queue current)
      if(NOT TARGET ${current})
        continue()
      endif()
      get_target_property(aliased ${current} ALIASED_TARGET)
      if(aliased)
        set(current ${aliased})
      endif()
      get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
      if(NOT links)
        continue()
      endif()
      foreach(next ${links})
        if(next MATCHES "^::@")
          continue()   # a marker of the folder that linked it, not a library
        endif()
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" next "${next}")
        if(next STREQUAL "Qt6::Widgets" OR next STREQUAL "Qt::Widgets")
          message(FATAL_ERROR "${lib} is built without widgets, but links Qt Widgets through ${via_${current}} -> ${next}")
        endif()
        if(TARGET ${next} AND NOT next IN_LIST seen)
          list(APPEND seen ${next})
          list(APPEND queue ${next})
          set(via_${next} "${via_${current}} -> ${next}")
        endif()
      endforeach()
    endwhile()
  endforeach()
endfunction()

# vetra_add_subsystem(<folder> [RECORDS_DEPS ...] [SCREENS_DEPS ...])
# A subsystem of src/<folder>: its records library vetra_<folder>_records over records/ (the rules
# and services other subsystems call), and its screens library vetra_<folder> over every other
# sub-folder (by capability). A library with no sources yet is an interface library, so that
# subsystems can name each other before both have code.
function(vetra_add_subsystem sub)
  cmake_parse_arguments(ARG "" "" "RECORDS_DEPS;SCREENS_DEPS" ${ARGN})
  set(dir ${PROJECT_SOURCE_DIR}/src/${sub})
  file(GLOB_RECURSE records CONFIGURE_DEPENDS ${dir}/records/*.cpp ${dir}/records/*.h)
  file(GLOB_RECURSE screens CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  list(FILTER screens EXCLUDE REGEX "/records/")
  _vetra_subsystem_library(vetra_${sub}_records ${sub}/records "${records}" "vetra_framework_core;${ARG_RECORDS_DEPS}" NO_WIDGETS)
  _vetra_subsystem_library(vetra_${sub} ${sub} "${screens}" "vetra_${sub}_records;vetra_framework;${ARG_SCREENS_DEPS}")
endfunction()

# A records library (NO_WIDGETS given) compiles without widgets.
function(_vetra_subsystem_library name folder sources deps)
  set(no_widgets ${ARGN})
  if(sources)
    vetra_add_library(${name} FOLDERS ${folder} SOURCES ${sources} DEPS ${deps} ${no_widgets})
  else()
    set(root ${PROJECT_BINARY_DIR}/include/${name})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    if(no_widgets)
      target_link_libraries(${name} INTERFACE vetra_qt_core ${deps})
    else()
      target_link_libraries(${name} INTERFACE vetra_qt ${deps})
    endif()
  endif()
endfunction()
