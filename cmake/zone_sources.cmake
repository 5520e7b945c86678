# cctz, which the zones layer reads the carried zone files with, comes from
# Debian's abseil at whatever version is installed or fetched; nothing here
# pins, installs or downloads it.
# - Linux: the libabsl-dev package (scripts/install-deps.sh installs it).
# - Windows: Debian's abseil source package, built here as a static library.
#   scripts/build-windows.sh fetches it into the build folder and names it in
#   KELMORA_ABSEIL_SOURCE_DIR; any Debian abseil source folder will do.
# The zone files themselves are committed (src/zones/embedded_zones.cpp).
set(KELMORA_ABSEIL_SOURCE_DIR "" CACHE PATH
  "Debian's abseil source to build cctz from; empty: the installed libabsl-dev")

if(KELMORA_ABSEIL_SOURCE_DIR)
  set(cctz_dir ${KELMORA_ABSEIL_SOURCE_DIR}/absl/time/internal/cctz)
  if(NOT EXISTS ${cctz_dir}/src/time_zone_info.cc OR NOT EXISTS ${KELMORA_ABSEIL_SOURCE_DIR}/debian/changelog)
    message(FATAL_ERROR "${KELMORA_ABSEIL_SOURCE_DIR} is no Debian abseil source (scripts/fetch-abseil-source.sh fetches one)")
  endif()
  # The first line of debian/changelog: "abseil (<version>) <suite>; ...".
  file(STRINGS ${KELMORA_ABSEIL_SOURCE_DIR}/debian/changelog changelog_top LIMIT_COUNT 1)
  if(NOT changelog_top MATCHES "^abseil \\(([^)]+)\\)")
    message(FATAL_ERROR "No abseil version in ${KELMORA_ABSEIL_SOURCE_DIR}/debian/changelog")
  endif()
  set(abseil_version ${CMAKE_MATCH_1})
  set(abseil_origin "Debian's abseil source ${abseil_version}, ${KELMORA_ABSEIL_SOURCE_DIR}")
  set(cctz_license ${KELMORA_ABSEIL_SOURCE_DIR}/LICENSE)

  # cctz alone, with the abseil headers it includes. Abseil's own warnings
  # are not ours to fix.
  add_library(kelmora_cctz STATIC
    ${cctz_dir}/src/civil_time_detail.cc
    ${cctz_dir}/src/time_zone_fixed.cc
    ${cctz_dir}/src/time_zone_format.cc
    ${cctz_dir}/src/time_zone_if.cc
    ${cctz_dir}/src/time_zone_impl.cc
    ${cctz_dir}/src/time_zone_info.cc
    ${cctz_dir}/src/time_zone_libc.cc
    ${cctz_dir}/src/time_zone_lookup.cc
    ${cctz_dir}/src/time_zone_posix.cc
    ${cctz_dir}/src/zone_info_source.cc
  )
  target_include_directories(kelmora_cctz SYSTEM PUBLIC ${KELMORA_ABSEIL_SOURCE_DIR})
  target_compile_options(kelmora_cctz PRIVATE -w)
else()
  if(CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "A cross-build needs Debian's abseil source in KELMORA_ABSEIL_SOURCE_DIR: "
                        "scripts/build-windows.sh fetches it")
  endif()
  find_package(absl CONFIG QUIET)
  set(cctz_license /usr/share/doc/libabsl-dev/copyright)
  if(NOT TARGET absl::time_zone OR NOT EXISTS ${cctz_license})
    message(FATAL_ERROR "cctz comes from Debian's libabsl-dev: bash scripts/install-deps.sh installs it")
  endif()
  execute_process(COMMAND dpkg-query -W -f=\${Version} libabsl-dev
                  OUTPUT_VARIABLE abseil_version RESULT_VARIABLE query_result ERROR_QUIET)
  if(NOT query_result EQUAL 0 OR abseil_version STREQUAL "")
    set(abseil_version ${absl_VERSION})
  endif()
  set(abseil_origin "Debian's libabsl-dev ${abseil_version}")

  add_library(kelmora_cctz INTERFACE)
  target_link_libraries(kelmora_cctz INTERFACE absl::time_zone)
endif()
add_library(kelmora::cctz ALIAS kelmora_cctz)
message(STATUS "cctz: ${abseil_origin}")

# abseil's version without Debian's revision, for the About box's licence
# note.
string(REGEX REPLACE "-[^-]*$" "" KELMORA_ABSEIL_UPSTREAM_VERSION "${abseil_version}")

# cctz's licence (Apache 2.0) goes with every package of the programs.
set(KELMORA_CCTZ_LICENSE ${cctz_license} CACHE INTERNAL "The licence of cctz, shipped with the programs")
